// Localise yaw choice (see the header).
#include "camera/LocaliseYaw.h"

namespace game {

// Chooses one of four corner yaws for looking at the hero. heroQuadrants tells which quarters the
// hero's cell lies in, and localiseYaw weighs that against the four visible sides. Corners with
// both sides visible come first, preferably on the hero's own quarter; without such a corner the
// quarter alone decides.
HeroQuadrants heroQuadrants(int towerX, int towerZ, int heroX, int heroZ) {
    // Integer halving: a width of 7 gives middle cell 3, a width of 6 gives 2, the lower of its
    // two middle cells.
    const int cx = (towerX - 1) / 2;
    const int cz = (towerZ - 1) / 2;
    HeroQuadrants q;
    q.q0 = heroX >= cx && heroZ <= cz;
    q.q90 = heroX <= cx && heroZ <= cz;
    q.q180 = heroX <= cx && heroZ >= cz;
    q.qMinus90 = heroX >= cx && heroZ >= cz;
    return q;
}

int localiseYaw(const VisibleFromMap& heroVisibleFrom, const HeroQuadrants& q) {
    const bool positiveX = heroVisibleFrom.get("positiveX");
    const bool negativeX = heroVisibleFrom.get("negativeX");
    const bool positiveZ = heroVisibleFrom.get("positiveZ");
    const bool negativeZ = heroVisibleFrom.get("negativeZ");

    int pairYaw = kNoYaw;      // a corner whose two sides both see the hero
    int quadrantYaw = kNoYaw;  // such a corner on the hero's own quarter
    if (positiveX && negativeZ) {
        pairYaw = 0;
        quadrantYaw = q.q0 ? 0 : kNoYaw;
    }
    if (negativeX && negativeZ) {
        // Later pairs replace earlier ones: with both x sides and negativeZ visible, pairYaw ends
        // at 90, yet a hero only in q0 still gets 0 through quadrantYaw.
        pairYaw = 90;
        if (q.q90) quadrantYaw = 90;
    }
    if (negativeX && positiveZ) {
        pairYaw = 180;
        if (q.q180) quadrantYaw = 180;
    }
    if (positiveX && positiveZ) {
        if (q.qMinus90) return -90;
        return quadrantYaw != kNoYaw ? quadrantYaw : -90;
    }
    if (pairYaw != kNoYaw) return quadrantYaw != kNoYaw ? quadrantYaw : pairYaw;
    if (q.q0) return 0;
    if (q.q90) return 90;
    if (q.q180) return 180;
    if (q.qMinus90) return -90;
    return 0;
}

}  // namespace game
