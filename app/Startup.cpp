#include "Startup.h"

#include <QGuiApplication>
#include <QLibrary>
#include <QLoggingCategory>
#include <QScreen>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace startup {

namespace {

// On an indexed-colour screen (8 bits a pixel) the toolkit paints into
// nothing and soon crashes; 15 bits a pixel is the least it paints on.
constexpr int kLeastDepth = 15;

#ifdef Q_OS_UNIX

// A folder that the toolkit takes as the runtime folder as it stands: a real
// folder (not a link) of this user's, mode 0700. Any other it creates or
// changes.
bool isRuntimeFolder(const QByteArray &path)
{
    struct stat info = {};
    return !path.isEmpty() && lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode)
           && info.st_uid == geteuid() && (info.st_mode & 07777) == 0700;
}

// The toolkit looks into the runtime folder at every start (for the marker of
// a sandbox), and nothing else of the program uses it. Without
// XDG_RUNTIME_DIR it warns and creates /tmp/runtime-<user>. The user's
// runtime folder from the login manager, or else the home folder, serves
// where it is already what the toolkit asks of one, so that nothing is
// created or changed; elsewhere the toolkit's fallback stands.
void provideRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QByteArray candidates[] = {"/run/user/" + QByteArray::number(geteuid()), qgetenv("HOME")};
    for (const QByteArray &folder : candidates) {
        if (isRuntimeFolder(folder)) {
            qputenv("XDG_RUNTIME_DIR", folder);
            return;
        }
    }
}

// Where libdbus knows of no session bus, it starts one (dbus-launch, and a
// dbus-daemon that outlives the program, with a file under ~/.dbus) as soon
// as the toolkit asks for the session bus, which its accessibility does. An
// address of a transport that libdbus does not know makes that request fail
// at once, with no process, file or socket. A session bus that the desktop
// has, named by DBUS_SESSION_BUS_ADDRESS or at its standard place in the
// runtime folder, is used as before.
void keepSessionBusFromStarting()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QByteArray runtimeFolder = qgetenv("XDG_RUNTIME_DIR");
    struct stat info = {};
    if (!runtimeFolder.isEmpty() && stat((runtimeFolder + "/bus").constData(), &info) == 0
        && S_ISSOCK(info.st_mode))
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

// Where the user named no platform, Qt 6 takes Wayland first in a Wayland
// session. There a client cannot place its window, so that mutter leaves the
// screens uncentred, and without qt6-wayland the toolkit warns before it
// falls back to X11. Where the session offers X11 too (XWayland, DISPLAY
// set), the program takes it: every compositor there centres a window as
// asked and keeps it at its fixed size. A platform the user named is obeyed.
void preferX11()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// Mutter 48 tells the text input's leave of a window after the program has
// destroyed that window, the screen before, as it shows the next one: the
// toolkit gets a leave of no surface, warns of it at every change of screen
// and rightly ignores it. That category's warnings are off; QT_LOGGING_RULES
// still turns them on.
void quietenTextInputLeave()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.wayland.textinput.warning=false"));
}

QtMessageHandler beforeSubscriptionFilter = nullptr;

// Orca 48 subscribes to windows' destruction, a kind of event that Qt's
// AT-SPI bridge (6.8) does not know and never sends, and the bridge warns of
// the subscription: nothing is wrong, and the program cannot change what the
// screen reader asks for. That one message is dropped; the category's other
// warnings (an object asked for that is gone) have found real faults.
void dropWindowDestroySubscription(QtMsgType type, const QMessageLogContext &context,
                                   const QString &text)
{
    if (type == QtWarningMsg && qstrcmp(context.category, "qt.accessibility.atspi") == 0
        && text == QLatin1String(R"(Subscription string not handled: "Window:Destroy:")"))
        return;
    beforeSubscriptionFilter(type, context, text);
}

void quietenWindowDestroySubscription()
{
    beforeSubscriptionFilter = qInstallMessageHandler(dropWindowDestroySubscription);
}

#endif

// What the toolkit tried to open, for the message that it could not.
std::string displayDescription()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "xcb")
        return " (platform \"" + platform.toStdString() + "\")";
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return " (DISPLAY is not set)";
    return " \"" + display.toStdString() + "\"";
}

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

std::mutex heldLock;
std::vector<HeldMessage> held;
QtMessageHandler passOn = nullptr;

// Qt 6.5 and later add to every failure of the xcb platform a hint that it
// needs libxcb-cursor ("From 6.5.0, xcb-cursor0 or libxcb-cursor0 is needed
// to load the Qt xcb platform plugin."), also where the display was all that
// failed. It is a reason only where that library cannot be loaded.
bool isCursorHint(const HeldMessage &message)
{
    return message.text.contains(QLatin1String("xcb-cursor0"));
}

bool cursorLibraryLoads()
{
    QLibrary cursor(QStringLiteral("xcb-cursor"), 0);
    return cursor.load() && cursor.resolve("xcb_cursor_context_new") != nullptr;
}

// The toolkit's own words for why it could not open the display, on one line:
// the warnings it gave on the way ("could not connect to display :2"), or
// else the first line of its fatal message.
QString toolkitReason(const QString &fatal)
{
    // Before the lock: loading a library may log, which holds the message.
    const bool cursorHintUntrue = cursorLibraryLoads();
    QStringList reasons;
    const std::lock_guard lock(heldLock);
    for (const HeldMessage &message : held) {
        if ((message.type == QtWarningMsg || message.type == QtCriticalMsg)
            && !(cursorHintUntrue && isCursorHint(message)))
            reasons.append(message.text.simplified());
    }
    if (reasons.isEmpty())
        reasons.append(fatal.section(u'\n', 0, 0).simplified());
    return reasons.join(u"; ");
}

// Without a display the toolkit ends in qFatal, which aborts (status 134 and
// a core file) after advice to reinstall. Its message handler is the
// toolkit's own way to take that over.
void holdOrEnd(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "kor-review: cannot open the display%s: %s\n",
                     displayDescription().c_str(), qPrintable(toolkitReason(text)));
        std::_Exit(1);
    }
    const std::lock_guard lock(heldLock);
    held.push_back({type, context.category, text});
}

} // namespace

void prepareEnvironment()
{
#ifdef Q_OS_UNIX
    provideRuntimeFolder();
    keepSessionBusFromStarting();
    preferX11();
    quietenTextInputLeave();
    quietenWindowDestroySubscription();
#endif
}

DisplayOpening::DisplayOpening()
{
    passOn = qInstallMessageHandler(holdOrEnd);
}

DisplayOpening::~DisplayOpening()
{
    qInstallMessageHandler(passOn);
    const std::lock_guard lock(heldLock);
    for (const HeldMessage &message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    held.clear();
}

bool displayCanShowScreens()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || screen->depth() >= kLeastDepth)
        return true;
    std::fprintf(stderr,
                 "kor-review: cannot use the display: it shows %d-bit colour, and the program "
                 "needs %d-bit colour or more\n",
                 screen->depth(), kLeastDepth);
    return false;
}

} // namespace startup
