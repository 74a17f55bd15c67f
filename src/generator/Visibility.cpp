// Lines of sight: IsCover lists the road cells (and with bricks, the brick
// cells) that stand in a cell's line of sight from the four viewing sides;
// CanBe decides against the cells' VisibleFrom maps whether a move or a brick
// may be taken and lists the visibility losses it would cause. Neither changes
// the tower; applyCover applies a chosen list.
#include <algorithm>
#include <cstdlib>

#include "generator/TowerGenerator.h"

namespace game {
namespace {

constexpr std::string_view Cover = "COVER";
constexpr std::string_view Covered = "COVERED";

bool isListed(const Field& cell, bool withbricks) {
    if (!withbricks) return cell.Road == 1;
    return (cell.Road == 1 && !cell.SpecialFunction.ElevatorRoad) || (cell.Road != 1 && cell.SpecialFunction.BRICK);
}

// The key of the side of `field` on which `other` stands, as seen from the
// viewing side: a cell at lower X stands on the "positiveX" side.
std::size_t sideTowards(const Coordinates& other, const Coordinates& field) {
    if (other.X < field.X) return 0;
    if (other.X > field.X) return 1;
    if (other.Z < field.Z) return 2;
    return 3;  // other.Z > field.Z
}

bool isInColumn(const Coordinates& r, const Coordinates& field) { return r.X == field.X && r.Z == field.Z; }

bool isAlwaysVisible(const Tower& t, const Coordinates& c) {
    return t.OuterWalls && (c.Y == t.Y - 1 || c.X == 0 || c.X == t.X - 1 || c.Z == 0 || c.Z == t.Z - 1);
}

CoverItem makeItem(const Coordinates& c, std::size_t side, std::string_view from) {
    return CoverItem{c, std::string(VisibleFromMap::Keys[side]), std::string(from)};
}

game::CanBe answer(bool status, std::string_view from, std::vector<CoverItem> cover = {}) {
    game::CanBe result;
    result.Status = status;
    result.Cover = std::move(cover);
    result.From = std::string(from);
    return result;
}

}  // namespace

std::vector<Coordinates> TowerGenerator::IsCover(std::int32_t x, std::int32_t y, std::int32_t z, std::string_view mode,
                                                 bool withbricks) const {
    const Tower& t = tower_;
    const std::int32_t reach = std::max({x, t.X - 1 - x, z, t.Z - 1 - z}) + 1;
    const bool covered = mode == Covered;
    // Floors further than `reach` lie beyond every wall: their band starts
    // outside the grid, so they are not visited at all.
    const std::int32_t top = covered ? std::min(y + reach, t.Y - 1) : y;
    const std::int32_t bottom = covered ? y : std::max(y - reach, 0);

    std::vector<Coordinates> found;
    found.reserve(16);
    auto consider = [&](std::int32_t cy, std::int32_t cx, std::int32_t cz) {
        if (isListed(t.TowerMatrix(cy, cx, cz), withbricks)) found.emplace_back(cy, cx, cz);
    };
    for (std::int32_t d = top; d >= bottom; --d) {
        const std::int32_t f = std::abs(y - d);
        const std::int32_t nearest = std::max(f - 1, 1);  // the X line skips the column itself
        // X line below x, ascending: distances from f + 1 down to `nearest`.
        for (std::int32_t v = std::max(x - f - 1, 0); v <= x - nearest; ++v) consider(d, v, z);
        // Z line, ascending; the two bands meet when f is 0 or 1.
        const std::int32_t lowFrom = std::max(z - f - 1, 0);
        if (f <= 1) {
            for (std::int32_t i = lowFrom; i <= std::min(z + f + 1, t.Z - 1); ++i) consider(d, x, i);
        } else {
            for (std::int32_t i = lowFrom; i <= z - f + 1; ++i) consider(d, x, i);
            for (std::int32_t i = z + f - 1; i <= std::min(z + f + 1, t.Z - 1); ++i) consider(d, x, i);
        }
        // X line above x, ascending.
        for (std::int32_t v = x + nearest; v <= std::min(x + f + 1, t.X - 1); ++v) consider(d, v, z);
    }
    return found;
}

game::CanBe TowerGenerator::CanBe(std::string_view mode, bool orthodox, const std::vector<Coordinates>& list,
                                  const Coordinates& field, std::int32_t visibledirections) const {
    const Tower& t = tower_;
    const std::int32_t b = visibledirections == -1 ? 2 : visibledirections;

    if (mode == Cover) {
        std::vector<CoverItem> items;
        for (const Coordinates& r : list) {
            const Field& cell = t.at(r);
            if (isInColumn(r, field)) {
                if (orthodox && cell.Road == 1) return answer(false, Cover);
                continue;
            }
            const std::size_t side = sideTowards(r, field);
            const std::int32_t others =
                static_cast<std::int32_t>(cell.VisibleFrom.countTrue()) - (cell.VisibleFrom.valueAt(side) ? 1 : 0);
            if (others < b) return answer(false, Cover);
            items.push_back(makeItem(r, side, Cover));
        }
        return answer(true, Cover, std::move(items));
    }

    if (mode == Covered) {
        if (isAlwaysVisible(t, field)) return answer(true, Covered);
        const VisibleFromMap& own = t.at(field).VisibleFrom;
        std::int32_t count = static_cast<std::int32_t>(own.countTrue());
        VisibleFromMap shadow = own;
        std::string lastRemoved;
        std::vector<CoverItem> items;
        for (const Coordinates& r : list) {
            if (isInColumn(r, field)) {
                if (orthodox && t.at(r).Road != 0) return answer(false, Covered);
                continue;
            }
            const std::size_t side = sideTowards(r, field);
            if (own.valueAt(side) && shadow.valueAt(side)) {
                shadow.setAt(side, false);
                --count;
                lastRemoved = std::string(VisibleFromMap::Keys[side]);
            }
            items.push_back(CoverItem{field, lastRemoved, std::string(Covered)});
            if (count <= b) return answer(false, Covered);
        }
        return answer(true, Covered, std::move(items));
    }

    return answer(false, "FALSE");
}

void TowerGenerator::applyCover(const std::vector<CoverItem>& cover) {
    for (const CoverItem& item : cover) {
        // An empty or unknown key names no side; the map has exactly four.
        tower_.at(item.Coordinates).VisibleFrom.set(item.VisibleFromKey, false);
    }
}

}  // namespace game
