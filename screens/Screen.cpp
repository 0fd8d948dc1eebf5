#include "Screen.h"

#include <QAbstractButton>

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
    onLoad();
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
    // An accelerator's animated click may still be on its way to one of the
    // buttons; an unloaded screen takes no more clicks.
    for (QAbstractButton *button : window_->findChildren<QAbstractButton *>())
        QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
    window_->deleteLater();
    window_.clear();
}

ScreenWindow &Screen::window() const
{
    if (!isLoaded())
        throw std::logic_error("screen is not loaded");
    return *window_;
}
