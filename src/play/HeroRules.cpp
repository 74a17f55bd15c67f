// The hero's movement rules (see the header).
#include "play/HeroRules.h"

#include <cmath>
#include <string_view>

#include "generator/TowerGenerator.h"

namespace game::hero_rules {
namespace {

constexpr std::string_view MagnetStop = "MAGNES";
// Below this a moved object counts as standing still, and a look point as
// lying on the hero's own vertical line.
constexpr float StillEpsilon = 1e-5f;

const ElevatorStop* stopAt(const ElevatorControl& machine, std::int32_t index) {
    if (!machine.ElevatorStops || index < 0 || std::size_t(index) >= machine.ElevatorStops->size()) return nullptr;
    return (*machine.ElevatorStops)[std::size_t(index)].get();
}

bool isBuilt(const Tower& tower, const Coordinates& c) { return tower.contains(c) && tower.at(c).draw; }

}  // namespace

float distance(const GameVector& a, const GameVector& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

GameVector plus(const GameVector& a, const GameVector& b) { return GameVector{a.x + b.x, a.y + b.y, a.z + b.z}; }

GameVector moveTowards(const GameVector& from, const GameVector& to, float maxDistance) {
    const float d = distance(from, to);
    if (d <= maxDistance || d == 0.0f) return to;
    const float k = maxDistance / d;
    return GameVector{from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, from.z + (to.z - from.z) * k};
}

bool isStairsCell(const Tower& tower, const Coordinates& c) {
    return tower.contains(c) && tower.at(c).SpecialFunction.isStairs;
}

GameVector waypointOf(const Tower& tower, const Coordinates& c, const GameVector& stairsLift) {
    const GameVector at = tower.toGameVector(c);
    return isStairsCell(tower, c) ? plus(at, stairsLift) : at;
}

std::optional<GameVector> standingPosition(const Tower& tower, const Coordinates& c, const GameVector& objectPosition,
                                           const GameVector& stairsLift) {
    if (!tower.contains(c) || !tower.at(c).isTransit) return std::nullopt;
    return isStairsCell(tower, c) ? plus(objectPosition, stairsLift) : objectPosition;
}

RoadStep walkRoad(const Tower& tower, HeroRoad& road, const GameVector& hero, const GameVector& stairsLift,
                  float maxStep) {
    RoadStep step{hero, std::nullopt, false};
    if (road.empty()) return step;
    // The upper cell of a flight of stairs is not built: the hero climbs
    // the stairs piece below it instead of aiming at empty air.
    if (!isBuilt(tower, road.top())) {
        road.pop();
        if (road.empty()) return step;
    }
    const GameVector goal = waypointOf(tower, road.top(), stairsLift);
    const float reach = road.size() == 1 ? LastWaypointReach : WaypointReach;
    if (distance(hero, goal) < reach) {
        road.pop();
        return step;
    }
    step.position = moveTowards(hero, goal, maxStep);
    step.look = goal;
    step.moved = true;
    return step;
}

bool followsObject(const Tower& tower, const Coordinates& objectCell, const GameVector& objectPosition,
                   const GameVector& lastTaken) {
    return distance(objectPosition, lastTaken) > StillEpsilon && !isStairsCell(tower, objectCell);
}

std::optional<float> facingYawDegrees(const GameVector& hero, const GameVector& look) {
    const float dx = look.x - hero.x, dz = look.z - hero.z;
    if (std::fabs(dx) < StillEpsilon && std::fabs(dz) < StillEpsilon) return std::nullopt;
    // A turn of a about +Y takes the face direction (0, 0, -1) to
    // (-sin a, 0, -cos a).
    constexpr float Degrees = 57.29577951308232f;
    return std::atan2(-dx, -dz) * Degrees;
}

float pulseScale(double runningTime) {
    double phase = std::fmod(runningTime, PulsePeriod);
    if (phase < 0.0) phase += PulsePeriod;
    const double half = PulsePeriod / 2.0;
    const double p = phase <= half ? phase / half : (PulsePeriod - phase) / half;
    return PulseLow + PulseSpan * float(p);
}

SceneHandle cabinAtStop(const Tower& tower, const Coordinates& c, bool magnetStopsBoard) {
    if (!tower.contains(c)) return NoSceneObject;
    const Field& f = tower.at(c);
    if (!f.ElevatorPanel || f.SpecialFunction.drabina) return NoSceneObject;
    const ElevatorStop* own = stopAt(*f.ElevatorPanel, f.ElevatorPanel->thisNrInElevatorStops);
    if (own == nullptr || !own->coordinates || !tower.contains(*own->coordinates)) return NoSceneObject;
    if (!magnetStopsBoard && own->elevatorType == MagnetStop) return NoSceneObject;
    const ElevatorControlRef& machine = tower.at(*own->coordinates).ElevatorPanel;
    if (!machine) return NoSceneObject;
    const ElevatorStop* home = stopAt(*machine, machine->defaultNrInElevatorStops);
    return home != nullptr ? home->ElevatorGameObject : NoSceneObject;
}

SceneHandle cabinToBoardAtStart(const Tower& tower, const Coordinates& heroCell, bool placedOnStart) {
    // Only a hero just put on the start cell boards the start machine: one
    // restored elsewhere from the hero file must stay where it was saved.
    if (placedOnStart) return cabinAtStop(tower, tower.Start, true);
    return cabinAtStop(tower, heroCell, false);
}

VisibleFromMap heroVisibleFrom(const Tower& tower, const Coordinates& c) {
    VisibleFromMap sides;
    if (!tower.contains(c)) return sides;
    // The generator binds a tower it may change; the cover search only reads it.
    const TowerGenerator search(const_cast<Tower&>(tower));
    for (const Coordinates& k : search.IsCover(c.X, c.Y, c.Z, "COVERED", true)) {
        if ((k.X == c.X && k.Z == c.Z) || k.Y <= c.Y) continue;
        if (k.X < c.X) sides.set("negativeX", false);
        if (k.X > c.X) sides.set("positiveX", false);
        if (k.Z < c.Z) sides.set("negativeZ", false);
        if (k.Z > c.Z) sides.set("positiveZ", false);
    }
    return sides;
}

}  // namespace game::hero_rules
