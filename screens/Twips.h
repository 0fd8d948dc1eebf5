#pragma once

#include <QRect>

// Positions and sizes are laid out in twips: 15 twips make one pixel at
// 96 dpi. Qt's device-independent pixels take care of other resolutions.
struct Twips {
    int left;
    int top;
    int width;
    int height;
};

// Twips to pixels, rounded to the nearest pixel (492 twips make 33 px).
constexpr int pixels(int twips)
{
    return (twips * 2 + 15) / 30;
}

constexpr QRect pixelRect(Twips at)
{
    return {pixels(at.left), pixels(at.top), pixels(at.width), pixels(at.height)};
}
