// Summary line and floor grids (see the header).
#include "app/towerctl/LevelText.h"

#include <cstdio>
#include <set>
#include <tuple>

namespace towerctl {
namespace {

using CellKey = std::tuple<std::int32_t, std::int32_t, std::int32_t>;

// Floor first, then x, then z: X 2, Y 5, Z 1 gives {5, 2, 1}. floorsText builds its lookup keys in
// the same order; change both together or no point is found.
CellKey keyOf(const game::Coordinates& c) { return {c.Y, c.X, c.Z}; }

// Points sharing a cell collapse into one entry. Each point must have its coordinates set, as they
// are dereferenced unchecked.
std::set<CellKey> cellsOf(const std::vector<game::TopPoint>& points) {
    std::set<CellKey> cells;
    for (const auto& p : points) cells.insert(keyOf(*p.coordonates));
    return cells;
}

// Built once per floorsText call, so each cell costs a set lookup instead of a scan of the point
// lists.
struct PointCells {
    std::set<CellKey> targets;
    std::set<CellKey> specials;
};

// One character per cell; the most telling mark wins.
char cellChar(const game::Field& cell, const CellKey& key, const PointCells& points) {
    // The order of the tests is the ranking: a start cell that is also a target point prints S,
    // and a stair on the road prints / rather than o. A new mark also needs an entry in
    // floorsText's legend.
    const game::Function& f = cell.SpecialFunction;
    if (f.START) return 'S';
    if (f.END) return 'E';
    if (points.targets.count(key)) return 'P';
    if (points.specials.count(key)) return 'p';
    if (f.TOP) return 't';
    if (f.SHORT) return '#';
    if (f.isStairs) return '/';
    // Road 1 with CorrectWay 1 gives =, with any other CorrectWay o. A brick on a road cell
    // therefore never shows as B.
    if (cell.Road == 1) return cell.CorrectWay == 1 ? '=' : 'o';
    if (f.BRICK) return 'B';
    return '.';
}

}  // namespace

// The two counts are independent: a road cell with a brick adds to both, so the brick total can
// exceed the B marks in the grid.
LevelCounts countCells(const game::Tower& tower) {
    LevelCounts counts;
    for (std::int32_t y = 0; y < tower.Y; ++y) {
        for (std::int32_t x = 0; x < tower.X; ++x) {
            for (std::int32_t z = 0; z < tower.Z; ++z) {
                const game::Field& cell = tower.TowerMatrix(y, x, z);
                counts.roadCells += cell.Road == 1 ? 1 : 0;
                counts.bricks += cell.SpecialFunction.BRICK ? 1 : 0;
            }
        }
    }
    return counts;
}

std::string summaryLine(const game::Tower& tower, std::int32_t attempts, double milliseconds) {
    const LevelCounts counts = countCells(tower);
    char line[320];
    // The casts match %lld, since std::int64_t is plain long on some platforms. snprintf cuts an
    // overlong line to fit the buffer.
    std::snprintf(line, sizeof line,
                  "floors %d, road cells %lld, dead ends %zu, target points %zu, special points %zu, shortcuts %zu, "
                  "platforms %zu, bricks %lld, attempts %d, %.3f ms",
                  tower.Y, static_cast<long long>(counts.roadCells), tower.TopList.size(), tower.topTargetPoints.size(),
                  tower.topSpecialPoints.size(), tower.ShortcutWays.size(), tower.HorizontalElevators.size(),
                  static_cast<long long>(counts.bricks), attempts, milliseconds);
    return line;
}

std::string floorsText(const game::Tower& tower) {
    const PointCells points{cellsOf(tower.topTargetPoints), cellsOf(tower.topSpecialPoints)};
    std::string text =
        "legend: o road, = correct way, S start, E end, t dead end, / stair, # shortcut, B brick, "
        "P target point, p special point, . empty; rows z 0.., columns x 0..\n";
    // Counts down so the top floor comes first: Y 3 prints floors 2, 1, 0.
    for (std::int32_t y = tower.Y - 1; y >= 0; --y) {
        text += "floor " + std::to_string(y) + "\n";
        // z is the outer loop because each text line is one z: X 4 and Z 2 give two lines of four
        // characters.
        for (std::int32_t z = 0; z < tower.Z; ++z) {
            for (std::int32_t x = 0; x < tower.X; ++x) {
                text += cellChar(tower.TowerMatrix(y, x, z), CellKey{y, x, z}, points);
            }
            text += '\n';
        }
    }
    return text;
}

}  // namespace towerctl
