// Shortcuts: collects correct-way and false-road candidates by straight scans
// from every road cell, ranks them, pairs each correct-way shortcut with a
// false-road one whose number range covers it, and places what fits.
#include <algorithm>
#include <array>

#include "generator/TowerGenerator.h"

namespace game {
namespace {

struct Direction {
    std::int32_t dx, dy, dz;
};
// The scan order +X, -X, +Z, -Z, +Y, -Y.
constexpr std::array<Direction, 6> ScanDirections{{{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}}};

// Coordinates takes Y before X and Z. With k = 0 the result is c itself, so the scans begin at 1.
Coordinates stepped(const Coordinates& c, const Direction& d, std::int32_t k) {
    return Coordinates(c.Y + d.dy * k, c.X + d.dx * k, c.Z + d.dz * k);
}

bool endsForbidden(const Tower& t, const ShortcutWay& way) {
    return t.at(way.From).Forbiddenzone || t.at(way.To).Forbiddenzone;
}

// A correct-way candidate's numbers do not rise from NumFrom to NumTo, while a false road's do, so
// opposite ends are compared. A correct way from 40 to 20 is covered by a false road from 10 to
// 50, since 20 >= 10 and 50 >= 40; equal ends also pass.
bool covers(const ShortcutWay& correctWay, const ShortcutWay& falseRoad) {
    return correctWay.NumTo >= falseRoad.NumFrom && falseRoad.NumTo >= correctWay.NumFrom;
}

}  // namespace

// The cube is clamped to the grid: with r = 2, centre.X = 1 and t.X = 10, x runs from 0 to 3.
void TowerGenerator::setForbiddenBox(const Coordinates& centre) {
    Tower& t = tower_;
    const std::int32_t r = t.zone;
    for (std::int32_t y = std::max(centre.Y - r, 0); y <= std::min(centre.Y + r, t.Y - 1); ++y) {
        for (std::int32_t x = std::max(centre.X - r, 0); x <= std::min(centre.X + r, t.X - 1); ++x) {
            for (std::int32_t z = std::max(centre.Z - r, 0); z <= std::min(centre.Z + r, t.Z - 1); ++z) {
                t.TowerMatrix(y, x, z).Forbiddenzone = true;
            }
        }
    }
}

void TowerGenerator::collectShortcutCandidates(const Coordinates& c, std::vector<ShortcutWayTemp>& candidates) const {
    const Tower& t = tower_;
    if (t.at(c).CorrectWay == 1) {
        ShortcutWay best;
        for (const Direction& d : ScanDirections) {
            for (std::int32_t k = 1; t.contains(stepped(c, d, k)); ++k) {
                const ShortcutWay q = CheckShortcutWay(c, stepped(c, d, k), true);
                if (q.Correct && q.WayLong > best.WayLong) best = q;
                // An empty cell ends the run whether or not it touches the road, because Correct
                // is false for it either way.
                if (!q.Road) break;
                if (!q.Correct) {
                    // A junction ends the run but may itself be the best end.
                    if (q.WayLong > best.WayLong) best = q;
                    break;
                }
            }
        }
        if (best.WayLong >= t.tueShortMinLength) candidates.push_back(ShortcutWayTemp{best.WayLong, best, true});
    }

    ShortcutWay best2;
    for (const Direction& d : ScanDirections) {
        for (std::int32_t k = 1; t.contains(stepped(c, d, k)); ++k) {
            const ShortcutWay q = CheckShortcutWay(c, stepped(c, d, k), false);
            if (q.Correct && q.WayLong > best2.WayLong) best2 = q;
            // Road is also set for a road cell that failed the number test and for an empty cell
            // touching the road, so neither is crossed.
            if (q.Road) break;
        }
    }
    if (best2.WayLong > 0) candidates.push_back(ShortcutWayTemp{best2.WayLong, best2, false});
}

void TowerGenerator::AddShortcutWay() {
    Tower& t = tower_;
    t.at(t.Start).Forbiddenzone = true;
    t.at(t.End).Forbiddenzone = true;
    setForbiddenBox(t.Start);
    setForbiddenBox(t.End);

    std::vector<ShortcutWayTemp> candidates;
    for (std::int32_t y = 0; y < t.Y; ++y) {
        for (std::int32_t x = 0; x < t.X; ++x) {
            for (std::int32_t z = 0; z < t.Z; ++z) {
                const Field& cell = t.TowerMatrix(y, x, z);
                if (cell.Road == 1 && !cell.Forbiddenzone) collectShortcutCandidates(Coordinates(y, x, z), candidates);
            }
        }
    }

    // Correct-way candidates first, then by saving; equal keys keep their
    // scan order so that one random sequence gives one tower.
    std::stable_sort(candidates.begin(), candidates.end(), [](const ShortcutWayTemp& a, const ShortcutWayTemp& b) {
        if (a.Mode != b.Mode) return a.Mode;
        return a.WayLong > b.WayLong;
    });
    std::vector<ShortcutWayTemp> correctWays, falseRoads;
    for (const ShortcutWayTemp& c : candidates) (c.Mode ? correctWays : falseRoads).push_back(c);

    for (const ShortcutWayTemp& k : correctWays) {
        for (std::size_t i = 0; i < falseRoads.size(); ++i) {
            const ShortcutWayTemp& f = falseRoads[i];
            // Tested afresh for each pair, because every placement forbids more cells.
            if (endsForbidden(t, k.Road) || !covers(k.Road, f.Road) || endsForbidden(t, f.Road)) continue;
            // The false road must enter ShortcutWays before its correct way: findRoad takes the
            // first entry whose range fits a machine, and a correct way's own range fits its own
            // machine, which would send the search back to that machine's start. A refused false
            // road leaves k free to try the next one.
            if (setForbiddenArea(f)) {
                setForbiddenArea(k);
                break;
            }
        }
    }
    // Unpaired false roads get their chance here; those placed above are refused because their
    // ends are now forbidden.
    for (const ShortcutWayTemp& f : falseRoads) setForbiddenArea(f);
}

}  // namespace game
