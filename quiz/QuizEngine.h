#pragma once

#include "QuestionBank.h"
#include "QuizDisplay.h"
#include "ScoreText.h"

#include <string>

namespace quiz {

// The limitations quiz: steps through the question bank, judges typed answers
// by exact comparison and keeps the score. It acts on the quiz screen only
// through its QuizDisplay.
class QuizEngine {
public:
    // The press of "&Next Question" that ends the quiz: the one after the
    // last bank row. There is no row of that number; the last row stays on
    // show as the completion screen takes over.
    static constexpr Count kEndOfQuiz = kBankRows + 1;

    explicit QuizEngine(QuizDisplay &display) : display_(display) {}

    // Zeroes the counters; the texts of the row last selected stay.
    void reset();
    // Shows the next bank row; the press after the last one ends the quiz.
    void nextQuestion();
    // Judges the typed answer and updates the score and percentage lines.
    void enterAnswer();

    const std::u16string &question() const { return question_; }
    const std::u16string &expectedAnswer() const { return expectedAnswer_; }
    const std::u16string &reference() const { return reference_; }
    Count questionNumber() const { return questionNumber_; }
    Count correctCount() const { return correctCount_; }
    Count answeredCount() const { return answeredCount_; }
    Count percent() const { return percent_; }

private:
    void showVerdict(bool correct);

    QuizDisplay &display_;
    std::u16string question_;
    std::u16string expectedAnswer_;
    std::u16string reference_;
    Count questionNumber_ = 0;
    Count correctCount_ = 0;
    Count answeredCount_ = 0;
    Count percent_ = 0;
};

} // namespace quiz
