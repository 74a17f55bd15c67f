// Lines of sight: IsCover lists the road cells (and with bricks, the brick
// cells) that stand in a cell's line of sight from the four viewing sides;
// CanBe decides against the cells' VisibleFrom maps whether a move or a brick
// may be taken and lists the visibility losses it would cause. Neither changes
// the tower; applyCover applies a chosen list. The geometry is SightLines.h,
// the rules CoverRules.h, which the walk and the bricks use directly.
#include "generator/CoverRules.h"
#include "generator/SightLines.h"
#include "generator/TowerGenerator.h"

namespace game {
namespace {

bool isListed(const Field& cell, bool withbricks) {
    if (!withbricks) return cell.Road == 1;
    return (cell.Road == 1 && !cell.SpecialFunction.ElevatorRoad) || (cell.Road != 1 && cell.SpecialFunction.BRICK);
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
    std::vector<Coordinates> found;
    found.reserve(16);
    forEachInSight(t.X, t.Y, t.Z, x, y, z, mode == cover::Covered,
                   [&](std::int32_t cy, std::int32_t cx, std::int32_t cz) {
                       if (isListed(t.TowerMatrix(cy, cx, cz), withbricks)) found.emplace_back(cy, cx, cz);
                   });
    return found;
}

game::CanBe TowerGenerator::CanBe(std::string_view mode, bool orthodox, const std::vector<Coordinates>& list,
                                  const Coordinates& field, std::int32_t visibledirections) const {
    if (mode != cover::Cover && mode != cover::Covered) return answer(false, "FALSE");
    std::vector<CoverItem> items;
    const auto collect = [&](const Coordinates& c, std::size_t side, std::string_view from) {
        items.push_back(cover::makeItem(c, side, from));
    };
    const std::int32_t b = cover::sidesToKeep(visibledirections);
    const bool allowed = mode == cover::Cover ? cover::judgeCover(tower_, orthodox, list, field, b, collect)
                                              : cover::judgeCovered(tower_, orthodox, list, field, b, collect);
    return allowed ? answer(true, mode, std::move(items)) : answer(false, mode);
}

void TowerGenerator::applyCover(const std::vector<CoverItem>& cover) {
    for (const CoverItem& item : cover) {
        // An empty or unknown key names no side; the map has exactly four.
        tower_.at(item.Coordinates).VisibleFrom.set(item.VisibleFromKey, false);
    }
}

}  // namespace game
