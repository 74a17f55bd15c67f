// Judging one target cell of a straight shortcut scan: a correct-way scan
// follows a straight run of correct-way corridor cells whose route numbers
// fall towards the end; a false-road scan crosses empty cells that touch
// nothing and stops at the first road cell. Reads the tower only.
#include "generator/Neighbours.h"
#include "generator/TowerGenerator.h"

namespace game {
namespace {

// A labelled false-road cell counts by the number of its fork.
std::int32_t routeNumber(const Field& cell) { return cell.SourceNnumber != -1 ? cell.SourceNnumber : cell.Number; }

bool isRoad(const Tower& t, std::int32_t y, std::int32_t x, std::int32_t z) {
    return t.TowerMatrix.contains(y, x, z) && t.TowerMatrix(y, x, z).Road == 1;
}

std::int32_t roadNeighbourCount(const Tower& t, const Coordinates& c) {
    std::int32_t count = 0;
    for (const Coordinates& n : neighboursInGrid(t.TowerMatrix, c)) count += t.at(n).Road == 1 ? 1 : 0;
    return count;
}

// Does an empty scan cell touch the road, judged across the scan direction?
bool touchesRoad(const Tower& t, const Coordinates& from, const Coordinates& to) {
    const std::int32_t y = to.Y, x = to.X, z = to.Z;
    if (from.Y != to.Y) return isRoad(t, y, x - 1, z) || isRoad(t, y, x + 1, z) || isRoad(t, y, x, z - 1) || isRoad(t, y, x, z + 1);
    const bool vertical = isRoad(t, y + 1, x, z) || isRoad(t, y - 1, x, z);
    if (from.X == to.X) return vertical || isRoad(t, y, x - 1, z) || isRoad(t, y, x + 1, z);
    return vertical || isRoad(t, y, x, z - 1) || isRoad(t, y, x, z + 1);
}

ShortcutWay judged(bool road, bool correct) {
    ShortcutWay way;
    way.Road = road;
    way.Correct = correct;
    return way;
}

ShortcutWay candidate(bool correct, std::int32_t wayLong, const Coordinates& from, const Coordinates& to,
                      std::int32_t numFrom, std::int32_t numTo) {
    ShortcutWay way = judged(true, correct);
    way.WayLong = wayLong;
    way.From = from;
    way.To = to;
    way.NumFrom = numFrom;
    way.NumTo = numTo;
    return way;
}

}  // namespace

ShortcutWay TowerGenerator::CheckShortcutWay(const Coordinates& from, const Coordinates& to, bool correct) const {
    const Tower& t = tower_;
    const Field& target = t.at(to);
    const std::int32_t f = routeNumber(t.at(from));
    if (target.Road == 1) {
        const std::int32_t g = routeNumber(target);
        if (correct) {
            if (target.CorrectWay != 1 || f < g) return judged(false, false);
            return candidate(roadNeighbourCount(t, to) <= 2, f - g, from, to, f, g);
        }
        if (f >= g || g - f < t.falseShortMinLength) return judged(true, false);
        return candidate(true, g - f, from, to, f, g);
    }
    return judged(touchesRoad(t, from, to), false);
}

}  // namespace game
