#include "ShellFixture.h"
#include "TestMain.h"

#include <QTimer>

#include <stdexcept>

// An error that no handler traps is reported and ends the event loop with
// exit status 1; the failure is injected where the program would end.
class ErrorReportTest : public QObject {
    Q_OBJECT

private slots:
    void untrappedErrorIsReportedAndEndsTheProgram();
};

void ErrorReportTest::untrappedErrorIsReportedAndEndsTheProgram()
{
    QStringList reports;
    Assembly program(
        {.endProgram = [] { throw std::runtime_error("injected failure"); },
         .beep = [] {},
         .showError = [&reports](const QString &message) { reports.append(message); }});
    program.shell().start();
    QVERIFY(user::waitForActiveScreen());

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

KOR_TEST_MAIN(ErrorReportTest)

#include "test_error_report.moc"
