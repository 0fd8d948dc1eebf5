#include "ShellFixture.h"
#include "TestMain.h"

#include <QFile>
#include <QLineEdit>
#include <QtEndian>

#include <windows.h>

#include <algorithm>

// The version information that Explorer, installers and inventories read
// from the built program, read back as they read it; and its icons and
// manifest, read from the file's resource table.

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

// The resources of a 64-bit program file, read from its resource table as
// the file holds it. (Wine's loader, through which Windows' own resource
// functions read, has failed to open the program as a data file.)
class ResourceTable {
public:
    explicit ResourceTable(const QString &path)
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            image_ = file.readAll();
        readDirectory();
    }

    bool isEmpty() const { return resources_.isEmpty(); }

    // The names of the resources of a type; a numbered one's is its number.
    QStringList names(quint16 type) const
    {
        QStringList found;
        for (const Resource &resource : resources_)
            if (resource.type == type)
                found.append(resource.name);
        return found;
    }

    QByteArray data(quint16 type, const QString &name) const
    {
        for (const Resource &resource : resources_)
            if (resource.type == type && resource.name == name)
                return resource.data;
        return {};
    }

private:
    struct Resource {
        quint16 type;
        QString name;
        QByteArray data;
    };

    QByteArray image_;
    QList<Resource> resources_;
    // The sections, to find a virtual address in the file.
    struct Section {
        quint32 address, size, offset;
    };
    QList<Section> sections_;
    qint64 root_ = -1;

    template <typename T>
    T at(qint64 offset) const
    {
        if (offset < 0 || offset + qint64(sizeof(T)) > image_.size())
            return 0;
        return qFromLittleEndian<T>(image_.constData() + offset);
    }

    qint64 fileOffset(quint32 address) const
    {
        for (const Section &section : sections_)
            if (address >= section.address && address < section.address + section.size)
                return section.offset + (address - section.address);
        return -1;
    }

    void readDirectory()
    {
        const qint64 pe = at<quint32>(0x3C);
        if (at<quint32>(pe) != 0x4550) // "PE\0\0"
            return;
        const qint64 coff = pe + 4;
        const qint64 optional = coff + 20;
        if (at<quint16>(optional) != 0x20B) // PE32+
            return;
        const qint64 sectionTable = optional + at<quint16>(coff + 16);
        for (int i = 0; i < at<quint16>(coff + 2); ++i) {
            const qint64 header = sectionTable + 40 * i;
            sections_.append(
                {at<quint32>(header + 12), at<quint32>(header + 16), at<quint32>(header + 20)});
        }
        // The third data directory is the resource table.
        root_ = fileOffset(at<quint32>(optional + 112 + 2 * 8));
        if (root_ < 0)
            return;
        // Three levels: type, name, language.
        for (const auto &[type, names] : entries(root_)) {
            for (const auto &[name, languages] : entries(names)) {
                for (const auto &language : entries(languages)) {
                    const qint64 leaf = language.second;
                    const qint64 data = fileOffset(at<quint32>(leaf));
                    const quint32 size = at<quint32>(leaf + 4);
                    if (data >= 0 && data + size <= image_.size())
                        resources_.append({quint16(type.toUInt()), name, image_.mid(data, size)});
                }
            }
        }
    }

    // The entries of a directory: their name (a number, or a string that the
    // entry points to) and where what they name starts (a directory or a data
    // entry).
    QList<std::pair<QString, qint64>> entries(qint64 directory) const
    {
        QList<std::pair<QString, qint64>> found;
        const int count = at<quint16>(directory + 12) + at<quint16>(directory + 14);
        for (int i = 0; i < count; ++i) {
            const qint64 entry = directory + 16 + 8 * i;
            const quint32 name = at<quint32>(entry);
            found.append({(name & 0x80000000) != 0 ? nameAt(root_ + (name & 0x7FFFFFFF))
                                                   : QString::number(name),
                          root_ + (at<quint32>(entry + 4) & 0x7FFFFFFF)});
        }
        return found;
    }

    // A name in the resource table: its length in UTF-16 units, then those.
    QString nameAt(qint64 offset) const
    {
        const int length = at<quint16>(offset);
        if (offset + 2 + 2 * length > image_.size())
            return {};
        return QString::fromUtf16(
            reinterpret_cast<const char16_t *>(image_.constData() + offset + 2), length);
    }
};

