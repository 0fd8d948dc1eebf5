#include "ShellFixture.h"

#include <QLabel>

#include <initializer_list>

// An accelerator's click is animated: it lands about 100 ms after the key.
// Two accelerators pressed within that time land one right after the other.
// Once the first click has switched away from a screen, the second must find
// nothing left to click there.

using user::caption;
using user::control;
using user::press;

namespace {

// Alt with each letter in turn, at once, then time for the clicks to land.
void pressQuickly(std::initializer_list<Qt::Key> letters)
{
    for (Qt::Key letter : letters)
        press(letter, Qt::AltModifier);
    QTest::qWait(300);
    QVERIFY(user::waitForActiveScreen());
}

} // namespace

class QuickAcceleratorsTest : public QObject {
    Q_OBJECT

private slots:
    void bothLandOnAScreenThatStays();
    void enterAnswerAfterTheLastNextQuestion();
    void exitAfterStartOver();
};

void QuickAcceleratorsTest::bothLandOnAScreenThatStays()
{
    ShellFixture f;
    user::goToQuiz(0);
    pressQuickly({Qt::Key_N, Qt::Key_E}); // Next Question, Enter Answer
    QCOMPARE(caption("lblCorrect"), "0 out of 1 correct!");
    QCOMPARE(f.beeps, 1);
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join("; ")));
}

void QuickAcceleratorsTest::enterAnswerAfterTheLastNextQuestion()
{
    ShellFixture f;
    user::goToQuiz(35);
    pressQuickly({Qt::Key_N, Qt::Key_E});
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join("; ")));
    QCOMPARE(user::screenName(), "frmKOREnd");
    QCOMPARE(caption("lblPercent"), "You answered 0 percent correct!");
    QCOMPARE(f.beeps, 0);
}

void QuickAcceleratorsTest::exitAfterStartOver()
{
    ShellFixture f;
    user::goToQuiz(35);
    press(Qt::Key_Return); // the 36th Next Question
    QVERIFY(user::waitForActiveScreen());
    pressQuickly({Qt::Key_S, Qt::Key_X}); // Start Over!, Exit
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join("; ")));
    QCOMPARE(user::screenName(), "frmKORLimit");
    QCOMPARE(f.ends, 0);
}

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QuickAcceleratorsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_quick_accelerators.moc"
