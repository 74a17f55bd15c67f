// Delivering the automatic player's gestures (see the header).
#include "app/game/autoplay/AutoplayHands.h"

#include "app/game/autoplay/AutoplayPilot.h"
#include "app/game/autoplay/FingerEvents.h"
#include "engine/Engine.h"
#include "engine/ThreadClock.h"

#include <deque>
#include <functional>
#include <memory>

namespace game::autoplay {

namespace {

class Hands {
public:
    Hands(engine::Engine& engine, AutoplayRun* run) : engine_(engine), run_(run) {}

    // After a frame: the next event of the gesture under way, or a new one.
    void afterFrame() {
        const double began = engine::threadCpuSeconds();
        AutoplayPilot& pilot = AutoplayPilot::of(engine_);
        // The pilot is asked only once the queue is empty, because each next() moves its state on;
        // a drag is thus played out before anything new is decided.
        if (events_.empty() && !pilot.over()) take(pilot.next());
        if (!events_.empty()) {
            events_.front()(engine_.input());
            events_.pop_front();
        }
        if (run_ != nullptr) {
            // Reports are only ever added: copied when one comes, not every frame.
            if (run_->played.size() != pilot.played().size()) run_->played = pilot.played();
            run_->current = pilot.playingLevel() ? pilot.report() : AutoplayReport{};
            // Between levels the report is blank, so the level to come is filled in: 5 after level
            // 4 was played, 0 before any.
            if (!pilot.playingLevel()) run_->current.level = run_->played.empty() ? 0 : run_->played.back().level + 1;
            run_->over = pilot.over();
            run_->playerCpuSeconds += engine::threadCpuSeconds() - began;
            ++run_->playerFrames;
        }
        // Events still queued when the pilot is over go out first, one per frame, and only then is
        // quitting requested.
        if (pilot.over() && events_.empty()) engine_.requestQuit();
    }

private:
    // The number goes up with every gesture taken, waits included, so no two gestures share a
    // finger.
    void take(const Gesture& g) { appendFingerEvents(g, nextFinger_++, events_); }

    engine::Engine& engine_;
    AutoplayRun* run_;
    std::deque<FingerEvent> events_;
    int nextFinger_ = 1;
};

}  // namespace

void startAutoplay(engine::Engine& engine, AutoplayRun* run,
                   std::function<void(const AutoplayReport&)> onLevelEnd) {
    AutoplayPilot& pilot = AutoplayPilot::of(engine);
    // A null run gives 0, which the pilot raises to one level.
    pilot.setLevels(run != nullptr ? run->wanted : 0);
    pilot.setOnLevelEnd(std::move(onLevelEnd));
    auto hands = std::make_shared<Hands>(engine, run);
    // The lambda's shared pointer keeps the hands alive after this function returns.
    engine.addAfterFrameHook([hands] { hands->afterFrame(); });
}

}  // namespace game::autoplay
