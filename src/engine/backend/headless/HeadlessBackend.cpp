// The window-less main loop: fixed time steps and scripted input. Must not
// depend on any window, graphics or sound library.
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/Engine.h"

namespace engine {

HeadlessBackend::HeadlessBackend(HeadlessOptions options)
    : options_(std::move(options)), screen_(options_.screen), storage_(options_.dataFolder) {}

void HeadlessBackend::step(Engine& engine, std::uint64_t frames) {
    for (std::uint64_t i = 0; i < frames; ++i) {
        script_.feed(frame_, engine.input());
        engine.frame(options_.timeStep);
        ++frame_;
    }
}

int HeadlessBackend::run(Engine& engine) {
    engine.init();
    while (frame_ < options_.maxFrames && !engine.quitRequested()) step(engine);
    engine.shutdown();
    return 0;
}

}  // namespace engine
