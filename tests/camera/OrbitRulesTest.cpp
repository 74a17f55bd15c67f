// The orbit camera's rules: the localise yaw, the height limits (and their
// reach to a framing's height), the drag, the centre height and the
// background set.
#include "camera/BackgroundSet.h"
#include "camera/LocaliseYaw.h"
#include "camera/OrbitRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Takes the sides in the order +x, -x, +z, -z, which the table rows below rely on as bare
// booleans. All four keys are set even when false, so no row exercises an absent key.
game::VisibleFromMap sides(bool positiveX, bool negativeX, bool positiveZ, bool negativeZ) {
    game::VisibleFromMap map;
    map.set("positiveX", positiveX);
    map.set("negativeX", negativeX);
    map.set("positiveZ", positiveZ);
    map.set("negativeZ", negativeZ);
    return map;
}

// One row of the yaw table. The hero's cell is given as indices from 0 to 6 on a 7 by 7 floor, and
// the expected yaw is in degrees.
struct YawCase {
    const char* what;
    game::VisibleFromMap visible;
    int heroX;
    int heroZ;
    int yaw;
};

// The rows pin a choice made in stages. When just one pair of adjoining sides is visible, that
// pair decides and the hero's cell does not count. When several pairs are, a visible pair whose
// quarter holds the hero wins: (5, 1) gives 0 while both 0 and 90 are open. If the hero stands in
// neither open quarter, 90 is expected. With no adjoining pair visible, the quarter alone decides.
TEST(LocaliseYaw, ChoosesTheCornerTheHeroIsSeenFrom) {
    const auto all = sides(true, true, true, true);
    // Each yaw goes with one pair of sides and one quarter: 0 with +x/-z, 90 with -x/-z, 180 with
    // -x/+z, -90 with +x/+z. Cells shared by several quarters fix the order among ties: -90 comes
    // first when all sides are visible, yet the middle cell gives 0 when none is.
    const YawCase cases[] = {
        {"middle column, +x/-z only", sides(true, false, false, true), 3, 2, 0},
        {"middle cell, +x/-z only", sides(true, false, false, true), 3, 3, 0},
        {"+x/-z only, hero elsewhere", sides(true, false, false, true), 1, 5, 0},
        {"all sides, middle cell", all, 3, 3, -90},
        {"all sides, Q90 only", all, 1, 1, 90},
        {"all sides, Q0 only", all, 5, 1, 0},
        {"all sides, Q180 only", all, 1, 5, 180},
        {"all sides, Q-90 only", all, 5, 5, -90},
        {"all sides, Q180 and Q-90", all, 3, 5, -90},
        {"all sides, Q0 and Q-90", all, 5, 3, -90},
        {"-x/-z only, hero in Q-90", sides(false, true, false, true), 5, 5, 90},
        {"-x/+z only, hero in Q180", sides(false, true, true, false), 1, 5, 180},
        {"+x/+z only, hero in Q90", sides(true, false, true, false), 1, 1, -90},
        {"two pairs, hero in neither quarter", sides(true, true, false, true), 5, 5, 90},
        {"two pairs, hero in the first", sides(true, true, false, true), 5, 1, 0},
        {"opposite sides only, Q0", sides(true, true, false, false), 5, 1, 0},
        {"opposite sides only, Q90", sides(true, true, false, false), 1, 1, 90},
        {"opposite sides only, Q180", sides(false, false, true, true), 1, 5, 180},
        {"opposite sides only, Q-90", sides(false, false, true, true), 5, 5, -90},
        {"no side at all, middle", sides(false, false, false, false), 3, 3, 0},
        {"one side only, Q180", sides(false, true, false, false), 0, 6, 180},
    };
    for (const YawCase& c : cases) {
        const game::HeroQuadrants q = game::heroQuadrants(7, 7, c.heroX, c.heroZ);
        EXPECT_EQ(game::localiseYaw(c.visible, q), c.yaw) << c.what;
    }
}

