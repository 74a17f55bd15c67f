// Probes into the web backend for the browser test, called from JavaScript
// as Module._tower_web_*: how many touches, pinch moves, clicks, wheel
// steps and frames reached C++, and a stored setting written and read back
// through the platform's settings store (whose after-write hook commits the
// browser storage) to show that it survives a reload. Must not change any
// state the game sees: the probe's key is the test's own.
#include "engine/backend/web/WebCounters.h"

#include "engine/platform/Platform.h"

#include <emscripten/emscripten.h>

namespace engine {

WebCounters& webCounters() {
    static WebCounters counters;
    return counters;
}

}  // namespace engine

namespace {

constexpr const char* kProbeKey = "web-test-probe";

const engine::WebCounters& counters() { return engine::webCounters(); }

// The running program's settings store; null before the engine runs or when
// the program has not installed the platform facilities.
engine::StoredSettings* settings() {
    engine::Platform* platform = engine::Platform::of(engine::webCounters().engine);
    return platform ? &platform->settings() : nullptr;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int tower_web_touch_starts() { return counters().touchStarts; }
EMSCRIPTEN_KEEPALIVE int tower_web_touch_ends() { return counters().touchEnds; }
EMSCRIPTEN_KEEPALIVE int tower_web_multi_touch_moves() { return counters().multiTouchMoves; }
EMSCRIPTEN_KEEPALIVE int tower_web_max_fingers() { return counters().maxFingers; }
EMSCRIPTEN_KEEPALIVE int tower_web_fingers_down() { return counters().fingersDown; }
EMSCRIPTEN_KEEPALIVE int tower_web_mouse_downs() { return counters().mouseDowns; }
EMSCRIPTEN_KEEPALIVE int tower_web_wheel_events() { return counters().wheelEvents; }
EMSCRIPTEN_KEEPALIVE int tower_web_frames() { return counters().frames; }
EMSCRIPTEN_KEEPALIVE float tower_web_last_touch_x() { return counters().lastTouchX; }
EMSCRIPTEN_KEEPALIVE float tower_web_last_touch_y() { return counters().lastTouchY; }

// Stores `value` under the probe's key; 1 when the settings file was written
// (the store's hook has then started writing the browser storage back).
EMSCRIPTEN_KEEPALIVE int tower_web_test_store(int value) {
    engine::StoredSettings* store = settings();
    return store && store->setInt(kProbeKey, value) ? 1 : 0;
}

// The stored value under the probe's key, or -1 when there is none.
EMSCRIPTEN_KEEPALIVE int tower_web_test_load() {
    engine::StoredSettings* store = settings();
    return store ? store->getInt(kProbeKey, -1) : -1;
}

}  // extern "C"
