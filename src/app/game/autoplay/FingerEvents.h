// A gesture of the automatic player as the finger events a touch screen
// would send, one per frame, so the game's own hands and the load-path
// fuzzer's deliver it alike. Must not decide what to do next.
#pragma once

#include "app/game/autoplay/AutoplayBrain.h"

#include <deque>
#include <functional>

namespace engine {
class InputFeed;
}

namespace game::autoplay {

using FingerEvent = std::function<void(engine::InputFeed&)>;

// Appends the gesture's events with `finger`: a tap is down and up at one
// point; a drag is down, its steps of moves along the line (at least one)
// and up at its end; a wait and the end send nothing.
void appendFingerEvents(const Gesture& gesture, int finger, std::deque<FingerEvent>& events);

}  // namespace game::autoplay
