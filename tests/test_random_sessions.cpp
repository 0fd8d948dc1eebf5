/*
 * Turns a seed into a list of user actions and plays them in step on the real screens and on a
 * plain model of the quiz, stopping at the first difference. Session owns both sides: it sends the
 * key or click, lets pending deletions and screen switches finish, moves the model on and then
 * compares. An ended run stays up until the next action, so that its end can still be compared. A
 * list that fails is cut after the failing action, shrunk by replaying shorter lists from a fresh
 * start, and reported as numbered steps.
 */
#include "ScoreLines.h"
#include "ShellFixture.h"
#include "TestMain.h"
#include "quiz/QuestionBank.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>

#include <map>
#include <optional>
#include <utility>
#include <vector>

// Long random sessions of user actions on the real screens, each action
// followed by a comparison of everything on show with a model of the quiz.

namespace {

enum class Kind {
    TypeRight,
    TypeWrong,
    Backspace,
    Enter,
    Escape,
    Tab,
    Backtab,
    Space,
    AltN,
    AltE,
    AltS,
    AltX,
    Click,
    Close
};

// An action names no screen: its meaning is settled when it is played, from the view the model is
// then in. That keeps it playable after shrink has dropped actions before it.
struct Action {
    Kind kind;
    int variant; // which wrong answer, which button
};

enum class View { Terms, Quiz, Completion };

struct ViewInfo {
    QString name;
    // Holds the text boxes as well as the buttons. The first name has the focus when the view
    // comes up, as Model sets focus to 0 on a switch.
    QStringList tabOrder;
    QStringList buttons;
};

// The tables are static locals, so the returned references stay valid for the whole run.
const ViewInfo &info(View view)
{
    static const ViewInfo terms{
        "frmKORIntro", {"cmdContinue", "Text1", "Command1"}, {"cmdContinue", "Command1"}};
    static const ViewInfo quiz{"frmKORLimit",
                               {"cmdEnter", "txtAnswer", "cmdEnteranswer", "cmdExit", "cmdTerms"},
                               {"cmdEnter", "cmdEnteranswer", "cmdExit", "cmdTerms"}};
    static const ViewInfo completion{
        "frmKOREnd", {"Command4", "cmdExit", "cmdTerms"}, {"Command4", "cmdExit", "cmdTerms"}};
    switch (view) {
    case View::Terms: return terms;
    case View::Quiz: return quiz;
    case View::Completion: return completion;
    }
    // The switch returns for all three views; a new one needs its table and case above.
    Q_UNREACHABLE();
}

// Near misses that a loose comparison might let through: added zeros, spaces, a sign, a comma.
// They differ from the right answer as long as that is not empty. The model does not rely on this
// and judges the typed text itself.
QString wrongAnswer(const QString &right, int variant)
{
    switch (variant % 8) {
    case 0: return right + "0";
    case 1: return " " + right;
    case 2: return right + " ";
    case 3: return right.chopped(1);
    case 4: return "-" + right;
    case 5: return right + ".0";
    // A thousands comma: "1250" becomes "1,250". With three characters or fewer there is no place
    // for one, so "140" becomes "140,".
    case 6:
        return right.size() > 3 ? right.first(right.size() - 3) + "," + right.last(3) : right + ",";
    default: return "0" + right;
    }
}

// What the program should show, worked out from the user's actions alone.
struct Model {
    View view = View::Terms;
    int focus = 0; // in the view's tab order
    bool ended = false;
    bool closed = false;
    // Counts clicks on an exit button, by mouse or key. Closing from the title bar sets ended and
    // closed but leaves this alone.
    int ends = 0;
    int beeps = 0;
    // 0 until Next Question is first clicked, then the row on show; 36 means the quiz is over.
    int question = 0;
    qint64 correct = 0;
    qint64 answered = 0;
    QString answerBox;
    bool answerSelected = false; // Tab into a filled box selects it all
    QString verdict;
    QString resultLine;

    QString focusName() const { return info(view).tabOrder[focus]; }
    bool onButton() const { return info(view).buttons.contains(focusName()); }

    // The answer to the row on show; before the first question, row 1's.
    QString rightAnswer() const
    {
        // The bounds keep the row valid when right answers are typed away from a question too, as
        // on the completion screen, where question stands at 36.
        return bankText(quiz::bankRow(qBound(1, question, quiz::kBankRows)).answer);
    }
    QString questionLine() const
    {
        return question == 0 ? QString() : bankText(quiz::bankRow(question).question);
    }
    QString scoreLine() const
    {
        // Without an answer the line is blank, and no score is worked out from a count of zero.
        return answered == 0 ? QString() : expected::scoreLine(correct, answered);
    }
    QString percentLine() const
    {
        return answered == 0 ? QString() : expected::percentLine(correct, answered);
    }

