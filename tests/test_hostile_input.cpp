#include "ScoreLines.h"
#include "ShellFixture.h"
#include "TestMain.h"
#include "quiz/QuestionBank.h"
#include "screens/QuizScreen.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

// Answers no one means to give: huge, pasted from elsewhere, made of
// characters that keyboards rarely produce, or sent a great many times.

using user::caption;
using user::control;
using user::focusName;
using user::press;
using namespace controls::quiz_screen;

namespace {

enum class Entry { Paste, InputMethod };

// Puts the text into the focused control as the user does: pasted with
// Ctrl+V, or committed by an input method (the way most scripts and emoji
// are typed).
void enter(Entry entry, const QString &text)
{
    if (entry == Entry::Paste) {
        QGuiApplication::clipboard()->setText(text);
        press(Qt::Key_V, Qt::ControlModifier);
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(QApplication::focusWidget(), &commit);
}

qint64 timed(const std::function<void()> &action)
{
    QElapsedTimer clock;
    clock.start();
    action();
    return clock.elapsed();
}

} // namespace

class HostileInputTest : public QObject {
    Q_OBJECT

private slots:
    void judgedExactly_data();
    void judgedExactly();
    void megabyteAnswer();
    void capLeavesEveryAnswerWhole();
    void fortyThousandPressesOnOneQuestion();
};

void HostileInputTest::judgedExactly_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("right");

    const int paste = int(Entry::Paste);
    const int ime = int(Entry::InputMethod);
    const QChar nul(0);
    QTest::newRow("right answer, pasted") << 1 << paste << "40" << true;
    QTest::newRow("right answer, from an input method") << 9 << ime << "97.5" << true;
    QTest::newRow("two lines") << 1 << paste << "40\n41" << false;
    QTest::newRow("line break after") << 1 << paste << "40\n" << false;
    QTest::newRow("Windows line break after") << 1 << paste << "40\r\n" << false;
    QTest::newRow("line break before") << 1 << paste << "\n40" << false;
    QTest::newRow("NUL inside") << 1 << paste << QString("4") + nul + "0" << false;
    QTest::newRow("NUL after") << 1 << paste << QString("40") + nul << false;
    QTest::newRow("NUL alone") << 1 << paste << QString(nul) << false;
    QTest::newRow("tab before") << 1 << paste << "\t40" << false;
    QTest::newRow("bell, escape, backspace") << 1 << paste << "4\a\x1b\b0" << false;
    QTest::newRow("DEL and C1 control") << 1 << paste << "40\x7f\u0085" << false;
    QTest::newRow("lone high surrogate") << 1 << paste << QString("40") + QChar(0xD800) << false;
    QTest::newRow("lone low surrogate") << 1 << paste << QChar(0xDC00) + QString("40") << false;
    QTest::newRow("surrogates reversed")
        << 1 << ime << QString("40") + QChar(0xDE00) + QChar(0xD83D) << false;
    QTest::newRow("Arabic-Indic digits") << 1 << ime << "\u0664\u0660" << false;
    QTest::newRow("right-to-left override") << 1 << paste << "\u202E04" << false;
    QTest::newRow("right-to-left mark after") << 1 << paste << "40\u200F" << false;
    QTest::newRow("Hebrew after") << 1 << ime << "40 \u05DE\u05E2\u05DC\u05D5\u05EA" << false;
    QTest::newRow("combining acute on 0") << 1 << ime << "40\u0301" << false;
    QTest::newRow("combining marks stacked") << 9 << ime << "9\u0336\u03367.5" << false;
    QTest::newRow("emoji after") << 1 << ime << "40\U0001F600" << false;
    QTest::newRow("pilot emoji, joined") << 1 << ime << "\U0001F468\u200D\u2708\uFE0F" << false;
    QTest::newRow("keycap digits") << 1 << ime << "4\uFE0F\u20E30\uFE0F\u20E3" << false;
    QTest::newRow("fullwidth digits") << 1 << ime << "\uFF14\uFF10" << false;
    QTest::newRow("zero-width space inside") << 1 << paste << "4\u200B0" << false;
    QTest::newRow("byte order mark before") << 1 << paste << QChar(0xFEFF) + QString("40") << false;
    QTest::newRow("no-break space grouping") << 25 << paste << "49\u00A0000" << false;
    QTest::newRow("comma decimal") << 9 << paste << "97,5" << false;
}

