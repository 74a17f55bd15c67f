// One frame of the template gallery (`tower --gallery`) at 1080 x 1920, built
// by the game's own start-up code: on the headless backend (the engine's CPU
// work: update, render list, interface) and on the desktop backend's GLES
// renderer (the same frame plus the GL work, waited for with glFinish).
// Draw calls are counters, world and interface apart. The desktop cases need
// a display; run them under
//   xvfb-run -a -s "-screen 0 1200x2000x24" env LIBGL_ALWAYS_SOFTWARE=1 gallery_bench
// Without one they report an error and the headless case still runs. Must
// not copy the gallery scene: it runs the code `tower` runs.
#include "app/game/GameSetup.h"
#include "engine/Engine.h"
#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/backend/gles/GlHeaders.h"
#include "engine/backend/gles/UiBatches.h"
#include "engine/backend/headless/HeadlessBackend.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr double kFrameSeconds = 1.0 / 60.0;
// Frames before timing: the scene loads on the first, the GPU copies of
// meshes, textures and the glyph atlas are made on the next ones.
constexpr int kWarmUpFrames = 5;

// Settings and saved data of the benchmark stay out of the user's folder.
std::string benchDataFolder(const char* what) {
    return (std::filesystem::temp_directory_path() / ("tower-gallery-bench-" + std::string(what))).string();
}

// Draw calls the interface pass makes, batched as the GLES renderer batches.
std::size_t interfaceCalls(const engine::RenderList& list) {
    std::vector<engine::UiBatch> batches;
    std::vector<float> vertices;
    engine::buildUiBatches(list.uiQuads, batches, vertices);
    return batches.size();
}

void startGallery(engine::Engine& engine) {
    game::StartOptions options;
    options.gallery = true;
    game::setUpGame(engine, options);
    engine.init();
}

void BM_GalleryFrame_Headless(benchmark::State& state) {
    engine::HeadlessOptions options;
    options.screen = engine::fullScreenMetrics(kWidth, kHeight);
    options.dataFolder = benchDataFolder("headless");
    engine::HeadlessBackend backend(options);
    engine::Engine engine(&backend);
    startGallery(engine);
    backend.step(engine, kWarmUpFrames);
    for (auto _ : state) backend.step(engine);
    const engine::FrameStats stats = backend.headlessRenderer().lastStats();
    // The headless renderer counts one call per world item (no instancing).
    state.counters["world_calls"] = double(stats.drawItems);
    state.counters["ui_calls"] = double(stats.drawCalls - stats.drawItems);
    state.counters["triangles"] = double(stats.triangles);
    state.counters["ui_quads"] = double(stats.uiQuads);
}

// The desktop backend as `tower` opens it, with the window at the phone's
// size; the frames are driven here instead of by its main loop so each one
// can be waited for. Kept open across the cases of one sample count.
struct DesktopGallery {
    engine::DesktopBackend backend;
    std::unique_ptr<engine::Engine> engine;

    explicit DesktopGallery(int msaaSamples) : backend(optionsFor(msaaSamples), "gallery bench") {
        if (!backend.usable()) return;
        glfwSwapInterval(0);  // no waiting for a vertical blank that Xvfb lacks
        int width = 0, height = 0;
        backend.window().framebufferSize(width, height);
        backend.glesRenderer()->setFramebufferSize(width, height);
        engine = std::make_unique<engine::Engine>(&backend);
        startGallery(*engine);
        for (int i = 0; i < kWarmUpFrames; ++i) frame(true);
    }
    ~DesktopGallery() {
        if (engine) engine->shutdown();
        engine.reset();  // the scene's GPU users go before the context
    }

    static engine::DesktopOptions optionsFor(int msaaSamples) {
        engine::DesktopOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.msaaSamples = msaaSamples;
        options.dataDir = benchDataFolder("desktop");
        return options;
    }

