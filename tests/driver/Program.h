#pragma once

#include "app/Assembly.h"

#include <QString>

// Delivers what an action left queued: the paint of what it changed, the
// deletion of an unloaded screen's window, and on an X display the server's
// exposure of a window just shown.
void waitForExposure();

double residentMiB();

// The program, driven as a user would: buttons clicked with the mouse, keys
// sent to the widget with the focus.
class Program {
public:
    Program();

    bool on(ScreenId id);
    void click(const char *button);
    void press(Qt::Key key);

    // On the quiz screen: shows the next question and types an answer, right
    // or wrong, into the answer box, ready for Enter.
    void typeAnswer(bool right);
    // On the quiz screen: judges every question, ready for the press of
    // "&Next Question" that ends the quiz.
    void answerAll();
    // Brings the program to the screen by its own navigation; the quiz
    // screen is always reached freshly loaded.
    void goTo(ScreenId target);
    // Every switch of the navigation table: terms, quiz, completion, quiz,
    // terms, quiz, completion, terms.
    void navigationCycle();

    quiz::Count answered();
    quiz::Count questionNumber();

private:
    // On the quiz screen: presses "&Next Question" through to the completion
    // screen, answering nothing.
    void skipToCompletion();

    Assembly program_;
    Shell &shell_ = program_.shell();
};
