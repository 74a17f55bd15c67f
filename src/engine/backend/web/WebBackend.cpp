// The browser-driven main loop of the web backend (see WebBackend.h).
#include "engine/backend/web/WebBackend.h"

#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/backend/web/WebDevices.h"
#include "engine/backend/web/WebGlContext.h"
#include "engine/backend/web/WebInput.h"
#include "engine/backend/web/WebPage.h"
#include "engine/backend/web/WebTestHooks.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

namespace engine {
namespace {

// A frame after a long pause (a hidden tab gets no animation frames) counts
// as this long, so nothing in the game jumps across the level at once.
constexpr double kLongestFrameSeconds = 0.25;
// Animation frames come at the display's rate with some jitter; a frame is
// due when at least this share of the wanted interval has passed.
constexpr double kFrameIntervalSlack = 0.85;

void animationFrameThunk(void* backend) { static_cast<WebBackend*>(backend)->animationFrame(); }

// Closing a page is no moment to save: the game saves as it goes, and a page
// being hidden (app switch, tab change, screen off) writes everything back.
EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* storage) {
    if (event->hidden) static_cast<Storage*>(storage)->commit();
    return EM_FALSE;
}

}  // namespace

WebBackend::WebBackend(WebOptions options)
    : options_(std::move(options)), screen_(options_.canvasSelector), storage_(options_.dataFolder) {
    screen_.refresh();
    context_ = std::make_unique<WebGlContext>(options_.canvasSelector);
    if (context_->ok()) {
        renderer_ = options_.makeRenderer ? options_.makeRenderer() : makeWebRenderer();
    }
    audio_ = options_.makeAudio ? options_.makeAudio() : makeWebAudio();
    if (!audio_) {
        reportToPage("warning", "Sound is unavailable; the game runs silent.");
        audio_ = std::make_unique<HeadlessAudio>();
    }
}

WebBackend::~WebBackend() = default;

int WebBackend::run(Engine& engine) {
    if (!usable()) {
        reportToPage("error", "This browser cannot draw the game: WebGL 2 is not available.");
        return 1;
    }
    engine_ = &engine;
    webCounters().engine = &engine;
    input_ = std::make_unique<WebInput>(screen_, engine.input(), webCounters());
    emscripten_set_visibilitychange_callback(&storage_, EM_TRUE, onVisibilityChange);
    // Never returns: the browser calls the frames from here on, and the
    // objects of main() stay alive because its stack is kept.
    emscripten_set_main_loop_arg(animationFrameThunk, this, 0, EM_TRUE);
    return 0;
}

void WebBackend::animationFrame() {
    const double now = emscripten_get_now();
    if (!started_) {
        startWhenLoaded();
        return;
    }
    // Without a context nothing can be drawn; the browser may restore it.
    if (context_->lost() || !frameDue(now)) return;
    const double seconds = std::clamp((now - lastFrameMs_) / 1000.0, 0.0, kLongestFrameSeconds);
    lastFrameMs_ = now;
    screen_.refresh();
    engine_->frame(seconds);
    ++webCounters().frames;
    if (!firstFrameReported_) {
        firstFrameReported_ = true;
        reportFirstFrame();
    }
    if (engine_->quitRequested()) stop();
}

bool WebBackend::frameDue(double now) const {
    const int wanted = engine_->framePacing().targetFrameRate;
    if (wanted <= 0) return true;
    return now - lastFrameMs_ >= kFrameIntervalSlack * 1000.0 / wanted;
}

// The first scene may read saves and settings, and the game may save from
// its first frame: it starts only once this tab knows whether it holds the
// folder and the browser has handed over the stored files.
void WebBackend::startWhenLoaded() {
    if (!storage_.loaded()) return;
    started_ = true;
    if (options_.whenLoaded) options_.whenLoaded(*engine_);
    engine_->init();
    // After the application's start, which registers its test hooks.
    installWebTestHooks(*engine_);
    lastFrameMs_ = emscripten_get_now() - 1000.0 / 60.0;
}

void WebBackend::stop() {
    emscripten_cancel_main_loop();
    storage_.commit();
    input_.reset();
    engine_->shutdown();
}

}  // namespace engine
