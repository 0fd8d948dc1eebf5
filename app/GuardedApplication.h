#pragma once

#include <QApplication>

#include <functional>

// The application object. An exception that escapes an event handler is
// reported in a message box and ends the program with exit status 1.
class GuardedApplication : public QApplication {
public:
    using ErrorReport = std::function<void(const QString &message)>;

    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Shows the message, then ends the event loop with status 1.
    void reportFatalError(const QString &message);
    // Replaces the message box; for tests.
    void setErrorReport(ErrorReport report) { report_ = std::move(report); }

private:
    ErrorReport report_;
};
