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

ScreenWindow *Screen::unload()
{
    if (!isLoaded())
        return nullptr;
    // Hidden and forgotten now, the window is unloaded for the program.
    window_->hide();
    // An accelerator's animated click may still be on its way to one of the
    // buttons; an unloaded screen takes no more clicks.
    for (QAbstractButton *button : window_->findChildren<QAbstractButton *>())
        QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
    ScreenWindow *window = window_;
    window_.clear();
    return window;
}

ScreenWindow &Screen::window() const
{
    if (!isLoaded())
        throw std::logic_error("screen is not loaded");
    return *window_;
}
