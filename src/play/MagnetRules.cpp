// The magnet's state (see the header).
#include "play/MagnetRules.h"

namespace game {

// Tests the hero against the box, edges excluded: with T.x = 10, p.x must lie between 8.4 and
// 11.6, or both flags clear.
MagnetSense senseMagnet(const GameVector& T, const GameVector& p, bool isON) {
    const bool inBox = T.x - MagnetBoxHalf < p.x && p.x < T.x + MagnetBoxHalf && T.z - MagnetBoxHalf < p.z &&
                       p.z < T.z + MagnetBoxHalf;
    if (!inBox) return MagnetSense{};
    return MagnetSense{isON, T.y - MagnetHeightHalf < p.y && p.y < T.y + MagnetHeightHalf};
}

}  // namespace game
