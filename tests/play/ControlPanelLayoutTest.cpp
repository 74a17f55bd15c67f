// The in-game controls' layout from the safe area: sizes, fonts, where the
// corner buttons, the counters and the machine buttons stand in portrait,
// in landscape and with a notch, that no two controls overlap or leave the
// safe area, when a change of safe area calls for a new layout, and what
// the counters read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/ControlPanelLayout.h"

namespace game {
namespace {

// Takes one size for both width and height, so it suits square controls alone. The corner gets a
// tolerance of 1e-3 because it is a sum of rounded float products, while the size is compared
// within a few units in the last place. The labels, which are wider than high, go through
// expectPlaced().
void expectRect(const PixelRect& got, float x, float y, float size, const char* what) {
    EXPECT_NEAR(got.x, x, 1e-3f) << what;
    EXPECT_NEAR(got.y, y, 1e-3f) << what;
    EXPECT_FLOAT_EQ(got.width, size) << what;
    EXPECT_FLOAT_EQ(got.height, size) << what;
}

TEST(ControlPanelLayout, SizesComeFromATenthOfTheSmallerSide) {
    // The smaller side gives s = 1080 / 10 = 108, and the rest follows from s: margin s / 10,
    // label 1.5 s by 0.5 s, fonts s / 2 = 54 and s / 4 = 27.
    const ControlPanelLayout portrait = controlPanelLayout(1080, 1920);
    EXPECT_EQ(portrait.s, 108);
    EXPECT_FLOAT_EQ(portrait.margin, 10.8f);
    EXPECT_EQ(portrait.buttonSize, (PanelVec{108.0f, 108.0f}));
    EXPECT_EQ(portrait.buttonSizeTEXT, (PanelVec{162.0f, 54.0f}));
    EXPECT_EQ(portrait.buttonFontSize, 54);
    EXPECT_EQ(portrait.labelFontSize, 27);
    EXPECT_EQ(portrait.sw, 1080.0f);
    EXPECT_EQ(portrait.sh, 1920.0f);

    // Here the height is the smaller side: 1125 / 10 is cut to 112, and the margin is a tenth of
    // that whole number, 11.2, not 11.25.
    const ControlPanelLayout odd = controlPanelLayout(2202, 1125);
    EXPECT_EQ(odd.s, 112) << "integer division";
    EXPECT_FLOAT_EQ(odd.margin, 11.2f);
    EXPECT_EQ(odd.buttonFontSize, 56);
    EXPECT_EQ(odd.labelFontSize, 28);
}

struct Screen {
    const char* what;
    PixelRect safe;
    // Expected lower-left corners of magnet, up, down, trapdoor; one size.
    float x;
    // The order must match MachineButtonKinds, since the test walks both arrays with one index.
    float y[4];
    float size;
};

TEST(ControlPanelLayout, MachineButtonsStandInAColumnAtTheMiddleOfTheLeftEdge) {
    // One button stands above the middle of the left edge and three below, with half a margin on
    // either side of the middle. Portrait: the middle is 960, so the magnet's lower edge is at 960
    // + 5.4 = 965.4, and each next button is s + m = 118.8 lower.
    const Screen screens[] = {
        {"portrait 1080 x 1920", {0, 0, 1080, 1920}, 10.8f, {965.4f, 846.6f, 727.8f, 609.0f}, 108.0f},
        {"landscape 1920 x 1080", {0, 0, 1920, 1080}, 10.8f, {545.4f, 426.6f, 307.8f, 189.0f}, 108.0f},
        // 1125 x 2436 with a notch above and a bar below: s = 112, m = 11.2,
        // the middle of the left edge at 102 + 1101.
        {"portrait with a notch", {0, 102, 1125, 2202}, 11.2f, {1208.6f, 1085.4f, 962.2f, 839.0f}, 112.0f},
        // Turned: the notch on the left moves the column right; s = 106.
        {"landscape with a notch", {132, 63, 2172, 1062}, 142.6f, {599.3f, 482.7f, 366.1f, 249.5f}, 106.0f},
    };
    for (const Screen& screen : screens) {
        // The layout sees just the size of the safe area. Its origin comes in later, through
        // placedRect(), which is what moves the column past a notch.
        const ControlPanelLayout layout =
            controlPanelLayout(std::int32_t(screen.safe.width), std::int32_t(screen.safe.height));
        for (int i = 0; i < 4; ++i) {
            const ControlPlacement placement = machineButtonPlacement(layout, MachineButtonKinds[i]);
            EXPECT_FALSE(placement.active) << "hidden until the hero stands at a stop";
            expectRect(placedRect(placement, screen.safe), screen.x, screen.y[i], screen.size, screen.what);
        }
    }
}

// Centre and size of a placed control on screen.
struct Expected {
    float cx, cy, width, height;
};

void expectPlaced(const ControlPlacement& placement, const PixelRect& safe, const Expected& want,
                  const std::string& what) {
    // Turns the lower-left corner into the centre, so that controls of different widths in one
    // column can be compared with the same x.
    const PixelRect got = placedRect(placement, safe);
    EXPECT_NEAR(got.x + 0.5f * got.width, want.cx, 1e-3f) << what;
    EXPECT_NEAR(got.y + 0.5f * got.height, want.cy, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

TEST(ControlPanelLayout, CornerButtonsAndCountersStandAtTheTopCorners) {
    struct Case {
        const char* what;
        PixelRect safe;
        // The buttons hang from the top-right corner with one margin between them. Portrait: view
        // at 1920 - 10.8 - 54 = 1855.2; its lower edge 1801.2 less a margin and half of 162 puts
        // the hint at 1709.4.
        Expected corner[3];   // view, hint, menu
        // The column starts two margins in: x = 21.6 + 81 = 102.6. A caption is centred in a slot
        // 54 high, 1920 - 21.6 - 27 = 1871.4, though it is drawn at two thirds of that height. Its
        // number stands 48.6 lower and the next caption another 59.4, so a pair takes s = 108.
        Expected counter[6];  // level, its number, targets, number, specials, number
    };
    const Case cases[] = {
        // s = 108, m = 10.8, labels 162 x 54 (captions 36 high).
        {"portrait 1080 x 1920",
         {0, 0, 1080, 1920},
         {{1015.2f, 1855.2f, 108, 108}, {988.2f, 1709.4f, 162, 162}, {1015.2f, 1563.6f, 108, 108}},
         {{102.6f, 1871.4f, 162, 36},
          {102.6f, 1822.8f, 162, 54},
          {102.6f, 1763.4f, 162, 36},
          {102.6f, 1714.8f, 162, 54},
          {102.6f, 1655.4f, 162, 36},
          {102.6f, 1606.8f, 162, 54}}},
        // Landscape with a notch at the left: s = 106, m = 10.6, labels
        // 159 x 53; the safe area's top-right corner is (2304, 1125).
        {"landscape with a notch",
         {132, 63, 2172, 1062},
         {{2240.4f, 1061.4f, 106, 106}, {2213.9f, 918.3f, 159, 159}, {2240.4f, 775.2f, 106, 106}},
         {{232.7f, 1077.3f, 159, 53.0f * 2 / 3},
          {232.7f, 1029.6f, 159, 53},
          {232.7f, 971.3f, 159, 53.0f * 2 / 3},
          {232.7f, 923.6f, 159, 53},
          {232.7f, 865.3f, 159, 53.0f * 2 / 3},
          {232.7f, 817.6f, 159, 53}}},
    };
    for (const Case& c : cases) {
        const ControlPanelLayout layout = controlPanelLayout(std::int32_t(c.safe.width), std::int32_t(c.safe.height));
        for (int i = 0; i < 3; ++i) {
            const ControlPlacement placement = cornerButtonPlacement(layout, CornerButtonKinds[i]);
            EXPECT_TRUE(placement.active);
            // Index 1 is the hint button, half as large again as its neighbours: 1.5 * 108 = 162.
            EXPECT_FLOAT_EQ(placement.sizeMultiply, i == 1 ? 1.5f : 1.0f);
            expectPlaced(placement, c.safe, c.corner[i], std::string(c.what) + " button " + std::to_string(i));
        }
        for (int i = 0; i < 6; ++i) {
            const ControlPlacement placement = counterLabelPlacement(layout, CounterLabelKinds[i]);
            EXPECT_TRUE(placement.active);
            EXPECT_EQ(placement.points, i % 2 == 1) << "captions and numbers alternate";
            expectPlaced(placement, c.safe, c.counter[i], std::string(c.what) + " label " + std::to_string(i));
        }
    }
}

// Both axes must intersect. The comparisons are strict, so rectangles that merely share an edge do
// not count as overlapping.
bool overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(ControlPanelLayout, NoTwoControlsOverlapAndAllStayInsideTheSafeArea) {
    // The last two areas do not start at (0, 0), so a placement that forgot the origin would fall
    // outside them.
    const PixelRect screens[] = {{0, 0, 540, 960}, {0, 0, 1080, 1920}, {0, 0, 1920, 1080}, {0, 102, 1125, 2202},
                                 {132, 63, 2172, 1062}};
    for (const PixelRect& safe : screens) {
        const ControlPanelLayout layout = controlPanelLayout(std::int32_t(safe.width), std::int32_t(safe.height));
        std::vector<PixelRect> placed;
        // The order of filling gives the index in the failure messages: corner buttons first, then
        // counters, then machine buttons. The machine buttons take part although they are placed
        // inactive, because they can be shown later beside the others.
        for (CornerButtonKind k : CornerButtonKinds) placed.push_back(placedRect(cornerButtonPlacement(layout, k), safe));
        for (CounterLabelKind k : CounterLabelKinds) placed.push_back(placedRect(counterLabelPlacement(layout, k), safe));
        for (MachineButtonKind k : MachineButtonKinds)
            placed.push_back(placedRect(machineButtonPlacement(layout, k), safe));
        const std::string what = std::to_string(int(safe.width)) + " x " + std::to_string(int(safe.height));
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const PixelRect& r = placed[i];
            EXPECT_TRUE(r.x >= safe.x && r.y >= safe.y && r.x + r.width <= safe.x + safe.width &&
                        r.y + r.height <= safe.y + safe.height)
                << what << " control " << i;
            // Starting at i + 1 compares each pair once and keeps a control from being compared
            // with itself.
            for (std::size_t j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(overlap(r, placed[j])) << what << " controls " << i << " and " << j;
        }
    }
}

TEST(ControlPanelLayout, OnlyAChangeOfTheSmallerSideByMoreThanTenPixelsLaysOutAgain) {
    // The limit is exclusive: 1070 and 1090 differ from 1080 by exactly ten and keep the layout,
    // 1069 and 1091 differ by eleven. The larger side does not count, as the change from 1920 to
    // 1800 shows.
    const ControlPanelLayout laidOut = controlPanelLayout(1080, 1920);
    EXPECT_FALSE(needsRelayout(laidOut, 1920, 1080)) << "turned: same smaller side";
    EXPECT_FALSE(needsRelayout(laidOut, 1070, 1920));
    EXPECT_FALSE(needsRelayout(laidOut, 1090, 1800));
    EXPECT_TRUE(needsRelayout(laidOut, 1069, 1920));
    EXPECT_TRUE(needsRelayout(laidOut, 1920, 1091));
}

TEST(ControlPanelLayout, CountersReadVisitedOverAll) {
    EXPECT_EQ(counterText(1, 3), "1 / 3");
    EXPECT_EQ(counterText(0, 0), "0 / 0");
    EXPECT_EQ(counterText(12, 15), "12 / 15");
}

}  // namespace
}  // namespace game
