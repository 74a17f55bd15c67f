// The spinning ball (see the header).
#include "ui/CrazyBall.h"

#include "engine/Engine.h"
#include "engine/Transform.h"

#include <chrono>
#include <random>

namespace game {

namespace {

std::mt19937& sharedGenerator() {
    static std::mt19937 generator(
        static_cast<std::mt19937::result_type>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

}  // namespace

std::int32_t crazyBall::nextSpeed() {
    std::uniform_int_distribution<std::int32_t> speeds(4, 11);
    return speeds(sharedGenerator());
}

void crazyBall::start() { test = nextSpeed(); }

void crazyBall::update() {
    const engine::Engine* e = engine();
    if (e == nullptr) return;
    const float turn = float(test) * e->time().deltaTime();
    transform().rotateLocal(engine::Vec3(turn, turn, turn));
}

}  // namespace game
