#pragma once

#include "ScreenWindow.h"

#include <QPointer>

// One instance of a screen for the whole run. It is either unloaded (no
// window) or loaded: its window and every control built afresh.
class Screen {
public:
    Screen() = default;
    Screen(const Screen &) = delete;
    Screen &operator=(const Screen &) = delete;
    virtual ~Screen();

    bool isLoaded() const { return !window_.isNull(); }
    // Builds the window and its controls, then runs the load handler.
    // Loading a loaded screen does nothing.
    void load();
    // Shows the loaded window centred, the focus on its first control.
    void show();
    // Hides the window and disconnects its buttons: the screen is unloaded.
    // The window is handed to the caller, who deletes it; null when the
    // screen was not loaded.
    [[nodiscard]] ScreenWindow *unload();

    // The loaded window; throws when the screen is not loaded.
    ScreenWindow &window() const;

protected:
    virtual ScreenWindow *build() = 0;
    virtual void onLoad() {}

private:
    QPointer<ScreenWindow> window_;
};
