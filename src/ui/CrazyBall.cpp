// The spinning ball (see the header).
#include "ui/CrazyBall.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Transform.h"

namespace game {

// Draws one whole speed at start and turns the object by it each frame; the upper bound 12 is
// exclusive.
std::int32_t crazyBall::nextSpeed() { return engine::Random::range(4, 12); }

void crazyBall::start() { test = nextSpeed(); }

void crazyBall::update() {
    const engine::Engine* e = engine();
    if (e == nullptr) return;
    // Scaling by the frame time keeps the speed independent of the frame rate.
    const float turn = float(test) * e->time().deltaTime();
    transform().rotateLocal(engine::Vec3(turn, turn, turn));
}

}  // namespace game
