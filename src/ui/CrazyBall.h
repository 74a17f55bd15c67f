// A small component that keeps its object spinning: when it starts it
// draws its speed `test` (4 to 11 degrees per second) and every frame turns
// the object by that speed about each of its own three axes. The speeds
// come from the engine's random range, never from the tower's random
// source, so a seeded level stays the same however many balls spin.
#pragma once

#include "engine/Component.h"

#include <cstdint>

namespace game {

class crazyBall : public engine::ComponentOf<crazyBall> {
public:
    std::int32_t test = 0;  // degrees per second about x, y and z

    void start() override;
    void update() override;

    // The next speed: 4 to 11.
    static std::int32_t nextSpeed();
};

}  // namespace game
