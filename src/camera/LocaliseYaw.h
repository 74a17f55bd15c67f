// The yaw the camera turns to when it localises the hero: the corner from
// which the hero can be seen, chosen from the sides the hero is visible from
// and the quarter of the tower the hero stands in. Yaw 0 views the tower
// from positive x and negative z, 90 from negative x and negative z, 180
// from negative x and positive z, -90 from positive x and positive z. Plain
// rules; must not touch the scene.
#pragma once

#include "model/VisibleFromMap.h"

namespace game {

// "No candidate yet" in the choice below.
inline constexpr int kNoYaw = 99;

// The quarters the hero's cell belongs to; the middle row and column
// belong to two of them.
struct HeroQuadrants {
    bool q0 = false;
    bool q90 = false;
    bool q180 = false;
    bool qMinus90 = false;
};

HeroQuadrants heroQuadrants(int towerX, int towerZ, int heroX, int heroZ);

// Degrees: 0, 90, 180 or -90.
int localiseYaw(const VisibleFromMap& heroVisibleFrom, const HeroQuadrants& quadrants);

}  // namespace game
