// The framing rule over a table of screens (tall phones held upright and on
// their side, a tablet, monitors, 21:9) and levels (one to three floors kept
// whole, a tall one at its base, middle and top floor): the kept floors'
// bounds, projected here independently of the rule, lie inside the safe area
// and clear of every in-game control at every yaw, and are as large as the
// room allows. Then the kept floors themselves and unusable screens.
#include "ControlRects.h"
#include "camera/ViewFraming.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using game::FramingInput;
using game::FramingRect;
using game::KeptFloors;
using camera_test::controlsFor;
using camera_test::inside;
using camera_test::overlaps;

struct Screen {
    const char* name;
    float width;
    float height;
    // Insets in pixels (a notched phone); zero for a plain screen.
    float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
};

const Screen kScreens[] = {
    {"9:21 portrait", 1080, 2520},
    {"540x960 window", 540, 960},
    {"390x844 @3x, notched", 1170, 2532, 0, 0, 102, 141},
    {"tablet 820x1180", 820, 1180},
    {"1280x720", 1280, 720},
    {"1920x1080", 1920, 1080},
    {"844x390 on its side", 844, 390},
    {"844x390 @3x on its side, notched", 2532, 1170, 141, 141, 63, 0},
    {"21:9 landscape", 2520, 1080},
};

struct Level {
    const char* name;
    int floors;
    int heroFloor;
};

const Level kLevels[] = {
    {"level 1", 1, 0}, {"level 2", 2, 1}, {"level 3", 3, 0},
    {"level 12, hero at the base", 12, 0}, {"level 12, hero in the middle", 12, 6}, {"level 12, hero on top", 12, 11},
};

FramingInput inputFor(const Screen& s, const Level& level) {
    FramingInput in;
    in.screenWidth = s.width;
    in.screenHeight = s.height;
    in.safeArea = {s.left, s.bottom, s.width - s.left - s.right, s.height - s.bottom - s.top};
    in.controls = controlsFor(in.safeArea);
    in.floors = game::keptFloors(7, 7, level.floors, level.heroFloor);
    return in;
}

struct Vec {
    float x, y, z;
};
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(Vec a, float k) { return {a.x * k, a.y * k, a.z * k}; }
float dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec unit(Vec a) { return a * (1.0f / std::sqrt(dot(a, a))); }

// The floors' box through an orthographic camera at (0, height, 0) that
// looks down by `pitch` towards yaw's heading (yaw 0: towards -x, +z).
FramingRect projectBox(const KeptFloors& kept, float yaw, float pitch, float viewSize, float height, float width,
                       float screenHeight) {
    const float radYaw = yaw * 3.14159265f / 180.0f;
    const float radPitch = pitch * 3.14159265f / 180.0f;
    // The heading (-1, 0, 1) turned by yaw about +y, right-handed.
    const Vec heading0{-1.0f, 0.0f, 1.0f};
    const Vec heading = unit({heading0.x * std::cos(radYaw) + heading0.z * std::sin(radYaw), 0.0f,
                              -heading0.x * std::sin(radYaw) + heading0.z * std::cos(radYaw)});
    const Vec forward = unit({heading.x * std::cos(radPitch), -std::sin(radPitch), heading.z * std::cos(radPitch)});
    const Vec worldUp{0.0f, 1.0f, 0.0f};
    const Vec up = unit(worldUp - forward * dot(worldUp, forward));
    const Vec right = cross(forward, up);
    const float k = screenHeight / (2.0f * viewSize);
    const Vec eye{0.0f, height, 0.0f};
    float left = 1e30f, rightEdge = -1e30f, bottom = 1e30f, top = -1e30f;
    for (float x : {-3.5f, 3.5f})
        for (float z : {-3.5f, 3.5f})
            for (float y : {float(kept.lowest), float(kept.highest + 1)}) {
                const Vec p = Vec{x, y, z} - eye;
                const float sx = 0.5f * width + k * dot(p, right);
                const float sy = 0.5f * screenHeight + k * dot(p, up);
                left = std::min(left, sx);
                rightEdge = std::max(rightEdge, sx);
                bottom = std::min(bottom, sy);
                top = std::max(top, sy);
            }
    return {left, bottom, rightEdge - left, top - bottom};
}

