#pragma once

#include "ControlNames.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace quiz {

// A 24-bit colour written as BGR: 0x0000FF is red, 0xFF0000 blue.
using BgrColour = std::uint32_t;

inline constexpr BgrColour kBlue = 0xFF0000;
inline constexpr BgrColour kRed = 0x0000FF;

// The labels of the quiz screen that the engine writes, by control name.
enum class Label { lblQuestion, lblResponse2, lblResponse, lblRef, lblCorrect, lblPercent };

// The controls of the quiz screen that the engine moves the focus to.
enum class FocusTarget { txtAnswer, cmdEnter };

// The control that shows a display field.
constexpr const controls::Control &control(Label label)
{
    namespace q = controls::quiz_screen;
    switch (label) {
    case Label::lblQuestion: return q::kQuestion;
    case Label::lblResponse2: return q::kVerdict;
    case Label::lblResponse: return q::kCorrectAnswer;
    case Label::lblRef: return q::kReference;
    case Label::lblCorrect: return q::kScore;
    case Label::lblPercent: return q::kPercent;
    }
    throw std::logic_error("unknown display field");
}

// Everything the engine may do to its surroundings: the display fields of the
// quiz screen, the system beep and the switch to the completion screen.
class QuizDisplay {
public:
    virtual void setCaption(Label label, const std::u16string &caption) = 0;
    virtual void setTextColour(Label label, BgrColour colour) = 0;
    virtual std::u16string answerText() const = 0;
    virtual void clearAnswer() = 0;
    virtual void setFocus(FocusTarget target) = 0;
    virtual void beep() = 0;
    virtual void switchToCompletion() = 0;

protected:
    ~QuizDisplay() = default;
};

} // namespace quiz
