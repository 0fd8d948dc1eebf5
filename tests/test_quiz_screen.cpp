/*
 * Drives the quiz screen with key presses alone and reads back its labels, colours, focus and
 * beeps. The tests build a new QuizFixture each, so none of them starts from what another left
 * behind. Most follow one cycle: Return on "Next Question" shows a row and moves the focus to the
 * answer box, and Return there judges the text and moves the focus back. Presses therefore have to
 * keep their order, as a key goes to whatever the press before it left in focus. Two tests leave
 * the screen and return, to show that a reload wipes what was there.
 */
#include "ShellFixture.h"
#include "TestMain.h"
#include "quiz/QuestionBank.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using user::caption;
using user::control;
using user::focusName;
using user::press;
using namespace controls::quiz_screen;

namespace {

// The labels that are blank on a fresh screen and must stay blank when an answer is given with no
// question on show.
const controls::Control kDisplayLabels[] = {kQuestion,  kVerdict, kCorrectAnswer,
                                            kReference, kScore,   kPercent};

// Reads the colour from the label's palette, not from drawn pixels, so a blank label can be
// checked too.
QColor textColour(const controls::Control &label)
{
    return control<QLabel>(label)->palette().color(QPalette::WindowText);
}

// A freshly loaded quiz screen: nothing shown, initial colours, focus on
// "&Next Question".
void checkFreshQuizScreen()
{
    // Compared first because a failed QCOMPARE leaves this helper: on a wrong screen the label
    // lookups below are not reached.
    QCOMPARE(user::screenName(), kWindow.name);
    for (const controls::Control &label : kDisplayLabels)
        QCOMPARE(caption(label), QString());
    QCOMPARE(control<QLineEdit>(kAnswerBox)->text(), QString());
    QCOMPARE(textColour(kCorrectAnswer), QColor(0x40, 0x40, 0x40));
    // The verdict starts in the application's own text colour, so it is compared with the palette
    // and not with a fixed value. It turns blue or red once an answer is judged.
    QCOMPARE(textColour(kVerdict), QApplication::palette().color(QPalette::WindowText));
    QCOMPARE(textColour(kReference), QColor(Qt::blue));
    QCOMPARE(focusName(), kNextQuestion.name);
}

} // namespace

class QuizScreenTest : public QObject {
    Q_OBJECT

private slots:
    void startsEmpty();
    void wholePassFromTheKeyboard();
    void enterInAnEmptyBoxIsAWrongAnswer_data();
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
    QCOMPARE(control<QLabel>(kQuestion)->toolTip(), "Next question will appear here!");
    // Nothing has to be focused first: a fresh screen has the focus on "Next Question", and Return
    // clicks it.
    press(Qt::Key_Return);
    QCOMPARE(caption(kQuestion), "The minimum oil temp is - ___ C for engine start.");
    QCOMPARE(focusName(), kAnswerBox.name);
}

// Goes through the whole bank once, with every third answer wrong. After each answer the second
// number of the score and the beep count both equal the row number, since one answer is given per
// question.
void QuizScreenTest::wholePassFromTheKeyboard()
{
    QuizFixture f;
    int correct = 0;
    for (int row = 1; row <= quiz::kBankRows; ++row) {
        QCOMPARE(focusName(), kNextQuestion.name);
        press(Qt::Key_Return); // Next Question
        QCOMPARE(caption(kQuestion), bankText(quiz::bankRow(row).question));
        QCOMPARE(focusName(), kAnswerBox.name);
        const bool right = row % 3 != 0;
        const QString expected = bankText(quiz::bankRow(row).answer);
        // An added "0" always makes a different text: "40" becomes "400".
        user::type(right ? expected : expected + "0");
        press(Qt::Key_Return); // Enter Answer, the default button
        correct += right ? 1 : 0;
        QCOMPARE(caption(kVerdict), right ? "Correct!" : "That's Not Correct!");
        QCOMPARE(textColour(kVerdict), right ? QColor(Qt::blue) : QColor(Qt::red));
        QCOMPARE(caption(kScore), QString("%1 out of %2 correct!").arg(correct).arg(row));
        QCOMPARE(f.beeps, row);
    }
    // Rows 3, 6 and so on up to 33 are the 11 wrong ones, and 35 - 11 = 24.
    QCOMPARE(correct, 24);
    QCOMPARE(caption(kPercent), "69 percent"); // 24 of 35 is 68.57 %
    press(Qt::Key_Return); // the 36th Next Question
    QVERIFY(user::waitForActiveScreen());
    QCOMPARE(user::screenName(), controls::completion::kWindow.name);
    QCOMPARE(caption(controls::completion::kResult), "You answered 69 percent correct!");
    QCOMPARE(focusName(), controls::completion::kStartOver.name);
}

// Answers are numbers: the keypad's Enter, which comes with the keypad
// modifier, must judge as Enter does.
void QuizScreenTest::enterInAnEmptyBoxIsAWrongAnswer_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

