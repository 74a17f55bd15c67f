// The application loop of the engine layer: owns the world, scenes, assets,
// input, time, timers, routines, screen and the render list, and turns each
// frame the backend gives it into start / update / late update / removal /
// scene load / drawing, in that order. Must not include any platform header:
// everything platform-side comes through the Backend contract.
#pragma once

#include "engine/AssetRegistry.h"
#include "engine/Camera.h"
#include "engine/FramePacing.h"
#include "engine/Input.h"
#include "engine/RenderList.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Timers.h"
#include "engine/World.h"
#include "engine/backend/Backend.h"

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace engine {

class Engine {
public:
    // Without a backend the engine runs silent and draws nothing (pure tests).
    explicit Engine(Backend* backend = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Reads the first screen metrics; call once before the first frame.
    void init();
    // One frame that lasted `seconds` since the previous one:
    //   1. time advances, the screen metrics reported last frame become current,
    //      input turns queued events into this frame's state;
    //   2. a scene load asked for last frame is carried out (or one step of a
    //      background load runs);
    //   3. before-update hooks (the interface's press handlers);
    //   4. start() of new components, update(), delayed calls, routines,
    //      lateUpdate();
    //   5. objects marked for removal are deleted;
    //   6. the render list is built, overlay passes add the interface, the
    //      backend draws it; the audio device follows the clock;
    //   7. the wall time of steps 1 to 6 is recorded, then after-frame hooks
    //      run (outside the measured time).
    void frame(double seconds);
    // Removes every object (kept ones too) and forgets timers and routines.
    void shutdown();

    World& world() { return world_; }
    SceneManager& scenes() { return scenes_; }
    AssetRegistry& assets() { return assets_; }
    Input& input() { return input_; }
    const Time& time() const { return time_; }
    Time& time() { return time_; }
    Timers& timers() { return timers_; }
    Routines& routines() { return routines_; }
    const Screen& screen() const { return screen_; }
    Screen& screen() { return screen_; }
    FramePacing& framePacing() { return pacing_; }
    const RenderList& renderList() const { return renderList_; }
    // Statistics of the last frame's list (what the core asked to draw).
    const FrameStats& frameStats() const { return stats_; }
    // Wall-clock seconds the last frame() took on this thread (hooks after
    // it not included); 0 before the first frame.
    double lastFrameWallSeconds() const { return lastFrameWallSeconds_; }
    // The CPU time this thread spent on the same frame.
    double lastFrameCpuSeconds() const { return lastFrameCpuSeconds_; }

    Backend* backend() const { return backend_; }
    // The backend's facilities, or null without a backend.
    AudioDevice* audio() const;
    Storage* storage() const;
    LinkOpener* links() const;

    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // --- extension points for the interface and audio layers --------------
    void addBeforeUpdateHook(std::function<void()> hook) { beforeUpdate_.push_back(std::move(hook)); }
    void addOverlayPass(std::function<void(RenderList&)> pass) { overlayPasses_.push_back(std::move(pass)); }
    // Runs at the very end of every frame, once it is drawn and timed (for
    // statistics that read the renderer's figures of that frame).
    void addAfterFrameHook(std::function<void()> hook) { afterFrame_.push_back(std::move(hook)); }
    // One shared service object per type (e.g. the interface system), so the
    // layers built on the engine find each other without globals.
    template <class T>
    void setService(std::shared_ptr<T> service) {
        services_[std::type_index(typeid(T))] = std::move(service);
    }
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    void beginFrame(double seconds);
    void runComponents();
    void draw();

    Backend* backend_;
    World world_;
    AssetRegistry assets_;
    SceneManager scenes_;
    Input input_;
    Time time_;
    Timers timers_;
    Routines routines_;
    Screen screen_;
    FramePacing pacing_;
    RenderList renderList_;
    FrameStats stats_;
    double lastFrameWallSeconds_ = 0.0;
    double lastFrameCpuSeconds_ = 0.0;
    bool quit_ = false;
    std::vector<std::function<void()>> beforeUpdate_;
    std::vector<std::function<void(RenderList&)>> overlayPasses_;
    std::vector<std::function<void()>> afterFrame_;
    std::map<std::type_index, std::shared_ptr<void>> services_;
};

}  // namespace engine
