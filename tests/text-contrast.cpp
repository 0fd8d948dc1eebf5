// Measures the contrast of texts in a window on the X display, from the
// pixels the server holds for it (it must be unobscured): for each
// region, read from stdin as "NAME LEFT TOP WIDTH HEIGHT [edge]" in twips
// (15 to the pixel at 96 dots per inch), the ground is the region's most
// frequent colour and the ink its pixel of the highest contrast to it. With
// "edge" the region is the left edge of a box instead, from three pixels
// outside it to one inside, less four pixels at the top and bottom: its ink
// is the box's outline, its ground the face around the box. Prints one line
// a region: "NAME INK GROUND RATIO". Saves the window's pixels as PNG.
//
// usage: text-contrast WINDOW-ID SCREENSHOT.png < REGIONS
#include <QColor>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QRect>
#include <QTextStream>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

double luminance(QRgb rgb)
{
    const auto linear = [](int v8) {
        const double v = v8 / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QRect pixels(int left, int top, int width, int height, bool edge)
{
    const QRect box(left / 15, top / 15, width / 15, height / 15);
    if (edge)
        return {box.left() - 3, box.top() + 4, 5, box.height() - 8};
    return box;
}

// The window's pixels, or a null image. A 24-bit Xvfb screen keeps 32 bits
// a pixel, blue first: Qt's RGB32. A window of depth 32 (a translucent
// tooltip, as KDE's Breeze style makes them) has the same layout with alpha
// in the top byte, which the screen shows without a compositor: it is
// ignored.
QImage grab(xcb_window_t window)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return {};
    }
    QImage image;
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
        &std::free);
    if (geometry && (geometry->depth == 24 || geometry->depth == 32)) {
        const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
            xcb_get_image_reply(connection,
                                xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                              geometry->width, geometry->height, ~0u),
                                nullptr),
            &std::free);
        if (reply)
            image = QImage(xcb_get_image_data(reply.get()), geometry->width, geometry->height,
                           QImage::Format_RGB32)
                        .copy();
    }
    xcb_disconnect(connection);
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fputs("usage: text-contrast WINDOW-ID SCREENSHOT.png < REGIONS\n", stderr);
        return 2;
    }
    const QImage shot = grab(xcb_window_t(std::strtoul(argv[1], nullptr, 0)));
    if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "text-contrast: no pixels of window %s\n", argv[1]);
        return 1;
    }
    QTextStream in(stdin);
    QTextStream out(stdout);
    QString name, mode;
    int left, top, width, height;
    while (true) {
        QString line = in.readLine();
        if (line.isNull())
            break;
        QTextStream fields(&line, QIODevice::ReadOnly);
        mode.clear();
        fields >> name >> left >> top >> width >> height >> mode;
        const QRect region = pixels(left, top, width, height, mode == QLatin1String("edge"))
                                 .intersected(shot.rect());
        QHash<QRgb, int> counts;
        for (int y = region.top(); y <= region.bottom(); ++y)
            for (int x = region.left(); x <= region.right(); ++x)
                ++counts[shot.pixel(x, y)];
        QRgb ground = 0;
        int most = -1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > most) {
                most = it.value();
                ground = it.key();
            }
        QRgb ink = ground;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (contrast(it.key(), ground) > contrast(ink, ground))
                ink = it.key();
        out << name << ' ' << QColor(ink).name() << ' ' << QColor(ground).name() << ' '
            << QString::number(contrast(ink, ground), 'f', 1) << '\n';
    }
    return 0;
}