TEST(ViewFraming, KeepsTheFloorsWholeInsideTheSafeAreaAndClearOfTheControlsOnEveryScreen) {
    for (const Screen& screen : kScreens) {
        for (const Level& level : kLevels) {
            const std::string what = std::string(screen.name) + ", " + level.name;
            FramingInput in = inputFor(screen, level);
            const game::Framing framing = game::frameFloors(in);
            ASSERT_TRUE(framing.fits) << what;
            // Framed from a corner, it must hold from every other view too,
            // a padding away from the safe area's edges and every control.
            const float pad = game::kFramingPadding * std::min(in.safeArea.width, in.safeArea.height);
            const FramingRect room{in.safeArea.x + pad, in.safeArea.y + pad, in.safeArea.width - 2.0f * pad,
                                   in.safeArea.height - 2.0f * pad};
            auto padded = [pad](const FramingRect& c) {
                return FramingRect{c.x - pad, c.y - pad, c.width + 2.0f * pad, c.height + 2.0f * pad};
            };
            for (float yaw : {0.0f, 90.0f, 180.0f, -90.0f, 20.0f, 45.0f, -135.0f}) {
                const FramingRect bounds = projectBox(in.floors, yaw, 45.0f, framing.viewSize, framing.centreHeight,
                                                      screen.width, screen.height);
                EXPECT_TRUE(inside(bounds, room)) << what << ", yaw " << yaw;
                for (const FramingRect& control : in.controls)
                    EXPECT_FALSE(overlaps(bounds, padded(control)))
                        << what << ", yaw " << yaw << ": control at " << control.x << ", " << control.y;
            }
            // The rule's own projection agrees with this one.
            const FramingRect rule = game::projectedFloorBounds(in, framing.viewSize, framing.centreHeight);
            const FramingRect here =
                projectBox(in.floors, 0.0f, 45.0f, framing.viewSize, framing.centreHeight, screen.width, screen.height);
            EXPECT_NEAR(rule.x, here.x, 0.05f) << what;
            EXPECT_NEAR(rule.y, here.y, 0.05f) << what;
            EXPECT_NEAR(rule.width, here.width, 0.05f) << what;
            EXPECT_NEAR(rule.height, here.height, 0.05f) << what;

            // As large as the room allows: bounds 2% larger (a view 2%
            // smaller) fit nowhere up or down the screen across its middle
            // row with the padding kept.
            const float middleRow = room.y + 0.5f * room.height;
            const FramingRect larger = projectBox(in.floors, 0.0f, 45.0f, framing.viewSize * 0.98f,
                                                  framing.centreHeight, screen.width, screen.height);
            bool fitsSomewhere = false;
            for (float dy = -screen.height; dy <= screen.height && !fitsSomewhere; dy += 1.0f) {
                FramingRect moved = larger;
                moved.y += dy;
                bool clear = inside(moved, room) && moved.y <= middleRow && moved.y + moved.height >= middleRow;
                for (const FramingRect& c : in.controls) clear = clear && !overlaps(moved, padded(c));
                fitsSomewhere = clear;
            }
            EXPECT_FALSE(fitsSomewhere) << what;
            // A fair share of the room: the level never shrinks to a stamp.
            const float usedWidth = here.width / in.safeArea.width;
            const float usedHeight = here.height / in.safeArea.height;
            EXPECT_GT(std::max(usedWidth, usedHeight), 0.6f) << what;
        }
    }
}

