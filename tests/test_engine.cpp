/*
 * Checks the quiz rules without any window: an engine is driven by calls and writes to an
 * in-memory display, whose last captions, colours, focus and counts the tests then compare. Input
 * goes the other way through the same display, as the answer text that the engine reads when an
 * answer is entered. A question has to be brought up before an answer counts, so the tests first
 * advance to a row and then answer. Scoring, rounding and the texts of the lines are also checked
 * directly, through the free functions. Each test that needs an engine builds its own pair of
 * display and engine, so no score carries over between tests or data rows.
 */
#include "quiz/QuestionBank.h"
#include "quiz/QuizEngine.h"
#include "quiz/ScoreText.h"

#include <QTest>

#include <map>

using namespace quiz;

namespace {

// Records what the engine does to the quiz screen.
class FakeDisplay : public QuizDisplay {
public:
    // Holds only labels that the engine has written to, so an empty map means that no caption was
    // set at all.
    std::map<Label, std::u16string> captions;
    // Reading with [] adds an entry for a label without one, so a check that no colour was set has
    // to come before such a read.
    std::map<Label, BgrColour> colours;
    std::u16string answer;
    FocusTarget focus = FocusTarget::cmdEnter;
    int beeps = 0;
    int switches = 0;

    void setCaption(Label label, const std::u16string &caption) override
    {
        captions[label] = caption;
    }
    void setTextColour(Label label, BgrColour colour) override { colours[label] = colour; }
    std::u16string answerText() const override { return answer; }
    void clearAnswer() override { answer.clear(); }
    void setFocus(FocusTarget target) override { focus = target; }
    void beep() override { ++beeps; }
    void switchToCompletion() override { ++switches; }

    // Looks up with find, so that asking for a label adds no entry to the map. A label never
    // written reads as an empty string, the same as one that was emptied.
    QString caption(Label label) const
    {
        const auto found = captions.find(label);
        return found == captions.end() ? QString() : QString::fromStdU16String(found->second);
    }
};

// The display stands before the engine because members are constructed in the order of declaration
// and the engine is built from it.
struct Quiz {
    FakeDisplay display;
    QuizEngine engine{display};

    // Presses on until the question number reaches the row, without answering, so the rows passed
    // add nothing to the score. It cannot go back: with a row already reached it does nothing. The
    // loop ends only when the number gets there; 36, the press that hands over, is the highest
    // used here.
    void advanceTo(int row)
    {
        while (engine.questionNumber() < row)
            engine.nextQuestion();
    }
    // Replaces whatever stands in the box, then enters it. Called twice on one question, it is
    // judged and counted twice.
    void answer(const QString &text)
    {
        display.answer = text.toStdU16String();
        engine.enterAnswer();
    }
};

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data first fills the table for
// the slot of the same name. The column names and types there must match the QFETCH lines.
class EngineTest : public QObject {
    Q_OBJECT

private slots:
    void bankEnds();
    void judging_data();
    void judging();
    void wrongAnswerShowsAnswerAndReference_data();
    void wrongAnswerShowsAnswerAndReference();
    void colourPersistence();
    void percentage_data();
    void percentage();
    void scoreLines();
    void nextQuestionClearsTheLines();
    void handOverOnThe36thPress();
    void resetKeepsTheTexts();
    void answerBeforeAnyQuestionJudgesNothing();
    void countersDoNotOverflow();
    void resultLine_data();
    void resultLine();
};

// Rows count from 1, and both neighbours of the range, 0 and 36, must throw. The double blank in
// row 35 and the trailing blank in row 23 belong to the texts, so trimming or tidying the bank
// fails here.
void EngineTest::bankEnds()
{
    QCOMPARE(kBankRows, 35);
    QCOMPARE(bankRow(1).question, u"The minimum oil temp is - ___ C for engine start.");
    QCOMPARE(bankRow(1).answer, u"40");
    QCOMPARE(bankRow(35).question, u"The maximum TGT for running the APU  is ___ C.");
    QCOMPARE(bankRow(35).answer, u"732");
    QCOMPARE(bankRow(35).reference, u"Vol 1 - 01-49-10");
    QCOMPARE(bankRow(23).question, u"Maximum cabin differential is _._ ");
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, bankRow(0));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, bankRow(36));
}

