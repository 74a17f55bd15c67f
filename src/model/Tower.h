// One level: the grid, the route's special cells, the points, the shortcuts,
// the machine lists, and the process-wide random source that the generator
// and the level builder share. Plain data plus the small shared helpers; the
// generation rules live in the generator, not here. Field order is part of
// the save-file layout.
#pragma once

#include <cstdint>
#include <memory>
#include <stack>
#include <utility>
#include <vector>

#include "model/Coordinates.h"
#include "model/Elevator.h"
#include "model/GeneratorScratch.h"
#include "model/MainSave.h"
#include "model/RandomSource.h"
#include "model/RouteRecords.h"
#include "model/SceneHandle.h"
#include "model/TopPoint.h"
#include "model/TowerGrid.h"

namespace game {

class TowerGenerator;
struct TowerPrivateAccess;

// A world position in single precision (one world unit per cell).
struct GameVector {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

class Tower {
public:
    // Note the order: width, height (floors), depth.
    Tower(std::int32_t x, std::int32_t y, std::int32_t z, bool outerWalls, bool moreTurns,
          std::int32_t visibleFromDirectionsNum);
    Tower(const Tower&) = delete;
    Tower& operator=(const Tower&) = delete;

    game::mainSave MainSave;
    CoordinatesRef heroPosition;             // empty until the hero is placed
    SceneHandle heroObject = NoSceneObject;  // run time only
    std::vector<ElevatorControlRef> DefaultElevatorStarts;
    std::vector<ElevatorControlRef> StationaryElevators;
    std::vector<ElevatorControlRef> HorizontalElevators;
    std::vector<ElevatorControlRef> ElevatorControls;
    const bool OuterWalls;
    const std::int32_t X;
    const std::int32_t Z;
    const std::int32_t Y;
    Coordinates Start;
    Coordinates End;
    std::vector<CoordinatesRef> TopList;
    std::vector<TopPoint> topTargetPoints;
    std::vector<TopPoint> topSpecialPoints;
    std::vector<ShortcutWay> ShortcutWays;
    game::LongestRoad LongestRoad;
    bool MoreTurns;
    std::int32_t visibleFromDirections;
    TowerGrid TowerMatrix;

    Field& at(const Coordinates& c) { return TowerMatrix[c]; }
    const Field& at(const Coordinates& c) const { return TowerMatrix[c]; }
    bool contains(const Coordinates& c) const { return TowerMatrix.contains(c); }

    // A uniform integer with both bounds inclusive from the shared source.
    static std::int32_t GetRandomInt(std::int32_t min, std::int32_t max);
    // Fisher-Yates with an inclusive bound, from the last index down to 0.
    static std::vector<Step>& ShuffleArray(std::vector<Step>& list);
    // The same draws and swaps on a list of any records (the walk keeps its
    // candidates in records of its own).
    template <typename T>
    static void shuffleAsArray(std::vector<T>& list);
    // Replaces the shared source and answers the previous one (may be empty,
    // in which case a clock-seeded source is made on the next draw).
    static std::unique_ptr<RandomSource> installRandomSource(std::unique_ptr<RandomSource> source);

    GameVector toGameVector(const Coordinates& c) const;
    static std::int32_t toNearestY(float h);

private:
    friend class TowerGenerator;
    friend struct TowerPrivateAccess;

    std::int32_t zone = 1;
    std::int32_t tueShortMinLength = 2;
    std::int32_t falseShortMinLength;
    std::stack<Step, std::vector<Step>> stos;
    bool ifPopThenTop = true;
};

template <typename T>
void Tower::shuffleAsArray(std::vector<T>& list) {
    constexpr int MaxShuffleSwaps = 10'000'000;
    int swaps = 0;
    for (auto i = static_cast<std::int64_t>(list.size()) - 1; i >= 0 && swaps < MaxShuffleSwaps; --i, ++swaps) {
        const auto j = GetRandomInt(0, static_cast<std::int32_t>(i));
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
}

// The save layer's way to the private fields, which are saved too.
struct TowerPrivateAccess {
    static std::int32_t& zone(Tower& t) { return t.zone; }
    static std::int32_t& tueShortMinLength(Tower& t) { return t.tueShortMinLength; }
    static std::int32_t& falseShortMinLength(Tower& t) { return t.falseShortMinLength; }
    static std::stack<Step, std::vector<Step>>& stos(Tower& t) { return t.stos; }
    static bool& ifPopThenTop(Tower& t) { return t.ifPopThenTop; }
    static std::int32_t zone(const Tower& t) { return t.zone; }
    static std::int32_t tueShortMinLength(const Tower& t) { return t.tueShortMinLength; }
    static std::int32_t falseShortMinLength(const Tower& t) { return t.falseShortMinLength; }
    static const std::stack<Step, std::vector<Step>>& stos(const Tower& t) { return t.stos; }
    static bool ifPopThenTop(const Tower& t) { return t.ifPopThenTop; }
};

}  // namespace game