TEST(ViewFraming, PlacesTheFloorsAsNearTheMiddleAsTheirSizeAllows) {
    // Nothing in the way: centred in the safe area, either way round.
    for (const Screen& screen : {Screen{"portrait", 1080, 1920}, Screen{"landscape", 1920, 1080},
                                 Screen{"notched", 1170, 2532, 0, 0, 102, 141}}) {
        FramingInput in = inputFor(screen, kLevels[0]);
        in.controls.clear();
        const game::Framing framing = game::frameFloors(in);
        ASSERT_TRUE(framing.fits) << screen.name;
        const FramingRect bounds = game::projectedFloorBounds(in, framing.viewSize, framing.centreHeight);
        EXPECT_NEAR(bounds.y + 0.5f * bounds.height, in.safeArea.y + 0.5f * in.safeArea.height, 0.5f) << screen.name;
        EXPECT_NEAR(bounds.x + 0.5f * bounds.width, 0.5f * screen.width, 0.5f) << screen.name;
    }
    // A control across a landscape screen's upper half pushes the floors
    // below it, as high as they may stand.
    const float pad = game::kFramingPadding * 1080.0f;
    FramingInput in = inputFor(Screen{"landscape", 1920, 1080}, kLevels[0]);
    in.controls = {FramingRect{0.0f, 700.0f, 1920.0f, 100.0f}};
    game::Framing framing = game::frameFloors(in);
    ASSERT_TRUE(framing.fits);
    FramingRect bounds = game::projectedFloorBounds(in, framing.viewSize, framing.centreHeight);
    EXPECT_NEAR(bounds.y, pad, 0.5f);
    EXPECT_NEAR(bounds.y + bounds.height, 700.0f - pad, 0.5f);

    // One lying across the middle row: the floors take the larger side.
    in.controls = {FramingRect{0.0f, 600.0f, 1920.0f, 80.0f}};
    framing = game::frameFloors(in);
    ASSERT_TRUE(framing.fits);
    bounds = game::projectedFloorBounds(in, framing.viewSize, framing.centreHeight);
    EXPECT_NEAR(bounds.y, pad, 0.5f);
    EXPECT_NEAR(bounds.y + bounds.height, 600.0f - pad, 0.5f);

    // On a tall phone the floors stay across the middle, though they would
    // be larger sunk below the machine buttons.
    in = inputFor(kScreens[0], kLevels[0]);
    framing = game::frameFloors(in);
    bounds = game::projectedFloorBounds(in, framing.viewSize, framing.centreHeight);
    EXPECT_NEAR(bounds.y + 0.5f * bounds.height, 1260.0f, 0.5f);
}

TEST(ViewFraming, KeepsLowLevelsWholeAndTheHerosFloorOfTallOnes) {
    struct Case {
        int floors;
        int heroFloor;
        int lowest;
        int highest;
    } const cases[] = {
        {1, 0, 0, 0}, {2, 0, 0, 1}, {3, 2, 0, 2}, {4, 2, 2, 2}, {30, 17, 17, 17},
        {12, 40, 11, 11},  // a hero beyond the tower keeps its top floor
        {12, -3, 0, 0},
        {0, 0, 0, 0},  // no floors yet: the base
    };
    for (const Case& c : cases) {
        const KeptFloors kept = game::keptFloors(7, 7, c.floors, c.heroFloor);
        EXPECT_EQ(kept.lowest, c.lowest) << c.floors << " " << c.heroFloor;
        EXPECT_EQ(kept.highest, c.highest) << c.floors << " " << c.heroFloor;
    }
}

TEST(ViewFraming, UnusableScreensAndCamerasFitNothing) {
    const Level level = kLevels[0];
    for (const Screen& screen : {Screen{"none", 0, 0}, Screen{"no width", 0, 1920}, Screen{"no height", 1080, 0}}) {
        FramingInput in = inputFor(screen, level);
        EXPECT_FALSE(game::frameFloors(in).fits) << screen.name;
    }
    // Looking straight down, height moves nothing up or down the screen.
    FramingInput in = inputFor(kScreens[1], level);
    in.pitchDegrees = 90.0f;
    EXPECT_FALSE(game::frameFloors(in).fits);
    // A control over the screen's middle column, top to bottom.
    in = inputFor(kScreens[1], level);
    in.controls.push_back({260.0f, 0.0f, 20.0f, 960.0f});
    EXPECT_FALSE(game::frameFloors(in).fits);
    // A figure that is not a number.
    in = inputFor(kScreens[1], level);
    in.screenWidth = std::nanf("");
    EXPECT_FALSE(game::frameFloors(in).fits);
}

}  // namespace
