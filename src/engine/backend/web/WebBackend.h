// The web backend: the game in a browser page through Emscripten. A WebGL2
// context on the page's canvas drawn by the OpenGL ES 3 renderer, touch,
// mouse and wheel from emscripten/html5.h, Web Audio through Emscripten's
// OpenAL, the data folder on IndexedDB, links through window.open, and the
// main loop on the browser's animation frames (emscripten_set_main_loop).
// Must not block: the browser only draws and delivers events between frames.
//
// run() hands the page to the browser, which then calls the frames; the
// engine's init() and first frame wait until the folder lock is answered and
// the stored files are loaded, so nothing may read or write the data folder
// before WebOptions::whenLoaded.
#pragma once

#include "engine/backend/Backend.h"
#include "engine/backend/web/WebCounters.h"
#include "engine/backend/web/WebLinks.h"
#include "engine/backend/web/WebScreen.h"
#include "engine/backend/web/WebStorage.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class WebGlContext;
class WebInput;

struct WebOptions {
    std::string canvasSelector = "#canvas";
    std::string dataFolder = "/data";
    // Made once the WebGL2 context is current; empty: the OpenGL ES 3
    // renderer. A test page may put its own in (e.g. one that reads back).
    std::function<std::unique_ptr<Renderer>()> makeRenderer;
    // Empty: Emscripten's OpenAL on Web Audio.
    std::function<std::unique_ptr<AudioDevice>()> makeAudio;
    // Runs once the stored files are loaded, just before engine.init(): the
    // moment a program may set up what reads settings and saves.
    std::function<void(Engine&)> whenLoaded;
};

class WebBackend : public Backend {
public:
    explicit WebBackend(WebOptions options = {});
    ~WebBackend() override;

    const char* name() const override { return "web"; }
    ScreenMetrics screenMetrics() const override { return screen_.metrics(); }
    Renderer& renderer() override { return *renderer_; }
    AudioDevice& audio() override { return *audio_; }
    Storage& storage() override { return storage_; }
    LinkOpener& links() override { return links_; }
    // Starts the browser-driven main loop and never returns to its caller:
    // the call unwinds into the browser, keeping the caller's stack. Answers
    // 1 at once when there is no WebGL2, after showing why on the page.
    int run(Engine& engine) override;

    // False when WebGL2 could not be had; the page then shows why.
    bool usable() const { return renderer_ != nullptr; }
    // One animation frame (public for the C callback of the main loop).
    void animationFrame();

private:
    bool frameDue(double now) const;
    void startWhenLoaded();
    void stop();

    WebOptions options_;
    WebScreen screen_;
    WebStorage storage_;
    WebLinks links_;
    std::unique_ptr<WebGlContext> context_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<WebInput> input_;
    Engine* engine_ = nullptr;
    bool started_ = false;
    bool firstFrameReported_ = false;
    double lastFrameMs_ = 0.0;
};

}  // namespace engine
