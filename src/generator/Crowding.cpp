// IsPossibleToGo: may the walk enter a cell? A crowding count over the
// 3 x 3 x 3 block around it keeps roads apart (and away from the end cell
// and dead ends), then the two line-of-sight tests keep the road readable
// from the viewing sides. Reads the tower only.
#include <algorithm>
#include <cstdlib>

#include "generator/TowerGenerator.h"

namespace game {
namespace {

bool isFaceNeighbour(const Coordinates& a, const Coordinates& b) {
    return std::abs(a.X - b.X) + std::abs(a.Y - b.Y) + std::abs(a.Z - b.Z) == 1;
}

std::int32_t crowdingWeight(const Field& cell, const Coordinates& at, const Coordinates& d, bool moreTurns) {
    const Function& f = cell.SpecialFunction;
    if (moreTurns) {
        if (f.TOP || f.END) return (f.TOP ? 3 : 0) + (f.END ? 10 : 0);
        return isFaceNeighbour(at, d) ? 2 : 1;
    }
    return 1 + (f.TOP ? 1 : 0) + (f.END ? 10 : 0);
}

// True when the road around d is already too crowded to take d.
bool isCrowded(const Tower& t, const Coordinates& d) {
    const std::int32_t limit = t.MoreTurns ? 5 : 3;
    std::int32_t count = 0;
    for (std::int32_t y = std::max(d.Y - 1, 0); y <= std::min(d.Y + 1, t.Y - 1); ++y) {
        for (std::int32_t x = std::max(d.X - 1, 0); x <= std::min(d.X + 1, t.X - 1); ++x) {
            for (std::int32_t z = std::max(d.Z - 1, 0); z <= std::min(d.Z + 1, t.Z - 1); ++z) {
                const Coordinates at(y, x, z);
                const Field& cell = t.TowerMatrix(y, x, z);
                if (at == d || cell.Road == 0) continue;
                count += crowdingWeight(cell, at, d, t.MoreTurns);
                if (count >= limit) return true;
            }
        }
    }
    return false;
}

}  // namespace

game::CanBe TowerGenerator::IsPossibleToGo(const Coordinates& direction, std::int32_t visibledirections) const {
    game::CanBe refused;
    refused.Status = false;
    if (isCrowded(tower_, direction)) return refused;

    const auto hidden = IsCover(direction.X, direction.Y, direction.Z, "COVER", false);
    game::CanBe cover = CanBe("COVER", false, hidden, direction, visibledirections);
    const auto hiding = IsCover(direction.X, direction.Y, direction.Z, "COVERED", false);
    game::CanBe covered = CanBe("COVERED", false, hiding, direction, visibledirections);
    if (!cover.Status || !covered.Status) return refused;

    game::CanBe allowed;
    allowed.Status = true;
    allowed.Cover = std::move(cover.Cover);
    allowed.Cover.insert(allowed.Cover.end(), covered.Cover.begin(), covered.Cover.end());
    return allowed;
}

}  // namespace game