    // The button that Alt with that letter clicks here, if any.
    QString accelerator(char letter) const
    {
        // An empty result means that the letter belongs to no button here; Session::accelerator
        // then treats the key as typed text.
        if (view == View::Quiz && letter == 'N')
            return "cmdEnter";
        if (view == View::Quiz && letter == 'E')
            return "cmdEnteranswer";
        if (view == View::Completion && letter == 'S')
            return "Command4";
        if (view != View::Terms && letter == 'X')
            return "cmdExit";
        return {};
    }

    void setFocus(const QString &name, bool byTab = false)
    {
        // The name has to be in the shown view's tab order, or focus becomes -1 and focusName()
        // reads outside the list. Callers that also change the view therefore set the focus first.
        focus = int(info(view).tabOrder.indexOf(name));
        answerSelected = byTab && name == "txtAnswer" && !answerBox.isEmpty();
    }

    void tab(int step)
    {
        const int count = int(info(view).tabOrder.size());
        // Adding count before the remainder keeps Shift+Tab in range: in the quiz, with five
        // stops, going back from 0 gives (0 - 1 + 5) % 5 = 4, where a bare -1 % 5 would be -1.
        setFocus(info(view).tabOrder[(focus + step + count) % count], true);
    }

    void typeChar(QChar c)
    {
        if (focusName() == "txtAnswer") {
            // Typing over a selection replaces the whole text, so "12" selected and then "3" gives
            // "3", not "123".
            answerBox = answerSelected ? QString(c) : answerBox + c;
            answerSelected = false;
        } else if (onButton() && c == ' ') {
            // A space works a focused button; other characters on a button, and any typed into the
            // terms screen's text box, change nothing in the model.
            click(focusName());
        }
    }

    void backspace()
    {
        if (focusName() != "txtAnswer")
            return;
        // Removes the selected text whole, else the last character; on an empty box both do
        // nothing.
        answerSelected ? answerBox.clear() : answerBox.chop(1);
        answerSelected = false;
    }

    void enter()
    {
        // A focused button comes before the default one: with the focus on Exit in the quiz, Enter
        // exits and judges nothing.
        if (onButton())
            click(focusName());
        else if (view == View::Quiz)
            click("cmdEnteranswer");
    }

    void escape()
    {
        if (view != View::Terms)
            click("cmdExit");
    }

    void mouseClick(const QString &button)
    {
        // The focus moves first because click() may switch the view, and the button's name would
        // then be looked up in the wrong tab order.
        setFocus(button);
        click(button);
    }

    // The click handler of that button of the shown view.
    void click(const QString &button)
    {
        if (button == "cmdContinue" || button == "Command4") {
            loadQuiz();
        } else if (button == "cmdTerms") {
            // The quiz fields keep their old values. Nothing on the terms view is compared with
            // them, and the way back goes through loadQuiz(), which clears them.
            view = View::Terms;
            focus = 0;
        } else if (button == "cmdEnter") {
            nextQuestion();
        } else if (button == "cmdEnteranswer") {
            enterAnswer();
        } else {
            // What is left are the exit buttons: cmdExit, and Command1 of the terms view.
            ++ends;
            ended = true;
        }
    }

    void loadQuiz()
    {
        // Starting from a default model resets score, texts and focus together. The two counters
        // are carried over because the fixture counts them over the whole run, not for one quiz.
        Model fresh;
        fresh.view = View::Quiz;
        fresh.ends = ends;
        fresh.beeps = beeps;
        *this = fresh;
    }

    void nextQuestion()
    {
        ++question;
        answerBox.clear();
        verdict.clear();
        // Valid only while the view is still the quiz, so this comes before the switch below.
        setFocus("txtAnswer");
        // Clicks 1 to 35 show the rows 1 to 35; the 36th finds no question left and leads to the
        // completion view.
        if (question == 36) {
            // percentLine() is empty without answers, but the result sentence still needs a
            // figure.
            const QString percent = answered == 0 ? "0 percent" : percentLine();
            resultLine = "You answered " + percent + " correct!";
            view = View::Completion;
            focus = 0;
        }
    }

