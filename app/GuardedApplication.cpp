#include "GuardedApplication.h"

#include <QMessageBox>

#include <exception>

GuardedApplication::GuardedApplication(int &argc, char **argv)
    : QApplication(argc, argv),
      report_([](const QString &message) {
          QMessageBox::critical(nullptr, QStringLiteral("KOR Review"), message);
      })
{
}

// Qt cannot carry an exception through its event loop; this is the one place
// where an error that no handler traps is caught.
bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        reportFatalError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        reportFatalError(QStringLiteral("Unknown error"));
    }
    return false;
}

void GuardedApplication::reportFatalError(const QString &message)
{
    report_(message);
    exit(1);
}
