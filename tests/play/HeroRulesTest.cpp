// The hero's movement rules without a scene: road walking (waypoints, the
// stairs lift, unbuilt cells, arrival distances, an emptied road), riding,
// facing, the pulse, the cabin boarded at the scene start and the sides
// the hero is seen from.
#include "play/HeroRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

namespace game {
namespace {

using namespace hero_rules;

// Height added on a stairs cell only: a waypoint on floor 0 rises from 0 to 0.75, while a plain
// cell keeps its own height.
const GameVector Lift{0.0f, 0.75f, 0.0f};

// Each call builds a fresh tower, so flags set by one test never reach another. With the default
// four floors, Y runs from 0 to 3.
std::shared_ptr<Tower> tower(std::int32_t floors = 4) { return std::make_shared<Tower>(7, floors, 7, true, true, 2); }

// Marks c as a walkable cell and returns the tower's own field, so a caller can chain one more
// flag onto it. The reference holds only while the tower lives.
Field& road(Tower& t, const Coordinates& c) {
    Field& f = t.at(c);
    f.Road = 1;
    f.isTransit = true;
    return f;
}

// The road is a stack whose top is the next cell to walk to, so the cells are pushed last first:
// for {b, a}, a goes in before b and b ends on top.
HeroRoad roadOf(const std::vector<Coordinates>& walkingOrder) {
    HeroRoad r;
    for (auto it = walkingOrder.rbegin(); it != walkingOrder.rend(); ++it) r.push(*it);
    return r;
}

void expectNear(const GameVector& a, const GameVector& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(HeroRoadWalk, MovesTowardsTheTopCellByTheStepWithoutOvershooting) {
    auto t = tower();
    const Coordinates a(0, 3, 3), b(0, 4, 3);
    road(*t, a);
    road(*t, b);
    HeroRoad r = roadOf({b, a});  // hero at a, a waypoint b, then back to a
    const GameVector start = t->toGameVector(a);

    RoadStep s = walkRoad(*t, r, start, Lift, 4.0f / 60.0f);
    ASSERT_TRUE(s.moved);
    EXPECT_NEAR(distance(start, s.position), 4.0f / 60.0f, 1e-5f);
    expectNear(*s.look, t->toGameVector(b));
    EXPECT_EQ(r.size(), 2u);

    // walkRoad takes the hero's position from the caller and keeps none itself. Passing start
    // again measures this step from a too, and the 10 units are cut to the distance to b.
    s = walkRoad(*t, r, start, Lift, 10.0f);
    expectNear(s.position, t->toGameVector(b));  // a long step stops on the goal
}

TEST(HeroRoadWalk, PopsAMiddleCellWithinAQuarterAndTheLastOnlyWithinAHundredth) {
    auto t = tower();
    const Coordinates a(0, 3, 3), b(0, 4, 3);
    road(*t, a);
    road(*t, b);
    const GameVector atA = t->toGameVector(a);
    // 0.2 lies between the two arrival distances, 0.25 and 0.01, so the same offset counts as
    // reached for a middle cell but not for the last one.
    const GameVector off{atA.x + 0.2f, atA.y, atA.z};

    HeroRoad two = roadOf({a, b});
    RoadStep s = walkRoad(*t, two, off, Lift, 0.05f);
    // Popping a reached cell uses up the call: the hero stays put and heads for the next cell on
    // the following call.
    EXPECT_FALSE(s.moved);
    EXPECT_EQ(two.size(), 1u) << "0.2 from a middle cell counts as reached";

    HeroRoad one = roadOf({a});
    s = walkRoad(*t, one, off, Lift, 0.05f);
    EXPECT_TRUE(s.moved) << "the last cell must be reached to a hundredth";
    EXPECT_EQ(one.size(), 1u);
    s = walkRoad(*t, one, GameVector{atA.x + 0.005f, atA.y, atA.z}, Lift, 0.05f);
    EXPECT_TRUE(one.empty());
}

TEST(HeroRoadWalk, ClimbsToTheLiftedStairsCellAndSkipsTheUnbuiltCellAboveIt) {
    auto t = tower();
    const Coordinates stairs(0, 3, 3), above(1, 3, 3), landing(1, 3, 4);
    road(*t, stairs).SpecialFunction.isStairs = true;
    // The cell keeps its Road and isTransit marks, so draw alone tells the walk to skip it.
    road(*t, above).draw = false;
    road(*t, landing);

    EXPECT_FLOAT_EQ(waypointOf(*t, stairs, Lift).y, 0.75f);
    EXPECT_FLOAT_EQ(waypointOf(*t, landing, Lift).y, 1.0f);

    HeroRoad r = roadOf({above, landing});
    const GameVector hero = waypointOf(*t, stairs, Lift);
    // Unlike a reached cell, an unbuilt one costs no call: it is dropped and the step towards the
    // landing is taken at once.
    RoadStep s = walkRoad(*t, r, hero, Lift, 0.05f);
    ASSERT_TRUE(s.moved);
    EXPECT_EQ(r.size(), 1u) << "the unbuilt cell was dropped";
    expectNear(*s.look, t->toGameVector(landing));
}

TEST(HeroRoadWalk, NeverPopsAnEmptyRoad) {
    auto t = tower();
    const Coordinates above(1, 3, 3);
    road(*t, above).draw = false;
    // The only cell is unbuilt, so skipping it empties the road in the middle of a call. The
    // second call then starts with no top cell at all.
    HeroRoad r = roadOf({above});
    const GameVector hero{0.0f, 0.0f, 0.0f};
    RoadStep s = walkRoad(*t, r, hero, Lift, 0.1f);
    EXPECT_TRUE(r.empty());
    EXPECT_FALSE(s.moved);
    s = walkRoad(*t, r, hero, Lift, 0.1f);
    EXPECT_TRUE(r.empty());
    EXPECT_FALSE(s.moved);
}

TEST(HeroStanding, LiftsOnStairsAndRefusesCellsTheHeroCannotStandIn) {
    auto t = tower();
    const Coordinates plain(0, 1, 1), stairs(0, 2, 1), wall(0, 5, 5);
    road(*t, plain);
    road(*t, stairs).SpecialFunction.isStairs = true;
    const GameVector object{1.0f, 2.0f, 3.0f};
    // The answer is built from the object's position, not the cell's: a plain cell gives it back
    // unchanged, and stairs raise it from 2 to 2.75.
    expectNear(*standingPosition(*t, plain, object, Lift), object);
    expectNear(*standingPosition(*t, stairs, object, Lift), GameVector{1.0f, 2.75f, 3.0f});
    EXPECT_FALSE(standingPosition(*t, wall, object, Lift));
    // Floor 9 is outside the four-floor tower; the answer is an empty optional, as for a cell that
    // is not walkable.
    EXPECT_FALSE(standingPosition(*t, Coordinates(9, 1, 1), object, Lift));
}

TEST(HeroRiding, FollowsAMovedObjectButNotOnStairs) {
    auto t = tower();
    const Coordinates cabin(1, 2, 2), stairs(0, 3, 3);
    road(*t, cabin);
    road(*t, stairs).SpecialFunction.isStairs = true;
    const GameVector was{0.0f, 1.0f, 0.0f}, now{0.0f, 1.2f, 0.0f};
    EXPECT_TRUE(followsObject(*t, cabin, now, was));
    EXPECT_FALSE(followsObject(*t, cabin, was, was));
    EXPECT_FALSE(followsObject(*t, stairs, now, was));
}

TEST(HeroFacing, TurnsItsFaceTowardsTheLookPointAndKeepsItWhenThatIsRightHere) {
    struct Case {
        GameVector look;
        float yaw;
    };
    const GameVector hero{1.0f, 2.0f, 1.0f};
    // Yaw 0 faces negative z and positive x is -90. Height is ignored, as the look point at y 5
    // shows. From (1, 1) to (2, 0) in x and z, the offset (1, -1) gives -45.
    for (const Case& c : {Case{{1.0f, 0.0f, 0.0f}, 0.0f}, Case{{2.0f, 5.0f, 1.0f}, -90.0f},
                          Case{{0.0f, 2.0f, 1.0f}, 90.0f}, Case{{2.0f, 2.0f, 0.0f}, -45.0f}}) {
        const std::optional<float> yaw = facingYawDegrees(hero, c.look);
        ASSERT_TRUE(yaw);
        EXPECT_NEAR(*yaw, c.yaw, 1e-3f) << c.look.x << "," << c.look.z;
    }
    // Straight behind may come out as 180 or -180, which are the same turn, so only the size is
    // compared.
    EXPECT_NEAR(std::abs(*facingYawDegrees(hero, GameVector{1.0f, 2.0f, 3.0f})), 180.0f, 1e-3f);
    EXPECT_FALSE(facingYawDegrees(hero, GameVector{1.0f, 9.0f, 1.0f})) << "straight above: no turn";
}

TEST(HeroPulse, RunsFromNineTenthsToFullSizeAndBackEveryTwoSeconds) {
    struct Case {
        double time;
        float scale;
    };
    // The scale changes linearly: 3.25 is 1.25 seconds into the second period, a quarter of the
    // way back down, so 1.0 - 0.25 * 0.1 = 0.975.
    for (const Case& c : {Case{0.0, 0.9f}, Case{0.5, 0.95f}, Case{1.0, 1.0f}, Case{1.5, 0.95f}, Case{2.0, 0.9f},
                          Case{3.25, 0.975f}, Case{100.0, 0.9f}})
        EXPECT_NEAR(pulseScale(c.time), c.scale, 1e-5f) << c.time;
}

// A two-stop elevator in column (3, 3) with its cabin at the lower,
// default stop; `type` is the upper stop's type.
struct MachineTower {
    std::shared_ptr<Tower> t = tower();
    Coordinates upper{2, 3, 3}, lower{0, 3, 3};
    SceneHandle cabin = 42;

    explicit MachineTower(const char* upperType = "ELEVATOR", bool withCabin = true) {
        // Both panels share this one list, which is how a hero at the upper stop can find the
        // cabin recorded on the lower one.
        auto stops = std::make_shared<ElevatorStopList>();
        stops->push_back(std::make_shared<ElevatorStop>(upper.Y, shareCopy(upper), false, true, upperType));
        stops->push_back(std::make_shared<ElevatorStop>(lower.Y, shareCopy(lower), true, false, "ELEVATOR"));
        // Index 1 is the lower stop, pushed second. The upper stop never holds a cabin handle of
        // its own.
        if (withCabin) (*stops)[1]->ElevatorGameObject = cabin;
        for (std::int32_t i = 0; i < 2; ++i) {
            const Coordinates c = i == 0 ? upper : lower;
            road(*t, c).ElevatorPanel = std::make_shared<ElevatorControl>(i, shareCopy(c), stops, 1, shareCopy(lower));
        }
        t->Start = lower;
    }
};

TEST(HeroBoarding, AHeroPutOnAStartStopBoardsTheStartCabin) {
    MachineTower m;
    EXPECT_EQ(cabinToBoardAtStart(*m.t, m.lower, true), m.cabin);
    // The panel and its cabin are still there, so the ladder flag alone turns boarding off.
    m.t->at(m.lower).SpecialFunction.drabina = true;
    EXPECT_EQ(cabinToBoardAtStart(*m.t, m.lower, true), NoSceneObject) << "a ladder has no cabin";
    MachineTower bare("ELEVATOR", false);
    EXPECT_EQ(cabinToBoardAtStart(*bare.t, bare.lower, true), NoSceneObject);
}

TEST(HeroBoarding, ARestoredHeroBoardsTheCabinOfItsOwnStopOnlyAndNeverAtAMagnet) {
    MachineTower m;
    EXPECT_EQ(cabinToBoardAtStart(*m.t, m.upper, false), m.cabin) << "the cabin of its own machine";
    const Coordinates elsewhere(1, 1, 1);
    road(*m.t, elsewhere);
    EXPECT_EQ(cabinToBoardAtStart(*m.t, elsewhere, false), NoSceneObject)
        << "a hero restored away from the start stays there";
    // Only the upper stop gets this type. The lower one stays an elevator and still boards, so the
    // type of the hero's own stop decides.
    MachineTower magnet("MAGNES");
    EXPECT_EQ(cabinToBoardAtStart(*magnet.t, magnet.upper, false), NoSceneObject);
    EXPECT_EQ(cabinToBoardAtStart(*magnet.t, magnet.lower, false), magnet.cabin);
}

TEST(HeroVisibility, CoveringCellsAboveHideTheSidesTowardsThem) {
    struct Case {
        Coordinates cover;
        bool brick;
        const char* hidden;  // null: nothing hidden
    };
    const Coordinates hero(1, 3, 3);
    // A cover counts only from a higher floor and only when shifted sideways: (2, 4, 3) is one
    // floor up and one cell along x, hiding positiveX. Straight above, level with the hero or
    // below, it hides nothing.
    for (const Case& c : {Case{{2, 4, 3}, false, "positiveX"}, Case{{2, 2, 3}, false, "negativeX"},
                          Case{{3, 3, 5}, false, "positiveZ"}, Case{{2, 3, 2}, true, "negativeZ"},
                          Case{{2, 3, 3}, false, nullptr}, Case{{1, 4, 3}, false, nullptr},
                          Case{{0, 4, 3}, false, nullptr}}) {
        auto t = tower();
        road(*t, hero);
        Field& k = t->at(c.cover);
        // BRICK is set without Road, so either mark alone must make a cell cover.
        if (c.brick) k.SpecialFunction.BRICK = true;
        else k.Road = 1;
        const VisibleFromMap sides = heroVisibleFrom(*t, hero);
        // Checking each key proves that the other sides stay visible, not just that the expected
        // one is hidden.
        for (std::string_view key : VisibleFromMap::Keys)
            EXPECT_EQ(sides.get(key), c.hidden == nullptr || key != c.hidden)
                << key << " with a cover at " << c.cover.Y << "," << c.cover.X << "," << c.cover.Z;
    }
}

TEST(HeroVisibility, ACoverOnTheElevatorShaftHidesNothing) {
    auto t = tower();
    const Coordinates hero(1, 3, 3);
    road(*t, hero);
    // This is the cell that hides positiveX in the test above; the ElevatorRoad flag alone keeps
    // all four sides visible.
    road(*t, Coordinates(2, 4, 3)).SpecialFunction.ElevatorRoad = true;
    EXPECT_EQ(heroVisibleFrom(*t, hero).countTrue(), 4u);
}

}  // namespace
}  // namespace game