    void enterAnswer()
    {
        // The focus moves even before the first question, when nothing is judged and there is no
        // beep.
        setFocus("cmdEnter");
        if (question == 0)
            return;
        // The text must match exactly: "1250 " or "01250" is wrong where "1250" is right.
        const bool right = answerBox == rightAnswer();
        // The box keeps its text after judging, so entering the same answer twice counts twice.
        ++answered;
        correct += right ? 1 : 0;
        ++beeps;
        // An empty box counts as a wrong answer and beeps, yet leaves the verdict line blank:
        // after one such entry answered is 1, correct 0 and verdict empty.
        verdict = answerBox.isEmpty() ? QString() : right ? "Correct!" : "That's Not Correct!";
    }
};

// The buttons of the shown screen that are pressed while it lives, by name.
class PressedButtons {
public:
    // Needs a shown screen. It watches the buttons that exist at this moment, so it has to be made
    // just before the key is sent.
    PressedButtons()
    {
        for (QPushButton *button : user::screen()->findChildren<QPushButton *>())
            connections_.push_back(QObject::connect(button, &QPushButton::pressed, [this, button] {
                names_.append(button->objectName());
            }));
    }
    // The buttons can outlive this object, and their handlers write to names_ through this; left
    // connected, a later press would write to a dead object.
    ~PressedButtons()
    {
        for (const QMetaObject::Connection &connection : connections_)
            QObject::disconnect(connection);
    }
    // A copy would share the connections while the handlers still point at the first object.
    PressedButtons(const PressedButtons &) = delete;
    PressedButtons &operator=(const PressedButtons &) = delete;

    // Two presses give "cmdEnter, cmdEnter", which differs from the one name expected, so a double
    // click shows up too.
    QString names() const { return names_.join(u", "); }

private:
    std::vector<QMetaObject::Connection> connections_;
    QStringList names_;
};

// The quotes make an empty text or a trailing space visible in the report.
QString shownAs(const QString &text)
{
    return '"' + text + '"';
}

QString shownAs(qint64 number)
{
    return QString::number(number);
}

// Totals over all the runs of a session, and over several sessions when they are given the same
// Tally.
struct Tally {
    int actions = 0;
    int runs = 0;
    int completions = 0;
    int answers = 0;
};

// One user at the program: plays actions, starting the program afresh
// whenever a run ends, and checks the program against the model.
class Session {
public:
    explicit Session(Tally &tally) : tally_(tally) { start(); }

    // Plays the action; the first difference from the model, if any.
    std::optional<QString> play(const Action &action, QStringList *log = nullptr)
    {
        // The restart waits for the next action, so a failing action list can end with the very
        // action that closed the program.
        if (model_.ended)
            start();
        // Taken after the restart, which sets the model's beeps back to 0, and before the action
        // changes them.
        const View before = model_.view;
        const int beeps = model_.beeps;
        const QString done = perform(action);
        // Logged before the comparison, so that the failing action is the last line of the log.
        if (log != nullptr)
            log->append(done);
        ++tally_.actions;
        // The model beeps once for an answer judged, so the rise in beeps is the number of answers
        // in this action.
        tally_.answers += model_.beeps - beeps;
        tally_.completions += before == View::Quiz && model_.view == View::Completion ? 1 : 0;
        return mismatch();
    }

private:
    void start()
    {
        // The old program is gone before the new one is built, so two shells do not exist side by
        // side.
        fixture_.reset();
        fixture_.emplace();
        model_ = Model{};
        // These pointers are to the screens of the program just destroyed.
        instances_.clear();
        ++tally_.runs;
    }

    // Lets a switch of screens finish, as the user waits for the new one.
    static void settle()
    {
        // Deferred deletions otherwise wait for an event loop to come round, and a screen on its
        // way out would still be found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (user::screen() != nullptr)
            user::waitForActiveScreen();
    }

    static void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Without a focus widget no key is sent, but the model still makes its move.
        if (QWidget *focus = QApplication::focusWidget())
            QTest::keyClick(focus, Qt::Key(key), modifiers);
        settle();
    }

    QString type(const QString &text)
    {
        for (QChar c : text) {
            // Looked up anew for each character, because a space may click a button and so move
            // the focus or change the screen.
            if (QWidget *focus = QApplication::focusWidget())
                QTest::keyClick(focus, c.toLatin1());
            model_.typeChar(c);
            settle();
            // A space on an exit button ends the run; the rest of the text has no window to go to.
            // The log still names the whole text.
            if (model_.ended)
                break;
        }
        return QStringLiteral("type \"%1\"").arg(text);
    }

