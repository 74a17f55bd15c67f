// The spinning ball: its speed is drawn from 4 to 11 degrees per second by
// the engine's random range, never from the tower's random source,
// and it turns by that speed about its own three axes every frame.
#include "ui/CrazyBall.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "model/RandomSource.h"
#include "model/Tower.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(LoadingBall, SpeedsFromFourToElevenWithoutTouchingTheTowersSource) {
    auto tape = std::make_unique<game::TapeRandom>(std::vector<std::uint64_t>{3, 1, 4, 1, 5});
    const game::TapeRandom* towerSource = tape.get();
    game::RandomSourceScope scope(std::move(tape));

    engine::Engine engine;
    engine.init();
    std::vector<game::crazyBall*> balls;
    for (int i = 0; i < 400; ++i) balls.push_back(engine.world().createObject("Ball")->addComponent<game::crazyBall>());
    engine.frame(1.0 / 60.0);

    std::set<int> speeds;
    for (const game::crazyBall* ball : balls) speeds.insert(ball->test);
    EXPECT_EQ(speeds, (std::set<int>{4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(towerSource->drawsTaken(), 0u);
    // The tower's next draw is the tape's first number, as if no ball had spun.
    EXPECT_EQ(game::Tower::GetRandomInt(0, 9), 3);
}

TEST(LoadingBall, TurnsBySpeedTimesTheFrameAboutItsOwnAxes) {
    engine::Engine engine;
    engine.init();
    engine::GameObject* object = engine.world().createObject("Ball");
    auto* ball = object->addComponent<game::crazyBall>();
    engine.frame(0.02);
    const float turn = float(ball->test) * 0.02f;
    const engine::Quat expected = engine::eulerDegrees(engine::Vec3(turn));
    EXPECT_NEAR(std::abs(glm::dot(object->transform().localRotation(), expected)), 1.0f, 1e-6f);
}

}  // namespace
