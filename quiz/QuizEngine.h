#pragma once

#include "QuizDisplay.h"
#include "ScoreText.h"

#include <string>

namespace quiz {

// The limitations quiz: steps through the question bank, judges typed answers
// by exact comparison and keeps the score. It acts on the quiz screen only
// through its QuizDisplay.
class QuizEngine {
public:
    // The bank row shown after n presses of "&Next Question" ends the quiz.
    static constexpr Count kEndOfQuiz = 36;

    explicit QuizEngine(QuizDisplay &display) : display_(display) {}

    // Zeroes the counters; the texts of the row last selected stay.
    void Reset();
    // Shows the next bank row; the press after the last one ends the quiz.
    void NextQuestion();
    // Judges the typed answer and updates the score and percentage lines.
    void EnterAnswer();

    const std::u16string &strQuestion() const { return strQuestion_; }
    const std::u16string &strAnswer() const { return strAnswer_; }
    const std::u16string &strRef() const { return strRef_; }
    Count intQuestionNo() const { return intQuestionNo_; }
    Count intCorrect() const { return intCorrect_; }
    Count intAnswered() const { return intAnswered_; }
    Count intPercent() const { return intPercent_; }

private:
    void showVerdict(bool correct);

    QuizDisplay &display_;
    std::u16string strQuestion_;
    std::u16string strAnswer_;
    std::u16string strRef_;
    Count intQuestionNo_ = 0;
    Count intCorrect_ = 0;
    Count intAnswered_ = 0;
    Count intPercent_ = 0;
};

} // namespace quiz
