// The hint road: from the hero's cell towards a target, following the cells'
// numbers down false roads to the correct way, along the correct way, and up
// the target's false road; when the road would lead back through a machine,
// it goes to the shortcut's start and takes the shortcut. Never changes the
// tower; an empty answer means no road is shown.
#include <algorithm>
#include <optional>

#include "generator/Neighbours.h"
#include "generator/StraightLine.h"
#include "generator/TowerGenerator.h"

namespace game {
namespace {

constexpr int MaxListSteps = 10'000;
// A shortcut leads to a cell nearer the end each time, so real towers need
// few nested searches; the cap keeps a malformed tower from recursing forever,
// and a search that hits it shows no road rather than a repeated one.
constexpr int MaxShortcutNesting = 64;

std::optional<Coordinates> downhillStep(const Tower& t, const Coordinates& c) {
    const Field& cell = t.at(c);
    for (const Coordinates& n : neighboursInGrid(t.TowerMatrix, c)) {
        const Field& next = t.at(n);
        if (next.Number == cell.Number - 1 && next.SourceNnumber <= cell.SourceNnumber) return n;
    }
    return std::nullopt;
}

void append(std::vector<Coordinates>& road, const std::vector<Coordinates>& part) {
    road.insert(road.end(), part.begin(), part.end());
}

std::vector<Coordinates> reversed(std::vector<Coordinates> list) {
    std::reverse(list.begin(), list.end());
    return list;
}

// The last machine start and end seen along the stretch, once they point at
// each other.
class MachineFinder {
public:
    explicit MachineFinder(const Tower& t) : t_(t) {}

    std::optional<std::pair<Coordinates, Coordinates>> see(const Coordinates& c) {
        const Function& f = t_.at(c).SpecialFunction;
        if (f.ShortSTARTelevator) elevatorStart_ = c;
        if (f.ShortENDelevator) elevatorEnd_ = c;
        if (f.ShortSTARTplatform) platformStart_ = c;
        if (f.ShortENDPlatform) platformEnd_ = c;
        if (elevatorStart_ && elevatorEnd_ &&
            t_.at(*elevatorStart_).SpecialFunction.ShortENDCoordinatesElevator == *elevatorEnd_ &&
            t_.at(*elevatorEnd_).SpecialFunction.ShortSTARTCoordinatesElevator == *elevatorStart_) {
            return std::make_pair(*elevatorStart_, *elevatorEnd_);
        }
        if (platformStart_ && platformEnd_ &&
            t_.at(*platformStart_).SpecialFunction.ShortENDCoordinatesPlatform == *platformEnd_ &&
            t_.at(*platformEnd_).SpecialFunction.ShortSTARTCoordinatesPlatform == *platformStart_) {
            return std::make_pair(*platformStart_, *platformEnd_);
        }
        return std::nullopt;
    }

private:
    const Tower& t_;
    std::optional<Coordinates> elevatorStart_, elevatorEnd_, platformStart_, platformEnd_;
};

}  // namespace

std::vector<Coordinates> TowerGenerator::getList(bool toCorrectwayfromIncorrect, bool tnBigger,
                                                 const Coordinates& TargetFc, const Coordinates& StartFc) const {
    const Tower& t = tower_;
    std::vector<Coordinates> walk;
    Coordinates current = tnBigger ? TargetFc : StartFc;
    const Coordinates& reference = tnBigger ? StartFc : TargetFc;
    if (!t.contains(current) || !t.contains(reference)) return walk;
    const std::int32_t stopAbove = t.at(reference).Number + 1;

    // Along the correct way the walk stops on the cell numbered one more than
    // the reference, judged the same way before the first step as after each
    // one, so a begin cell two above the reference still yields the cell
    // between them and the road has no gap.
    auto goesOn = [&] {
        const Field& cell = t.at(current);
        return toCorrectwayfromIncorrect ? cell.SourceNnumber > 0 : cell.Number > stopAbove;
    };
    for (int steps = 0; steps < MaxListSteps && goesOn(); ++steps) {
        const auto next = downhillStep(t, current);
        if (!next) break;
        walk.push_back(*next);
        current = *next;
    }
    return tnBigger ? walk : reversed(walk);
}

std::vector<Coordinates> TowerGenerator::FindRoadToSpecialPoint(const Coordinates& target) const {
    return findRoad(target, 0).value_or(std::vector<Coordinates>{});
}

std::optional<std::vector<Coordinates>> TowerGenerator::findRoad(const Coordinates& target, int depth) const {
    const Tower& t = tower_;
    if (depth > MaxShortcutNesting) return std::nullopt;
    if (!t.heroPosition || !t.contains(*t.heroPosition) || !t.contains(target)) return std::vector<Coordinates>{};
    const Coordinates hero = *t.heroPosition;

    std::vector<Coordinates> heroBranch, targetBranch;
    Coordinates a = hero, b = target;
    if (t.at(hero).SourceNnumber != -1) {
        heroBranch = reversed(getList(true, false, hero, hero));
        if (!heroBranch.empty()) a = heroBranch.back();
    }
    if (t.at(target).SourceNnumber != -1) {
        targetBranch = getList(true, false, target, target);
        if (!targetBranch.empty()) b = targetBranch.front();
    }

    std::vector<Coordinates> road = heroBranch;
    const std::int32_t numberA = t.at(a).Number, numberB = t.at(b).Number;
    if (numberB < numberA) {
        append(road, reversed(getList(false, false, b, a)));
    } else if (numberB > numberA) {
        const std::vector<Coordinates> stretch = reversed(getList(false, true, b, a));
        MachineFinder finder(t);
        std::optional<std::pair<Coordinates, Coordinates>> machine = finder.see(a);
        for (std::size_t i = 0; !machine && i < stretch.size(); ++i) machine = finder.see(stretch[i]);
        if (!machine) machine = finder.see(b);
        if (machine) {
            const std::int32_t startNumber = t.at(machine->first).Number, endNumber = t.at(machine->second).Number;
            const auto way = std::find_if(t.ShortcutWays.begin(), t.ShortcutWays.end(), [&](const ShortcutWay& w) {
                return startNumber >= w.NumFrom && w.NumTo >= endNumber;
            });
            if (way == t.ShortcutWays.end()) return std::vector<Coordinates>{};
            std::optional<std::vector<Coordinates>> viaShortcut = findRoad(way->From, depth + 1);
            if (viaShortcut) append(*viaShortcut, straightLine(way->From, way->To));
            return viaShortcut;
        }
        append(road, stretch);
    }
    append(road, targetBranch);
    return road;
}

}  // namespace game
