#include "ShellFixture.h"
#include "quiz/QuestionBank.h"
#include "screens/QuizScreen.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using user::caption;
using user::control;
using user::focusName;
using user::press;

namespace {

const char *const kDisplayLabels[] = {"lblQuestion", "lblResponse2", "lblResponse",
                                      "lblRef",      "lblCorrect",   "lblPercent"};

QColor textColour(const char *label)
{
    return control<QLabel>(label)->palette().color(QPalette::WindowText);
}

struct QuizFixture : ShellFixture {
    QuizFixture()
    {
        press(Qt::Key_Return); // I Agree
        user::settle();
    }
};

// A freshly loaded quiz screen: nothing shown, initial colours, focus on
// "&Next Question".
void checkFreshQuizScreen()
{
    QCOMPARE(user::screenName(), "frmKORLimit");
    for (const char *label : kDisplayLabels)
        QCOMPARE(caption(label), QString());
    QCOMPARE(control<QLineEdit>("txtAnswer")->text(), QString());
    QCOMPARE(textColour("lblResponse"), QColor(0x40, 0x40, 0x40));
    QCOMPARE(textColour("lblResponse2"), QApplication::palette().color(QPalette::WindowText));
    QCOMPARE(textColour("lblRef"), QColor(Qt::blue));
    QCOMPARE(focusName(), "cmdEnter");
}

} // namespace

class QuizScreenTest : public QObject {
    Q_OBJECT

private slots:
    void startsEmpty();
    void wholePassFromTheKeyboard();
    void enterInAnEmptyBoxIsAWrongAnswer();
    void accelerators();
    void answerBeforeTheFirstQuestionJudgesNothing();
    void startOverGivesAFreshScreen();
    void termsAndBackGivesAFreshScreen();
    void answerBoxTakesUpToItsCap();
};

void QuizScreenTest::startsEmpty()
{
    QuizFixture f;
    checkFreshQuizScreen();
    QCOMPARE(control<QLabel>("lblQuestion")->toolTip(), "Next question will appear here!");
    press(Qt::Key_Return);
    QCOMPARE(caption("lblQuestion"), "The minimum oil temp is - ___ C for engine start.");
    QCOMPARE(focusName(), "txtAnswer");
}

void QuizScreenTest::wholePassFromTheKeyboard()
{
    QuizFixture f;
    int correct = 0;
    for (int row = 1; row <= quiz::kBankRows; ++row) {
        QCOMPARE(focusName(), "cmdEnter");
        press(Qt::Key_Return); // Next Question
        QCOMPARE(caption("lblQuestion"), bankText(quiz::bankRow(row).question));
        QCOMPARE(focusName(), "txtAnswer");
        const bool right = row % 3 != 0;
        const QString expected = bankText(quiz::bankRow(row).answer);
        user::type(right ? expected : expected + "0");
        press(Qt::Key_Return); // Enter Answer, the default button
        correct += right ? 1 : 0;
        QCOMPARE(caption("lblResponse2"), right ? "Correct!" : "That's Not Correct!");
        QCOMPARE(textColour("lblResponse2"), right ? QColor(Qt::blue) : QColor(Qt::red));
        QCOMPARE(caption("lblCorrect"), QString("%1 out of %2 correct!").arg(correct).arg(row));
        QCOMPARE(f.beeps, row);
    }
    QCOMPARE(correct, 24);
    QCOMPARE(caption("lblPercent"), "69 percent"); // 24 of 35 is 68.57 %
    press(Qt::Key_Return); // the 36th Next Question
    QVERIFY(user::settle());
    QCOMPARE(user::screenName(), "frmKOREnd");
    QCOMPARE(caption("lblPercent"), "You answered 69 percent correct!");
    QCOMPARE(focusName(), "Command4");
}

void QuizScreenTest::enterInAnEmptyBoxIsAWrongAnswer()
{
    QuizFixture f;
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    QCOMPARE(caption("lblResponse2"), QString());
    QCOMPARE(caption("lblResponse"), "The Correct Answer is 40");
    QCOMPARE(textColour("lblResponse"), QColor(Qt::red));
    QCOMPARE(caption("lblRef"), "Reference Vol 1 - 01-79-10");
    QCOMPARE(caption("lblCorrect"), "0 out of 1 correct!");
    QCOMPARE(caption("lblPercent"), "0 percent");
    QCOMPARE(f.beeps, 1);
    QCOMPARE(focusName(), "cmdEnter");
}

void QuizScreenTest::accelerators()
{
    QuizFixture f;
    press(Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(caption("lblQuestion"), "The minimum oil temp is - ___ C for engine start.");
    QTRY_COMPARE(focusName(), "txtAnswer");
    user::type("40");
    press(Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(caption("lblResponse2"), "Correct!");
    QCOMPARE(caption("lblPercent"), "100 percent");
    QTRY_COMPARE(focusName(), "cmdEnter");
    QCOMPARE(f.ends, 0);
}

void QuizScreenTest::answerBeforeTheFirstQuestionJudgesNothing()
{
    QuizFixture f;
    press(Qt::Key_Tab);
    user::type("732");
    press(Qt::Key_Return);
    for (const char *label : kDisplayLabels)
        QCOMPARE(caption(label), QString());
    QCOMPARE(f.beeps, 0);
    QCOMPARE(focusName(), "cmdEnter");
}

void QuizScreenTest::startOverGivesAFreshScreen()
{
    QuizFixture f;
    for (int row = 1; row <= quiz::kBankRows; ++row) {
        press(Qt::Key_Return);
        user::type("wrong");
        press(Qt::Key_Return);
    }
    press(Qt::Key_Return);
    QVERIFY(user::settle());
    QCOMPARE(caption("lblPercent"), "You answered 0 percent correct!");
    press(Qt::Key_Space); // Start Over
    QVERIFY(user::settle());
    checkFreshQuizScreen();
    // Row 35 is still selected, but not on screen: nothing is judged.
    press(Qt::Key_Tab);
    user::type("732");
    press(Qt::Key_Return);
    QCOMPARE(caption("lblCorrect"), QString());
    press(Qt::Key_Return);
    QCOMPARE(caption("lblQuestion"), "The minimum oil temp is - ___ C for engine start.");
}

void QuizScreenTest::termsAndBackGivesAFreshScreen()
{
    QuizFixture f;
    press(Qt::Key_Return);
    user::type("41");
    press(Qt::Key_Return);
    press(Qt::Key_Tab);
    user::type("typed");
    press(Qt::Key_Tab, Qt::ShiftModifier);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focusName(), "cmdTerms");
    press(Qt::Key_Space);
    QVERIFY(user::settle());
    press(Qt::Key_Space); // I Agree
    QVERIFY(user::settle());
    checkFreshQuizScreen();
}

// The box keeps a paste up to its cap whole and cuts a longer one there.
void QuizScreenTest::answerBoxTakesUpToItsCap()
{
    QuizFixture f;
    press(Qt::Key_Return);
    auto *box = control<QLineEdit>("txtAnswer");
    for (const qsizetype length : {qsizetype(QuizScreen::kAnswerMaxLength), qsizetype(40000)}) {
        const QString pasted(length, QLatin1Char('9'));
        QGuiApplication::clipboard()->setText(pasted);
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), pasted.left(QuizScreen::kAnswerMaxLength));
    }
    press(Qt::Key_Return);
    QCOMPARE(caption("lblResponse2"), "That's Not Correct!");
}

QTEST_MAIN(QuizScreenTest)
#include "test_quiz_screen.moc"
