// Routines that wait and resume: a list of steps (call, wait seconds, wait
// frames, wait until, repeat each frame while) stepped once per frame, instead
// of C++20 coroutines. Must not block: a step that waits just answers "not yet".
//
//   Routine fade;
//   fade.waitSeconds(1.0)
//       .eachFrameWhile([&](float dt) { volume += dt; return volume < 1; })
//       .call([&] { done = true; });
//   engine.routines().start(std::move(fade), ownerId);
#pragma once

#include "engine/Ids.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class World;

class Routine {
public:
    // Runs `call` and goes on to the next step in the same frame.
    Routine& call(std::function<void()> call);
    // Waits until `seconds` of scaled time have passed (0: goes straight on).
    Routine& waitSeconds(double seconds);
    // Waits for `frames` frames (1: resumes in the next frame).
    Routine& waitFrames(int frames = 1);
    // Waits until `condition` is true; checked once per frame, first in the
    // frame the step is reached.
    Routine& waitUntil(std::function<bool()> condition);
    // Calls `body(deltaTime)` once per frame, starting in the frame the step
    // is reached, until it answers false.
    Routine& eachFrameWhile(std::function<bool(float)> body);

    bool finished() const { return next_ >= steps_.size(); }

    // Runs steps until one has to wait or the list ends; `deltaTime` is the
    // frame's elapsed time.
    void advance(float deltaTime);

private:
    struct Step {
        enum class Kind { Call, WaitSeconds, WaitFrames, WaitUntil, EachFrame } kind;
        std::function<void()> call;
        std::function<bool()> condition;
        std::function<bool(float)> body;
        double seconds = 0.0;
        int frames = 0;
    };
    // True when the step is done and the routine may move on this frame.
    bool runStep(Step& step, float deltaTime);

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    double waited_ = 0.0;    // seconds waited in the current step
    int framesWaited_ = 0;   // frames waited in the current step
    bool stepEntered_ = false;
};

using RoutineHandle = std::uint64_t;
inline constexpr RoutineHandle kNoRoutine = 0;

// Every running routine, stepped once per frame after the components' update.
class Routines {
public:
    // Starts a routine; its first steps run at the next step() call. Bound to
    // an owner, it stops when the owner is removed or becomes inactive.
    RoutineHandle start(Routine routine, ObjectId owner = kNoObject);
    bool stop(RoutineHandle handle);
    void stopAll(ObjectId owner);
    bool running(RoutineHandle handle) const;
    std::size_t count() const { return routines_.size(); }

    void step(float deltaTime, const World* world);
    void clear() { routines_.clear(); }

private:
    struct Running {
        RoutineHandle handle;
        ObjectId owner;
        Routine routine;
        bool stopped = false;
    };
    bool ownerStopped(const Running& running, const World* world) const;

    std::vector<Running> routines_;
    RoutineHandle nextHandle_ = 1;
};

}  // namespace engine
