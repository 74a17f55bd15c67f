// A steady frame of the level-100 play scene on the desktop backend as
// `tower` opens it (a 1080 x 1920 GLFW window, the GLES renderer), started
// by the game's own start-up code from saved files, the frames driven here
// so each one can be waited for (engine.frame, then glFinish; `present` 1
// adds glfwSwapBuffers as `tower`'s loop does). A finger drags across the
// screen all the while, so the camera turns in every frame. `msaa` 0 is
// without multisampling (the 60 frames per second target), 4 `tower`'s
// default. Needs a display; run under
//   xvfb-run -a -s "-screen 0 1200x2000x24" env LIBGL_ALWAYS_SOFTWARE=1 play_render_bench
// Must not copy the game's start-up.
#include "PlaySceneFixture.h"

#include "app/game/GameSetup.h"
#include "engine/Engine.h"
#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/backend/gles/GlHeaders.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kLevel = 100;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kFrameLimit = 600;

struct DesktopPlay {
    engine::DesktopBackend backend;
    std::unique_ptr<engine::Engine> engine;
    bench::CameraTurner turner{engine::Vec2(float(kWidth), float(kHeight))};
    std::uint64_t frameNumber = 0;
    bool stood = false;

    DesktopPlay(int msaaSamples, const std::string& folder) : backend(optionsFor(msaaSamples, folder), "play bench") {
        if (!backend.usable()) return;
        glfwSwapInterval(0);  // no waiting for a vertical blank that Xvfb lacks
        int width = 0, height = 0;
        backend.window().framebufferSize(width, height);
        backend.glesRenderer()->setFramebufferSize(width, height);
        engine = std::make_unique<engine::Engine>(&backend);
        game::setUpGame(*engine, game::playStart());
        engine->init();
        stood = bench::runUntil([this] { return bench::levelStands(*engine); }, kFrameLimit,
                                [this] { frame(true, false); }) >= 0;
        for (int i = 0; i < 10; ++i) frame(true, true);  // the drag under way, every GPU copy made
    }
    ~DesktopPlay() {
        if (engine) engine->shutdown();
        engine.reset();  // the scene's GPU users go before the context
    }

    static engine::DesktopOptions optionsFor(int msaaSamples, const std::string& folder) {
        engine::DesktopOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.msaaSamples = msaaSamples;
        options.dataDir = folder;
        return options;
    }

    void frame(bool present, bool turning) {
        if (turning) turner.feed(frameNumber++, engine->input());
        engine->frame(kFrameSeconds);
        if (present) glfwSwapBuffers(backend.window().handle());
        glFinish();
    }
};

DesktopPlay* desktopPlay(int msaaSamples) {
    // One window at a time, reopened when the sample count changes: a
    // renderer must be freed while its own context is current.
    static std::unique_ptr<DesktopPlay> open;
    static int openSamples = -1;
    if (!open || openSamples != msaaSamples) {
        open.reset();
        const std::string folder = bench::copyFolder(bench::savedLevelFolder(kLevel, 1), "render");
        // Xvfb resets itself when its last client leaves and refuses
        // connections for a moment: give it that moment.
        for (int attempt = 0; attempt < 20; ++attempt) {
            open = std::make_unique<DesktopPlay>(msaaSamples, folder);
            if (open->backend.window().ok()) break;
            open.reset();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        openSamples = msaaSamples;
    }
    return open && open->engine && open->stood ? open.get() : nullptr;
}

void BM_PlayFrame_Desktop(benchmark::State& state) {
    DesktopPlay* play = desktopPlay(int(state.range(0)));
    if (play == nullptr) {
        state.SkipWithError("no GL context (run under xvfb-run), or the level did not stand");
        return;
    }
    const bool present = state.range(1) != 0;
    const engine::GlesRenderer& renderer = *play->backend.glesRenderer();
    double engineSeconds = 0.0, engineCpuSeconds = 0.0;
    for (auto _ : state) {
        play->frame(present, true);
        engineSeconds += play->engine->lastFrameWallSeconds();
        engineCpuSeconds += play->engine->lastFrameCpuSeconds();
    }
    const engine::FrameStats stats = renderer.lastStats();
    state.counters["draw_calls"] = double(stats.drawCalls);
    state.counters["triangles"] = double(stats.triangles);
    // The engine's frame (update, render list, GL calls issued) without the wait for the rasteriser.
    state.counters["engine_ms"] = engineSeconds * 1000.0 / double(state.iterations());
    // Of it, the CPU time of this thread (with threaded GL the driver's work is on a thread of its own).
    state.counters["engine_cpu_ms"] = engineCpuSeconds * 1000.0 / double(state.iterations());
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    state.counters["samples"] = double(samples);
}

BENCHMARK(BM_PlayFrame_Desktop)
    ->ArgNames({"msaa", "present"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