// An answer is compared as text, not as a number: for row 1, whose answer is 40, "40.0" and "40 "
// are both wrong.
void EngineTest::judging_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("correct");
    QTest::newRow("exact") << 1 << "40" << true;
    QTest::newRow("sign from the question") << 1 << "-40" << false;
    QTest::newRow("trailing decimal") << 1 << "40.0" << false;
    QTest::newRow("leading blank") << 1 << " 40" << false;
    QTest::newRow("trailing blank") << 1 << "40 " << false;
    // These are the characters U+FF14 and U+FF10, a wide 4 and 0, which a comparison that ignores
    // character width would accept as 40.
    QTest::newRow("full-width digits") << 1 << QString::fromUtf8("\uFF14\uFF10") << false;
    QTest::newRow("decimal answer") << 9 << "97.5" << true;
    QTest::newRow("digit grouping") << 25 << "49,000" << false;
    QTest::newRow("no grouping") << 25 << "49000" << true;
    QTest::newRow("last row") << 35 << "732" << true;
}

void EngineTest::judging()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(bool, correct);
    Quiz quiz;
    quiz.advanceTo(row);
    quiz.answer(typed);

    QCOMPARE(quiz.display.caption(Label::lblResponse2),
             correct ? "Correct!" : "That's Not Correct!");
    QCOMPARE(quiz.display.colours[Label::lblResponse2], correct ? kBlue : kRed);
    QCOMPARE(quiz.display.caption(Label::lblCorrect),
             correct ? "1 out of 1 correct!" : "0 out of 1 correct!");
    QCOMPARE(quiz.display.caption(Label::lblPercent), correct ? "100 percent" : "0 percent");
    // One beep for a judged answer, right or wrong.
    QCOMPARE(quiz.display.beeps, 1);
    QCOMPARE(quiz.display.focus, FocusTarget::cmdEnter);
}

void EngineTest::wrongAnswerShowsAnswerAndReference_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("wrong") << "41"
                           << "That's Not Correct!";
    // An empty box still counts as a wrong answer, with the score at 0 out of 1 and the answer and
    // reference shown; only the verdict text is missing, though its colour is set to red.
    QTest::newRow("empty box, verdict left blank") << "" << QString();
}

void EngineTest::wrongAnswerShowsAnswerAndReference()
{
    QFETCH(QString, typed);
    QFETCH(QString, verdict);
    Quiz quiz;
    quiz.advanceTo(1);
    quiz.answer(typed);
    QCOMPARE(quiz.display.caption(Label::lblResponse2), verdict);
    QCOMPARE(quiz.display.colours[Label::lblResponse2], kRed);
    QCOMPARE(quiz.display.caption(Label::lblResponse), "The Correct Answer is 40");
    QCOMPARE(quiz.display.caption(Label::lblRef), "Reference Vol 1 - 01-79-10");
    QCOMPARE(quiz.display.colours[Label::lblResponse], kRed);
    QCOMPARE(quiz.display.colours[Label::lblRef], kBlue);
    QCOMPARE(quiz.display.caption(Label::lblCorrect), "0 out of 1 correct!");
    QCOMPARE(quiz.display.caption(Label::lblPercent), "0 percent");
    QCOMPARE(quiz.display.beeps, 1);

    // A right answer after it turns the verdict and answer lines blue and
    // leaves the reference line standing.
    quiz.answer("40");
    QCOMPARE(quiz.display.caption(Label::lblResponse2), "Correct!");
    QCOMPARE(quiz.display.caption(Label::lblResponse), "The Correct Answer is 40");
    QCOMPARE(quiz.display.colours[Label::lblResponse], kBlue);
    QCOMPARE(quiz.display.caption(Label::lblRef), "Reference Vol 1 - 01-79-10");
    QCOMPARE(quiz.display.caption(Label::lblCorrect), "1 out of 2 correct!");
    QCOMPARE(quiz.display.caption(Label::lblPercent), "50 percent");
    QCOMPARE(quiz.display.beeps, 2);
}

