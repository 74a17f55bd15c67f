// Bricks: fills empty cells without route flags with bricks wherever a brick
// neither stands directly on the road nor hides a road cell from too many
// viewing sides. Bricks placed earlier reduce the maps later bricks are
// judged against, so the visiting order matters.
#include "generator/TowerGenerator.h"

namespace game {

void TowerGenerator::AddBricks(std::int32_t numVisible) {
    Tower& t = tower_;
    for (std::int32_t y = 0; y < t.Y; ++y) {
        for (std::int32_t x = 0; x < t.X; ++x) {
            for (std::int32_t z = 0; z < t.Z; ++z) {
                Field& cell = t.TowerMatrix(y, x, z);
                if (cell.Road != 0 || !cell.SpecialFunction.isAllFunctionFalse()) continue;
                const auto hidden = IsCover(x, y, z, "COVER", false);
                const game::CanBe answer = CanBe("COVER", true, hidden, Coordinates(y, x, z), numVisible);
                if (!answer.Status) continue;
                cell.SpecialFunction.BRICK = true;
                applyCover(answer.Cover);
            }
        }
    }
}

}  // namespace game
