// The frame sequence of the engine layer (see Engine.h). Must not include
// platform headers or know about any particular backend.
#include "engine/Engine.h"

#include "engine/RenderListBuilder.h"
#include "engine/ThreadClock.h"

#include <chrono>

namespace engine {

Engine::Engine(Backend* backend) : backend_(backend), world_(this), scenes_(world_, this, &assets_) {}

Engine::~Engine() { shutdown(); }

void Engine::init() {
    if (backend_ != nullptr) screen_.report(backend_->screenMetrics());
    screen_.beginFrame();
}

void Engine::beginFrame(double seconds) {
    time_.advance(seconds);
    if (backend_ != nullptr) screen_.report(backend_->screenMetrics());
    screen_.beginFrame();
    input_.beginFrame();
}

void Engine::runComponents() {
    for (const auto& hook : beforeUpdate_) hook();
    world_.runStart();
    world_.runUpdate();
    timers_.step(time_.deltaTime(), &world_);
    routines_.step(time_.deltaTime(), &world_);
    world_.runLateUpdate();
}

void Engine::draw() {
    buildRenderList(world_, Vec2(float(screen_.width()), float(screen_.height())), renderList_);
    for (const auto& pass : overlayPasses_) pass(renderList_);
    stats_ = renderList_.stats();
    if (backend_ != nullptr) {
        backend_->renderer().draw(renderList_);
        backend_->audio().update(time_.unscaledDeltaTime());
    }
}

void Engine::frame(double seconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point started = Clock::now();
    const double cpuStarted = threadCpuSeconds();
    beginFrame(seconds);
    // A load asked for during the last frame replaces the world now, so the
    // new scene's components start and update before it is first drawn.
    scenes_.step();
    runComponents();
    world_.endFrame();
    draw();
    lastFrameWallSeconds_ = std::chrono::duration<double>(Clock::now() - started).count();
    lastFrameCpuSeconds_ = threadCpuSeconds() - cpuStarted;
    for (const auto& hook : afterFrame_) hook();
}

void Engine::shutdown() {
    world_.clear();
    timers_.clear();
    routines_.clear();
}

AudioDevice* Engine::audio() const { return backend_ != nullptr ? &backend_->audio() : nullptr; }
Storage* Engine::storage() const { return backend_ != nullptr ? &backend_->storage() : nullptr; }
LinkOpener* Engine::links() const { return backend_ != nullptr ? &backend_->links() : nullptr; }

}  // namespace engine
