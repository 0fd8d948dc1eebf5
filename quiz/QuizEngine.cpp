#include "QuizEngine.h"

#include "QuestionBank.h"

namespace quiz {

void QuizEngine::Reset()
{
    intQuestionNo_ = 0;
    intAnswered_ = 0;
    intCorrect_ = 0;
    intPercent_ = 0;
}

void QuizEngine::NextQuestion()
{
    ++intQuestionNo_;
    if (intQuestionNo_ <= kBankRows) {
        const BankRow &row = bankRow(static_cast<int>(intQuestionNo_));
        strAnswer_ = row.answer;
        strQuestion_ = row.question;
        strRef_ = row.reference;
    }
    display_.setCaption(Label::lblQuestion, strQuestion_);
    display_.clearAnswer();
    display_.setCaption(Label::lblResponse, {});
    display_.setCaption(Label::lblResponse2, {});
    display_.setCaption(Label::lblRef, {});
    display_.setFocus(FocusTarget::txtAnswer);
    if (intQuestionNo_ == kEndOfQuiz)
        display_.switchToCompletion();
}

void QuizEngine::EnterAnswer()
{
    // Before the first question of a visit there is nothing on screen to judge.
    if (intQuestionNo_ == 0) {
        display_.setFocus(FocusTarget::cmdEnter);
        return;
    }
    const std::u16string typed = display_.answerText();
    const bool correct = typed == strAnswer_;
    showVerdict(correct);
    if (correct)
        ++intCorrect_;
    display_.beep();
    if (typed.empty())
        display_.setCaption(Label::lblResponse2, {});

    ++intAnswered_;
    intPercent_ = percentage(intCorrect_, intAnswered_);
    display_.setCaption(Label::lblCorrect, scoreLine(intCorrect_, intAnswered_));
    display_.setCaption(Label::lblPercent, percentLine(intPercent_));
    display_.setFocus(FocusTarget::cmdEnter);
}

void QuizEngine::showVerdict(bool correct)
{
    if (correct) {
        display_.setTextColour(Label::lblResponse2, kBlue);
        display_.setTextColour(Label::lblResponse, kBlue);
        display_.setCaption(Label::lblResponse2, u"Correct!");
        return;
    }
    display_.setTextColour(Label::lblResponse, kRed);
    display_.setTextColour(Label::lblResponse2, kRed);
    display_.setTextColour(Label::lblRef, kBlue);
    display_.setCaption(Label::lblResponse2, u"That's Not Correct!");
    display_.setCaption(Label::lblResponse, u"The Correct Answer is " + strAnswer_);
    display_.setCaption(Label::lblRef, u"Reference " + strRef_);
}

} // namespace quiz
