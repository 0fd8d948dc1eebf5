/*
 * Writes a QImage as flat bytes and reads it back: an 8-byte mark, five 32-bit header numbers, the
 * colour table, then the pixel rows. Both functions must keep the same order, as nothing in the
 * data names a field. The reader answers a failed check with a null image.
 */
#include "PictureFile.h"

#include <QDataStream>
#include <QIODevice>

#include <cstring>

namespace pictures {

namespace {

constexpr char kMagic[8] = {'K', 'O', 'R', 'P', 'I', 'C', '1', '\n'};

struct Header {
    quint32 width = 0;
    quint32 height = 0;
    quint32 format = 0;
    quint32 bytesPerLine = 0;
    quint32 colourCount = 0;
};

} // namespace

QByteArray toPictureFile(const QImage &image)
{
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.writeRawData(kMagic, sizeof kMagic);
    out << quint32(image.width()) << quint32(image.height()) << quint32(image.format())
        << quint32(image.bytesPerLine()) << quint32(image.colorCount());
    for (QRgb colour : image.colorTable())
        out << quint32(colour);
    out.writeRawData(reinterpret_cast<const char *>(image.constBits()),
                     static_cast<int>(image.sizeInBytes()));
    return file;
}

QImage fromPictureFile(QByteArrayView data)
{
    // A view of the data, not a copy: the pixels are copied once, below.
    const QByteArray bytes = QByteArray::fromRawData(data.data(), data.size());
    QDataStream in(bytes);
    char magic[sizeof kMagic] = {};
    if (in.readRawData(magic, sizeof magic) != sizeof magic
        || std::memcmp(magic, kMagic, sizeof magic) != 0)
        return {};
    Header header;
    in >> header.width >> header.height >> header.format >> header.bytesPerLine
        >> header.colourCount;
    // The stream's status stays set after a short read, so one check covers all five numbers. The
    // count is capped before it sizes the list below.
    if (in.status() != QDataStream::Ok || header.format == QImage::Format_Invalid
        || header.format >= QImage::NImageFormats || header.colourCount > 256)
        return {};

    QList<QRgb> colours(header.colourCount);
    for (QRgb &colour : colours)
        in >> colour;
    // The rows start at 8 + 5 * 4 + 4 * colourCount: byte 28 without a table, byte 1052 with 256
    // colours.
    const qsizetype offset = in.device()->pos();
    const qint64 pixelBytes = qint64(header.bytesPerLine) * header.height;
    if (in.status() != QDataStream::Ok || data.size() - offset != pixelBytes)
        return {};

    QImage image(static_cast<int>(header.width), static_cast<int>(header.height),
                 static_cast<QImage::Format>(header.format));
    // The height is the same on both sides, so equal sizes mean equal row lengths, padding
    // included, and the copy below fills the image exactly.
    if (image.isNull() || image.sizeInBytes() != pixelBytes)
        return {};
    if (!colours.isEmpty())
        image.setColorTable(colours);
    std::memcpy(image.bits(), data.data() + offset, static_cast<std::size_t>(pixelBytes));
    return image;
}

} // namespace pictures
