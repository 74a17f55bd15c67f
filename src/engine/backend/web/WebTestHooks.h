// The browser test's probes into the running program, offered only when the
// page asks for them. The page's loader sets Module.towerTestHooks when its
// address carries "?test"; only then does the backend create the
// Module._tower_web_* functions (its input and frame counters, the engine's last frame time, a stored
// setting probe, the storage's health as the game reads it, and every
// application test hook of engine/TestHooks.h as
// Module._tower_web_<name>() answering a plain object, with screen points in
// CSS pixels from the top-left corner; the loader offers these as
// window.tower.<name>()). Nothing of it is a wasm export: without the
// request no probe exists and none can be called.
// Must not change what the game sees.
#pragma once

namespace engine {

class Engine;

// Creates the probes when the page asked for them, once the application's
// start has registered its hooks; answers whether it did.
bool installWebTestHooks(Engine& engine);

}  // namespace engine
