#pragma once

#include "DestroyedWindowFilter.h"
#include "Shell.h"
#include "screens/SchemeWatch.h"

#include <QApplication>

#include <memory>

// The program put together, in one place for main and for the tests, so that
// a test of a screen runs on the same start-up, filters and shell.

// Prepares the process for the desktop, then constructs the application
// object on its display; the toolkit gets only the program's name, for the
// program reads no command line. Where the display cannot be opened, the
// process ends with one line on stderr and status 1; where it cannot show the
// screens, one line says why and the result is null.
std::unique_ptr<QApplication> openApplication(char **argv);

// The desktop's own end of the program, beep and error report.
ShellHooks desktopHooks();

// The shell, with the native event filters that watch over its windows
// installed on the application for as long as it lives, and the watch that
// gives its shown screen the desktop's colours when they change.
class Assembly {
public:
    explicit Assembly(ShellHooks hooks);
    Assembly(const Assembly &) = delete;
    Assembly &operator=(const Assembly &) = delete;

    Shell &shell() { return shell_; }

private:
    Shell shell_;
    // Removes itself from the application when destroyed.
    DestroyedWindowFilter destroyedWindows_;
    SchemeWatch schemeWatch_;
};
