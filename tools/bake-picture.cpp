// Build step: decodes one picture of assets/ and writes it as a picture file
// for the program to take in without decoding.
//
// usage: bake-picture SOURCE TARGET
#include "screens/PictureFile.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QSaveFile>

#include <cstdio>

namespace {

// A picture of at most 256 colours takes a quarter of the room as 8-bit
// indexes into a colour table; the program converts it back for the screen.
// Kept only where that conversion gives back every pixel.
QImage smallestExact(const QImage &image)
{
    if (image.depth() <= 8)
        return image;
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8,
                                                 Qt::ThresholdDither | Qt::AvoidDither);
    return indexed.convertToFormat(image.format()) == image ? indexed : image;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE TARGET\n", argv[0]);
        return 2;
    }
    QCoreApplication application(argc, argv);
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    const QImage image = reader.read();
    if (image.isNull()) {
        std::fprintf(stderr, "bake-picture: %s: %s\n", argv[1], qPrintable(reader.errorString()));
        return 1;
    }
    QSaveFile target(QString::fromLocal8Bit(argv[2]));
    if (!target.open(QIODevice::WriteOnly)
        || target.write(pictures::toPictureFile(smallestExact(image))) < 0 || !target.commit()) {
        std::fprintf(stderr, "bake-picture: %s: %s\n", argv[2], qPrintable(target.errorString()));
        return 1;
    }
    return 0;
}
