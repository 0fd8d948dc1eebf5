#include "Pictures.h"

#include "PictureFile.h"

#include <QFile>
#include <QGuiApplication>
#include <QPixmapCache>
#include <QResource>

#include <stdexcept>

namespace pictures {

namespace {

// The resources are built into the program: one that is missing is a fault
// of the build, not of the machine.
[[noreturn]] void missingResource(const QString &path)
{
    throw std::logic_error("no built-in resource " + path.toStdString());
}

// A picture of assets/, decoded by the build (see PictureFile.h).
QPixmap pictureFile(const QString &name, qreal devicePixelRatio)
{
    const QString path = QStringLiteral(":/pictures/") + name + QStringLiteral(".pic");
    QPixmap pixmap;
    if (QPixmapCache::find(path, &pixmap))
        return pixmap;
    const QResource resource(path);
    if (!resource.isValid())
        missingResource(path);
    // Uncompressed in the program, so this is a view of it, not a copy.
    const QByteArray data = resource.uncompressedData();
    pixmap = QPixmap::fromImage(fromPictureFile(data));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(path, pixmap);
    return pixmap;
}

QPixmap picture(const QString &baseName)
{
    if (qApp->devicePixelRatio() > 1.0)
        return pictureFile(baseName + QStringLiteral("@2x"), 2.0);
    return pictureFile(baseName, 1.0);
}

QString text(const char *resource)
{
    QFile file(QString::fromLatin1(resource));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        missingResource(file.fileName());
    // The lines of the picture read as one paragraph.
    return QString::fromUtf8(file.readAll()).simplified();
}

} // namespace

QPixmap banner()
{
    return picture(QStringLiteral("banner"));
}

QPixmap cockpit()
{
    return picture(QStringLiteral("cockpit"));
}

QPixmap termsHeading()
{
    return picture(QStringLiteral("heading"));
}

QPixmap disclaimer()
{
    return picture(QStringLiteral("disclaimer"));
}

QIcon programIcon()
{
    // One icon for the run: every new QIcon would put its renderings in the
    // pixmap cache anew.
    static const QIcon icon = [] {
        QIcon built;
        built.addPixmap(pictureFile(QStringLiteral("icon"), 1.0));
        built.addPixmap(pictureFile(QStringLiteral("icon@2x"), 2.0));
        return built;
    }();
    return icon;
}

QString termsHeadingText()
{
    static const QString heading = text(":/assets/heading.txt");
    return heading;
}

QString disclaimerText()
{
    static const QString paragraph = text(":/assets/disclaimer.txt");
    return paragraph;
}

} // namespace pictures
