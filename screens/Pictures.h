#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The pictures built into the program, decoded by the build and taken into
// a pixmap once per run. On a high-dpi desktop the picture rendered at twice
// the pixels is used, shown at the same size.
namespace pictures {

QPixmap banner();
QPixmap cockpit();
QPixmap termsHeading();
QPixmap disclaimer();
QIcon programIcon();

// The text that a picture shows, for screen readers.
QString termsHeadingText();
QString disclaimerText();

} // namespace pictures
