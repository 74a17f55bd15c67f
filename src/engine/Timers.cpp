// Delayed and repeated calls. A call may start or cancel timers, so the list
// is never walked while a call runs. Must not run calls outside step().
#include "engine/Timers.h"

#include "engine/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

TimerHandle Timers::callAfter(double delaySeconds, std::function<void()> call, ObjectId owner) {
    const TimerHandle handle = nextHandle_++;
    timers_.push_back(Timer{handle, now_ + std::max(0.0, delaySeconds), -1.0, owner, std::move(call)});
    return handle;
}

TimerHandle Timers::callRepeating(double delaySeconds, double intervalSeconds, std::function<void()> call,
                                  ObjectId owner) {
    const TimerHandle handle = nextHandle_++;
    timers_.push_back(
        Timer{handle, now_ + std::max(0.0, delaySeconds), std::max(0.0, intervalSeconds), owner, std::move(call)});
    return handle;
}

bool Timers::cancel(TimerHandle handle) {
    auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.handle == handle; });
    if (it == timers_.end()) return false;
    timers_.erase(it);
    return true;
}

void Timers::cancelAll(ObjectId owner) {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.owner == owner; }),
                  timers_.end());
}

bool Timers::pending(TimerHandle handle) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.handle == handle; });
}

double Timers::nextDue(const Timer& timer) const {
    if (timer.interval <= 0.0) return now_;  // every step
    // Keep the rhythm, but skip the beats a long frame missed instead of
    // firing them in a burst.
    const double missed = std::floor((now_ - timer.due) / timer.interval);
    return timer.due + (std::max(0.0, missed) + 1.0) * timer.interval;
}

bool Timers::ownerGone(const Timer& timer, const World* world) const {
    if (timer.owner == kNoObject || world == nullptr) return false;
    const GameObject* owner = world->find(timer.owner);
    return owner == nullptr || owner->destroyRequested();
}

void Timers::step(double seconds, const World* world) {
    now_ += std::max(0.0, seconds);
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return ownerGone(t, world); }),
                  timers_.end());
    // The due calls of this step, earliest first (ties in order of creation).
    std::vector<std::pair<double, TimerHandle>> due;
    for (const Timer& t : timers_)
        if (t.due <= now_) due.emplace_back(t.due, t.handle);
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : due) {
        auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.handle == entry.second; });
        if (it == timers_.end() || ownerGone(*it, world)) continue;  // cancelled by an earlier call
        std::function<void()> call = it->call;
        if (it->interval < 0.0) {
            timers_.erase(it);
        } else {
            it->due = nextDue(*it);
        }
        call();
    }
}

}  // namespace engine
