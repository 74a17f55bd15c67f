// The horizontal platform's rules: the panel cells of runs along x and z,
// the track test, the grow and shrink steps and one frame of the bridge,
// including a platform whose ends are neighbours (no panels at all).
#include "play/PlatformRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace game {
namespace {

using Cells = std::vector<Coordinates>;

// A 7 x 3 x 7 tower holding one platform from F to T on one floor, built
// the way the generator and the decoding leave it: both ends flagged, the
// run from end to end (both included) carrying the machine.
struct PlatformTower {
    // Sizes are given as X, Y, Z, so there are floors 0 to 2 and x and z run from 0 to 6, while
    // Coordinates take the floor first: (2, 5, 1) is floor 2, x 5, z 1.
    Tower tower{7, 3, 7, true, true, 2};
    ElevatorControlRef machine;

    // `machine` keeps the platform made here; further calls to addPlatform leave it alone, so a
    // test with two platforms still reads the first one's stops through it.
    PlatformTower(const Coordinates& F, const Coordinates& T) { machine = addPlatform(F, T); }

    // The far end goes into the stop list first and the start second, so the default stop index 1
    // names F. Swapping the two pushes would make T the default stop and turn the track tests
    // round.
    ElevatorControlRef addPlatform(const Coordinates& F, const Coordinates& T) {
        auto stops = std::make_shared<ElevatorStopList>();
        stops->push_back(std::make_shared<ElevatorStop>(T.Y, shareCopy(T), false, false, "PLATFORMend"));
        stops->push_back(std::make_shared<ElevatorStop>(F.Y, shareCopy(F), false, false, "PLATFORMstart"));
        auto h = std::make_shared<ElevatorControl>(0, shareCopy(T), stops, 1, shareCopy(F));
        tower.HorizontalElevators.push_back(h);
        tower.at(F).SpecialFunction.ShortSTARTplatform = true;
        tower.at(T).SpecialFunction.ShortENDPlatform = true;
        // F and T must share a floor and either x or z. Equal x means the run goes along z; the
        // smaller end comes first in the loop, so F may lie beyond T. From (1,2,1) to (1,2,4) the
        // cells z = 1 to 4 are filled, T included.
        const bool alongZ = F.X == T.X;
        const int a = alongZ ? F.Z : F.X, b = alongZ ? T.Z : T.X;
        for (int i = std::min(a, b); i <= std::max(a, b); ++i) {
            Field& f = tower.at(alongZ ? Coordinates(F.Y, F.X, i) : Coordinates(F.Y, i, F.Z));
            f.SpecialFunction.SHORT = true;
            f.isTransit = true;
            // Every cell of the run shares the one control that is also in the tower's list, so a
            // change made through `machine` is seen from each of them.
            f.HorizontalPanel = h;
        }
        return h;
    }
};

// `cells` holds the expected panels by rising x or z, whichever end is the start.
struct RunCase {
    const char* name;
    Coordinates start, stop;
    bool alongZ;
    Cells cells;
};

TEST(BridgeRunTest, PanelsStandInTheCellsStrictlyBetweenTheEndsInIncreasingOrder) {
    // The extreme values make any plain difference of the two ends overflow and a walk from one to
    // the other take billions of steps, so the run has to be cut to the tower before its cells are
    // gathered.
    const std::int32_t lo = std::numeric_limits<std::int32_t>::min();
    const std::int32_t hi = std::numeric_limits<std::int32_t>::max();
    const std::vector<RunCase> cases = {
        {"along z, forwards", {0, 2, 1}, {0, 2, 4}, true, {{0, 2, 2}, {0, 2, 3}}},
        {"along z, backwards", {1, 3, 5}, {1, 3, 1}, true, {{1, 3, 2}, {1, 3, 3}, {1, 3, 4}}},
        {"along z, one panel", {2, 0, 6}, {2, 0, 4}, true, {{2, 0, 5}}},
        {"along x, forwards", {2, 1, 3}, {2, 5, 3}, false, {{2, 2, 3}, {2, 3, 3}, {2, 4, 3}}},
        {"along x, backwards", {0, 4, 0}, {0, 2, 0}, false, {{0, 3, 0}}},
        {"along x, across the tower", {1, 0, 6}, {1, 6, 6}, false,
         {{1, 1, 6}, {1, 2, 6}, {1, 3, 6}, {1, 4, 6}, {1, 5, 6}}},
        {"neighbours along z", {0, 3, 3}, {0, 3, 4}, true, {}},
        {"neighbours along x", {0, 3, 3}, {0, 2, 3}, false, {}},
        {"both ends in one cell", {0, 3, 3}, {0, 3, 3}, true, {}},
        {"the run is on start's floor", {1, 2, 1}, {2, 2, 3}, true, {{1, 2, 2}}},
        {"ends far outside are clipped to the tower", {0, 3, lo}, {0, 3, hi}, true,
         {{0, 3, 0}, {0, 3, 1}, {0, 3, 2}, {0, 3, 3}, {0, 3, 4}, {0, 3, 5}, {0, 3, 6}}},
        {"a floor outside the tower has no panels", {9, 2, 1}, {9, 2, 5}, true, {}},
    };
    // No platform is placed in this tower: the run follows from the two ends and the tower's size
    // alone.
    const Tower tower(7, 3, 7, true, true, 2);
    for (const RunCase& c : cases) {
        const BridgeRun run = bridgeRun(tower, c.start, c.stop);
        // The direction is checked even where no panel is expected. Ends with equal x count as a
        // run along z, including both ends in one cell and a floor outside the tower.
        EXPECT_EQ(run.alongZ, c.alongZ) << c.name;
        EXPECT_EQ(run.cells, c.cells) << c.name;
    }
}

TEST(BridgeRunTest, APanelIsLaidFlatAndWithoutWidthAcrossItsRun) {
    // Only the axis along the run starts at full scale. Height and the width across start at zero,
    // and those are the two that growing has to fill.
    const GameVector z = laidScale(true), x = laidScale(false);
    EXPECT_EQ(std::vector<float>({z.x, z.y, z.z}), std::vector<float>({0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(std::vector<float>({x.x, x.y, x.z}), std::vector<float>({1.0f, 0.0f, 0.0f}));
}

TEST(HeroOnTrackTest, TheStartAndTheCellsBetweenAreTheTrackButNotTheFarEnd) {
    const Coordinates F(1, 2, 1), T(1, 2, 4);
    PlatformTower p(F, T);
    // A second platform on another floor, with its own default stop.
    p.addPlatform(Coordinates(2, 5, 1), Coordinates(2, 5, 3));
    const std::optional<Coordinates> home = defaultStopCell(*p.machine);
    ASSERT_TRUE(home);
    EXPECT_EQ(*home, F);

    EXPECT_TRUE(heroOnTrack(p.tower, F, F));
    EXPECT_TRUE(heroOnTrack(p.tower, Coordinates(1, 2, 2), F));
    EXPECT_TRUE(heroOnTrack(p.tower, Coordinates(1, 2, 3), F));
    // T carries the same control as the cells between, so the shared machine alone is not enough
    // to count as track.
    EXPECT_FALSE(heroOnTrack(p.tower, T, F)) << "the far end";
    EXPECT_FALSE(heroOnTrack(p.tower, Coordinates(1, 3, 2), F)) << "beside the track";
    // This cell does carry a platform, but that platform's default stop is (2,5,1), not F. The
    // next check asks for the same cell with its own start and succeeds.
    EXPECT_FALSE(heroOnTrack(p.tower, Coordinates(2, 5, 2), F)) << "another platform's track";
    EXPECT_TRUE(heroOnTrack(p.tower, Coordinates(2, 5, 2), Coordinates(2, 5, 1)));
    EXPECT_FALSE(heroOnTrack(p.tower, Coordinates(1, 2, -1), F)) << "outside the tower";
}

TEST(HeroOnTrackTest, AMachineWithoutItsDefaultStopHasNoTrack) {
    PlatformTower p(Coordinates(0, 1, 1), Coordinates(0, 1, 3));
    // The list has two stops, at 0 and 1, so 5 lies past its end and -1 before it. Both must
    // answer no cell instead of reading outside the list.
    p.machine->defaultNrInElevatorStops = 5;
    EXPECT_FALSE(defaultStopCell(*p.machine));
    // The hero stands on the flagged start itself, yet without a default stop to compare with
    // there is no track.
    EXPECT_FALSE(heroOnTrack(p.tower, Coordinates(0, 1, 1), Coordinates(0, 1, 1)));
    p.machine->defaultNrInElevatorStops = -1;
    EXPECT_FALSE(defaultStopCell(*p.machine));
    p.machine->ElevatorStops.reset();
    EXPECT_FALSE(defaultStopCell(*p.machine));
}

TEST(BridgeStepTest, GrowingMovesEveryPanelTowardsFullSizeAndAnswersWhetherOneWasFull) {
    std::vector<GameVector> scales = {laidScale(true), GameVector{0.5f, 0.5f, 1.0f}};
    // The step covers 2.5 x 0.1 = 0.25 of what is left on each axis: 0 becomes 0.25 and 0.5
    // becomes 0.5 + 0.25 x 0.5 = 0.625.
    EXPECT_FALSE(growStep(scales, 0.1f));
    EXPECT_FLOAT_EQ(scales[0].x, 0.25f);  // 2.5 x 0.1 of the way
    EXPECT_FLOAT_EQ(scales[0].y, 0.25f);
    EXPECT_FLOAT_EQ(scales[0].z, 1.0f);
    EXPECT_FLOAT_EQ(scales[1].x, 0.625f);

    std::vector<GameVector> full = {GameVector{1.0f, 0.2f, 1.0f}, laidScale(false)};
    // One full panel is enough, and height does not count: the first has y = 0.2 and the second
    // has no width yet. The height still moves on in the same call, by 0.25 x 0.8 to 0.4.
    EXPECT_TRUE(growStep(full, 0.1f)) << "one panel stood at full width and depth before the step";
    EXPECT_FLOAT_EQ(full[0].y, 0.4f);

    std::vector<GameVector> once = {laidScale(false)};
    // 2.5 x 1 would overshoot, so the share is held at 1. The answer describes the sizes before
    // the step, which is why the panel is full afterwards but only the second call says so.
    EXPECT_FALSE(growStep(once, 1.0f)) << "a long frame reaches the goal without passing it";
    EXPECT_EQ(std::vector<float>({once[0].x, once[0].y, once[0].z}), std::vector<float>({1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(growStep(once, 1.0f));
}

TEST(BridgeStepTest, ShrinkingNarrowsAcrossTheRunUntilAPanelIsBelowATenth) {
    for (const bool alongZ : {true, false}) {
        std::vector<GameVector> scales = {GameVector{1.0f, 1.0f, 1.0f}, GameVector{1.0f, 1.0f, 1.0f}};
        // The limit of 1000 frames makes a shrink that does not finish fail the test instead of
        // hanging it.
        int frames = 0;
        bool gone = false;
        while (!gone && frames < 1000) {
            // Unlike growStep, the answer here is judged after the step: 54 steps leave about
            // 0.1004 and the 55th about 0.0963, and it is the 55th call that reports the panel
            // gone.
            gone = shrinkStep(scales, alongZ, 1.0f / 60.0f);
            ++frames;
        }
        ASSERT_TRUE(gone) << alongZ;
        // (1 - 2.5 / 60)^n < 0.1 first at n = 55.
        EXPECT_EQ(frames, 55) << alongZ;
        const float across = alongZ ? scales[0].x : scales[0].z;
        const float along = alongZ ? scales[0].z : scales[0].x;
        EXPECT_LT(across, 0.1f);
        EXPECT_FLOAT_EQ(along, 1.0f);
        EXPECT_FLOAT_EQ(scales[0].y, 1.0f) << "the panel keeps its height while it narrows";
    }
}

TEST(BridgeStepTest, ABrokenFrameTimeLeavesThePanelsWhereTheyAre) {
    // A NaN would spread into the scales for good, and a negative time would push them away from
    // their goal. The comparisons below are exact because the sizes must not change at all.
    for (const float dt : {std::nanf(""), -1.0f, 0.0f}) {
        std::vector<GameVector> scales = {GameVector{0.5f, 0.5f, 1.0f}};
        growStep(scales, dt);
        shrinkStep(scales, true, dt);
        EXPECT_EQ(scales[0].x, 0.5f);
        EXPECT_EQ(scales[0].y, 0.5f);
    }
}

TEST(BridgeStepTest, ABridgeWithoutPanelsIsOutAndGoneAtOnce) {
    std::vector<GameVector> none;
    // With no panel there is none that could be full or narrow, so both steps must answer true for
    // an empty list; otherwise such a platform would wait for ever to be out or in.
    EXPECT_TRUE(growStep(none, 1.0f / 60.0f));
    EXPECT_TRUE(shrinkStep(none, true, 1.0f / 60.0f));
    EXPECT_TRUE(shrinkStep(none, false, 1.0f / 60.0f));
}

// Runs frames of 1/60 s with the same inputs until `done` or 1000 frames.
struct Bridge {
    BridgeState state;
    std::vector<GameVector> scales;
    bool alongZ = true;
    std::vector<BridgeFrame> seen;

    explicit Bridge(std::size_t panels) : scales(panels, laidScale(true)) {}

    BridgeFrame frame(bool onTrack, bool markerActive = true) {
        seen.push_back(bridgeFrame(state, scales, alongZ, onTrack, markerActive, 1.0f / 60.0f));
        return seen.back();
    }
    // The action is chosen by a pointer to member, so one loop serves every flag of BridgeFrame.
    int count(bool BridgeFrame::*action) const {
        int n = 0;
        for (const BridgeFrame& f : seen) n += f.*action ? 1 : 0;
        return n;
    }
};

TEST(BridgeFrameTest, SteppingOnRestartsTheGrowSoundOnceAndShowsTheGrowingBridge) {
    Bridge b(2);
    const BridgeFrame first = b.frame(true);
    EXPECT_TRUE(first.restartGrowSound);
    // `scaledDown` still holds from the bridge's resting state in the first growing frame.
    EXPECT_TRUE(b.state.Visible && b.state.showPlatform && b.state.scaledDown);
    EXPECT_GT(b.scales[0].x, 0.0f);
    for (int i = 0; i < 300; ++i) b.frame(true);
    // The hero stayed on the track for all 301 frames, so the sound depends on the change to being
    // on it, not on being there.
    EXPECT_EQ(b.count(&BridgeFrame::restartGrowSound), 1);
    EXPECT_EQ(b.count(&BridgeFrame::startBackSound), 0);
    EXPECT_GT(b.scales[1].x, 0.999f);
    EXPECT_GT(b.scales[1].y, 0.999f);
    EXPECT_FALSE(b.seen.back().switchOff);
}

TEST(BridgeFrameTest, SteppingOffMidGrowthShrinksFromTheCurrentSizeThenHidesAndGoesQuiet) {
    Bridge b(3);
    // Ten frames at 1/60 s bring the width to about 0.35, well short of full.
    for (int i = 0; i < 10; ++i) b.frame(true);
    const float grown = b.scales[0].x;
    ASSERT_GT(grown, 0.2f);
    ASSERT_LT(grown, 0.9f);

    const BridgeFrame off = b.frame(false);
    EXPECT_TRUE(off.stopGrowSound);
    EXPECT_TRUE(off.startBackSound);
    EXPECT_FALSE(off.stopBackSound);
    EXPECT_LT(b.scales[0].x, grown);
    // One shrinking step takes about 4 percent, so the width stays well above 0.8 of what it was;
    // a jump to full size or to nothing would break one of the two bounds.
    EXPECT_GT(b.scales[0].x, 0.8f * grown) << "one step from where it stood, not from full size";
    EXPECT_TRUE(b.state.Visible);

    int frames = 1;
    while (b.state.Visible && frames < 1000) {
        b.frame(false);
        ++frames;
    }
    // The sound stops in the very frame that hides the bridge.
    EXPECT_TRUE(b.seen.back().stopBackSound);
    EXPECT_TRUE(b.state.scaledDown);
    EXPECT_FALSE(b.state.scaledUp);
    EXPECT_LT(b.scales[0].x, 0.1f);

    // Shrunk away: later frames leave the shared shrinking sound alone.
    const int started = b.count(&BridgeFrame::startBackSound), stopped = b.count(&BridgeFrame::stopBackSound);
    for (int i = 0; i < 30; ++i) b.frame(false);
    EXPECT_EQ(b.count(&BridgeFrame::startBackSound), started);
    EXPECT_EQ(b.count(&BridgeFrame::stopBackSound), stopped);
    // The start's marker stayed active throughout, so a hidden bridge alone does not switch the
    // platform off.
    EXPECT_EQ(b.count(&BridgeFrame::switchOff), 0);
}

TEST(BridgeFrameTest, AStartOutOfRangeSwitchesThePlatformOffOnlyOnceTheBridgeIsIn) {
    Bridge b(2);
    for (int i = 0; i < 60; ++i) b.frame(true);
    // The hero has left and the start cell's marker went off at once.
    const BridgeFrame off = b.frame(false, false);
    EXPECT_FALSE(off.switchOff) << "the bridge shrinks away first";
    while (b.state.Visible && b.seen.size() < 1000) b.frame(false, false);
    // Hiding, silencing and switching off fall in the same frame, the first in which the bridge is
    // in while the marker is off.
    EXPECT_TRUE(b.seen.back().switchOff);
    EXPECT_TRUE(b.seen.back().stopBackSound);

    // A platform that never showed its bridge switches off as soon as its
    // start is out of range.
    Bridge idle(2);
    EXPECT_TRUE(idle.frame(false, false).switchOff);
    EXPECT_FALSE(idle.frame(false, true).switchOff);
}

TEST(BridgeFrameTest, AReturnMidShrinkGrowsAgainFromTheCurrentSize) {
    Bridge b(1);
    // Two seconds bring the panel nearly to full width and ten frames back leave about two thirds
    // of it, so there is room to see it both shrink and grow.
    for (int i = 0; i < 120; ++i) b.frame(true);
    for (int i = 0; i < 10; ++i) b.frame(false);
    const float shrunk = b.scales[0].x;
    const BridgeFrame back = b.frame(true);
    // Each return to the track starts the sound again, even when the bridge had not finished
    // shrinking.
    EXPECT_TRUE(back.restartGrowSound);
    EXPECT_GT(b.scales[0].x, shrunk);
    EXPECT_TRUE(b.state.Visible);
}

TEST(BridgeFrameTest, APlatformWithNeighbouringEndsIsOutAndInAtOnce) {
    Bridge b(0);
    const BridgeFrame on = b.frame(true);
    EXPECT_TRUE(on.restartGrowSound);
    EXPECT_TRUE(b.state.Visible);
    EXPECT_TRUE(b.state.scaledUp) << "nothing to grow: out at once";

    // Stepping off passes through the whole shrink in one frame: the growing sound stops, the
    // shrinking sound starts and stops, and the bridge is hidden.
    const BridgeFrame off = b.frame(false);
    EXPECT_TRUE(off.stopGrowSound);
    EXPECT_TRUE(off.startBackSound);
    EXPECT_TRUE(off.stopBackSound) << "the shrinking sound ends in the frame it began";
    EXPECT_TRUE(b.state.scaledDown);
    EXPECT_FALSE(b.state.Visible);

    const BridgeFrame after = b.frame(false);
    // The bridge is already in, so staying off the track must not start the shrinking sound a
    // second time.
    EXPECT_FALSE(after.startBackSound || after.stopBackSound);
    EXPECT_TRUE(b.frame(false, false).switchOff) << "and it switches off with its start's marker";
}

}  // namespace
}  // namespace game