// An empty answer is counted and beeps like any other wrong one, but the verdict line stays blank.
// The right answer and its reference appear instead.
void QuizScreenTest::enterInAnEmptyBoxIsAWrongAnswer()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QuizFixture f;
    press(Qt::Key(key), Qt::KeyboardModifiers(modifiers)); // Next Question
    // The first press moved the focus to the answer box, so this one reaches the default button
    // from an empty box.
    press(Qt::Key(key), Qt::KeyboardModifiers(modifiers)); // Enter Answer, the default button
    QCOMPARE(caption(kVerdict), QString());
    QCOMPARE(caption(kCorrectAnswer), "The Correct Answer is 40");
    QCOMPARE(textColour(kCorrectAnswer), QColor(Qt::red));
    QCOMPARE(caption(kReference), "Reference Vol 1 - 01-79-10");
    QCOMPARE(caption(kScore), "0 out of 1 correct!");
    QCOMPARE(caption(kPercent), "0 percent");
    QCOMPARE(f.beeps, 1);
    QCOMPARE(focusName(), kNextQuestion.name);
}

void QuizScreenTest::accelerators()
{
    QuizFixture f;
    press(Qt::Key_N, Qt::AltModifier);
    // QTRY_COMPARE keeps processing events until the value fits or its time runs out, so the click
    // may take effect a little after the key press.
    QTRY_COMPARE(caption(kQuestion), "The minimum oil temp is - ___ C for engine start.");
    QTRY_COMPARE(focusName(), kAnswerBox.name);
    user::type("40");
    press(Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(caption(kVerdict), "Correct!");
    QCOMPARE(caption(kPercent), "100 percent");
    QTRY_COMPARE(focusName(), kNextQuestion.name);
    QCOMPARE(f.ends, 0);
}

void QuizScreenTest::answerBeforeTheFirstQuestionJudgesNothing()
{
    QuizFixture f;
    // Tab goes from "Next Question" to the answer box without asking a question.
    press(Qt::Key_Tab);
    user::type("732");
    press(Qt::Key_Return);
    for (const controls::Control &label : kDisplayLabels)
        QCOMPARE(caption(label), QString());
    QCOMPARE(f.beeps, 0);
    // The focus moves on to "Next Question" even though nothing was judged.
    QCOMPARE(focusName(), kNextQuestion.name);
}

void QuizScreenTest::startOverGivesAFreshScreen()
{
    QuizFixture f;
    for (int row = 1; row <= quiz::kBankRows; ++row) {
        press(Qt::Key_Return);
        user::type("wrong");
        press(Qt::Key_Return);
    }
    // The 36th "Next Question", one past the last row, leads to the completion screen.
    press(Qt::Key_Return);
    QVERIFY(user::waitForActiveScreen());
    QCOMPARE(caption(controls::completion::kResult), "You answered 0 percent correct!");
    press(Qt::Key_Space); // Start Over
    QVERIFY(user::waitForActiveScreen());
    checkFreshQuizScreen();
    // Row 35 is still selected, but not on screen: nothing is judged.
    press(Qt::Key_Tab);
    // "732" is the right answer to row 35, so a screen that still judged against the old row would
    // show a score here.
    user::type("732");
    press(Qt::Key_Return);
    QCOMPARE(caption(kScore), QString());
    press(Qt::Key_Return);
    QCOMPARE(caption(kQuestion), "The minimum oil temp is - ___ C for engine start.");
}

void QuizScreenTest::termsAndBackGivesAFreshScreen()
{
    QuizFixture f;
    press(Qt::Key_Return);
    // The right answer is "40", so this leaves a score, a percentage and a red text behind for the
    // reload to clear.
    user::type("41");
    press(Qt::Key_Return);
    press(Qt::Key_Tab);
    // Leaves text in the answer box as well. The two Shift+Tab presses then go back to "Next
    // Question" and wrap round to the terms button.
    user::type("typed");
    press(Qt::Key_Tab, Qt::ShiftModifier);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focusName(), kTerms.name);
    press(Qt::Key_Space);
    QVERIFY(user::waitForActiveScreen());
    press(Qt::Key_Space); // I Agree
    QVERIFY(user::waitForActiveScreen());
    checkFreshQuizScreen();
}

// The box keeps a paste of up to 256 characters, as docs/BEHAVIOUR.md promises,
// whole and cuts a longer one there.
void QuizScreenTest::answerBoxTakesUpToItsCap()
{
    constexpr qsizetype kCap = 256;
    QuizFixture f;
    press(Qt::Key_Return);
    auto *box = control<QLineEdit>(kAnswerBox);
    // Exactly at the cap, one past it, and far past it. For 256 the expected text is the whole
    // paste, for the other two its first 256 characters.
    for (const qsizetype length : {kCap, kCap + 1, qsizetype(40000)}) {
        const QString pasted(length, QLatin1Char('9'));
        QGuiApplication::clipboard()->setText(pasted);
        // Selects the old text so that the paste replaces it. Without this the second paste would
        // meet a box that is already full.
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), pasted.left(kCap));
    }
    // Text that was cut at the cap is still judged like any other answer.
    press(Qt::Key_Return);
    QCOMPARE(caption(kVerdict), "That's Not Correct!");
}

KOR_TEST_MAIN(QuizScreenTest)
#include "test_quiz_screen.moc"
