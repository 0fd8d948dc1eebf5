#include "ShellFixture.h"
#include "TestMain.h"
#include "screens/SpokenMessage.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

// What a screen reader reads as the focus moves. On Windows the accessible
// description of the control that takes the focus, or, where the focus
// stays, a shown notification; each control reads its own description again
// once the focus has left it. Elsewhere a notification shown once the focus
// has landed, the control's description always its own.

using user::press;
using namespace controls::quiz_screen;

namespace {

QAccessibleInterface *accessible(QObject *object)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(object);
    if (interface == nullptr)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return interface;
}

// What a screen reader reads with the control that has the focus.
QString focusDescription()
{
    QWidget *focus = QApplication::focusWidget();
    if (focus == nullptr)
        qFatal("no widget has the focus");
    return accessible(focus)->text(QAccessible::Description);
}

// The texts of the notifications of a window, the newest last.
QStringList notifications(QWidget *window = user::screen())
{
    QStringList texts;
    QAccessibleInterface *parent = accessible(window);
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface *child = parent->child(i);
        if (child->role() == QAccessible::Notification)
            texts.append(child->text(QAccessible::Name));
    }
    return texts;
}

// What the newest notification of the shown window says, if there is one.
QString lastNotification()
{
    const QStringList texts = notifications();
    return texts.isEmpty() ? QString() : texts.last();
}

// The message read as the focus lands on a control whose own description is
// that: on Windows the control's description, elsewhere the notification
// shown last.
QString messageAtFocus(const QString &ownDescription)
{
#ifdef Q_OS_WIN
    Q_UNUSED(ownDescription);
    return focusDescription();
#else
    QCoreApplication::processEvents(); // the notification comes on the next turn
    if (focusDescription() != ownDescription)
        return QStringLiteral("a description changed to: ") + focusDescription();
    return lastNotification();
#endif
}

// Counts the notifications shown while it lives.
class ShowCounter : public QObject {
public:
    explicit ShowCounter(int &shown) : shown_(shown)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()
            && accessible(watched)->role() == QAccessible::Notification)
            ++shown_;
        return false;
    }

private:
    int &shown_;
};

// Tab once round the screen, back to the control that had the focus.
void tabRound(int controls)
{
    for (int i = 0; i < controls; ++i)
        press(Qt::Key_Tab);
    QCoreApplication::processEvents();
}

} // namespace

class SpokenMessagesTest : public QObject {
    Q_OBJECT

private slots:
    void termsReadTheDisclaimerWithIAgree();
    void questionWithTheAnswerBox();
    void verdictWithNextQuestion_data();
    void verdictWithNextQuestion();
    void whereTheFocusStaysANotificationReads();
    void eachMessageKeepsItsOwnNotification();
    void completionReadsTheResultWithStartOver();
};

void SpokenMessagesTest::termsReadTheDisclaimerWithIAgree()
{
    ShellFixture f;
    QCOMPARE(user::focusName(), controls::terms::kAgree.name);
    const QString message = messageAtFocus("Accept the terms of use and start the quiz.");
    QVERIFY2(message.startsWith("Terms and Contitions for use:\nEvery effort has been made"),
             qPrintable(message));
    QVERIFY2(message.endsWith("at the user's own risk and responsibility."), qPrintable(message));
    tabRound(3);
    QCOMPARE(user::focusName(), controls::terms::kAgree.name);
    QCOMPARE(focusDescription(), "Accept the terms of use and start the quiz.");
}

void SpokenMessagesTest::questionWithTheAnswerBox()
{
    QuizFixture f;
    for (const char *question : {"The minimum oil temp is - ___ C for engine start.",
                                 "The minimum oil temp for take-off power is - ___ C."}) {
        press(Qt::Key_Return); // Next Question
        QCOMPARE(user::focusName(), kAnswerBox.name);
        QCOMPARE(messageAtFocus("Enter your answer here!"), question);
        press(Qt::Key_Tab, Qt::ShiftModifier);
        QCoreApplication::processEvents();
    }
    tabRound(1);
    QCOMPARE(user::focusName(), kAnswerBox.name);
    QCOMPARE(focusDescription(), "Enter your answer here!");
}

void SpokenMessagesTest::verdictWithNextQuestion_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answers"); // Enter Answer presses, Tab between them
    QTest::addColumn<QString>("message");
    QTest::newRow("right") << "40" << 1 << "Correct!\n1 out of 1 correct!\n100 percent";
    QTest::newRow("wrong") << "41" << 1
                           << "That's Not Correct!\nThe Correct Answer is 40\n"
                              "Reference Vol 1 - 01-79-10\n0 out of 1 correct!\n0 percent";
    QTest::newRow("empty") << "" << 1
                           << "The Correct Answer is 40\nReference Vol 1 - 01-79-10\n"
                              "0 out of 1 correct!\n0 percent";
    // The second verdict comes before the event loop has taken the first back.
    QTest::newRow("right twice, Tab and Enter at once")
        << "40" << 2 << "Correct!\n2 out of 2 correct!\n100 percent";
}

