#include "screens/PictureFile.h"

#include <QFile>
#include <QImageReader>
#include <QResource>
#include <QTest>

// The pictures of assets/, each at its exact size and format; the program's
// built-in copies of them, pixel for pixel; and the Windows icon file.
class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void sources_data();
    void sources();
    void builtInCopies_data();
    void builtInCopies();
    void truncatedPictureFile();
    void windowsIcon();
};

namespace {

QString assetPath(const QString &file)
{
    return QStringLiteral(KOR_SOURCE_DIR "/assets/") + file;
}

void addPictureRows()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("builtIn");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    const struct {
        const char *name;
        const char *extension;
        QSize size;
    } pictures[] = {
        {"banner", "gif", {340, 80}},  {"cockpit", "jpg", {299, 203}},
        {"heading", "gif", {197, 18}}, {"disclaimer", "gif", {534, 132}},
        {"icon", "png", {32, 32}},
    };
    for (const auto &picture : pictures) {
        const QByteArray format = QByteArray(picture.extension) == "jpg" ? "jpeg"
                                                                         : picture.extension;
        for (const int scale : {1, 2}) {
            const QString name = QString::fromLatin1(picture.name)
                                 + (scale == 2 ? QStringLiteral("@2x") : QString());
            QTest::addRow("%s", qPrintable(name))
                << assetPath(name + u'.' + QString::fromLatin1(picture.extension))
                << QStringLiteral(":/pictures/") + name + QStringLiteral(".pic") << format
                << picture.size * scale;
        }
    }
}

} // namespace

void PicturesTest::sources_data()
{
    addPictureRows();
}

void PicturesTest::sources()
{
    QFETCH(QString, source);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    QImageReader reader(source);
    QCOMPARE(reader.format(), format);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
    if (format == "gif") // opaque: the white ground merges with the terms screen
        QVERIFY(!image.hasAlphaChannel());
}

void PicturesTest::builtInCopies_data()
{
    addPictureRows();
}

// What the program shows is what the decoder makes of the source, pixel for
// pixel; a picture of few colours is stored as indexes into its colours.
void PicturesTest::builtInCopies()
{
    QFETCH(QString, source);
    QFETCH(QString, builtIn);
    const QResource resource(builtIn);
    QVERIFY2(resource.isValid(), qPrintable(builtIn));
    QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
    const QImage copy = pictures::fromPictureFile(resource.uncompressedData());
    QImage decoded = QImageReader(source).read();
    // The reader takes the ratio from "@2x" in the name; the program sets it
    // when it shows the picture.
    decoded.setDevicePixelRatio(1.0);
    QVERIFY(!copy.isNull());
    QCOMPARE(copy.convertToFormat(decoded.format()), decoded);
}

// Any cut short of the whole file gives a null picture, not a wrong one.
void PicturesTest::truncatedPictureFile()
{
    QImage image(3, 2, QImage::Format_Indexed8);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0x66, 0, 0)});
    image.fill(1);
    const QByteArray file = pictures::toPictureFile(image);
    QCOMPARE(pictures::fromPictureFile(file), image);
    for (qsizetype length = 0; length < file.size(); ++length)
        QVERIFY2(pictures::fromPictureFile(file.left(length)).isNull(),
                 qPrintable(QString::number(length)));
    QVERIFY(pictures::fromPictureFile(file + '\0').isNull());
}

void PicturesTest::windowsIcon()
{
    QFile file(assetPath(QStringLiteral("icon.ico")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    // ICONDIR: reserved, type 1, one entry; the entry: 32 x 32, 8 bits a pixel.
    QCOMPARE(ico.left(6), QByteArray("\0\0\1\0\1\0", 6));
    QCOMPARE(quint8(ico[6]), 32);
    QCOMPARE(quint8(ico[7]), 32);
    QCOMPARE(quint8(ico[12]) | quint8(ico[13]) << 8, 8);
    QImageReader reader(&file);
    file.seek(0);
    QCOMPARE(reader.imageCount(), 1);
    QCOMPARE(reader.read().size(), QSize(32, 32));
}

QTEST_GUILESS_MAIN(PicturesTest)
#include "test_pictures.moc"
