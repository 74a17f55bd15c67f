// Removes dead ends that make poor level features: one-cell stubs beside the
// road they branch from, and dead ends at the end of a two-cell vertical run.
// A removed cell is replaced by a brand-new, empty cell.
#include "generator/TowerGenerator.h"

namespace game {
namespace {

// A cell of the same column, dy floors away, that is road.
bool isRoadAt(const Tower& t, const Coordinates& c, std::int32_t dy) {
    const Coordinates at(c.Y + dy, c.X, c.Z);
    return t.contains(at) && t.at(at).Road == 1;
}

bool endsShortVerticalRun(const Tower& t, const Coordinates& c) {
    const bool downRun = isRoadAt(t, c, -1) && !isRoadAt(t, c, -2) && !isRoadAt(t, c, 1);
    const bool upRun = isRoadAt(t, c, 1) && !isRoadAt(t, c, 2) && !isRoadAt(t, c, -1);
    return downRun || upRun;
}

}  // namespace

std::int32_t TowerGenerator::toShortFalseRoadRemover() {
    Tower& t = tower_;
    std::vector<CoordinatesRef> kept;
    std::int32_t removed = 0;
    for (const CoordinatesRef& top : t.TopList) {
        const Field& cell = t.at(*top);
        const std::int32_t length = cell.Number - cell.SourceNnumber;
        if (length <= 1 || endsShortVerticalRun(t, *top)) {
            t.TowerMatrix.replaceWithNewField(*top);
            ++removed;
        } else {
            kept.push_back(top);
        }
    }
    t.TopList = std::move(kept);
    return removed;
}

}  // namespace game
