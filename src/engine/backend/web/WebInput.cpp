// Browser input callbacks of the web backend (see WebInput.h).
#include "engine/backend/web/WebInput.h"

#include "engine/backend/web/WebAudioUnlock.h"
#include "engine/backend/web/WebCounters.h"

#include <emscripten/html5.h>

#include <algorithm>

namespace engine {
namespace {

// Browsers report the wheel in pixels, lines or pages; the engine counts
// notches, positive when scrolling up (away from the user).
float wheelSteps(const EmscriptenWheelEvent& event) {
    switch (event.deltaMode) {
    case DOM_DELTA_PIXEL: return float(-event.deltaY / 100.0);
    case DOM_DELTA_LINE: return float(-event.deltaY / 3.0);
    default: return float(-event.deltaY);
    }
}

MouseButton toMouseButton(unsigned short button) {
    if (button == 1) return MouseButton::Middle;
    if (button == 2) return MouseButton::Right;
    return MouseButton::Left;
}

void countFingers(WebCounters& counters, int change) {
    counters.fingersDown = std::max(0, counters.fingersDown + change);
    counters.maxFingers = std::max(counters.maxFingers, counters.fingersDown);
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* user) {
    auto& input = *static_cast<WebInput*>(user);
    auto& counters = input.counters();
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) resumeWebAudio();
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        if (!t.isChanged) continue;
        const int id = int(t.identifier);
        const Vec2 at = input.toScreen(t.targetX, t.targetY);
        switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            input.feed().touchDown(id, at);
            ++counters.touchStarts;
            counters.lastTouchX = at.x;
            counters.lastTouchY = at.y;
            countFingers(counters, +1);
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            input.feed().touchMove(id, at);
            if (counters.fingersDown >= 2) ++counters.multiTouchMoves;
            break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            input.feed().touchUp(id, at);
            ++counters.touchEnds;
            countFingers(counters, -1);
            break;
        default:
            input.feed().touchCancel(id);
            ++counters.touchEnds;
            countFingers(counters, -1);
            break;
        }
    }
    // Handled: the browser must neither scroll nor zoom the page, nor send
    // the emulated mouse events that would count a tap twice.
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* user) {
    auto& input = *static_cast<WebInput*>(user);
    input.feed().mouseMove(input.toScreen(event->targetX, event->targetY));
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        resumeWebAudio();
        ++input.counters().mouseDowns;
        input.feed().mouseButton(toMouseButton(event->button), true);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        input.feed().mouseButton(toMouseButton(event->button), false);
    }
    // Only a press on the canvas is ours; moves and releases are watched on
    // the whole window so that a drag ending outside the canvas still ends.
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

EM_BOOL onWheel(int, const EmscriptenWheelEvent* event, void* user) {
    auto& input = *static_cast<WebInput*>(user);
    ++input.counters().wheelEvents;
    input.feed().scroll(wheelSteps(*event));
    return EM_TRUE;  // the page itself must not scroll
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent*, void*) {
    resumeWebAudio();
    return EM_FALSE;
}

}  // namespace

WebInput::WebInput(const WebScreen& screen, InputFeed& feed, WebCounters& counters)
    : screen_(screen), feed_(feed), counters_(counters) {
    const char* canvas = screen_.canvasSelector().c_str();
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_wheel_callback(canvas, this, EM_TRUE, onWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
}

WebInput::~WebInput() {
    const char* canvas = screen_.canvasSelector().c_str();
    emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_wheel_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

Vec2 WebInput::toScreen(double cssX, double cssY) const {
    // Window events are measured from the window's corner: the canvas fills
    // the window from its top-left corner, so both agree.
    const double scale = screen_.pixelsPerCssPixel();
    const double height = screen_.metrics().height;
    return Vec2(float(cssX * scale), float(height - cssY * scale));
}

}  // namespace engine
