// Delayed and repeated calls, counted in scaled game time, each cancellable by
// its handle and optionally bound to an object so they stop when it is removed.
// Must not run calls outside step(): everything happens on the main thread.
#pragma once

#include "engine/Ids.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class World;

using TimerHandle = std::uint64_t;
inline constexpr TimerHandle kNoTimer = 0;

class Timers {
public:
    // Calls `call` once after `delaySeconds`.
    TimerHandle callAfter(double delaySeconds, std::function<void()> call, ObjectId owner = kNoObject);
    // Calls `call` after `delaySeconds`, then every `intervalSeconds`
    // (an interval of 0 or less means every frame).
    TimerHandle callRepeating(double delaySeconds, double intervalSeconds, std::function<void()> call,
                              ObjectId owner = kNoObject);
    // False when the handle is unknown or already finished.
    bool cancel(TimerHandle handle);
    // Cancels every call bound to `owner`.
    void cancelAll(ObjectId owner);
    bool pending(TimerHandle handle) const;
    std::size_t count() const { return timers_.size(); }

    // Engine side: advances the clock by `seconds` and runs what is due, in
    // due-time order; a repeating call runs at most once per step. Calls whose
    // owner is removed (or marked for removal) in `world` are dropped.
    void step(double seconds, const World* world);
    void clear() { timers_.clear(); }

private:
    struct Timer {
        TimerHandle handle;
        double due;
        double interval;  // < 0: once
        ObjectId owner;
        std::function<void()> call;
    };
    bool ownerGone(const Timer& timer, const World* world) const;
    double nextDue(const Timer& timer) const;

    std::vector<Timer> timers_;
    double now_ = 0.0;
    TimerHandle nextHandle_ = 1;
};

}  // namespace engine
