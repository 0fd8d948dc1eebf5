#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

// A picture as the decoder left it: size, pixel format, colour table and
// rows, stored as they lie in memory. The build decodes each GIF, JPEG and
// PNG of assets/ into this form, so that the program shows its pictures
// without loading an image plugin or running a decoder at start-up.
//
// The rows are in the byte order of the machine that builds the program,
// where bake-picture runs (under Wine for the Windows build), not
// necessarily of the one it runs on; both are little-endian for every
// target built today.
namespace pictures {

QByteArray toPictureFile(const QImage &image);

// A null image where the data is not a whole picture file.
QImage fromPictureFile(QByteArrayView data);

} // namespace pictures
