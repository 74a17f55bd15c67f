// Stepping routines: each frame a routine runs its steps until one waits.
// Must not block or sleep.
#include "engine/Routine.h"

#include "engine/World.h"

#include <algorithm>

namespace engine {

// A routine is a list of steps, filled by chained calls, plus a cursor that advance moves forward
// until a step has to wait. Routines owns the started ones and advances each of them once per
// step() call. Stopping a routine only marks it; marked entries are erased at the end of step(),
// so indices stay valid while callbacks start or stop routines.
Routine& Routine::call(std::function<void()> fn) {
    Step s{Step::Kind::Call, std::move(fn), {}, {}};
    steps_.push_back(std::move(s));
    return *this;
}

Routine& Routine::waitSeconds(double seconds) {
    Step s{Step::Kind::WaitSeconds, {}, {}, {}};
    s.seconds = seconds;
    steps_.push_back(std::move(s));
    return *this;
}

Routine& Routine::waitFrames(int frames) {
    Step s{Step::Kind::WaitFrames, {}, {}, {}};
    s.frames = frames;
    steps_.push_back(std::move(s));
    return *this;
}

Routine& Routine::waitUntil(std::function<bool()> condition) {
    Step s{Step::Kind::WaitUntil, {}, std::move(condition), {}};
    steps_.push_back(std::move(s));
    return *this;
}

Routine& Routine::eachFrameWhile(std::function<bool(float)> body) {
    Step s{Step::Kind::EachFrame, {}, {}, std::move(body)};
    steps_.push_back(std::move(s));
    return *this;
}

bool Routine::runStep(Step& step, float deltaTime) {
    const bool firstFrame = !stepEntered_;
    stepEntered_ = true;
    switch (step.kind) {
    case Step::Kind::Call:
        if (step.call) step.call();
        return true;
    case Step::Kind::WaitSeconds:
        // Time starts counting from the frame after the step is reached.
        if (!firstFrame) waited_ += deltaTime;
        // With frames of 0.4 s and a wait of 1.0, the visits see 0, 0.4, 0.8 and 1.2, so the
        // fourth one ends the wait. The extra 0.2 is not carried into the next step.
        return waited_ >= step.seconds;
    case Step::Kind::WaitFrames:
        if (!firstFrame) ++framesWaited_;
        // For one frame, the first visit compares 0 with 1 and waits; the second compares 1 with 1
        // and goes on.
        return framesWaited_ >= step.frames;
    case Step::Kind::WaitUntil:
        // An empty condition counts as met, just as an empty body below ends its step, so neither
        // can block the routine.
        return !step.condition || step.condition();
    case Step::Kind::EachFrame:
        return !step.body || !step.body(deltaTime);
    }
    return true;
}

void Routine::advance(float deltaTime) {
    while (next_ < steps_.size()) {
        if (!runStep(steps_[next_], deltaTime)) return;
        ++next_;
        // These counters are shared by all steps, so a second wait would start with the first
        // one's time if they were not reset.
        waited_ = 0.0;
        framesWaited_ = 0;
        stepEntered_ = false;
    }
}

RoutineHandle Routines::start(Routine routine, ObjectId owner) {
    // Handles count up from 1, so a started routine does not receive kNoRoutine.
    const RoutineHandle handle = nextHandle_++;
    routines_.push_back(Running{handle, owner, std::move(routine)});
    return handle;
}

// Answers false for an unknown handle or a routine already stopped. A step may stop its own
// routine: the current step still completes, and so do those after it up to the next wait.
bool Routines::stop(RoutineHandle handle) {
    for (Running& r : routines_)
        if (r.handle == handle && !r.stopped) {
            r.stopped = true;
            return true;
        }
    return false;
}

// Passing kNoObject stops the routines that have no owner.
void Routines::stopAll(ObjectId owner) {
    for (Running& r : routines_)
        if (r.owner == owner) r.stopped = true;
}

bool Routines::running(RoutineHandle handle) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const Running& r) { return r.handle == handle && !r.stopped; });
}

// Routines without an owner, or stepped without a world, are not stopped here. An inactive owner
// ends its routine for good; reactivating the owner does not resume it.
bool Routines::ownerStopped(const Running& running, const World* world) const {
    if (running.owner == kNoObject || world == nullptr) return false;
    const GameObject* owner = world->find(running.owner);
    return owner == nullptr || owner->destroyRequested() || !owner->activeInHierarchy();
}

void Routines::step(float deltaTime, const World* world) {
    // Routines started during this step first run in the next one.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (routines_[i].stopped) continue;
        if (ownerStopped(routines_[i], world)) {
            routines_[i].stopped = true;
            continue;
        }
        // Copy out: a step may start routines and grow the list.
        Routine routine = std::move(routines_[i].routine);
        routine.advance(deltaTime);
        // The entry is looked up by index again because a reference taken before advance could
        // dangle once the list has grown.
        routines_[i].routine = std::move(routine);
        if (routines_[i].routine.finished()) routines_[i].stopped = true;
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const Running& r) { return r.stopped; }),
                    routines_.end());
}

}  // namespace engine
