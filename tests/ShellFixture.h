#pragma once

#include "app/Shell.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

// A shell with the program's end and the beep counted instead of done.
struct ShellFixture {
    int ends = 0;
    int beeps = 0;
    Shell shell{{.endProgram = [this] { ++ends; }, .beep = [this] { ++beeps; }}};

    ShellFixture();
    ~ShellFixture();
};

// The user's view of the program: keys go to the widget with the focus.
namespace user {

// The top-level windows that are shown.
QWidgetList shownWindows();
// The one shown window, or null when there is not exactly one.
QWidget *screen();
// The control of that name on the shown window.
template <typename T = QWidget>
T *control(const char *name)
{
    QWidget *window = screen();
    return window == nullptr ? nullptr : window->findChild<T *>(QString::fromLatin1(name));
}
// Name of the widget with the focus, or an empty string.
QString focusName();

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void type(const QString &text);
// Settles the event loop: deferred deletions done, the shown window active.
bool settle();

} // namespace user
