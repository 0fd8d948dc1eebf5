#pragma once

#include <cstdint>
#include <string>

namespace quiz {

// Number of answers or points. Wide enough that no reachable use overflows it.
using Count = std::int64_t;

// Rounds to the nearest integer, an exact half to the even neighbour.
Count roundHalfEven(double value);

// correct / answered times 100, in doubles, rounded by roundHalfEven; answered
// must be at least 1. The double product may miss an exact half: 23 of 40
// (57.5) comes out just below it and gives 57, 109 of 200 (54.5) just above
// and gives 55.
Count percentage(Count correct, Count answered);

// "3 out of 4 correct!"
std::u16string scoreLine(Count correct, Count answered);

// "75 percent"
std::u16string percentLine(Count percent);

// The completion screen's sentence around the quiz screen's percentage line;
// a quiz without any answer ends on 0 percent.
std::u16string resultLine(const std::u16string &percentCaption);

} // namespace quiz
