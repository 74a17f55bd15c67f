// Size of the screen in pixels and its safe area, as components see them. The
// backend reports changes at any time; they become visible at the start of the
// next frame so that every component of one frame sees the same size. Must not
// talk to a window system.
#pragma once

#include "engine/backend/ScreenMetrics.h"

namespace engine {

class Screen {
public:
    int width() const { return current_.width; }
    int height() const { return current_.height; }
    // Pixels, lower-left origin, inside the screen.
    const Rect& safeArea() const { return current_.safeArea; }
    float dpi() const { return current_.dpi; }
    const ScreenMetrics& metrics() const { return current_; }

    // Backend side: the next frame's metrics. A safe area that is empty or
    // reaches outside the screen is clipped to the screen (whole screen when
    // nothing is left).
    void report(const ScreenMetrics& metrics);
    // Engine side, at frame start: the reported metrics become current.
    void beginFrame() { current_ = pending_; }

private:
    ScreenMetrics current_;
    ScreenMetrics pending_;
};

}  // namespace engine
