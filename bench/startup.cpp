// Start-up from outside: runs the program and the floor program in turn on
// the X display, each from exec to the first paint of its first window, and
// reads the child's peak resident memory at that moment. Prints the medians
// as lines of the results table.
//
// usage: bench-startup RUNS PROGRAM FLOOR [CONDITION], on a display that
// nothing else uses; CONDITION, where given, ends each row's name.
#include "DamageDisplay.h"
#include "Table.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double milliseconds;
    double peakMiB;
};

// VmHWM of a live process, in MiB.
double peakResidentMiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:"))
            return std::stod(line.substr(6)) / 1024.0;
    }
    throw std::runtime_error("no VmHWM for the child");
}

// The X display, watched for windows mapped on the root and for damage to
// anything on it. Without a window manager the child's windows are children
// of the root, and the root's damage includes them.
class Watcher {
public:
    Watcher() : connection_(display_.connection()), damageNotify_(display_.damageNotify())
    {
        const xcb_window_t root = display_.root();
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &mask);
        xcb_damage_create(connection_, xcb_generate_id(connection_), root,
                          XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(connection_);
    }

    Sample run(const char *program)
    {
        char *argv[] = {const_cast<char *>(program), nullptr};
        const Clock::time_point start = Clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0)
            throw std::runtime_error(std::string("cannot start ") + program);

        xcb_window_t shown = XCB_NONE;
        Sample sample{};
        for (bool painted = false; !painted;) {
            const auto event = next();
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_MAP_NOTIFY && shown == XCB_NONE) {
                shown = reinterpret_cast<xcb_map_notify_event_t *>(event.get())->window;
            } else if (type == damageNotify_ && shown != XCB_NONE) {
                sample.milliseconds =
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                sample.peakMiB = peakResidentMiB(pid);
                painted = true;
            }
        }

        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        // The server destroys the child's windows when it notices the
        // connection gone; then whatever else that caused is drained.
        for (bool destroyed = false; !destroyed;) {
            const auto event = next();
            destroyed = (event->response_type & 0x7f) == XCB_DESTROY_NOTIFY
                        && reinterpret_cast<xcb_destroy_notify_event_t *>(event.get())->window
                               == shown;
        }
        free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection_))
            free(event);
        return sample;
    }

private:
    using Event = std::unique_ptr<xcb_generic_event_t, decltype(&free)>;

    // The next event; a child that shows nothing within ten seconds is an error.
    Event next()
    {
        for (;;) {
            if (xcb_generic_event_t *event = xcb_poll_for_event(connection_))
                return {event, &free};
            if (xcb_connection_has_error(connection_))
                throw std::runtime_error("lost the X display");
            pollfd display{xcb_get_file_descriptor(connection_), POLLIN, 0};
            if (poll(&display, 1, 10000) == 0)
                throw std::runtime_error("no window was mapped and painted in time");
        }
    }

    DamageDisplay display_;
    xcb_connection_t *connection_;
    uint8_t damageNotify_;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM FLOOR [CONDITION]\n", argv[0]);
        return 2;
    }
    const std::string condition = argc == 5 ? std::string(", ") + argv[4] : std::string();
    const int runs = std::atoi(argv[1]);
    const char *program = argv[2];
    const char *floor = argv[3];
    try {
        Watcher watcher;
        // Warm-up: the font cache, the libraries and the pictures in the page cache.
        for (int i = 0; i < 3; ++i) {
            watcher.run(program);
            watcher.run(floor);
        }
        std::vector<double> time, floorTime, memory, floorMemory;
        for (int i = 0; i < runs; ++i) {
            // Each goes first in every other pair.
            const bool programFirst = i % 2 == 0;
            const Sample first = watcher.run(programFirst ? program : floor);
            const Sample second = watcher.run(programFirst ? floor : program);
            const Sample &p = programFirst ? first : second;
            const Sample &f = programFirst ? second : first;
            time.push_back(p.milliseconds);
            memory.push_back(p.peakMiB);
            floorTime.push_back(f.milliseconds);
            floorMemory.push_back(f.peakMiB);
        }
        const double t = median(time), ft = median(floorTime);
        const double m = median(memory), fm = median(floorMemory);
        printRow("start-up, exec to first painted frame" + condition, t, ft, "ms", "≤ 1.10 × floor",
                 verdict(t <= 1.10 * ft));
        printRow("peak resident memory at that frame" + condition, m, fm, "MiB", "≤ 1.10 × floor",
                 verdict(m <= 1.10 * fm));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench-startup: %s\n", error.what());
        return 1;
    }
    return 0;
}
