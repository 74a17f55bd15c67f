/*
 * Breaks a gesture into queued callbacks, each sending one touch to the feed it is handed when
 * run. Points and finger number are captured by value, so the queue does not depend on the gesture
 * afterwards.
 */
#include "app/game/autoplay/FingerEvents.h"

#include "engine/Input.h"

namespace game::autoplay {

void appendFingerEvents(const Gesture& g, int finger, std::deque<FingerEvent>& events) {
    switch (g.kind) {
    case Gesture::Kind::Tap:
        events.push_back([finger, at = g.from](engine::InputFeed& in) { in.touchDown(finger, at); });
        events.push_back([finger, at = g.from](engine::InputFeed& in) { in.touchUp(finger, at); });
        break;
    case Gesture::Kind::Drag: {
        events.push_back([finger, at = g.from](engine::InputFeed& in) { in.touchDown(finger, at); });
        const int steps = g.steps > 0 ? g.steps : 1;
        for (int i = 1; i <= steps; ++i) {
            // Counting starts at 1 because the touch down already sits at the start: four steps
            // give 1/4, 2/4, 3/4 and 4/4.
            const engine::Vec2 at = g.from + (g.to - g.from) * (float(i) / float(steps));
            events.push_back([finger, at](engine::InputFeed& in) { in.touchMove(finger, at); });
        }
        events.push_back([finger, at = g.to](engine::InputFeed& in) { in.touchUp(finger, at); });
        break;
    }
    case Gesture::Kind::Wait:
    case Gesture::Kind::Done:
        break;
    }
}

}  // namespace game::autoplay
