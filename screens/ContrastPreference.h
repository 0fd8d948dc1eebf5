#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QObject;

// Whether the desktop asks for high contrast through the desktop portal's
// settings on the session bus: GNOME's switch, which GNOME's portal serves as
// org.gnome.desktop.a11y.interface high-contrast, or the portal's own
// org.freedesktop.appearance contrast. Nothing waits for the portal.
namespace contrast_preference {

enum class Setting { AppearanceContrast, GnomeHighContrast };

// The setting of that namespace and key, where it is one of the two.
std::optional<Setting> settingNamed(const QString &group, const QString &key);

// Whether that value, however deep in D-Bus variants, asks for high contrast:
// the appearance's contrast 1, GNOME's switch true. Any other value, of
// any type, does not.
bool asksForHighContrast(Setting setting, const QVariant &value);

// Asks the portal for both settings without waiting, and follows their
// changes for as long as owner lives; calls changed whenever the answer
// changes. Without a session bus or a portal nothing happens.
void follow(QObject &owner, std::function<void()> changed);

// What the portal has said; false until it answers.
bool highContrast();

} // namespace contrast_preference
