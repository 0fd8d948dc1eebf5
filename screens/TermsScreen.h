#pragma once

#include "Navigation.h"
#include "Screen.h"

// frmKORIntro: the terms of use, shown at start. "I Agree" opens the quiz,
// "Exit Program" ends the program.
class TermsScreen : public Screen {
public:
    explicit TermsScreen(Navigation &navigation) : navigation_(navigation) {}

protected:
    ScreenWindow *build() override;

private:
    void acceptTerms();
    void quit();

    Navigation &navigation_;
};
