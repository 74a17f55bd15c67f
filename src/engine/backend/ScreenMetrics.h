// What a backend reports about its drawing surface: size in pixels, safe area
// (the part not covered by notches and rounded corners) and density. Plain
// data; must not depend on any window system.
#pragma once

#include "engine/Math.h"

#include <string_view>

namespace engine {

struct ScreenMetrics {
    int width = 1080;
    int height = 1920;
    Rect safeArea{0.0f, 0.0f, 1080.0f, 1920.0f};  // pixels, lower-left origin
    float dpi = 160.0f;
    bool operator==(const ScreenMetrics&) const = default;
};

// Metrics of a screen with no cut-outs.
inline ScreenMetrics fullScreenMetrics(int width, int height, float dpi = 160.0f) {
    return ScreenMetrics{width, height, Rect{0.0f, 0.0f, float(width), float(height)}, dpi};
}

// "540x960" -> 540, 960 (a command line's screen or window size); false
// unless both sides are 1..16384.
bool parseScreenSize(std::string_view text, int& width, int& height);

}  // namespace engine
