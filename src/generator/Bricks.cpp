// Bricks: fills empty cells without route flags with bricks wherever a brick
// neither stands directly on the road nor hides a road cell from too many
// viewing sides. Bricks placed earlier reduce the maps later bricks are
// judged against, so the visiting order matters. Bricks change no road cell,
// so one packed road layer serves every cell's sight-line scan.
#include <string_view>
#include <utility>
#include <vector>

#include "generator/CoverRules.h"
#include "generator/RoadLayer.h"
#include "generator/TowerGenerator.h"

namespace game {

void TowerGenerator::AddBricks(std::int32_t numVisible) {
    Tower& t = tower_;
    const RoadLayer layer(t);
    const std::int32_t b = cover::sidesToKeep(numVisible);
    std::vector<Coordinates> hidden;
    std::vector<std::pair<Coordinates, std::size_t>> losses;
    const auto collect = [&](const Coordinates& c, std::size_t side, std::string_view) { losses.emplace_back(c, side); };
    for (std::int32_t y = 0; y < t.Y; ++y) {
        for (std::int32_t x = 0; x < t.X; ++x) {
            for (std::int32_t z = 0; z < t.Z; ++z) {
                Field& cell = t.TowerMatrix(y, x, z);
                if (cell.Road != 0 || !cell.SpecialFunction.isAllFunctionFalse()) continue;
                const Coordinates here(y, x, z);
                layer.roadInSight(here, false, hidden);
                losses.clear();
                if (!cover::judgeCover(t, true, hidden, here, b, collect)) continue;
                cell.SpecialFunction.BRICK = true;
                for (const auto& [c, side] : losses) t.at(c).VisibleFrom.setAt(side, false);
            }
        }
    }
}

}  // namespace game
