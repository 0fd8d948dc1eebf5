#include "Pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QPixmapCache>

namespace pictures {

namespace {

QPixmap picture(const QString &baseName, const QString &extension)
{
    const bool doubled = qApp->devicePixelRatio() > 1.0;
    const QString path = QStringLiteral(":/assets/") + baseName
                         + (doubled ? QStringLiteral("@2x.") : QStringLiteral(".")) + extension;
    QPixmap pixmap;
    if (QPixmapCache::find(path, &pixmap))
        return pixmap;
    pixmap.load(path);
    pixmap.setDevicePixelRatio(doubled ? 2.0 : 1.0);
    QPixmapCache::insert(path, pixmap);
    return pixmap;
}

QString text(const char *resource)
{
    QFile file(QString::fromLatin1(resource));
    file.open(QIODevice::ReadOnly | QIODevice::Text);
    // The lines of the picture read as one paragraph.
    return QString::fromUtf8(file.readAll()).simplified();
}

} // namespace

QPixmap banner()
{
    return picture(QStringLiteral("banner"), QStringLiteral("gif"));
}

QPixmap cockpit()
{
    return picture(QStringLiteral("cockpit"), QStringLiteral("jpg"));
}

QPixmap termsHeading()
{
    return picture(QStringLiteral("heading"), QStringLiteral("gif"));
}

QPixmap disclaimer()
{
    return picture(QStringLiteral("disclaimer"), QStringLiteral("gif"));
}

QIcon programIcon()
{
    // One icon for the run: every new QIcon decodes its files again and puts
    // its renderings in the pixmap cache anew. It picks up icon@2x.png beside
    // icon.png by itself.
    static const QIcon icon(QStringLiteral(":/assets/icon.png"));
    return icon;
}

QString termsHeadingText()
{
    static const QString heading = text(":/assets/heading.txt");
    return heading;
}

QString disclaimerText()
{
    static const QString disclaimer = text(":/assets/disclaimer.txt");
    return disclaimer;
}

} // namespace pictures
