#include "Screen.h"

#include <stdexcept>

Screen::~Screen()
{
    delete window_;
}

void Screen::load()
{
    if (isLoaded())
        return;
    window_ = build();
    Form_Load();
}

void Screen::show()
{
    window().showCentred();
}

void Screen::unload()
{
    if (!isLoaded())
        return;
    // The unload runs inside a click handler of one of the window's own
    // buttons, so the window goes with the next turn of the event loop;
    // hidden and forgotten now, it is unloaded for the program.
    window_->hide();
    window_->deleteLater();
    window_.clear();
}

ScreenWindow &Screen::window() const
{
    if (!isLoaded())
        throw std::logic_error("screen is not loaded");
    return *window_;
}
