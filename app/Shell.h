#pragma once

#include "screens/CompletionScreen.h"
#include "screens/Navigation.h"
#include "screens/QuizScreen.h"
#include "screens/TermsScreen.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

// What the shell needs from the platform; tests put their own in.
struct ShellHooks {
    std::function<void()> endProgram;
    std::function<void()> beep;
    // Shows an error that no handler trapped, before the program ends.
    std::function<void(const QString &message)> showError;
};

// Owns the one instance of each screen, created at its first reference, and
// switches between them so that exactly one screen is loaded and shown while
// the program waits for the user.
class Shell : public Navigation {
public:
    explicit Shell(ShellHooks hooks);
    ~Shell();

    // Creates, loads and shows the terms screen.
    void start();
    void switchScreen(ScreenId target) override;
    void endProgram() override;
    void reportError(const std::string &message) override;

    // The instance of a screen, created on first reference.
    Screen &instance(ScreenId id);
    QuizScreen &quizScreen();
    // Gives the loaded screen the colours of the desktop's scheme now.
    void followDesktopColours();
    // The screen last shown, or null before start.
    Screen *currentScreen() const { return current_; }

private:
    ShellHooks hooks_;
    std::unique_ptr<TermsScreen> terms_;
    std::unique_ptr<QuizScreen> quiz_;
    std::unique_ptr<CompletionScreen> completion_;
    Screen *current_ = nullptr;
    // The window of the screen left last, hidden; deleted at the next switch.
    QPointer<ScreenWindow> left_;
};
