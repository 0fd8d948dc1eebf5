#pragma once

#include <string>

// The three screens, by name.
enum class ScreenId { frmKORIntro, frmKORLimit, frmKOREnd };

// What a screen's handlers may ask of the program: hand over to another
// screen, end, or report an error that they did not trap.
class Navigation {
public:
    // Loads the target, shows it, then unloads the calling screen.
    virtual void switchScreen(ScreenId target) = 0;
    // Ends the program at once.
    virtual void endProgram() = 0;
    // Shows the error once the current event is done, then ends the program
    // with exit status 1.
    virtual void reportError(const std::string &message) = 0;

protected:
    ~Navigation() = default;
};
