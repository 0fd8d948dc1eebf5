// Memory over time: resident memory after 10,000 full navigation cycles
// against its value after 10, on the platform that QT_QPA_PLATFORM names.
// Its value after 1,000 and the heap in use are printed beside it, to tell
// growth from a step the allocator takes once, and memory the program holds
// from memory the allocator keeps for reuse.
#include "Program.h"
#include "Table.h"
#include <QApplication>

#include <malloc.h>

#include <cstdio>
#include <string>

namespace {

double heapInUseMiB()
{
    return static_cast<double>(mallinfo2().uordblks) / (1024 * 1024);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    Program program;
    for (int i = 0; i < 10; ++i)
        program.navigationCycle();
    const double resident10 = residentMiB();
    const double heap10 = heapInUseMiB();
    for (int i = 10; i < 1000; ++i)
        program.navigationCycle();
    const double resident1000 = residentMiB();
    for (int i = 1000; i < 10000; ++i)
        program.navigationCycle();
    const double resident = residentMiB();
    const double heap = heapInUseMiB();

    const std::string platform = QGuiApplication::platformName().toStdString();
    char goal[64];
    std::snprintf(goal, sizeof goal, "≤ floor + 1 MiB (%+.1f MiB)", resident - resident10);
    printRow("resident memory after 10,000 navigation cycles, " + platform + " (floor: after 10)",
             resident, resident10, "MiB", goal, verdict(resident - resident10 <= 1.0));
    std::snprintf(goal, sizeof goal, "for reading the above (%+.1f MiB)", resident - resident1000);
    printRow("resident memory after 10,000 navigation cycles, " + platform
                 + " (floor: after 1,000)",
             resident, resident1000, "MiB", goal, "–");
    std::snprintf(goal, sizeof goal, "for reading the above (%+.1f MiB)", heap - heap10);
    printRow("heap in use after 10,000 navigation cycles, " + platform + " (floor: after 10)", heap,
             heap10, "MiB", goal, "–");
    return 0;
}
