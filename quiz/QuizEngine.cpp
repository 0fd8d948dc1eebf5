#include "QuizEngine.h"

#include "QuestionBank.h"

namespace quiz {

void QuizEngine::reset()
{
    questionNumber_ = 0;
    answeredCount_ = 0;
    correctCount_ = 0;
    percent_ = 0;
}

void QuizEngine::nextQuestion()
{
    ++questionNumber_;
    if (questionNumber_ <= kBankRows) {
        const BankRow &row = bankRow(static_cast<int>(questionNumber_));
        expectedAnswer_ = row.answer;
        question_ = row.question;
        reference_ = row.reference;
    }
    display_.setCaption(Label::lblQuestion, question_);
    // The focus moves before the box is cleared: a screen reader that hears
    // of the clearing first takes the box for focused and then ignores the
    // focus event, which carries the question.
    display_.setFocus(FocusTarget::txtAnswer);
    display_.clearAnswer();
    display_.setCaption(Label::lblResponse, {});
    display_.setCaption(Label::lblResponse2, {});
    display_.setCaption(Label::lblRef, {});
    if (questionNumber_ == kEndOfQuiz)
        display_.switchToCompletion();
}

void QuizEngine::enterAnswer()
{
    // Before the first question of a visit there is nothing on screen to judge.
    if (questionNumber_ == 0) {
        display_.setFocus(FocusTarget::cmdEnter);
        return;
    }
    const std::u16string typed = display_.answerText();
    const bool correct = typed == expectedAnswer_;
    showVerdict(correct);
    if (correct)
        ++correctCount_;
    display_.beep();
    // Intended: an empty answer is judged and counted wrong, but its verdict
    // line stays blank; only the right answer and the reference show.
    if (typed.empty())
        display_.setCaption(Label::lblResponse2, {});

    ++answeredCount_;
    percent_ = percentage(correctCount_, answeredCount_);
    display_.setCaption(Label::lblCorrect, scoreLine(correctCount_, answeredCount_));
    display_.setCaption(Label::lblPercent, percentLine(percent_));
    display_.setFocus(FocusTarget::cmdEnter);
}

void QuizEngine::showVerdict(bool correct)
{
    if (correct) {
        // Intended: the answer and reference lines of an earlier wrong answer
        // to this question stay standing, turned blue with the verdict.
        display_.setTextColour(Label::lblResponse2, kBlue);
        display_.setTextColour(Label::lblResponse, kBlue);
        display_.setCaption(Label::lblResponse2, u"Correct!");
        return;
    }
    display_.setTextColour(Label::lblResponse, kRed);
    display_.setTextColour(Label::lblResponse2, kRed);
    display_.setTextColour(Label::lblRef, kBlue);
    display_.setCaption(Label::lblResponse2, u"That's Not Correct!");
    display_.setCaption(Label::lblResponse, u"The Correct Answer is " + expectedAnswer_);
    display_.setCaption(Label::lblRef, u"Reference " + reference_);
}

} // namespace quiz
