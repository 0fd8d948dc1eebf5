/*
 * Turns the quiz's counts into its score, percentage and result texts as UTF-16 strings. The
 * result line takes a finished percentage caption, not a number, so that caption must already hold
 * the word "percent".
 */
#include "ScoreText.h"

#include <cmath>

namespace quiz {

namespace {

std::u16string digits(Count value)
{
    const std::string ascii = std::to_string(value);
    return {ascii.begin(), ascii.end()};
}

} // namespace

Count roundHalfEven(double value)
{
    const double floor = std::floor(value);
    const double fraction = value - floor;
    auto rounded = static_cast<Count>(floor);
    // The parity of the floor settles an exact half: 62.5 has the even floor 62 and stays there,
    // 87.5 has the odd floor 87 and becomes 88.
    if (fraction > 0.5 || (fraction == 0.5 && rounded % 2 != 0))
        ++rounded;
    return rounded;
}

Count percentage(Count correct, Count answered)
{
    const double quotient = static_cast<double>(correct) / static_cast<double>(answered);
    return roundHalfEven(quotient * 100);
}

std::u16string scoreLine(Count correct, Count answered)
{
    return digits(correct) + u" out of " + digits(answered) + u" correct!";
}

std::u16string percentLine(Count percent)
{
    return digits(percent) + u" percent";
}

std::u16string resultLine(const std::u16string &percentCaption)
{
    const std::u16string percent = percentCaption.empty() ? percentLine(0) : percentCaption;
    return u"You answered " + percent + u" correct!";
}

} // namespace quiz