void EngineTest::colourPersistence()
{
    Quiz quiz;
    quiz.advanceTo(1);
    quiz.answer("1");
    quiz.engine.nextQuestion();
    // The lines are emptied but keep the colours of the wrong answer.
    QCOMPARE(quiz.display.caption(Label::lblResponse2), QString());
    QCOMPARE(quiz.display.colours[Label::lblResponse2], kRed);
    QCOMPARE(quiz.display.colours[Label::lblResponse], kRed);
    QCOMPARE(quiz.display.colours[Label::lblRef], kBlue);
    // The right answer to row 2. It recolours the verdict and answer lines but writes no
    // reference, so that line stays empty.
    quiz.answer("30");
    QCOMPARE(quiz.display.colours[Label::lblResponse2], kBlue);
    QCOMPARE(quiz.display.colours[Label::lblResponse], kBlue);
    QCOMPARE(quiz.display.colours[Label::lblRef], kBlue);
    QCOMPARE(quiz.display.caption(Label::lblRef), QString());
}

// Exact halves go to the even neighbour: 1/8 is 12.5 and gives 12, 3/8 is 37.5 and gives 38, 5/8
// is 62.5 and gives 62.
void EngineTest::percentage_data()
{
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("answered");
    QTest::addColumn<int>("percent");
    QTest::newRow("3/4") << 3 << 4 << 75;
    QTest::newRow("1/3") << 1 << 3 << 33;
    QTest::newRow("2/3") << 2 << 3 << 67;
    QTest::newRow("1/8 half to even down") << 1 << 8 << 12;
    QTest::newRow("3/8 half to even up") << 3 << 8 << 38;
    QTest::newRow("5/8") << 5 << 8 << 62;
    // The quotient times 100 in doubles: 57.5 and 54.5 in exact terms, just
    // below and just above the half in doubles.
    QTest::newRow("23/40 just below the half") << 23 << 40 << 57;
    QTest::newRow("109/200 just above the half") << 109 << 200 << 55;
    QTest::newRow("0/7") << 0 << 7 << 0;
    QTest::newRow("9/9") << 9 << 9 << 100;
    QTest::newRow("1/40000") << 1 << 40000 << 0;
}

void EngineTest::percentage()
{
    QFETCH(int, correct);
    QFETCH(int, answered);
    QFETCH(int, percent);
    QCOMPARE(quiz::percentage(correct, answered), percent);

    // The same through the engine, on one question.
    Quiz quiz;
    // All the answers go to row 1, the right ones first: for 3 of 4, "40" three times and then
    // "x". Only the line after the last answer is compared, so every data row needs at least one
    // answer.
    quiz.advanceTo(1);
    for (int i = 0; i < answered; ++i)
        quiz.answer(i < correct ? "40" : "x");
    QCOMPARE(quiz.display.caption(Label::lblPercent), QString::number(percent) + " percent");
}

void EngineTest::scoreLines()
{
    QCOMPARE(scoreLine(3, 4), u"3 out of 4 correct!");
    // Numbers are written without digit grouping.
    QCOMPARE(scoreLine(0, 12345), u"0 out of 12345 correct!");
    QCOMPARE(percentLine(100), u"100 percent");
    QCOMPARE(roundHalfEven(0.5), 0);
    // Rounding halves up would give 3 here and 1 for 0.5. The 99.5 below goes to 100 because 100
    // is the even neighbour.
    QCOMPARE(roundHalfEven(2.5), 2);
    QCOMPARE(roundHalfEven(2.4999), 2);
    QCOMPARE(roundHalfEven(99.5), 100);
}

void EngineTest::nextQuestionClearsTheLines()
{
    Quiz quiz;
    quiz.advanceTo(1);
    QCOMPARE(quiz.display.caption(Label::lblQuestion),
             "The minimum oil temp is - ___ C for engine start.");
    QCOMPARE(quiz.display.focus, FocusTarget::txtAnswer);
    // A wrong answer, so that the verdict, answer and reference lines all have text to lose.
    quiz.answer("7");
    // Puts text in the box after the answer was entered, so that the empty box below must be the
    // work of the next press.
    quiz.display.answer = u"typed";
    quiz.engine.nextQuestion();
    QCOMPARE(quiz.display.caption(Label::lblQuestion),
             "The minimum oil temp for take-off power is - ___ C.");
    QCOMPARE(quiz.display.answer, u"");
    for (Label line : {Label::lblResponse, Label::lblResponse2, Label::lblRef})
        QCOMPARE(quiz.display.caption(line), QString());
    // The score stays.
    QCOMPARE(quiz.display.caption(Label::lblCorrect), "0 out of 1 correct!");
    QCOMPARE(quiz.display.focus, FocusTarget::txtAnswer);
}

