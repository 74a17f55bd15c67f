// The backend without a window: fixed time step, a screen of any size and safe
// area, scripted input, silent audio, recorded draw statistics and a data
// folder of the caller's choosing. It is the template implementation of
// engine/backend/Backend.h and what tests and the command-line tool run on.
// Must not depend on any window, graphics or sound library.
#pragma once

#include "engine/backend/Backend.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/backend/headless/HeadlessRenderer.h"
#include "engine/backend/headless/ScriptedInput.h"

#include <cstdint>
#include <string>

namespace engine {

class Engine;

struct HeadlessOptions {
    ScreenMetrics screen = fullScreenMetrics(1080, 1920);
    double timeStep = 1.0 / 60.0;  // seconds per frame
    std::string dataFolder = "headless-data";
    // run() stops after this many frames (or when the engine asks to quit).
    std::uint64_t maxFrames = 600;
};

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(HeadlessOptions options = {});

    const char* name() const override { return "headless"; }
    ScreenMetrics screenMetrics() const override { return screen_; }
    Renderer& renderer() override { return renderer_; }
    AudioDevice& audio() override { return audio_; }
    Storage& storage() override { return storage_; }
    LinkOpener& links() override { return links_; }
    // engine.init(), then frames until maxFrames or a quit request, then
    // engine.shutdown(); answers 0.
    int run(Engine& engine) override;

    // Runs `frames` frames of timeStep seconds (init must have run), feeding
    // the scripted input due at each.
    void step(Engine& engine, std::uint64_t frames = 1);
    // Changes the screen (turning the phone); the engine sees it next frame.
    void setScreen(const ScreenMetrics& metrics) { screen_ = metrics; }

    ScriptedInput& script() { return script_; }
    HeadlessAudio& headlessAudio() { return audio_; }
    HeadlessRenderer& headlessRenderer() { return renderer_; }
    HeadlessStorage& headlessStorage() { return storage_; }
    HeadlessLinks& headlessLinks() { return links_; }
    std::uint64_t framesRun() const { return frame_; }
    const HeadlessOptions& options() const { return options_; }

private:
    HeadlessOptions options_;
    ScreenMetrics screen_;
    HeadlessRenderer renderer_;
    HeadlessAudio audio_;
    HeadlessStorage storage_;
    HeadlessLinks links_;
    ScriptedInput script_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
