#include "ShellFixture.h"

#include <QLabel>

#include <initializer_list>

// An accelerator clicks its button as it is pressed: pressed back to back,
// as a held key repeats, every press is taken.

using user::caption;
using user::press;

class QuickAcceleratorsTest : public QObject {
    Q_OBJECT

private slots:
    void everyPressTaken();
    void nextQuestionToTheEnd();
};

void QuickAcceleratorsTest::everyPressTaken()
{
    ShellFixture f;
    user::goToQuiz(0);
    // Next Question, then Enter Answer three times.
    for (Qt::Key letter : {Qt::Key_N, Qt::Key_E, Qt::Key_E, Qt::Key_E})
        press(letter, Qt::AltModifier);
    QCOMPARE(caption("lblCorrect"), "0 out of 3 correct!");
    QCOMPARE(f.beeps, 3);
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join("; ")));
}

// The 36th press switches to the completion screen.
void QuickAcceleratorsTest::nextQuestionToTheEnd()
{
    ShellFixture f;
    user::goToQuiz(0);
    for (int i = 0; i < 36; ++i)
        press(Qt::Key_N, Qt::AltModifier);
    QVERIFY(user::waitForActiveScreen());
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join("; ")));
    QCOMPARE(user::screenName(), "frmKOREnd");
    QCOMPARE(caption("lblPercent"), "You answered 0 percent correct!");
    QCOMPARE(f.beeps, 0);
}

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QuickAcceleratorsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_quick_accelerators.moc"