    void frame(bool present) {
        engine->frame(kFrameSeconds);
        if (present) glfwSwapBuffers(backend.window().handle());
        glFinish();
    }
};

DesktopGallery* desktopGallery(int msaaSamples) {
    // One window at a time, reopened when the sample count changes: a
    // renderer must be freed while its own context is current.
    static std::unique_ptr<DesktopGallery> open;
    static int openSamples = -1;
    if (!open || openSamples != msaaSamples) {
        open.reset();
        // Xvfb resets itself when its last client leaves and refuses
        // connections for a moment: give it that moment.
        for (int attempt = 0; attempt < 20; ++attempt) {
            open = std::make_unique<DesktopGallery>(msaaSamples);
            if (open->backend.window().ok()) break;
            open.reset();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        openSamples = msaaSamples;
    }
    return open->engine ? open.get() : nullptr;
}

// Arguments: multisampling samples (0 or 4, the desktop default), and
// whether the frame is also presented (glfwSwapBuffers, the copy to the X
// server that `tower` makes each frame).
void BM_GalleryFrame_Desktop(benchmark::State& state) {
    DesktopGallery* gallery = desktopGallery(int(state.range(0)));
    if (gallery == nullptr) {
        state.SkipWithError("no GL context (run under xvfb-run)");
        return;
    }
    const bool present = state.range(1) != 0;
    const engine::GlesRenderer& renderer = *gallery->backend.glesRenderer();
    const std::size_t uploadsBefore = renderer.meshes().uploads() + renderer.textures().uploads();
    for (auto _ : state) gallery->frame(present);
    const engine::FrameStats stats = renderer.lastStats();
    // A steady frame uploads nothing: no mesh, texture or glyph atlas again.
    const std::size_t uploads = renderer.meshes().uploads() + renderer.textures().uploads() - uploadsBefore;
    state.counters["uploads_per_frame"] = double(uploads) / double(state.iterations());
    const std::size_t uiCalls = interfaceCalls(gallery->engine->renderList());
    state.counters["world_calls"] = double(stats.drawCalls - uiCalls);
    state.counters["ui_calls"] = double(uiCalls);
    state.counters["triangles"] = double(stats.triangles);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    state.counters["samples"] = double(samples);
}

// Where a desktop frame's time goes: the last frame's list drawn again in
// parts, without multisampling. The list's pointers stay valid because no
// frame runs in between.
enum class Part { Clear, Backdrop, Exhibits, World, Interface, Whole };

bool isBackdrop(const engine::DrawItem& item) { return item.mesh != nullptr && item.mesh->name == "GalleryBackdrop"; }

engine::RenderList partOf(const engine::RenderList& frame, Part part) {
    engine::RenderList list = frame;
    if (part == Part::Whole) return list;
    if (part != Part::Interface) list.uiQuads.clear();
    std::vector<engine::DrawItem> kept;
    for (const engine::DrawItem& item : frame.items) {
        const bool wanted = part == Part::World || (part == Part::Backdrop && isBackdrop(item)) ||
                            (part == Part::Exhibits && !isBackdrop(item));
        if (wanted) kept.push_back(item);
    }
    list.items = kept;
    return list;
}

void BM_GalleryParts(benchmark::State& state) {
    DesktopGallery* gallery = desktopGallery(0);
    if (gallery == nullptr) {
        state.SkipWithError("no GL context (run under xvfb-run)");
        return;
    }
    const engine::RenderList list = partOf(gallery->engine->renderList(), Part(state.range(0)));
    engine::GlesRenderer& renderer = *gallery->backend.glesRenderer();
    for (auto _ : state) {
        renderer.draw(list);
        glFinish();
    }
    state.counters["calls"] = double(renderer.lastStats().drawCalls);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_GalleryFrame_Headless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GalleryParts)
    ->ArgName("part")
    ->DenseRange(int(Part::Clear), int(Part::Whole))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_GalleryFrame_Desktop)
    ->ArgNames({"msaa", "present"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({4, 0})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
