#pragma once

#include "Navigation.h"
#include "Screen.h"

class QLabel;
class QPushButton;
class QuizScreen;

// frmKOREnd: shown after the last question. Repeats the result the quiz
// screen showed and offers to start over, read the terms or leave.
class CompletionScreen : public Screen {
public:
    CompletionScreen(Navigation &navigation, const QuizScreen &quiz)
        : navigation_(navigation),
          quiz_(quiz)
    {
    }

protected:
    ScreenWindow *build() override;
    void onLoad() override;

private:
    void startOver();
    void showTerms();
    void quit();

    Navigation &navigation_;
    const QuizScreen &quiz_;
    QLabel *lblPercent_ = nullptr;
    QPushButton *command4_ = nullptr;
};
