/*
 * Drives the assembled program by mouse clicks and keys, and measures its resident memory. The
 * navigation functions pick the button by the screen that is current, and call waitForExposure()
 * after a switch so that the next step meets a window that is up and painted.
 */
#include "Program.h"

#include "ShellFixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

// Visibility is tested first: a top-level widget that was never shown may have no window handle
// yet.
bool anyWindowAwaitingExposure()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget *window) {
        return window->isVisible() && !window->windowHandle()->isExposed();
    });
}

} // namespace

void waitForExposure()
{
    QCoreApplication::processEvents();
    // processEvents() leaves deferred deletions queued when called outside an event loop, so they
    // are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // On an X display a shown window is exposed, and painted in answer, only
    // once the server has mapped it; offscreen that has happened already.
    while (anyWindowAwaitingExposure())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

double residentMiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // Cuts the six characters of the label; stod skips the blanks and stops at the unit. A
        // line with 20480 kB gives 20.0.
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(6)) / 1024.0;
    }
    throw std::runtime_error("no VmRSS");
}

Program::Program()
    : program_({.endProgram = [] { qFatal("the benchmark ended the program"); },
                .beep = [] {},
                .showError = [](const QString &message) { qFatal("%s", qPrintable(message)); }})
{
    shell_.start();
    waitForExposure();
}

bool Program::on(ScreenId id)
{
    return shell_.currentScreen() == &shell_.instance(id);
}

void Program::click(const char *button)
{
    QTest::mouseClick(shell_.currentScreen()->window().findChild<QPushButton *>(button),
                      Qt::LeftButton);
}

void Program::press(Qt::Key key)
{
    user::press(key);
}

void Program::typeAnswer(bool right)
{
    click("cmdEnter");
    const std::u16string &expected = shell_.quizScreen().engine().expectedAnswer();
    // The expected answer is read after the click, which has moved the engine on to the new
    // question.
    user::type(right ? bankText(expected) : QStringLiteral("?"));
}

void Program::answerAll()
{
    // Odd rows are answered with "?" and even rows correctly. The loop stops one short of
    // kEndOfQuiz, leaving the last press to the caller.
    for (int row = 1; row < quiz::QuizEngine::kEndOfQuiz; ++row) {
        typeAnswer(row % 2 == 0);
        press(Qt::Key_Return);
    }
    waitForExposure();
}

void Program::goTo(ScreenId target)
{
    switch (target) {
    case ScreenId::frmKORIntro:
        if (!on(ScreenId::frmKORIntro))
            click("cmdTerms");
        break;
    case ScreenId::frmKORLimit:
        // Already on the quiz: the way round by the terms screen loads it afresh, and cmdContinue
        // then leads back.
        if (on(ScreenId::frmKORLimit)) {
            click("cmdTerms");
            waitForExposure();
        }
        click(on(ScreenId::frmKOREnd) ? "Command4" : "cmdContinue");
        break;
    case ScreenId::frmKOREnd:
        if (!on(ScreenId::frmKOREnd)) {
            goTo(ScreenId::frmKORLimit);
            answerAll();
            click("cmdEnter");
        }
        break;
    }
    waitForExposure();
}

// Begins on any screen and ends on the terms, so a repeated cycle makes the same seven switches.
void Program::navigationCycle()
{
    goTo(ScreenId::frmKORIntro);
    click("cmdContinue");
    waitForExposure();
    skipToCompletion();
    click("Command4");
    waitForExposure();
    click("cmdTerms");
    waitForExposure();
    click("cmdContinue");
    waitForExposure();
    skipToCompletion();
    click("cmdTerms");
    waitForExposure();
}

void Program::skipToCompletion()
{
    // The last of these presses opens the completion screen; those before it each show a question.
    for (int press = 1; press <= quiz::QuizEngine::kEndOfQuiz; ++press)
        click("cmdEnter");
    waitForExposure();
}

quiz::Count Program::answered()
{
    return shell_.quizScreen().engine().answeredCount();
}

quiz::Count Program::questionNumber()
{
    return shell_.quizScreen().engine().questionNumber();
}
