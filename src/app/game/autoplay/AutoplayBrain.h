// The automatic player's eyes and judgement: each time its hands are free it
// looks at what a player sees (the state, markers and controls hooks),
// plans with the level's play graph and answers the next gesture: a tap at
// a marker's or a button's screen point, a camera-turning drag when the
// cell it wants is covered or off screen, a wait while something moves, or
// done. It notices moves that did nothing and plans around them. It never
// changes the scene itself: the gestures go through the backend's input,
// delivered by native hands (AutoplayHands) or by a browser test through
// the "autoplay" test hook. One per level: the pilot (AutoplayPilot) makes
// a new one when a level shows.
#pragma once

#include "app/game/autoplay/AutoplayReport.h"
#include "app/game/autoplay/PlayGraph.h"
#include "app/game/autoplay/RoutePlanner.h"
#include "engine/Math.h"

#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace game {
struct PlayStateFacts;
}

namespace game::autoplay {

struct Gesture {
    enum class Kind { Wait, Tap, Drag, Done };
    Kind kind = Kind::Wait;
    engine::Vec2 from{0.0f};  // screen pixels, lower-left origin
    engine::Vec2 to{0.0f};    // Drag: where the finger is lifted
    int steps = 0;            // Drag: frames the finger moves
};

class AutoplayBrain {
public:
    explicit AutoplayBrain(engine::Engine& engine);

    // What to do now. Counts the taps, presses and turns it answers.
    Gesture next();
    bool over() const { return over_; }
    // The figures so far (kept current by every next()).
    const AutoplayReport& report() const { return report_; }

private:
    enum class Check { Wait, Go };

    bool ensureModel();
    void observe(const PlayStateFacts& facts, double now);
    Check checkPending(const PlayStateFacts& facts, double now);
    Gesture play(const PlayStateFacts& facts, double now);
    Gesture tapCell(const Move& move, double now);
    Gesture pressButton(const Move& move, double now);
    Gesture lookFor(const Move& move);
    Gesture drag(engine::Vec2 delta);
    bool safeDragStart(engine::Vec2 start, engine::Vec2 delta) const;
    Gesture tap(engine::Vec2 at, bool press, const Move& move, double now);
    void refuse(const Move& move, const std::string& why);
    Gesture finish(bool finished, const std::string& stuck);
    std::string describe(const Move& move) const;

    engine::Engine& engine_;
    double startedAt_;  // game seconds when the level showed
    std::unique_ptr<PlayGraph> graph_;
    std::unique_ptr<RoutePlanner> planner_;
    AutoplayReport report_;
    bool over_ = false;
    bool stood_ = false;  // the level has stood once (its first floors merged)
    double notStandingSince_ = -1.0;

    // The hero's cell as last seen, and since when.
    Coordinates cell_;
    bool seenCell_ = false;
    double cellSince_ = 0.0;
    double endSince_ = -1.0;

    // The gesture whose effect is awaited.
    struct Pending {
        bool active = false;
        Move move;
        Coordinates from;
        double at = 0.0;
        bool effect = false;
    } pending_;

    // The move being tried, and how it went so far.
    Move trying_;
    Coordinates tryingFrom_;
    bool tryingSet_ = false;
    int fruitless_ = 0;      // gestures that changed nothing
    int turnsTried_ = 0;     // camera turns while looking for its cell
    bool raisedLast_ = false;  // the last look raised or lowered the camera
    double waitingSince_ = -1.0;  // waiting for a cabin or a button to show
    std::string lastRefusal_;

    // Where the last touch ended over something a ray hits: the tap
    // selection compares a new press with it.
    engine::Vec2 lastTouchEnd_{-1000.0f};
};

}  // namespace game::autoplay