// The box holds exactly what came in, and the verdict, score and percentage
// follow from comparing exactly that with the expected answer.
void HostileInputTest::judgedExactly()
{
    QFETCH(int, row);
    QFETCH(int, entry);
    QFETCH(QString, text);
    QFETCH(bool, right);
    QuizFixture f(row);
    QCOMPARE(focusName(), kAnswerBox.name);
    enter(Entry(entry), text);
    auto *box = control<QLineEdit>(kAnswerBox);
    QCOMPARE(box->text(), text);

    press(Qt::Key_Return); // Enter Answer
    QCOMPARE(caption(kVerdict), right ? "Correct!" : "That's Not Correct!");
    const QString answer = bankText(quiz::bankRow(row).answer);
    QCOMPARE(caption(kCorrectAnswer), right ? QString() : "The Correct Answer is " + answer);
    QCOMPARE(caption(kScore), expected::scoreLine(right ? 1 : 0, 1));
    QCOMPARE(caption(kPercent), expected::percentLine(right ? 1 : 0, 1));
    QCOMPARE(f.beeps, 1);
    QCOMPARE(box->text(), text);
    QCOMPARE(focusName(), kNextQuestion.name);

    press(Qt::Key_Return); // Next Question
    QCOMPARE(caption(kQuestion), bankText(quiz::bankRow(row + 1).question));
    QCOMPARE(box->text(), QString());
    QCOMPARE(focusName(), kAnswerBox.name);
}

// A pasted megabyte is cut at the box's cap: the box holds its first
// characters, and they are judged like any other wrong answer.
void HostileInputTest::megabyteAnswer()
{
    QuizFixture f(1);
    const QString text = "40" + QString(1024 * 1024 - 2, QLatin1Char('0'));
    auto *box = control<QLineEdit>(kAnswerBox);
    const qint64 pasteMs = timed([&] { enter(Entry::Paste, text); });
    QCOMPARE(box->text(), text.left(QuizScreen::kAnswerMaxLength));
    const qint64 judgeMs = timed([] { press(Qt::Key_Return); });
    QCOMPARE(caption(kVerdict), "That's Not Correct!");
    QCOMPARE(caption(kCorrectAnswer), "The Correct Answer is 40");
    QCOMPARE(caption(kScore), "0 out of 1 correct!");
    const qint64 nextMs = timed([] { press(Qt::Key_Return); });
    QCOMPARE(box->text(), QString());
    QCOMPARE(caption(kQuestion), bankText(quiz::bankRow(2).question));
    qInfo("1 MiB paste (1,048,576 characters), %d kept: pasted in %lld ms, judged in %lld ms, "
          "cleared by the next question in %lld ms",
          QuizScreen::kAnswerMaxLength, pasteMs, judgeMs, nextMs);
    for (qint64 ms : {pasteMs, judgeMs, nextMs})
        QVERIFY2(ms < 5000, "the screen stopped responding");
}

// The cap cuts no answer of the bank: each one still fits with room to spare,
// so a text cut at the cap can never be taken for a right answer.
void HostileInputTest::capLeavesEveryAnswerWhole()
{
    for (int row = 1; row <= quiz::kBankRows; ++row)
        QVERIFY2(qsizetype(quiz::bankRow(row).answer.size()) < QuizScreen::kAnswerMaxLength,
                 qPrintable(QString::number(row)));
}

// "&Enter Answer" clicked again and again on one question: every press is
// judged, beeps and counts, well past any 16-bit count.
void HostileInputTest::fortyThousandPressesOnOneQuestion()
{
    constexpr int kPresses = 40000;
    QuizFixture f(1);
    user::type("41");
    auto *enterAnswer = control<QPushButton>(kEnterAnswer);
    qint64 correct = 0;
    QElapsedTimer clock;
    clock.start();
    for (int n = 1; n <= kPresses; ++n) {
        // Halfway, the user puts the right answer into the box.
        if (n == kPresses / 2 + 1) {
            QTest::mouseClick(control<QLineEdit>(kAnswerBox), Qt::LeftButton);
            press(Qt::Key_A, Qt::ControlModifier);
            user::type("40");
        }
        const bool right = n > kPresses / 2;
        QTest::mouseClick(enterAnswer, Qt::LeftButton);
        correct += right ? 1 : 0;
        if (caption(kScore) != expected::scoreLine(correct, n)
            || caption(kPercent) != expected::percentLine(correct, n)
            || caption(kVerdict) != (right ? "Correct!" : "That's Not Correct!") || f.beeps != n) {
            QFAIL(qPrintable(QStringLiteral("press %1: \"%2\", \"%3\", \"%4\", %5 beeps")
                                 .arg(n)
                                 .arg(caption(kScore), caption(kPercent), caption(kVerdict))
                                 .arg(f.beeps)));
        }
    }
    const qint64 elapsed = clock.elapsed();
    qInfo("%d presses of \"&Enter Answer\" on one question in %lld ms", kPresses, elapsed);
    QCOMPARE(caption(kScore), "20000 out of 40000 correct!");
    QCOMPARE(caption(kPercent), "50 percent");
    QCOMPARE(focusName(), kNextQuestion.name);
    press(Qt::Key_Return); // and the quiz goes on
    QCOMPARE(caption(kQuestion), bankText(quiz::bankRow(2).question));
    QCOMPARE(caption(kScore), "20000 out of 40000 correct!");
}

KOR_TEST_MAIN(HostileInputTest)
#include "test_hostile_input.moc"
