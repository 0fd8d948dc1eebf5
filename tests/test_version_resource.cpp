#include "ShellFixture.h"
#include "TestMain.h"

#include <QLineEdit>

#include <windows.h>

// The version information that Explorer, installers and inventories read
// from the built program, read back as they read it.

namespace {

QString programPath()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()
                                    + QStringLiteral("/kor-review.exe"));
}

struct VersionInfo {
    QByteArray data;

    explicit VersionInfo(const QString &path)
    {
        const auto *file = reinterpret_cast<const wchar_t *>(path.utf16());
        data.resize(GetFileVersionInfoSizeW(file, nullptr));
        if (!data.isEmpty() && !GetFileVersionInfoW(file, 0, DWORD(data.size()), data.data()))
            data.clear();
    }

    QString string(const char *name) const
    {
        const QString key = QStringLiteral("\\StringFileInfo\\040904B0\\") + QLatin1String(name);
        void *value = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(data.constData(), reinterpret_cast<const wchar_t *>(key.utf16()),
                            &value, &length))
            return {};
        return QString::fromWCharArray(static_cast<const wchar_t *>(value)).left(int(length));
    }

    // The fixed part's file version as "major.minor.patch.build".
    QString fileVersion() const
    {
        void *value = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(data.constData(), L"\\", &value, &length)
            || length < sizeof(VS_FIXEDFILEINFO))
            return {};
        const auto *fixed = static_cast<const VS_FIXEDFILEINFO *>(value);
        return QStringLiteral("%1.%2.%3.%4")
            .arg(HIWORD(fixed->dwFileVersionMS))
            .arg(LOWORD(fixed->dwFileVersionMS))
            .arg(HIWORD(fixed->dwFileVersionLS))
            .arg(LOWORD(fixed->dwFileVersionLS));
    }
};

} // namespace

class VersionResourceTest : public QObject {
    Q_OBJECT

private slots:
    void strings_data();
    void strings();
    void fixedVersion();
};

void VersionResourceTest::strings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("product") << "ProductName"
                             << "KOR Review";
    QTest::newRow("company") << "CompanyName"
                             << "KOR Review Project";
    QTest::newRow("product version") << "ProductVersion" << KOR_VERSION;
    QTest::newRow("file version") << "FileVersion" << KOR_VERSION;
    QTest::newRow("file name") << "OriginalFilename"
                               << "kor-review.exe";
    // The line the terms screen shows.
    ShellFixture f;
    QTest::newRow("copyright") << "LegalCopyright" << user::control<QLineEdit>("Text1")->text();
}

void VersionResourceTest::strings()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const VersionInfo info(programPath());
    QVERIFY2(!info.data.isEmpty(), "no version information");
    QCOMPARE(info.string(qPrintable(name)), expected);
}

void VersionResourceTest::fixedVersion()
{
    QCOMPARE(VersionInfo(programPath()).fileVersion(), QStringLiteral(KOR_VERSION ".0"));
}

KOR_TEST_MAIN(VersionResourceTest)
#include "test_version_resource.moc"
