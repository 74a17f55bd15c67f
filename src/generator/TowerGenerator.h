// The tower generator's operations on one tower: the route walk and its
// legality tests, the correct way and false roads, stairs, shortcuts, points,
// bricks, and the road search that hints reuse. Each stage is defined in its
// own source file; this class only binds them to the tower they work on and
// holds no state of its own beyond that reference (the walk's state lives in
// the tower, so it is saved with it; a stage's scratch, such as the walk's
// packed road layer, lives only while the stage runs). Must not touch the
// scene or the engine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Tower.h"

namespace game {

struct WalkScratch;

class TowerGenerator {
public:
    explicit TowerGenerator(Tower& tower) : tower_(tower) {}

    // Route walk (RouteWalk.cpp).
    void RouteGenerate();
    void FirstStep();
    bool NewStep();

    // Move legality and lines of sight (Crowding.cpp, Visibility.cpp).
    game::CanBe IsPossibleToGo(const Coordinates& direction, std::int32_t visibledirections) const;
    std::vector<Coordinates> IsCover(std::int32_t x, std::int32_t y, std::int32_t z, std::string_view mode,
                                     bool withbricks) const;
    game::CanBe CanBe(std::string_view mode, bool orthodox, const std::vector<Coordinates>& list,
                      const Coordinates& field, std::int32_t visibledirections) const;
    void applyCover(const std::vector<CoverItem>& cover);

    // Correct way and false roads (CorrectWay.cpp, FalseRoadRemover.cpp).
    bool WalkCorrectly();
    std::int32_t toShortFalseRoadRemover();

    // Stairs (Stairs.cpp).
    void starisDrawer();
    ObjectExist isThatStairs(std::int32_t y, std::int32_t x, std::int32_t z) const;

    // Shortcuts (Shortcuts.cpp, ShortcutPlacement.cpp).
    void AddShortcutWay();
    ShortcutWay CheckShortcutWay(const Coordinates& from, const Coordinates& to, bool correct) const;
    bool setForbiddenArea(const ShortcutWayTemp& shortWay);

    // Target and special points (Points.cpp) and the hint road (RoadSearch.cpp).
    bool setTopPointList();
    static std::int32_t getCorrectNumberOfTops(std::int32_t florrsNr);
    std::vector<Coordinates> FindRoadToSpecialPoint(const Coordinates& target) const;
    std::vector<Coordinates> getList(bool toCorrectwayfromIncorrect, bool tnBigger, const Coordinates& TargetFc,
                                     const Coordinates& StartFc) const;

    // Bricks (Bricks.cpp).
    void AddBricks(std::int32_t numVisible);

private:
    // One step of the walk with the walk's scratch (RouteWalk.cpp).
    bool walkStep(WalkScratch& scratch);
    void labelFalseRoad(const Coordinates& first);
    void collectShortcutCandidates(const Coordinates& c, std::vector<ShortcutWayTemp>& candidates) const;
    void setForbiddenBox(const Coordinates& centre);
    // Empty optional: the shortcut nesting limit was hit (a malformed tower).
    std::optional<std::vector<Coordinates>> findRoad(const Coordinates& target, int depth) const;

    Tower& tower_;
};

}  // namespace game
