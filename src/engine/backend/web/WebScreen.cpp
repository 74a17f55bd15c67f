// Canvas size and safe area of the web backend (see WebScreen.h).
#include "engine/backend/web/WebScreen.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace {

// The safe-area insets in CSS pixels, top, right, bottom, left. CSS env()
// values cannot be read directly, so a hidden probe element takes them as its
// padding and the computed style reports them. Without viewport-fit=cover in
// the page, browsers report every inset as 0. A test page (one opened with
// "?test", whose loader alone sets Module.towerSafeAreaInsets) may stand in
// for the probe with insets of its own, since a headless browser has none.
EM_JS(void, tower_web_safe_area_insets, (float* out), {
    var given = Module.towerTestHooks === true ? Module.towerSafeAreaInsets : null;
    if (Array.isArray(given) && given.length === 4) {
        for (var k = 0; k < 4; k++) HEAPF32[(out >> 2) + k] = Math.max(0, Number(given[k]) || 0);
        return;
    }
    var probe = document.getElementById('tower-safe-area-probe');
    if (!probe) {
        probe = document.createElement('div');
        probe.id = 'tower-safe-area-probe';
        probe.style.cssText = 'position:fixed;top:0;left:0;width:0;height:0;visibility:hidden;' +
            'pointer-events:none;padding-top:env(safe-area-inset-top,0px);' +
            'padding-right:env(safe-area-inset-right,0px);' +
            'padding-bottom:env(safe-area-inset-bottom,0px);' +
            'padding-left:env(safe-area-inset-left,0px)';
        document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    var sides = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft];
    for (var i = 0; i < 4; i++) HEAPF32[(out >> 2) + i] = parseFloat(sides[i]) || 0;
});

constexpr double kCssPixelsPerInch = 96.0;

}  // namespace

namespace engine {

WebScreen::WebScreen(std::string canvasSelector) : selector_(std::move(canvasSelector)) {}

bool WebScreen::refresh() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
    const double ratio = std::max(emscripten_get_device_pixel_ratio(), 0.25);
    bool changed = false;
    if (cssWidth != cssWidth_ || cssHeight != cssHeight_ || ratio != scale_) {
        cssWidth_ = cssWidth;
        cssHeight_ = cssHeight;
        scale_ = ratio;
        const int width = std::max(1, int(std::lround(cssWidth * ratio)));
        const int height = std::max(1, int(std::lround(cssHeight * ratio)));
        emscripten_set_canvas_element_size(selector_.c_str(), width, height);
        metrics_ = fullScreenMetrics(width, height, float(kCssPixelsPerInch * ratio));
        changed = true;
    }
    // The insets change on their own too (a phone's bars coming and going,
    // a notch's side when the phone turns the other way round), so they are
    // read every frame; the computed style of an untouched element is cheap.
    return measureSafeArea() || changed;
}

bool WebScreen::measureSafeArea() {
    float insets[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // top, right, bottom, left
    tower_web_safe_area_insets(insets);
    const float s = float(scale_);
    const float left = insets[3] * s;
    const float bottom = insets[2] * s;
    const float width = float(metrics_.width) - (insets[1] + insets[3]) * s;
    const float height = float(metrics_.height) - (insets[0] + insets[2]) * s;
    Rect safe{0.0f, 0.0f, float(metrics_.width), float(metrics_.height)};
    // Insets larger than the canvas (a tiny window) leave the whole screen.
    if (width > 0.0f && height > 0.0f) safe = Rect{left, bottom, width, height};
    if (safe == metrics_.safeArea) return false;
    metrics_.safeArea = safe;
    return true;
}

}  // namespace engine
