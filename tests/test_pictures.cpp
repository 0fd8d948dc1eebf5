#include <QFile>
#include <QImageReader>
#include <QTest>

// The pictures built into the program, each at its exact size and format,
// and the Windows icon file beside them.
class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void builtIn_data();
    void builtIn();
    void windowsIcon();
};

void PicturesTest::builtIn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    const struct {
        const char *name;
        const char *format;
        QSize size;
    } pictures[] = {
        {"banner", "gif", {340, 80}},     {"cockpit", "jpg", {299, 203}},
        {"heading", "gif", {197, 18}},    {"disclaimer", "gif", {534, 132}},
        {"icon", "png", {32, 32}},
    };
    for (const auto &picture : pictures) {
        const QByteArray format = QByteArray(picture.format) == "jpg" ? "jpeg" : picture.format;
        QTest::addRow("%s", picture.name)
            << QString(":/assets/%1.%2").arg(picture.name, picture.format) << format << picture.size;
        QTest::addRow("%s@2x", picture.name)
            << QString(":/assets/%1@2x.%2").arg(picture.name, picture.format) << format << picture.size * 2;
    }
}

void PicturesTest::builtIn()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    QImageReader reader(name);
    QCOMPARE(reader.format(), format);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
    if (format == "gif") // opaque: the white ground merges with the terms screen
        QVERIFY(!image.hasAlphaChannel());
}

void PicturesTest::windowsIcon()
{
    QFile file(QStringLiteral(KOR_SOURCE_DIR "/assets/icon.ico"));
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
