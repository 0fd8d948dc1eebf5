/*
 * Tracks whether the desktop asks for high contrast, as told by the settings portal on the D-Bus
 * session bus. follow() subscribes to the portal's change signal and then requests two current
 * values; replies and signals both end in Listener::take(). That updates one of two file-wide
 * flags and calls the callback only when the combined answer changes. highContrast() merely reads
 * the flags, so it is false until a reply or signal says otherwise.
 */
#include "ContrastPreference.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace contrast_preference {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");

// What each setting said last.
bool appearanceContrast = false;
bool gnomeHighContrast = false;

// Returns a reference so that take() can assign to the flag.
bool &said(Setting setting)
{
    return setting == Setting::AppearanceContrast ? appearanceContrast : gnomeHighContrast;
}

// Takes what the portal says about a setting, and tells when the answer
// changes.
class Listener : public QObject {
    Q_OBJECT

public:
    // The owner is the QObject parent, so the listener and its callback go when the owner does.
    Listener(QObject &owner, std::function<void()> changed)
        : QObject(&owner),
          changed_(std::move(changed))
    {
    }

    void take(const QString &group, const QString &key, const QVariant &value)
    {
        const std::optional<Setting> setting = settingNamed(group, key);
        if (!setting)
            return;
        // Compares the combined answer, not the single flag: if one setting is already on and the
        // other turns on too, nothing is reported.
        const bool before = highContrast();
        said(*setting) = asksForHighContrast(*setting, value);
        if (highContrast() != before)
            changed_();
    }

public slots:
    // The whole message: a signal of other argument types is taken too, and
    // found to say nothing.
    void settingChanged(const QDBusMessage &signal)
    {
        const QVariantList arguments = signal.arguments();
        if (arguments.size() == 3)
            take(arguments[0].toString(), arguments[1].toString(), arguments[2]);
    }

private:
    std::function<void()> changed_;
};

void read(QDBusConnection &bus, Listener *listener, const QString &group, const QString &key)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                       QStringLiteral("Read"));
    call << group << key;
    // Asynchronous, so start-up does not wait for the portal. As the listener's child and with it
    // as context, the watcher cannot call back into a deleted listener.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), listener);
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, listener, [listener, watcher, group, key] {
            const QDBusMessage reply = watcher->reply();
            // An error reply leaves the flag as it was.
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                listener->take(group, key, reply.arguments().constFirst());
            watcher->deleteLater();
        });
}

} // namespace

std::optional<Setting> settingNamed(const QString &group, const QString &key)
{
    if (group == QLatin1String("org.freedesktop.appearance") && key == QLatin1String("contrast"))
        return Setting::AppearanceContrast;
    if (group == QLatin1String("org.gnome.desktop.a11y.interface")
        && key == QLatin1String("high-contrast"))
        return Setting::GnomeHighContrast;
    return std::nullopt;
}

bool asksForHighContrast(Setting setting, const QVariant &value)
{
    // The portal's Read wraps the value in one variant more than its signal.
    QVariant inner = value;
    // Unwraps any depth: a value from Read takes one turn more than the same value from a signal.
    while (inner.metaType() == QMetaType::fromType<QDBusVariant>())
        inner = inner.value<QDBusVariant>().variant();
    // The type must match exactly, for toUInt() would also convert a bool or the text "1". An
    // unsigned 1 counts; 0, 2 or a signed 1 does not.
    if (setting == Setting::AppearanceContrast)
        return inner.metaType() == QMetaType::fromType<uint>() && inner.toUInt() == 1;
    return inner.metaType() == QMetaType::fromType<bool>() && inner.toBool();
}

void follow(QObject &owner, std::function<void()> changed)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    auto *listener = new Listener(owner, std::move(changed));
    // From any sender: naming the portal's service would make Qt ask the bus
    // for its owner, and wait for the answer.
    bus.connect(QString(), kPath, kInterface, QStringLiteral("SettingChanged"), listener,
                SLOT(settingChanged(QDBusMessage)));
    // Read after subscribing, so that a change made in between still arrives as a signal.
    read(bus, listener, QStringLiteral("org.freedesktop.appearance"), QStringLiteral("contrast"));
    read(bus, listener, QStringLiteral("org.gnome.desktop.a11y.interface"),
         QStringLiteral("high-contrast"));
}

bool highContrast()
{
    return appearanceContrast || gnomeHighContrast;
}

} // namespace contrast_preference

#include "ContrastPreference.moc"