    QString accelerator(char letter)
    {
        // Asked before the key is sent, while the model is still in the view that gets it.
        const QString expected = model_.accelerator(letter);
        QString name;
        {
            const PressedButtons pressed;
            // Works because Qt's letter keys are numbered in order: 'N' - 'A' is 13, and Key_A +
            // 13 is Key_N.
            key(Qt::Key_A + (letter - 'A'), Qt::AltModifier);
            name = pressed.names();
        }
        // Kept for mismatch() to report, so the model can still make its move first.
        if (name != expected)
            problem_ =
                QStringLiteral("Alt+%1 clicked \"%2\", not \"%3\"").arg(letter).arg(name, expected);
        // Without a button of that letter the toolkit takes the key as text.
        if (expected.isEmpty())
            model_.typeChar(QChar(letter).toLower());
        else
            model_.click(expected);
        settle();
        return QStringLiteral("Alt+%1").arg(letter);
    }

    QString perform(const Action &action)
    {
        // Read first, since the action may move the focus or change the view.
        const QString before = model_.focusName();
        switch (action.kind) {
        case Kind::TypeRight: return type(model_.rightAnswer());
        case Kind::TypeWrong: return type(wrongAnswer(model_.rightAnswer(), action.variant));
        case Kind::Backspace:
            key(Qt::Key_Backspace);
            model_.backspace();
            return "Backspace on " + before;
        case Kind::Enter:
            key(Qt::Key_Return);
            model_.enter();
            return "Enter on " + before;
        case Kind::Escape:
            key(Qt::Key_Escape);
            model_.escape();
            return "Esc on " + before;
        case Kind::Tab:
            key(Qt::Key_Tab);
            model_.tab(1);
            return "Tab from " + before;
        case Kind::Backtab:
            key(Qt::Key_Tab, Qt::ShiftModifier);
            model_.tab(-1);
            return "Shift+Tab from " + before;
        case Kind::Space:
            key(Qt::Key_Space);
            model_.typeChar(' ');
            return "Space on " + before;
        case Kind::AltN: return accelerator('N');
        case Kind::AltE: return accelerator('E');
        case Kind::AltS: return accelerator('S');
        case Kind::AltX: return accelerator('X');
        case Kind::Click: {
            const QStringList &buttons = info(model_.view).buttons;
            // The same variant fits any view: 7 is button 7 % 4 = 3, cmdTerms, in the quiz and 7 %
            // 2 = 1, Command1, on the terms screen.
            const QString name = buttons[action.variant % buttons.size()];
            if (auto *button = user::control<QPushButton>(qPrintable(name)))
                QTest::mouseClick(button, Qt::LeftButton);
            model_.mouseClick(name);
            settle();
            return "click " + name;
        }
        case Kind::Close:
            if (QWidget *shown = user::screen())
                shown->close();
            // The model keeps its view, so the text below names the screen that was closed.
            model_.ended = true;
            model_.closed = true;
            return "close " + info(model_.view).name + " from its title bar";
        }
        Q_UNREACHABLE();
    }

