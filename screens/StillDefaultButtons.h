#pragma once

// Makes the application's style draw the default push button still. The
// Windows style pulses it, as Windows Vista and 7 did and today's Windows no
// longer does: a two-second blend, started again whenever it ends, that
// repaints the button about 30 times a second for as long as its window is
// active, so that a screen left alone never goes idle. Elsewhere the styles
// do not pulse, and the style is left as it is.
namespace style {

void keepDefaultButtonsStill();

} // namespace style
