#pragma once

#include "Navigation.h"
#include "Screen.h"
#include "quiz/QuizDisplay.h"
#include "quiz/QuizEngine.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// frmKORLimit: the limitations quiz. The screen binds the engine's display
// fields to its controls; the engine belongs to the instance and outlives
// the screen's unloads.
class QuizScreen : public Screen, private quiz::QuizDisplay {
public:
    // The most characters the answer box takes; a paste is cut there.
    static constexpr int kAnswerMaxLength = 256;

    QuizScreen(Navigation &navigation, std::function<void()> beep);

    const quiz::QuizEngine &engine() const { return engine_; }
    // The caption of lblPercent, which the completion screen reports.
    QString percentCaption() const;

protected:
    ScreenWindow *build() override;
    void onLoad() override;

private:
    struct Controls {
        QPushButton *cmdEnter;
        QLineEdit *txtAnswer;
        QLabel *lblQuestion;
        QLabel *lblResponse;
        QLabel *lblResponse2;
        QLabel *lblRef;
        QLabel *lblPercent;
        QLabel *lblCorrect;
    };

    void showNextQuestion();
    void judgeAnswer();
    void quit();
    void showTerms();

    // The loaded controls; throws when the screen is not loaded.
    const Controls &controls() const;
    QLabel *label(quiz::Label label) const;

    void setCaption(quiz::Label label, const std::u16string &caption) override;
    void setTextColour(quiz::Label label, quiz::BgrColour colour) override;
    std::u16string answerText() const override;
    void clearAnswer() override;
    void setFocus(quiz::FocusTarget target) override;
    void beep() override;
    void switchToCompletion() override;

    Navigation &navigation_;
    std::function<void()> beep_;
    quiz::QuizEngine engine_;
    Controls controls_{};
};
