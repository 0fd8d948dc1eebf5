#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>

class Shell;

// Another X client may destroy the window of the loaded screen
// (XDestroyWindow, as `xdotool windowclose` does). The toolkit does not notice
// and would keep the program running with no window. This filter closes the
// screen's window instead, as its title bar's close box does, so that the
// program ends with status 0; it drops the errors that the toolkit's later
// requests on the destroyed window draw from the X server.
class DestroyedWindowFilter : public QAbstractNativeEventFilter {
public:
    explicit DestroyedWindowFilter(const Shell &shell) : shell_(shell) {}

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    const Shell &shell_;
    QList<quint32> destroyed_;
};