    std::optional<QString> mismatch()
    {
        // Closing does not settle, so leftover deletions are carried out here before windows are
        // counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList problems;
        // Taking the text also empties it, or the same problem would be reported again after the
        // next action.
        if (!problem_.isEmpty())
            problems.append(std::exchange(problem_, {}));
        const auto compare = [&problems](const QString &what, const auto &shown,
                                         const auto &expected) {
            if (shown != expected)
                problems.append(what + " is " + shownAs(shown) + ", expected " + shownAs(expected));
        };
        compare("beeps", fixture_->beeps, model_.beeps);
        compare("program ends", fixture_->ends, model_.ends);
        // Hidden beside the shown one: the window of the screen left last.
        const QWidgetList windows = user::shownWindows();
        Screen *current = fixture_->shell.currentScreen();
        // After a close from the title bar no window may remain and the current screen must be
        // unloaded. After an exit button the two counters above are all that is compared.
        if (model_.closed) {
            compare("windows left", windows.size(), 0);
            compare("loaded screens", current->isLoaded() ? 1 : 0, 0);
        }
        // The checks below need a live screen, and after a first difference they would mostly
        // repeat it.
        if (model_.ended || !problems.isEmpty())
            return problems.isEmpty() ? std::nullopt : std::optional(problems.join("; "));

        const ViewInfo &view = info(model_.view);
        // The count is tested first because first() needs a non-empty list.
        if (windows.size() != 1 || !windows.first()->isVisible() || !current->isLoaded()
            || &current->window() != windows.first())
            return QStringLiteral("%1 windows, not exactly one loaded and shown")
                .arg(windows.size());
        compare("screen", windows.first()->objectName(), view.name);
        // Stores the screen the first time its name is seen and otherwise returns the stored one,
        // so a screen built anew on a later visit is noticed.
        const auto known = instances_.try_emplace(view.name, current).first;
        if (known->second != current)
            problems.append(view.name + " has a new instance");
        // Of the screens seen in this run, the shown one must be loaded and the others unloaded.
        for (const auto &[name, instance] : instances_)
            compare("loaded " + name, instance->isLoaded() ? 1 : 0, name == view.name ? 1 : 0);
        compare("focus", user::focusName(), model_.focusName());

        const auto caption = [](const char *label) {
            auto *widget = user::control<QLabel>(label);
            return widget == nullptr ? QStringLiteral("<missing>") : widget->text();
        };
        if (model_.view == View::Quiz) {
            compare("question line", caption("lblQuestion"), model_.questionLine());
            compare("verdict line", caption("lblResponse2"), model_.verdict);
            compare("score line", caption("lblCorrect"), model_.scoreLine());
            compare("percentage line", caption("lblPercent"), model_.percentLine());
            compare("answer box", user::control<QLineEdit>("txtAnswer")->text(), model_.answerBox);
        }
        // The same label name as in the quiz, but here it holds the whole result sentence.
        if (model_.view == View::Completion)
            compare("result line", caption("lblPercent"), model_.resultLine);
        return problems.isEmpty() ? std::nullopt : std::optional(problems.join("; "));
    }

    Tally &tally_;
    // Optional, so that start() can destroy the program and build another in its place.
    std::optional<ShellFixture> fixture_;
    Model model_;
    std::map<QString, Screen *> instances_;
    QString problem_;
};

struct Outcome {
    // Index of the action after which screen and model differed; -1 when the whole list passed.
    qsizetype failedAt = -1;
    QString problem;
};

// Starts from a fresh program, so the outcome depends on the list alone and a failing list can be
// replayed.
Outcome playAll(const std::vector<Action> &actions, Tally &tally, QStringList *log = nullptr)
{
    Session session(tally);
    for (qsizetype i = 0; i < qsizetype(actions.size()); ++i) {
        if (std::optional<QString> problem = session.play(actions[size_t(i)], log))
            return {i, *problem};
    }
    return {};
}

// The same seed and count give the same list. No view is known here; actions that do nothing on
// the screen they meet are part of the mix.
std::vector<Action> randomActions(quint32 seed, int count)
{
    struct Weighted {
        Kind kind;
        int weight;
    };
    // The weights add up to 62, so Enter with 10 comes up in about one single pick of six, and
    // Close in one of 62.
    static constexpr Weighted kMix[] = {
        {Kind::TypeRight, 6}, {Kind::TypeWrong, 6}, {Kind::Backspace, 3}, {Kind::Enter, 10},
        {Kind::Escape, 1},    {Kind::Tab, 6},       {Kind::Backtab, 6},   {Kind::Space, 4},
        {Kind::AltN, 4},      {Kind::AltE, 4},      {Kind::AltS, 2},      {Kind::AltX, 1},
        {Kind::Click, 8},     {Kind::Close, 1},
    };
    int total = 0;
    for (const Weighted &w : kMix)
        total += w.weight;

    QRandomGenerator random(seed);
    std::vector<Action> actions;
    while (int(actions.size()) < count) {
        // Now and then a stretch of questions, answered from the keyboard or
        // skipped, long enough at times to reach the completion screen.
        if (random.bounded(5) == 0) {
            const bool skip = random.bounded(3) == 0;
            // The upper bound is exclusive, giving 1 to 39 rounds; 36 skips from a fresh quiz
            // reach the end.
            for (int n = random.bounded(1, 40); n > 0; --n) {
                if (skip) {
                    actions.push_back({Kind::AltN, 0});
                    continue;
                }
                // With the focus on Next Question this shows the next row and moves to the answer
                // box. The second Enter judges the answer and puts the focus back, ready for the
                // next round.
                actions.push_back({Kind::Enter, 0});
                const bool right = random.bounded(3) != 0;
                actions.push_back({right ? Kind::TypeRight : Kind::TypeWrong, random.bounded(8)});
                actions.push_back({Kind::Enter, 0});
            }
            continue;
        }
        // Walks the weights: pick 13 less 6 and less 6 is 1, which is below 3, so Backspace is
        // chosen. As pick is below total, the walk stops inside the table.
        int pick = random.bounded(total);
        const Weighted *chosen = kMix;
        while (pick >= chosen->weight)
            pick -= chosen->weight, ++chosen;
        actions.push_back({chosen->kind, random.bounded(8)});
    }
    // A stretch can add up to 39 * 3 = 117 actions at once and run past count.
    actions.resize(size_t(count));
    return actions;
}

