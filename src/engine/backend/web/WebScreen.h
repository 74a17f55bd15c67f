// The canvas as the engine's screen: keeps the canvas's drawing buffer at its
// CSS size times the device pixel ratio, and reports size, safe area (from
// CSS env(safe-area-inset-*), read every frame, or a test page's stand-in
// insets) and density in drawing-buffer pixels. Must not create the graphics
// context or handle input.
#pragma once

#include "engine/backend/ScreenMetrics.h"

#include <string>

namespace engine {

class WebScreen {
public:
    explicit WebScreen(std::string canvasSelector);

    // Resizes the drawing buffer when the page layout or the pixel ratio has
    // changed and reads the insets again; true when the size or the safe
    // area changed. Cheap enough to call every frame.
    bool refresh();
    const ScreenMetrics& metrics() const { return metrics_; }
    // Drawing-buffer pixels per CSS pixel, for converting event positions.
    double pixelsPerCssPixel() const { return scale_; }
    const std::string& canvasSelector() const { return selector_; }

private:
    // True when the safe area changed.
    bool measureSafeArea();

    std::string selector_;
    ScreenMetrics metrics_;
    double cssWidth_ = 0.0;
    double cssHeight_ = 0.0;
    double scale_ = 1.0;
};

}  // namespace engine
