// Probes into the web backend for the browser test (see WebTestHooks.h): how
// many touches, pinch moves, clicks, wheel steps and frames reached C++ and
// what the last frame cost the engine, a stored setting written and read back through the platform's settings
// store (whose after-write hook commits the browser storage) to show that it
// survives a reload, and the application's own test hooks. The C++
// functions are not exported; the page reaches them only through the
// wrappers made here, from their function-table entries, when it asked for
// them. The storage's health is the one the game reads (Storage::health()).
// Must not change any state the game sees: the probe's key is the test's
// own.
#include "engine/backend/web/WebTestHooks.h"

#include "engine/Engine.h"
#include "engine/TestHooks.h"
#include "engine/backend/Storage.h"
#include "engine/backend/web/WebCounters.h"
#include "engine/platform/Platform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include <cstdint>
#include <deque>
#include <string>

namespace engine {

WebCounters& webCounters() {
    static WebCounters counters;
    return counters;
}

}  // namespace engine

namespace {

constexpr const char* kProbeKey = "web-test-probe";

// Set once the page asked for the probes; the setting probe writes nothing
// otherwise, even if its table entry were found.
bool installed = false;

// How a wrapper hands the C++ result to the page.
enum class Kind : int { Number = 0, Text = 1 };

EM_JS(int, tower_web_hooks_requested, (), {
    return Module.towerTestHooks === true ? 1 : 0;
});

// Module._tower_web_<name> calls the function-table entry; a Text probe
// answers a JSON text, handed to the page as a plain object.
EM_JS(void, tower_web_expose, (const char* namePointer, int entry, int kind, const char* argumentPointer), {
    var call = wasmTable.get(entry);
    var name = '_tower_web_' + UTF8ToString(namePointer);
    if (kind === 1) {
        Module[name] = function() { return JSON.parse(UTF8ToString(call(argumentPointer))); };
    } else {
        Module[name] = function() { return call.apply(null, arguments); };
    }
});

const engine::WebCounters& counters() { return engine::webCounters(); }

// The running program's settings store; null before the engine runs or when
// the program has not installed the platform facilities.
engine::StoredSettings* settings() {
    engine::Platform* platform = engine::Platform::of(engine::webCounters().engine);
    return installed && platform ? &platform->settings() : nullptr;
}

int touchStarts() { return counters().touchStarts; }
int touchEnds() { return counters().touchEnds; }
int multiTouchMoves() { return counters().multiTouchMoves; }
int maxFingers() { return counters().maxFingers; }
int fingersDown() { return counters().fingersDown; }
int mouseDowns() { return counters().mouseDowns; }
int wheelEvents() { return counters().wheelEvents; }
int frames() { return counters().frames; }
float lastTouchX() { return counters().lastTouchX; }
float lastTouchY() { return counters().lastTouchY; }

// The engine's last frame, milliseconds of wall time (its work, not the wait
// for the next animation frame): a number a page can read on every
// animation frame, where the state hook's text would itself weigh on the
// frames it measures.
double lastFrameMs() {
    const engine::Engine* engine = counters().engine;
    return engine != nullptr ? engine->lastFrameWallSeconds() * 1000.0 : 0.0;
}

// Stores `value` under the probe's key; 1 when the settings file was written
// (the store's hook has then started writing the browser storage back).
int testStore(int value) {
    engine::StoredSettings* store = settings();
    return store && store->setInt(kProbeKey, value) ? 1 : 0;
}

// The stored value under the probe's key, or -1 when there is none.
int testLoad() {
    engine::StoredSettings* store = settings();
    return store ? store->getInt(kProbeKey, -1) : -1;
}

// A text as a JSON string.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// { inUse, writeBackFailure } of the engine's storage, or null.
const char* storageHealth(const char*) {
    static std::string answer;
    engine::Engine* engine = engine::webCounters().engine;
    const engine::Storage* storage = installed && engine != nullptr ? engine->storage() : nullptr;
    if (storage == nullptr) {
        answer = "null";
        return answer.c_str();
    }
    const engine::StorageHealth health = storage->health();
    answer = std::string("{\"inUse\":") + (health.inUse ? "true" : "false") +
             ",\"writeBackFailure\":" + quoted(health.writeBackFailure) + "}";
    return answer.c_str();
}

// The answer of the application's hook named by `name`, kept until the
// next question. Its screen points are CSS pixels, the units of the page's
// own pointer events: the canvas draws at the device pixel ratio.
const char* askHook(const char* name) {
    static std::string answer;
    engine::Engine* engine = engine::webCounters().engine;
    if (engine == nullptr || !installed) {
        answer = "null";
        return answer.c_str();
    }
    engine::TestHooks& hooks = engine::TestHooks::of(*engine);
    hooks.setPixelsPerPageUnit(std::max(emscripten_get_device_pixel_ratio(), 0.25));
    answer = hooks.ask(name);
    return answer.c_str();
}

template <class Function>
void expose(const char* name, Function* function, Kind kind = Kind::Number, const char* argument = nullptr) {
    tower_web_expose(name, int(reinterpret_cast<std::uintptr_t>(function)), int(kind), argument);
}

}  // namespace

namespace engine {

bool installWebTestHooks(Engine& engine) {
    if (installed || tower_web_hooks_requested() == 0) return installed;
    installed = true;
    expose("touch_starts", touchStarts);
    expose("touch_ends", touchEnds);
    expose("multi_touch_moves", multiTouchMoves);
    expose("max_fingers", maxFingers);
    expose("fingers_down", fingersDown);
    expose("mouse_downs", mouseDowns);
    expose("wheel_events", wheelEvents);
    expose("frames", frames);
    expose("frame_ms", lastFrameMs);
    expose("last_touch_x", lastTouchX);
    expose("last_touch_y", lastTouchY);
    expose("test_store", testStore);
    expose("test_load", testLoad);
    expose("storage_health", storageHealth, Kind::Text);
    // The names must outlive this call: the wrappers hand them back to C++.
    static std::deque<std::string> names;
    for (const std::string& name : TestHooks::of(engine).names()) {
        names.push_back(name);
        expose(names.back().c_str(), askHook, Kind::Text, names.back().c_str());
    }
    return true;
}

}  // namespace engine
