// The contract every backend (desktop, web, headless) fulfils, in one place.
// A backend owns the window or canvas, the graphics and audio devices, the
// data folder and the main loop, and gives the engine its frames; the engine
// never includes a platform header. The headless backend is the template
// implementation of this file. Must not grow game knowledge.
//
// What a backend provides:
//   - screenMetrics(): the drawing surface's size and safe area, polled once
//     per frame (changes are seen by components from the next frame on);
//   - renderer(): draws the render list of each frame;
//   - input: raw touch, mouse and wheel events fed into engine.input(), in
//     screen pixels with the origin at the lower-left corner;
//   - audio(): the sound output;
//   - storage(): the private data folder;
//   - links(): opening a link in the browser or store;
//   - run(): the main loop, which calls engine.init() once, engine.frame(dt)
//     per frame while honouring engine.framePacing(), and engine.shutdown()
//     at the end. The desktop loop is a `while`, the web loop is
//     emscripten_set_main_loop: this is the only place where they differ.
// A facility a platform lacks is reported once by the backend (for example a
// silent audio device) instead of failing.
#pragma once

#include "engine/backend/AudioDevice.h"
#include "engine/backend/LinkOpener.h"
#include "engine/backend/Renderer.h"
#include "engine/backend/ScreenMetrics.h"
#include "engine/backend/Storage.h"

namespace engine {

class Engine;

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* name() const = 0;
    virtual ScreenMetrics screenMetrics() const = 0;
    virtual Renderer& renderer() = 0;
    virtual AudioDevice& audio() = 0;
    virtual Storage& storage() = 0;
    virtual LinkOpener& links() = 0;
    // Runs the main loop until the engine asks to quit or the window closes;
    // answers the process exit code.
    virtual int run(Engine& engine) = 0;
};

}  // namespace engine