// Drops ever smaller stretches of actions as long as the failure remains;
// pairs and single actions are tried at every position.
std::vector<Action> shrink(std::vector<Action> actions)
{
    // The replays done while shrinking stay out of the printed totals.
    Tally ignored;
    // Another pass follows as long as one dropped something, since a removal can make an earlier
    // stretch needless.
    for (bool dropped = true; dropped;) {
        dropped = false;
        // From 12 actions the sizes are 6, 3 and 1; the halving of 1 gives 0 and ends the loop. A
        // single action is not tried for removal.
        for (size_t chunk = actions.size() / 2; chunk >= 1; chunk /= 2) {
            for (size_t start = 0; start + chunk <= actions.size();) {
                std::vector<Action> fewer = actions;
                fewer.erase(fewer.begin() + qsizetype(start),
                            fewer.begin() + qsizetype(start + chunk));
                // Any failure counts, not just the first one found, so the caller replays the
                // result to learn what it fails with.
                if (playAll(fewer, ignored).failedAt >= 0) {
                    // start stays where it is, because the following actions have moved up to it.
                    actions = std::move(fewer);
                    dropped = true;
                } else {
                    start += chunk > 2 ? chunk : 1;
                }
            }
        }
    }
    return actions;
}

// KOR_SEEDS is a list such as "3,17". A part that is not a number becomes seed 0.
QList<quint32> seeds()
{
    const QByteArray chosen = qgetenv("KOR_SEEDS");
    if (chosen.isEmpty())
        return {1, 2, 3, 4, 5, 6, 7, 8};
    QList<quint32> list;
    for (const QByteArray &seed : chosen.split(','))
        list.append(seed.toUInt());
    return list;
}

constexpr int kActionsPerSeed = 1500;

} // namespace

class RandomSessionsTest : public QObject {
    Q_OBJECT

private slots:
    void sessionsMatchTheModel();
};

void RandomSessionsTest::sessionsMatchTheModel()
{
    Tally tally;
    QElapsedTimer clock;
    clock.start();
    for (quint32 seed : seeds()) {
        std::vector<Action> actions = randomActions(seed, kActionsPerSeed);
        const Outcome outcome = playAll(actions, tally);
        if (outcome.failedAt < 0)
            continue;
        // Play stopped at this action, so later ones had no part in the failure: failedAt 41
        // leaves 42 actions.
        actions.resize(size_t(outcome.failedAt + 1));
        const std::vector<Action> shortest = shrink(actions);
        QStringList log;
        Tally ignored;
        // Played once more for the step log and for the message that belongs to the shortened
        // list.
        const Outcome replay = playAll(shortest, ignored, &log);
        QString report = QStringLiteral("seed %1 (KOR_SEEDS=%1 to replay), action %2: %3\n"
                                        "shortest failing session, %4 actions, fails with: %5")
                             .arg(seed)
                             .arg(outcome.failedAt + 1)
                             .arg(outcome.problem)
                             .arg(shortest.size())
                             .arg(replay.problem);
        for (qsizetype i = 0; i < log.size(); ++i)
            report += QStringLiteral("\n  %1. %2").arg(i + 1).arg(log[i]);
        // Leaves the test, so the seeds after a failing one are not played.
        QFAIL(qPrintable(report));
    }
    qInfo("%d actions in %d runs (%d completions, %d answers judged), seeds %s, %lld ms",
          tally.actions, tally.runs, tally.completions, tally.answers,
          qgetenv("KOR_SEEDS").isEmpty() ? "1-8" : qgetenv("KOR_SEEDS").constData(),
          clock.elapsed());
    // Guards the test itself: if no session got to the completion screen, that part was not
    // compared at all.
    QVERIFY(tally.completions > 0);
}

KOR_TEST_MAIN(RandomSessionsTest)
#include "test_random_sessions.moc"