// The width and height of one icon image: a PNG's, or a bitmap's, whose
// height counts its mask too.
QSize iconImageSize(const QByteArray &image)
{
    if (image.startsWith("\x89PNG"))
        return {qFromBigEndian<qint32>(image.constData() + 16),
                qFromBigEndian<qint32>(image.constData() + 20)};
    if (image.size() < 40)
        return {};
    return {qFromLittleEndian<qint32>(image.constData() + 4),
            qFromLittleEndian<qint32>(image.constData() + 8) / 2};
}

} // namespace

class VersionResourceTest : public QObject {
    Q_OBJECT

private slots:
    void strings_data();
    void strings();
    void fixedVersion();
    void iconInEverySize();
    void manifest_data();
    void manifest();
};

void VersionResourceTest::strings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("product") << "ProductName"
                             << "KOR Review";
    // Task Manager's name of the program.
    QTest::newRow("description") << "FileDescription"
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

// One icon group, for Explorer, the Start menu and the taskbar, with an image
// of every size they ask for, each image as large as the group says.
void VersionResourceTest::iconInEverySize()
{
    const ResourceTable table(programPath());
    QVERIFY2(!table.isEmpty(), "no resources read");
    const quint16 groupIcon = 14, icon = 3;
    const QStringList groups = table.names(groupIcon);
    QCOMPARE(groups.size(), 1);
    const QByteArray group = table.data(groupIcon, groups.first());
    // The group's header, then 14 bytes an image: width and height (0 for
    // 256), colours, reserved, planes, bits, size, and the image's number.
    QVERIFY(group.size() >= 6);
    const int count = qFromLittleEndian<quint16>(group.constData() + 4);
    QCOMPARE(group.size(), 6 + 14 * count);
    QList<int> sizes;
    for (int i = 0; i < count; ++i) {
        const char *entry = group.constData() + 6 + 14 * i;
        const int size = quint8(entry[0]) == 0 ? 256 : quint8(entry[0]);
        QCOMPARE(quint8(entry[1]) == 0 ? 256 : quint8(entry[1]), size);
        QCOMPARE(qFromLittleEndian<quint16>(entry + 6), quint16(32));
        const QByteArray image = table.data(
            icon, QString::number(qFromLittleEndian<quint16>(entry + 12)));
        QCOMPARE(iconImageSize(image), QSize(size, size));
        sizes.append(size);
    }
    std::sort(sizes.begin(), sizes.end());
    QCOMPARE(sizes, QList<int>({16, 20, 24, 32, 40, 48, 64, 256}));
}

void VersionResourceTest::manifest_data()
{
    QTest::addColumn<QString>("setting");
    QTest::newRow("rights of the user") << R"(<requestedExecutionLevel level="asInvoker")";
    QTest::newRow("Windows 10 and 11")
        << R"(<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>)";
    // As Qt sets itself at start, so that Windows and Qt agree.
    QTest::newRow("resolution per monitor")
        << R"(<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2</dpiAwareness>)";
}

// The manifest that Windows reads when it starts the program (resource 1 of
// type 24).
void VersionResourceTest::manifest()
{
    QFETCH(QString, setting);
    const QString manifest = QString::fromUtf8(
        ResourceTable(programPath()).data(24, QStringLiteral("1")));
    QVERIFY2(manifest.startsWith(QStringLiteral("<?xml")), qPrintable(manifest.left(80)));
    QVERIFY2(manifest.contains(setting), qPrintable(manifest));
}

KOR_TEST_MAIN(VersionResourceTest)
#include "test_version_resource.moc"
