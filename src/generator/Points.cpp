// Target and special points: groups the dead ends by false road, gives each
// group at most one target point (its deepest usable dead end) up to the
// number the tower's height asks for, makes every other usable dead end a
// special point, and tells the generation loop whether there are enough.
#include <algorithm>
#include <array>
#include <utility>

#include "generator/TowerGenerator.h"

namespace game {
namespace {

// A dead end under or over a walked cell would sit inside a shaft or stair.
bool isUsable(const Tower& t, const Coordinates& c) {
    const Coordinates above(c.Y + 1, c.X, c.Z), below(c.Y - 1, c.X, c.Z);
    if (t.contains(above) && t.at(above).isTransit) return false;
    if (t.contains(below) && t.at(below).isTransit) return false;
    return true;
}

std::vector<std::vector<CoordinatesRef>> groupByFalseRoad(const Tower& t) {
    std::vector<std::vector<CoordinatesRef>> groups;
    for (const CoordinatesRef& top : t.TopList) {
        const std::int32_t road = t.at(*top).SourceNnumber;
        auto group = std::find_if(groups.begin(), groups.end(), [&](const std::vector<CoordinatesRef>& g) {
            return t.at(*g.front()).SourceNnumber == road;
        });
        if (group == groups.end()) {
            groups.push_back({top});
        } else {
            group->push_back(top);
        }
    }
    return groups;
}

void sortBySourceDescending(const Tower& t, std::vector<TopPoint>& points) {
    std::stable_sort(points.begin(), points.end(), [&](const TopPoint& a, const TopPoint& b) {
        return t.at(*a.coordonates).SourceNnumber > t.at(*b.coordonates).SourceNnumber;
    });
}

}  // namespace

std::int32_t TowerGenerator::getCorrectNumberOfTops(std::int32_t florrsNr) {
    // Upper floor count of each band and its number of points.
    static constexpr std::array<std::pair<std::int32_t, std::int32_t>, 14> Bands{{
        {4, 1}, {6, 2}, {9, 3}, {13, 4}, {18, 5}, {24, 6}, {31, 7},
        {39, 8}, {48, 9}, {58, 10}, {69, 11}, {81, 12}, {94, 13}, {100, 14},
    }};
    for (const auto& [upTo, points] : Bands) {
        if (florrsNr <= upTo) return points;
    }
    return 15;
}

bool TowerGenerator::setTopPointList() {
    Tower& t = tower_;
    const std::size_t wanted = static_cast<std::size_t>(getCorrectNumberOfTops(t.Y));

    auto groups = groupByFalseRoad(t);
    // The order among equal keys is left open by the rules; a stable sort
    // keeps one random sequence giving one tower.
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    for (auto& group : groups) {
        std::stable_sort(group.begin(), group.end(), [&](const CoordinatesRef& a, const CoordinatesRef& b) {
            return t.at(*a).Number > t.at(*b).Number;
        });
        for (std::size_t j = 0; j < group.size(); ++j) {
            if (!isUsable(t, *group[j])) continue;
            if (j == 0 && t.topTargetPoints.size() < wanted) {
                t.topTargetPoints.emplace_back(group[j]);
            } else {
                t.topSpecialPoints.emplace_back(group[j]);
            }
        }
    }
    sortBySourceDescending(t, t.topTargetPoints);
    sortBySourceDescending(t, t.topSpecialPoints);
    return t.topTargetPoints.size() + t.topSpecialPoints.size() >= wanted;
}

}  // namespace game
