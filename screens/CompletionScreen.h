#pragma once

#include "Navigation.h"
#include "Screen.h"

class QLabel;
class QuizScreen;

// frmKOREnd: shown after the last question. Repeats the result the quiz
// screen showed and offers to start over, read the terms or leave.
class CompletionScreen : public Screen {
public:
    CompletionScreen(Navigation &navigation, const QuizScreen &quiz)
        : navigation_(navigation), quiz_(quiz)
    {
    }

protected:
    ScreenWindow *build() override;
    void Form_Load() override;

private:
    void Command4_Click();
    void cmdTerms_Click();
    void cmdExit_Click();

    Navigation &navigation_;
    const QuizScreen &quiz_;
    QLabel *lblPercent_ = nullptr;
};
