// Placing one shortcut candidate: the fit tests against shortcuts already
// placed and the forbidden areas, then the end flags, the platform machine,
// the marks along the segment and the forbidden boxes around both ends.
#include <algorithm>

#include "generator/StraightLine.h"
#include "generator/TowerGenerator.h"

namespace game {
namespace {

bool hasAnyEndFlag(const Function& f) {
    return f.ShortSTARTplatform || f.ShortENDPlatform || f.ShortSTARTelevator || f.ShortENDelevator;
}
bool hasAllEndFlags(const Function& f) {
    return f.ShortSTARTplatform && f.ShortENDPlatform && f.ShortSTARTelevator && f.ShortENDelevator;
}

bool hasHorizontalRoadNeighbour(const Tower& t, const Coordinates& c) {
    const Coordinates around[4] = {Coordinates(c.Y, c.X - 1, c.Z), Coordinates(c.Y, c.X + 1, c.Z),
                                   Coordinates(c.Y, c.X, c.Z - 1), Coordinates(c.Y, c.X, c.Z + 1)};
    for (const Coordinates& n : around) {
        if (t.contains(n) && t.at(n).Road == 1) return true;
    }
    return false;
}

// Same floor: no cell from the lower end up to (not including) the upper end
// may already lie on a shortcut.
bool horizontalLineIsFree(const Tower& t, const Coordinates& from, const Coordinates& to) {
    const bool alongZ = from.X == to.X;
    const std::int32_t low = alongZ ? std::min(from.Z, to.Z) : std::min(from.X, to.X);
    const std::int32_t high = alongZ ? std::max(from.Z, to.Z) : std::max(from.X, to.X);
    for (std::int32_t v = low; v < high; ++v) {
        const Coordinates c = alongZ ? Coordinates(from.Y, from.X, v) : Coordinates(from.Y, v, from.Z);
        const Function& f = t.at(c).SpecialFunction;
        if (f.SHORT && !hasAllEndFlags(f)) return false;
    }
    return true;
}

bool verticalShaftIsFree(const Tower& t, const Coordinates& from, const Coordinates& to) {
    for (std::int32_t y = std::min(from.Y, to.Y); y <= std::max(from.Y, to.Y); ++y) {
        if (hasAnyEndFlag(t.at(Coordinates(y, to.X, to.Z)).SpecialFunction)) return false;
    }
    return hasHorizontalRoadNeighbour(t, from) && hasHorizontalRoadNeighbour(t, to);
}

// Shortcuts run along one axis between two distinct cells.
bool isStraight(const Coordinates& from, const Coordinates& to) {
    const int differing = (from.X != to.X ? 1 : 0) + (from.Y != to.Y ? 1 : 0) + (from.Z != to.Z ? 1 : 0);
    return differing == 1;
}

bool fits(const Tower& t, const Coordinates& from, const Coordinates& to) {
    if (!isStraight(from, to)) return false;
    const bool lineFree = from.Y == to.Y ? horizontalLineIsFree(t, from, to) : verticalShaftIsFree(t, from, to);
    return lineFree && !t.at(from).Forbiddenzone && !t.at(to).Forbiddenzone;
}

// The platform rests at its start; the record stands for its stop at the
// far end (index 0). Each use of a cell gets its own copy of the position,
// so editing one record can never move another.
ElevatorControlRef makePlatform(const Coordinates& from, const Coordinates& to) {
    auto stops = std::make_shared<ElevatorStopList>();
    stops->push_back(std::make_shared<ElevatorStop>(to.Y, shareCopy(to), false, false, "PLATFORMend"));
    stops->push_back(std::make_shared<ElevatorStop>(from.Y, shareCopy(from), false, false, "PLATFORMstart"));
    return std::make_shared<ElevatorControl>(0, shareCopy(to), stops, 1, shareCopy(from));
}

}  // namespace

bool TowerGenerator::setForbiddenArea(const ShortcutWayTemp& shortWay) {
    Tower& t = tower_;
    const Coordinates from = shortWay.Road.From;
    const Coordinates to = shortWay.Road.To;
    if (!t.contains(from) || !t.contains(to) || !fits(t, from, to)) return false;

    t.ShortcutWays.push_back(shortWay.Road);
    Function& start = t.at(from).SpecialFunction;
    Function& end = t.at(to).SpecialFunction;
    if (from.Y == to.Y) {
        start.ShortSTARTplatform = true;
        start.ShortENDCoordinatesPlatform = to;
        end.ShortENDPlatform = true;
        end.ShortSTARTCoordinatesPlatform = from;
        t.HorizontalElevators.push_back(makePlatform(from, to));
    } else {
        if (to.Y < from.Y) {
            start.funcRiverStart = true;
            end.funcRiverEnd = true;
        }
        start.ShortSTARTelevator = true;
        start.ShortENDCoordinatesElevator = to;
        end.ShortENDelevator = true;
        end.ShortSTARTCoordinatesElevator = from;
    }

    for (const Coordinates& c : straightLine(from, to)) {
        Field& cell = t.at(c);
        cell.SpecialFunction.SHORT = true;
        cell.isTransit = true;
        if (shortWay.Mode) cell.Forbiddenzone = true;
    }
    setForbiddenBox(from);
    setForbiddenBox(to);
    return true;
}

}  // namespace game
