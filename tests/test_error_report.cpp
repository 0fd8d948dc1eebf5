#include "ShellFixture.h"
#include "app/GuardedApplication.h"

#include <QTimer>

#include <stdexcept>

// An error that no handler traps is reported and ends the event loop with a
// non-zero status; the failure is injected where the program would end.
class ErrorReportTest : public QObject {
    Q_OBJECT

private slots:
    void untrappedErrorIsReportedAndEndsTheProgram();
};

void ErrorReportTest::untrappedErrorIsReportedAndEndsTheProgram()
{
    auto *application = static_cast<GuardedApplication *>(qApp);
    QStringList reports;
    application->setErrorReport([&reports](const QString &message) { reports.append(message); });
    Shell shell(
        {.endProgram = [] { throw std::runtime_error("injected failure"); }, .beep = [] {}});
    shell.start();
    QVERIFY(user::settle());

    QTimer::singleShot(0, [] {
        user::press(Qt::Key_Tab);
        user::press(Qt::Key_Tab);
        user::press(Qt::Key_Space); // Exit Program
    });
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    QCOMPARE(QApplication::exec(), 1);
    QCOMPARE(reports, QStringList{"injected failure"});
}

int main(int argc, char **argv)
{
    GuardedApplication application(argc, argv);
    ErrorReportTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_error_report.moc"
