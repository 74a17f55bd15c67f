// The screen a layout is made for: its size and its safe area (the part no
// notch, rounded corner or home bar covers), in whole pixels with the
// lower-left origin. The screens lay their controls out inside the safe
// area, from its size, and lay them out again when either the screen or the
// safe area changes (the insets alone can change, with the size kept).
// Plain data: no engine.
#pragma once

#include <cstdint>

namespace game {

struct WholeRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t right() const { return x + width; }
    std::int32_t top() const { return y + height; }
    bool operator==(const WholeRect&) const = default;
};

struct ScreenArea {
    std::int32_t width = 0;
    std::int32_t height = 0;
    WholeRect safe;
    bool operator==(const ScreenArea&) const = default;

    // Where the safe area's centre stands from the screen's centre, pixels:
    // what a layout centred on the safe area adds to places made from the
    // screen's centre.
    float safeCentreX() const { return float(safe.x) + 0.5f * float(safe.width) - 0.5f * float(width); }
    float safeCentreY() const { return float(safe.y) + 0.5f * float(safe.height) - 0.5f * float(height); }
};

// A screen without cut-outs.
inline ScreenArea fullScreenArea(std::int32_t width, std::int32_t height) {
    return ScreenArea{width, height, WholeRect{0, 0, width, height}};
}

}  // namespace game
