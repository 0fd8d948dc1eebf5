#pragma once

#include <QString>

#include <cmath>

// The score and percentage lines of the quiz screen as the user should read
// them after that many answers.
namespace expected {

// correct / answered, times 100, in doubles; rounded to the nearest integer,
// an exact half to the even one (the default rounding mode).
inline qint64 percent(qint64 correct, qint64 answered)
{
    return static_cast<qint64>(std::nearbyint(double(correct) / double(answered) * 100));
}

inline QString scoreLine(qint64 correct, qint64 answered)
{
    return QStringLiteral("%1 out of %2 correct!").arg(correct).arg(answered);
}

inline QString percentLine(qint64 correct, qint64 answered)
{
    return QStringLiteral("%1 percent").arg(percent(correct, answered));
}

} // namespace expected
