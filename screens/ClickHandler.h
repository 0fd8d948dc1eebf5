#pragma once

#include <functional>

class Navigation;
class QAbstractButton;

// Runs the handler on every click of the button. An exception must not leave
// a slot (the toolkit's frames cannot unwind it), so one that leaves the
// handler is caught here and reported through the navigation, which ends the
// program.
void onClicked(QAbstractButton *button, Navigation &navigation, std::function<void()> handler);
