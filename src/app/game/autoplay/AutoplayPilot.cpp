// The automatic player's way through the screens (see the header).
#include "app/game/autoplay/AutoplayPilot.h"

#include "app/game/ControlsHook.h"
#include "app/game/StateHook.h"
#include "engine/Engine.h"
#include "play/Main.h"
#include "play/SceneNumbers.h"

#include <algorithm>

namespace game::autoplay {

namespace {

// Game seconds: a screen must lead on within kScreenLimit (the loading
// screen builds the next level within kLoadingLimit); a pressed button
// that did nothing is pressed again after kPressRepeat; the level-end
// panel's buttons show within kPanelLimit of the panel's due time.
constexpr double kScreenLimit = 30.0;
constexpr double kLoadingLimit = 300.0;
constexpr double kPressRepeat = 2.0;
constexpr double kPanelLimit = 15.0;

const ControlFact* find(const std::vector<ControlFact>& controls, const char* name) {
    auto it = std::find_if(controls.begin(), controls.end(), [name](const ControlFact& c) { return c.name == name; });
    return it == controls.end() ? nullptr : &*it;
}

}  // namespace

AutoplayPilot::AutoplayPilot(engine::Engine& engine) : engine_(engine) {}

AutoplayPilot& AutoplayPilot::of(engine::Engine& engine) {
    if (AutoplayPilot* pilot = engine.service<AutoplayPilot>()) return *pilot;
    auto pilot = std::make_shared<AutoplayPilot>(engine);
    engine.setService(pilot);
    return *pilot;
}

const AutoplayReport& AutoplayPilot::report() const {
    if (brain_) return brain_->report();
    return played_.empty() ? idle_ : played_.back();
}

void AutoplayPilot::enter(Stage stage, double now) {
    stage_ = stage;
    stageSince_ = now;
}

// Given up: the level under way, or the screen before the next one, is
// reported as not finished, with where it stuck.
Gesture AutoplayPilot::fail(const std::string& where) {
    over_ = true;
    AutoplayReport failed = brain_ ? brain_->report() : AutoplayReport{};
    if (!brain_) failed.level = played_.empty() ? 0 : played_.back().level + 1;
    failed.ended = true;
    failed.finished = false;
    failed.stuck = where;
    brain_.reset();
    played_.push_back(failed);
    if (onLevelEnd_) onLevelEnd_(failed);
    return Gesture{Gesture::Kind::Done};
}

Gesture AutoplayPilot::press(const ControlFact& control, double now) {
    if (now - lastPress_ < kPressRepeat) return Gesture{};
    lastPress_ = now;
    return Gesture{Gesture::Kind::Tap, control.tapPoint, control.tapPoint, 0};
}

Gesture AutoplayPilot::next() {
    if (over_) return Gesture{Gesture::Kind::Done};
    const double now = engine_.time().time();
    const int scene = engine_.scenes().activeScene();
    const std::vector<ControlFact> controls = visibleControls(engine_);
    // An interstitial lies over whatever screen it came on.
    if (const ControlFact* close = find(controls, "adClose")) return press(*close, now);

    switch (stage_) {
    case Stage::Screens:
        if (scene == kPlaySceneNumber) {
            brain_ = std::make_unique<AutoplayBrain>(engine_);
            enter(Stage::Level, now);
            return Gesture{};
        }
        return screens(controls, scene, now);
    case Stage::Level: {
        const Gesture g = brain_->next();
        if (!brain_->over()) return g;
        played_.push_back(brain_->report());
        brain_.reset();
        if (onLevelEnd_) onLevelEnd_(played_.back());
        return levelEnded(played_.back(), now);
    }
    case Stage::NextLevel:
        if (const ControlFact* next = find(controls, "nextlevel")) {
            leftLevel_ = played_.back().level;
            enter(Stage::Leaving, now);
            return press(*next, now);
        }
        if (waitedTooLong(now, kPanelLimit)) return fail("the level-end panel: no next-level button");
        return Gesture{};
    case Stage::Leaving: {
        // Pressed again if the press was lost; gone once the play scene is
        // (or once it shows another level, when it is loaded straight away).
        const Main* main = Main::immortal;
        if (scene != kPlaySceneNumber || (main != nullptr && main->currentLevel != leftLevel_)) {
            enter(Stage::Screens, now);
            return Gesture{};
        }
        if (const ControlFact* again = find(controls, "nextlevel")) return press(*again, now);
        if (waitedTooLong(now, kScreenLimit)) return fail("the next-level button: the level stayed");
        return Gesture{};
    }
    }
    return Gesture{};
}

Gesture AutoplayPilot::levelEnded(const AutoplayReport& report, double now) {
    const int wanted = std::max(levels_, 1);
    if (!report.finished || int(played_.size()) >= wanted) {
        over_ = true;
        return Gesture{Gesture::Kind::Done};
    }
    enter(Stage::NextLevel, now);
    return Gesture{};
}

// The consent dialog is answered with no (the advertising still starts,
// without personal data); the menu's main page resumes the game, the
// settings page goes back to it; the loading screen is waited out.
Gesture AutoplayPilot::screens(const std::vector<ControlFact>& controls, int scene, double now) {
    if (scene == kLoadingSceneNumber) {
        if (waitedTooLong(now, kLoadingLimit)) return fail("the loading screen: the play scene never came");
        return Gesture{};
    }
    if (scene == kMenuSceneNumber) {
        for (const char* name : {"no", "ResumeGame", "ExitSP", "Rno", "NGno"})
            if (const ControlFact* control = find(controls, name)) return press(*control, now);
    }
    if (waitedTooLong(now, kScreenLimit))
        return fail(scene == kMenuSceneNumber ? "the menu: no button leads to the game"
                                              : "scene " + std::to_string(scene) + ": not a screen of the game");
    return Gesture{};
}

}  // namespace game::autoplay
