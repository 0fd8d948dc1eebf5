#pragma once

// The three screens, by name.
enum class ScreenId { frmKORIntro, frmKORLimit, frmKOREnd };

// What a screen's handlers may ask of the program: hand over to another
// screen, or end.
class Navigation {
public:
    // Loads the target, shows it, then unloads the calling screen.
    virtual void switchScreen(ScreenId target) = 0;
    // Ends the program at once.
    virtual void endProgram() = 0;

protected:
    ~Navigation() = default;
};
