// The magnet's state as plain rules: it is on while its button switched it
// on and the hero stays in its 3.2 by 3.2 box, or while the hero hangs at
// its height inside the box; leaving the box switches the button's request
// off. What "on" looks like (material, spin speed, glow, hum) is the
// component's. No engine here.
#pragma once

#include "model/Tower.h"

namespace game {

inline constexpr float MagnetBoxHalf = 1.6f;     // half the box's width and depth
inline constexpr float MagnetHeightHalf = 0.6f;  // half the height band of localON
inline constexpr int MagnetSpinOn = 150;         // degrees per second
inline constexpr int MagnetSpinOff = 20;

struct MagnetSense {
    bool isON = false;
    bool localON = false;
};

// The magnet at T and the hero at p: the new isON and localON, from the
// current isON.
MagnetSense senseMagnet(const GameVector& T, const GameVector& p, bool isON);
inline bool magnetWanted(const MagnetSense& s) { return s.isON || s.localON; }

}  // namespace game
