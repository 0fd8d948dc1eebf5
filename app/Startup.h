#pragma once

// What the program does about the desktop it starts on, around the
// construction of the application object, so that an odd desktop ends in a
// working program or in one clear line and exit status 1.
namespace startup {

// Before the application object exists: keeps the toolkit from starting a
// session bus or creating a runtime folder on a desktop that has neither, and
// takes X11 where a Wayland session offers it and the user named no platform,
// and quietens two warnings of the toolkit's: one that a compositor's race
// causes, one that Orca 48's subscriptions cause.
void prepareEnvironment();

// Lives while the application object is constructed. If the toolkit cannot
// open the display, the program ends with one line on stderr that names the
// display and the toolkit's reason, and status 1, instead of the toolkit's
// abort. The toolkit's messages while it opens a display that works are held
// back and passed on when the opening ends.
class DisplayOpening {
public:
    DisplayOpening();
    ~DisplayOpening();
    DisplayOpening(const DisplayOpening &) = delete;
    DisplayOpening &operator=(const DisplayOpening &) = delete;
};

// After the application object exists: whether its display can show the
// screens. When it cannot, one line on stderr says why.
bool displayCanShowScreens();

} // namespace startup
