#include "Shell.h"

#include "screens/StillDefaultButtons.h"
#include "screens/Style.h"

#include <QCoreApplication>

Shell::Shell(ShellHooks hooks) : hooks_(std::move(hooks)) {}

Shell::~Shell()
{
    delete left_;
}

void Shell::start()
{
    style::keepDefaultButtonsStill();
    Screen &terms = instance(ScreenId::frmKORIntro);
    terms.load();
    terms.show();
    current_ = &terms;
}

void Shell::switchScreen(ScreenId target)
{
    Screen &next = instance(target);
    // The target's load handler may still read the calling screen's controls.
    next.load();
    next.show();
    if (current_ != nullptr && current_ != &next) {
        // The window left stays, hidden, until the next switch: a screen
        // reader that comes to the new screen's focus event late still finds
        // the control that had the focus before, and so says the new
        // window's title as the context of the focus (Orca 48, which drops
        // the window's activation while it handles the key that asked for
        // the switch). The switch runs inside a click handler of one of the
        // window's buttons; the one before goes with a later turn of the
        // event loop.
        if (left_ != nullptr)
            left_->deleteLater();
        left_ = current_->unload();
    }
    current_ = &next;
}

void Shell::followDesktopColours()
{
    if (current_ != nullptr && current_->isLoaded())
        style::recolour(current_->window());
}

void Shell::endProgram()
{
    hooks_.endProgram();
}

void Shell::reportError(const std::string &message)
{
    // The handler that failed is still on the stack, half done: the report and
    // the end come once the event loop has taken over again, by when the shell
    // of a test may be gone.
    QMetaObject::invokeMethod(
        qApp,
        [show = hooks_.showError, text = QString::fromLocal8Bit(message)] {
            show(text);
            QCoreApplication::exit(1);
        },
        Qt::QueuedConnection);
}

Screen &Shell::instance(ScreenId id)
{
    switch (id) {
    case ScreenId::frmKORIntro:
        if (!terms_)
            terms_ = std::make_unique<TermsScreen>(*this);
        return *terms_;
    case ScreenId::frmKORLimit: return quizScreen();
    case ScreenId::frmKOREnd:
        if (!completion_)
            completion_ = std::make_unique<CompletionScreen>(*this, quizScreen());
        return *completion_;
    }
    throw std::logic_error("unknown screen");
}

QuizScreen &Shell::quizScreen()
{
    if (!quiz_)
        quiz_ = std::make_unique<QuizScreen>(*this, hooks_.beep);
    return *quiz_;
}