void EngineTest::handOverOnThe36thPress()
{
    Quiz quiz;
    quiz.advanceTo(35);
    QCOMPARE(quiz.display.switches, 0);
    quiz.answer("732");
    quiz.engine.nextQuestion();
    QCOMPARE(quiz.display.switches, 1);
    // Row 35 is shown once more and the percentage line is left for the
    // completion screen to read.
    QCOMPARE(quiz.display.caption(Label::lblQuestion),
             "The maximum TGT for running the APU  is ___ C.");
    QCOMPARE(quiz.display.caption(Label::lblPercent), "100 percent");
}

// A reset sets the question number and the score to zero but leaves the question, answer and
// reference of the last row in place, here row 7, until the next press loads row 1.
void EngineTest::resetKeepsTheTexts()
{
    Quiz quiz;
    quiz.advanceTo(7);
    quiz.answer("700");
    quiz.engine.reset();
    QCOMPARE(quiz.engine.questionNumber(), 0);
    QCOMPARE(quiz.engine.answeredCount(), 0);
    QCOMPARE(quiz.engine.correctCount(), 0);
    QCOMPARE(quiz.engine.percent(), 0);
    QCOMPARE(quiz.engine.question(), bankRow(7).question);
    QCOMPARE(quiz.engine.expectedAnswer(), u"700");
    QCOMPARE(quiz.engine.reference(), u"Vol 1 - 01-71-10");
    // The next press starts again at row 1.
    quiz.engine.nextQuestion();
    QCOMPARE(quiz.engine.expectedAnswer(), u"40");
}

void EngineTest::answerBeforeAnyQuestionJudgesNothing()
{
    // First visit: nothing selected yet. After a finished quiz: row 35 is
    // still selected but no longer on screen. Neither is judged.
    for (bool afterFinishedQuiz : {false, true}) {
        Quiz quiz;
        if (afterFinishedQuiz) {
            quiz.advanceTo(36);
            quiz.engine.reset();
        }
        // Advancing has written captions, so they are cleared to show only what entering an answer
        // does. The colours are not cleared: finding them empty also shows that neither the
        // presses nor the reset set one.
        quiz.display.captions.clear();
        // The fake starts with the focus on cmdEnter, so it is moved away first; otherwise the
        // check below would pass without the engine doing anything.
        quiz.display.focus = FocusTarget::txtAnswer;
        // "732" is the answer to row 35, so it would score as right if the row still selected were
        // judged.
        for (const QString typed : {"", "732"}) {
            quiz.answer(typed);
            QVERIFY(quiz.display.captions.empty());
            QVERIFY(quiz.display.colours.empty());
            QCOMPARE(quiz.display.beeps, 0);
            QCOMPARE(quiz.display.focus, FocusTarget::cmdEnter);
            QCOMPARE(quiz.engine.answeredCount(), 0);
        }
    }
}

// 40000 is more than a signed 16-bit counter can hold (32767). The box is filled once, so entering
// an answer must also leave its text in place, or the later presses would count as wrong.
void EngineTest::countersDoNotOverflow()
{
    Quiz quiz;
    quiz.advanceTo(1);
    quiz.display.answer = u"40";
    for (int i = 0; i < 40000; ++i)
        quiz.engine.enterAnswer();
    QCOMPARE(quiz.display.caption(Label::lblCorrect), "40000 out of 40000 correct!");
    QCOMPARE(quiz.display.caption(Label::lblPercent), "100 percent");
    QCOMPARE(quiz.display.beeps, 40000);
}

// The line is built from the caption of the percentage line, not from the counters. An empty
// caption, left when nothing was answered, has to read as 0 percent.
void EngineTest::resultLine_data()
{
    QTest::addColumn<QString>("percentCaption");
    QTest::addColumn<QString>("line");
    QTest::newRow("83") << "83 percent"
                        << "You answered 83 percent correct!";
    QTest::newRow("0") << "0 percent"
                       << "You answered 0 percent correct!";
    QTest::newRow("never answered") << ""
                                    << "You answered 0 percent correct!";
}

void EngineTest::resultLine()
{
    QFETCH(QString, percentCaption);
    QFETCH(QString, line);
    QCOMPARE(QString::fromStdU16String(quiz::resultLine(percentCaption.toStdU16String())), line);
}

// Runs the tests without creating an application object, as nothing here uses widgets or an event
// loop.
QTEST_APPLESS_MAIN(EngineTest)
#include "test_engine.moc"
