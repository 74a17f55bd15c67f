// Probes into the web backend for the browser test, called from JavaScript
// as Module._tower_web_*: how many touches, pinch moves, clicks, wheel
// steps and frames reached C++, and a value written to and read from the
// data folder to show that stored data survives a reload. Must not change
// any state the game sees (the probe file is the test's own).
#include "engine/backend/web/WebCounters.h"

#include "engine/backend/Storage.h"
#include "fileio/AtomicFile.h"

#include <emscripten/emscripten.h>

#include <string>

namespace engine {

WebCounters& webCounters() {
    static WebCounters counters;
    return counters;
}

}  // namespace engine

namespace {

const engine::WebCounters& counters() { return engine::webCounters(); }

std::string probeFile() {
    engine::Storage* storage = engine::webCounters().storage;
    return storage ? storage->dataFolder() + "/web-test-probe.txt" : std::string();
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

// Writes `value` to the probe file and commits the data folder; 1 when both
// succeeded.
EMSCRIPTEN_KEEPALIVE int tower_web_test_store(int value) {
    const std::string file = probeFile();
    if (file.empty()) return 0;
    const std::string text = std::to_string(value);
    if (!fileio::writeFileAtomically(file, {text.begin(), text.end()}).ok) return 0;
    return engine::webCounters().storage->commit() ? 1 : 0;
}

// The value in the probe file, or -1 when there is none.
EMSCRIPTEN_KEEPALIVE int tower_web_test_load() {
    const std::string file = probeFile();
    if (file.empty()) return -1;
    const fileio::ReadResult read = fileio::readWholeFile(file, 9);  // nine digits cannot overflow
    if (read.status != fileio::ReadStatus::Ok || read.bytes.empty()) return -1;
    int value = 0;
    for (std::uint8_t byte : read.bytes) {
        if (byte < '0' || byte > '9') return -1;
        value = value * 10 + (byte - '0');
    }
    return value;
}

}  // extern "C"
