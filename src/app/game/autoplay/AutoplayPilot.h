// The automatic player from the first screen on: it answers the consent
// dialog, resumes from the menu, waits out the loading screen, closes an
// interstitial advertisement, hands the play scene to a fresh level player
// (AutoplayBrain) for each level, and at a level's end presses the
// level-end panel's next-level button while levels are left to play. Like
// the level player it only looks at what a player sees (the state and
// controls hooks) and answers gestures; it never changes the scene. One per
// engine (a service).
#pragma once

#include "app/game/autoplay/AutoplayBrain.h"
#include "app/game/autoplay/AutoplayReport.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game {
struct ControlFact;
}

namespace game::autoplay {

class AutoplayPilot {
public:
    explicit AutoplayPilot(engine::Engine& engine);
    static AutoplayPilot& of(engine::Engine& engine);

    // Levels to play in a row, pressing the next-level button between them;
    // 0 (the default) stops at the first level's end.
    void setLevels(int levels) { levels_ = levels; }
    // Called with each level's report as the level ends (finished or not).
    void setOnLevelEnd(std::function<void(const AutoplayReport&)> callback) { onLevelEnd_ = std::move(callback); }

    Gesture next();
    bool over() const { return over_; }
    // The level being played, or the last one played.
    const AutoplayReport& report() const;
    const std::vector<AutoplayReport>& played() const { return played_; }
    // A level is being played (not a screen between levels).
    bool playingLevel() const { return bool(brain_); }

private:
    enum class Stage { Screens, Level, NextLevel, Leaving };

    Gesture screens(const std::vector<ControlFact>& controls, int scene, double now);
    Gesture levelEnded(const AutoplayReport& report, double now);
    Gesture press(const ControlFact& control, double now);
    Gesture fail(const std::string& where);
    bool waitedTooLong(double now, double limit) const { return now - stageSince_ > limit; }
    void enter(Stage stage, double now);

    engine::Engine& engine_;
    int levels_ = 0;
    std::function<void(const AutoplayReport&)> onLevelEnd_;
    std::unique_ptr<AutoplayBrain> brain_;
    std::vector<AutoplayReport> played_;
    AutoplayReport idle_;  // answered before the first level
    Stage stage_ = Stage::Screens;
    double stageSince_ = 0.0;
    double lastPress_ = -1000.0;
    int leftLevel_ = 0;  // the level whose next-level button was pressed
    bool over_ = false;
};

}  // namespace game::autoplay