void SpokenMessagesTest::verdictWithNextQuestion()
{
    QFETCH(QString, typed);
    QFETCH(int, answers);
    QFETCH(QString, message);
    QuizFixture f;
    press(Qt::Key_Return); // Next Question
    user::type(typed);
    press(Qt::Key_Return); // Enter Answer
    for (int i = 1; i < answers; ++i) {
        press(Qt::Key_Tab); // back into the answer box
        press(Qt::Key_Return);
    }
    QCoreApplication::processEvents();
    QCOMPARE(user::focusName(), kNextQuestion.name);
    QCOMPARE(messageAtFocus("Press to see the next question."), message);
#ifdef Q_OS_WIN
    QCOMPARE(notifications(), QStringList());
#endif
    int shown = 0;
    ShowCounter counter(shown);
    tabRound(5);
    QCOMPARE(user::focusName(), kNextQuestion.name);
    QCOMPARE(focusDescription(), "Press to see the next question.");
    QCOMPARE(shown, 0); // read once: not again as the focus comes back
}

void SpokenMessagesTest::whereTheFocusStaysANotificationReads()
{
    QuizFixture f;
    // Enter Answer before any question judges nothing and says nothing.
    QSignalSpy judged(user::control<QPushButton>(kEnterAnswer), &QPushButton::clicked);
    press(Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(judged.count(), 1);
    QCOMPARE(notifications(), QStringList());

    press(Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(user::focusName(), kAnswerBox.name);
#ifdef Q_OS_WIN
    QCOMPARE(notifications(), QStringList());
#endif
    press(Qt::Key_N, Qt::AltModifier); // the focus stays in the box
    QTRY_COMPARE(lastNotification(), "The minimum oil temp for take-off power is - ___ C.");
    QCOMPARE(user::focusName(), kAnswerBox.name);

    press(Qt::Key_Return); // Enter Answer, an empty box
    press(Qt::Key_E, Qt::AltModifier); // the focus stays on Next Question
    QTRY_COMPARE(lastNotification(), "The Correct Answer is 30\nReference Vol 1 - 01-79-10\n"
                                     "0 out of 2 correct!\n0 percent");

    // Seen by nobody: the notification takes no room and never the focus.
    for (QWidget *child : user::screen()->findChildren<QWidget *>()) {
        if (accessible(child)->role() == QAccessible::Notification) {
            QCOMPARE(child->size(), QSize(0, 0));
            QCOMPARE(child->focusPolicy(), Qt::NoFocus);
        }
    }
}

// A screen reader reads a notification as it is shown, and asks for its text
// when it comes to it, maybe after the program has said more: each message,
// the same one again too, is a notification shown anew, and the ones before
// keep their text, the last 32 of them. Older ones are gone.
void SpokenMessagesTest::eachMessageKeepsItsOwnNotification()
{
    QuizFixture f(1);
    QWidget *box = QApplication::focusWidget();
    QVERIFY(box != nullptr);
    QCoreApplication::processEvents(); // the question's own notification
    int shown = 0;
    ShowCounter counter(shown);
    QStringList said;
    for (int i = 0; i < 40; ++i)
        said.append(i < 2 ? QStringLiteral("First") : QStringLiteral("Message %1").arg(i));
    for (const QString &message : said) {
        spoken::focusWithMessage(*box, message);
        QCOMPARE(lastNotification(), message);
    }
    QCOMPARE(shown, said.size());
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(notifications(), said.mid(said.size() - 32));
    // The last 4 still shown: Orca 48 drops the show of an object hidden
    // after it. The older ones hidden, each of which would tell of itself as
    // the window goes.
    const QList<QWidget *> kept = user::screen()->findChildren<QWidget *>("spokenNotice");
    for (qsizetype i = 0; i < kept.size(); ++i)
        QCOMPARE(kept[i]->isVisible(), i >= kept.size() - 4);
}

void SpokenMessagesTest::completionReadsTheResultWithStartOver()
{
    QuizFixture f;
    press(Qt::Key_Return); // Next Question
    user::type("40");
    press(Qt::Key_Return); // Enter Answer
    user::skipQuestions(34);
    press(Qt::Key_Return); // the 36th Next Question
    QVERIFY(user::waitForActiveScreen());
    QCOMPARE(user::focusName(), controls::completion::kStartOver.name);
    QCOMPARE(messageAtFocus("Start the quiz over."), "You answered 100 percent correct!");
    // The last Next Question moves the focus into the answer box before the
    // quiz ends: the screen left says its last question no more.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const auto *question = window->findChild<QLabel *>(kQuestion.name);
        if (question != nullptr && !notifications(window).isEmpty())
            QVERIFY2(notifications(window).last() != question->text(),
                     qPrintable(question->text()));
    }
    tabRound(3);
    QCOMPARE(focusDescription(), "Start the quiz over.");
}

KOR_TEST_MAIN(SpokenMessagesTest)
#include "test_spoken_messages.moc"
