#pragma once

#include "app/Assembly.h"
#include "quiz/ControlNames.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <source_location>
#include <string_view>

// The program as main puts it together, started, with the program's end and
// the beep counted, and error reports kept, instead of done.
struct ShellFixture {
    int ends = 0;
    int beeps = 0;
    QStringList errors;
    Assembly program{{.endProgram = [this] { ++ends; },
                      .beep = [this] { ++beeps; },
                      .showError = [this](const QString &message) { errors.append(message); }}};
    Shell &shell = program.shell();

    ShellFixture();
    ~ShellFixture();
};

// The quiz screen reached from the terms screen, freshly loaded with the
// focus on "&Next Question"; given a bank row, with that row on show and the
// focus in the answer box.
struct QuizFixture : ShellFixture {
    explicit QuizFixture(int row = 0);
};

// A bank text as the toolkit's string.
inline QString bankText(std::u16string_view text)
{
    return QStringView(text).toString();
}

// The user's view of the program: keys go to the widget with the focus.
//
// A helper that does not find what it looks for fails the running test with a
// message that names it, at the caller's line, and hands back a hidden
// stand-in, so that the test fails instead of crashing. Once a test has
// failed, the helpers that act send nothing more.
namespace user {

// The top-level windows that are shown.
QWidgetList shownWindows();
// The one shown window; fails the test when there is not exactly one.
QWidget *screen(std::source_location where = std::source_location::current());
// The object name of the one shown window, or what is shown instead
// ("no window shown", "2 windows shown: frmKORIntro, frmKORLimit").
QString screenName();

namespace detail {
QWidget *findControl(const char *name, const QMetaObject &type, std::source_location where);
QWidget *keepStandIn(QWidget *standIn);
} // namespace detail

// The control of that name on the shown window; fails the test when there is
// none of that type.
template <typename T = QWidget>
T *control(const char *name, std::source_location where = std::source_location::current())
{
    if (auto *found = qobject_cast<T *>(detail::findControl(name, T::staticMetaObject, where)))
        return found;
    return static_cast<T *>(detail::keepStandIn(new T));
}
template <typename T = QWidget>
T *control(const controls::Control &control,
           std::source_location where = std::source_location::current())
{
    return user::control<T>(control.name, where);
}
// The caption of the label of that name on the shown window.
QString caption(const char *label, std::source_location where = std::source_location::current());
QString caption(const controls::Control &label,
                std::source_location where = std::source_location::current());
// Name of the widget with the focus, or an empty string.
QString focusName();

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void type(const QString &text);
// On the quiz screen with the focus on "&Next Question": shows that many
// questions, answering none, the focus back on "&Next Question" after each.
void skipQuestions(int count);
// Finishes a switch of screens: deferred deletions done, then waits until the
// one shown window is active as the window system has it (on X11, given the
// focus by the window manager) and so has given its control the focus. False
// when there is not exactly one shown window or it did not become active.
bool waitForActiveScreen();

// From the terms screen as shown at start, by the keyboard: "I Agree", then
// that many questions shown and left unanswered, the focus on "&Next Question".
void goToQuiz(int skipped = 0);
// From the terms screen as shown at start, by the keyboard: to the completion
// screen with no question answered.
void goToCompletion();
// From the terms screen as shown at start, by the keyboard: to that screen.
void goTo(ScreenId screen);

} // namespace user
