#pragma once

#include <cstdio>
#include <string>

// A line of the results table: the program's figure, its floor, the ratio,
// the goal and whether it is met.
inline void printRow(const std::string &figure, double program, double floor, const char *unit,
                     const std::string &goal, const char *met)
{
    std::printf("| %s | %.1f %s | %.1f %s | %.2f | %s | %s |\n", figure.c_str(), program, unit,
                floor, unit, program / floor, goal.c_str(), met);
    std::fflush(stdout);
}

inline const char *verdict(bool met)
{
    return met ? "yes" : "**no**";
}
