// Idle from outside: on the X display of a program whose window is shown,
// counts for a number of seconds how often anything on the display is
// painted (damage reports, each taken as it comes, so that one repaint
// counts once) and the CPU time that the program's process spends.
//
// usage: bench-idle PID SECONDS     prints "REPAINTS TICKS"
//
// It first waits until the display has been still for half a second (for at
// most ten seconds: a program that never stops painting is measured all the
// same). Ticks are the kernel's clock ticks of user and system time.
#include "DamageDisplay.h"

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// User and system time of the process, in clock ticks.
long cpuTicks(const std::string &pid)
{
    std::ifstream file("/proc/" + pid + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    // The fields after the command name, which is in parentheses and may hold blanks.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14)
            utime = std::stol(field);
        if (i == 15) {
            stime = std::stol(field);
            return utime + stime;
        }
    }
    throw std::runtime_error("no such process: " + pid);
}

// Damage to the root and so to every window on it (there is no window
// manager or compositor that would redirect them).
class DamageCounter {
public:
    DamageCounter()
        : connection_(display_.connection()),
          damage_(xcb_generate_id(connection_)),
          damageNotify_(display_.damageNotify())
    {
        xcb_damage_create(connection_, damage_, display_.root(), XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_flush(connection_);
    }

    // The repaints reported until the time given.
    int countUntil(Clock::time_point end)
    {
        int repaints = 0;
        while (waitForDamage(end))
            ++repaints;
        return repaints;
    }

    // Waits until nothing has been painted for that long, or the bound has passed.
    void waitForStill(milliseconds still, milliseconds bound)
    {
        const Clock::time_point deadline = Clock::now() + bound;
        while (Clock::now() < deadline && waitForDamage(std::min(Clock::now() + still, deadline))) {
        }
    }

private:
    // True when damage was reported before the time given; it is then
    // repaired, so that the next repaint is reported again.
    bool waitForDamage(Clock::time_point end)
    {
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(connection_)) {
                const bool damaged = (event->response_type & 0x7f) == damageNotify_;
                free(event);
                if (damaged) {
                    xcb_damage_subtract(connection_, damage_, XCB_NONE, XCB_NONE);
                    xcb_flush(connection_);
                    return true;
                }
            }
            if (xcb_connection_has_error(connection_))
                throw std::runtime_error("lost the X display");
            const auto left = std::chrono::duration_cast<milliseconds>(end - Clock::now()).count();
            if (left <= 0)
                return false;
            pollfd display{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&display, 1, int(left));
        }
    }

    DamageDisplay display_;
    xcb_connection_t *connection_;
    xcb_damage_damage_t damage_;
    uint8_t damageNotify_;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PID SECONDS\n", argv[0]);
        return 2;
    }
    const std::string pid = argv[1];
    const int seconds = std::atoi(argv[2]);
    try {
        DamageCounter damage;
        damage.waitForStill(milliseconds(500), milliseconds(10000));
        const long ticksBefore = cpuTicks(pid);
        const int repaints = damage.countUntil(Clock::now() + std::chrono::seconds(seconds));
        std::printf("%d %ld\n", repaints, cpuTicks(pid) - ticksBefore);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench-idle: %s\n", error.what());
        return 1;
    }
    return 0;
}