TEST(LocaliseYaw, MiddleRowAndColumnBelongToTwoQuarters) {
    const game::HeroQuadrants middle = game::heroQuadrants(7, 7, 3, 3);
    EXPECT_TRUE(middle.q0 && middle.q90 && middle.q180 && middle.qMinus90);
    // Column 3 is the middle of 0 to 6, so x leaves both halves open, while z = 0 rules out the
    // two quarters on the +z side.
    const game::HeroQuadrants edge = game::heroQuadrants(7, 7, 3, 0);
    EXPECT_TRUE(edge.q0 && edge.q90);
    EXPECT_FALSE(edge.q180 || edge.qMinus90);
}

// A positive d1 means zoomed in. The lower limit drops by d1 but ignores a negative one; the upper
// follows d1 both ways until d1 exceeds t, where the widening is dropped altogether, not capped.
// With t = 5.657 and 12 floors, d1 = 2 gives an upper limit of 19.657, d1 = 7 gives 17.657 again,
// and d1 = -7 gives 10.657.
TEST(HeightLimits, WidenWithZoomTheUpperOnlyUpToTheCorner) {
    const float t = game::todownCornerFor(7, 7);
    EXPECT_NEAR(t, 5.657f, 1e-3f);
    const int floors = 12;
    struct Case {
        float d1;
        float lower;
        float upper;
    } const cases[] = {
        {0.0f, -t, floors + t},               // fitted view
        {2.0f, -2.0f - t, floors + 2.0f + t}, // zoomed in
        {7.0f, -7.0f - t, floors + t},        // zoomed in past the corner: upper stays
        {-7.0f, -t, floors - 7.0f + t},       // wider than the fit: lower stays
    };
    for (const Case& c : cases) {
        // The second difference is the first one negated, the same shape heightDifferences returns
        // in the test further down.
        const game::HeightLimits limits = game::heightLimits(t, {c.d1, -c.d1}, floors);
        EXPECT_FLOAT_EQ(limits.lower, c.lower) << c.d1;
        EXPECT_FLOAT_EQ(limits.upper, c.upper) << c.d1;
    }

    const game::HeightLimits limits{-2.0f, 10.0f};
    float limit = 0.0f;
    // Standing exactly on a limit already counts as reached. The out parameter receives the limit
    // itself, not the height asked about: 11 reports 10.
    EXPECT_TRUE(game::limitReached(-2.0f, limits, limit));
    EXPECT_EQ(limit, -2.0f);
    EXPECT_TRUE(game::limitReached(11.0f, limits, limit));
    EXPECT_EQ(limit, 10.0f);
    EXPECT_FALSE(game::limitReached(4.0f, limits, limit));
    EXPECT_EQ(game::limitHeight(-30.0f, limits), -2.0f);
    EXPECT_EQ(game::limitHeight(30.0f, limits), 10.0f);
    EXPECT_EQ(game::limitHeight(4.5f, limits), 4.5f);
    // Limits that cross (never in play) still answer one of them, the lower first.
    EXPECT_EQ(game::limitHeight(0.0f, game::HeightLimits{3.0f, -3.0f}), 3.0f);

    // Widened to reach a framing's height beyond either limit, never narrowed.
    const game::HeightLimits above = game::limitsReaching(limits, 14.0f);
    EXPECT_EQ(above.lower, -2.0f);
    EXPECT_EQ(above.upper, 14.0f);
    const game::HeightLimits below = game::limitsReaching(limits, -5.0f);
    EXPECT_EQ(below.lower, -5.0f);
    EXPECT_EQ(below.upper, 10.0f);
    const game::HeightLimits within = game::limitsReaching(limits, 4.0f);
    EXPECT_EQ(within.lower, -2.0f);
    EXPECT_EQ(within.upper, 10.0f);
    // Comparisons with NaN are false, so neither limit may move; a NaN let through here would
    // spoil each later clamp against these limits.
    const game::HeightLimits broken = game::limitsReaching(limits, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(broken.lower, -2.0f);
    EXPECT_EQ(broken.upper, 10.0f);
}

// The fitted size comes first, the current one second, so zooming in makes the first difference
// positive. Giving up 0.7071 of view size yields 0.7071 * 0.7071 = 0.5, and the second difference
// mirrors it.
TEST(HeightDifferences, HalfTheVisibleHeightGivenUp) {
    const game::HeightDifferences none = game::heightDifferences(8.8f, 8.8f);
    EXPECT_EQ(none.diferenceheight, 0.0f);
    const game::HeightDifferences zoomed = game::heightDifferences(8.8f, 8.8f - game::kSqrtHalf);
    EXPECT_NEAR(zoomed.diferenceheight, 0.5f, 1e-5f);
    EXPECT_NEAR(zoomed.diferenceheight2, -0.5f, 1e-5f);
}

TEST(Drag, FullWidthAtTheFittedViewTurnsHalfARound) {
    // The turn is -180 * (drag / screen width) * (current size / fitted size), added to the yaw at
    // the start of the drag.
    EXPECT_EQ(game::dragYaw(0.0f, 1080.0f, 8.7995f, 8.7995f, 1080.0f), -180.0f);
    // A leftward drag turns the other way: 30 + 180 = 210. The result is not wrapped into -180 to
    // 180, so callers must accept yaws beyond that range.
    EXPECT_EQ(game::dragYaw(30.0f, -1920.0f, 2.7842f, 2.7842f, 1920.0f), 210.0f);
    // Zoomed in to half the fitted size, the same drag turns half as far.
    EXPECT_FLOAT_EQ(game::dragYaw(0.0f, 1080.0f, 8.0f, 4.0f, 1080.0f), -90.0f);
    // Nothing to divide by: the yaw stays where the drag began.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In order: no screen width, no current size, no fitted size, and a drag that is not a number.
    EXPECT_EQ(game::dragYaw(10.0f, 500.0f, 8.0f, 8.0f, 0.0f), 10.0f);
    EXPECT_EQ(game::dragYaw(10.0f, 500.0f, 8.0f, 0.0f, 1080.0f), 10.0f);
    EXPECT_EQ(game::dragYaw(10.0f, 500.0f, 0.0f, 8.0f, 1080.0f), 10.0f);
    EXPECT_EQ(game::dragYaw(10.0f, nan, 8.0f, 8.0f, 1080.0f), 10.0f);
}

TEST(Drag, HeightFollowsTheFingerAndCentreHeightIsGuarded) {
    // The drag in pixels is divided by the pixels per unit of height and subtracted: 5 - 100 / 50
    // = 3. A scale of zero leaves the starting height.
    EXPECT_FLOAT_EQ(game::dragCandidateHeight(5.0f, 100.0f, 50.0f), 3.0f);
    EXPECT_FLOAT_EQ(game::dragCandidateHeight(5.0f, -100.0f, 50.0f), 7.0f);
    EXPECT_EQ(game::dragCandidateHeight(5.0f, 100.0f, 0.0f), 5.0f);
    // The distance from the middle row, over the scale, is added to the base height: 4 + (1160 -
    // 960) / 100 = 6. For 1921 rows the middle must be 960 as well; 960.5 would give 5.995 and
    // fail the comparison.
    EXPECT_FLOAT_EQ(game::centreHeight(1160.0f, 1920, 100.0f, 4.0f), 6.0f);
    EXPECT_FLOAT_EQ(game::centreHeight(1160.0f, 1921, 100.0f, 4.0f), 6.0f);  // middle row in whole pixels
    // With no scale, or a row that is not a number, the base height comes back unchanged.
    EXPECT_EQ(game::centreHeight(1160.0f, 1920, 0.0f, 4.0f), 4.0f);
    EXPECT_EQ(game::centreHeight(std::numeric_limits<float>::quiet_NaN(), 1920, 50.0f, 4.0f), 4.0f);
}

// Ties go to portrait, so a square screen and one of zero size, where a width to height ratio
// would be undefined, both still get a definite set.
TEST(BackgroundSet, PortraitWhenAtLeastAsTallAsWide) {
    EXPECT_EQ(game::backgroundSetFor(1080, 1920), game::BackgroundSet::Portrait);
    EXPECT_EQ(game::backgroundSetFor(1000, 1000), game::BackgroundSet::Portrait);
    EXPECT_EQ(game::backgroundSetFor(0, 0), game::BackgroundSet::Portrait);
    EXPECT_EQ(game::backgroundSetFor(1920, 1080), game::BackgroundSet::Landscape);
}

}  // namespace
