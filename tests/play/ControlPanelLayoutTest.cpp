// The in-game controls' layout from the safe area: sizes, fonts and the
// machine buttons' rectangles in portrait, in landscape and with a notch,
// and when a change of safe area calls for a new layout.
#include <gtest/gtest.h>

#include "play/ControlPanelLayout.h"

namespace game {
namespace {

void expectRect(const PixelRect& got, float x, float y, float size, const char* what) {
    EXPECT_NEAR(got.x, x, 1e-3f) << what;
    EXPECT_NEAR(got.y, y, 1e-3f) << what;
    EXPECT_FLOAT_EQ(got.width, size) << what;
    EXPECT_FLOAT_EQ(got.height, size) << what;
}

TEST(ControlPanelLayout, SizesComeFromATenthOfTheSmallerSide) {
    const ControlPanelLayout portrait = controlPanelLayout(1080, 1920);
    EXPECT_EQ(portrait.s, 108);
    EXPECT_FLOAT_EQ(portrait.margin, 10.8f);
    EXPECT_EQ(portrait.buttonSize, (PanelVec{108.0f, 108.0f}));
    EXPECT_EQ(portrait.buttonSizeTEXT, (PanelVec{162.0f, 54.0f}));
    EXPECT_EQ(portrait.buttonFontSize, 54);
    EXPECT_EQ(portrait.labelFontSize, 27);
    EXPECT_EQ(portrait.sw, 1080.0f);
    EXPECT_EQ(portrait.sh, 1920.0f);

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
    float y[4];
    float size;
};

TEST(ControlPanelLayout, MachineButtonsStandInAColumnAtTheMiddleOfTheLeftEdge) {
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
        const ControlPanelLayout layout =
            controlPanelLayout(std::int32_t(screen.safe.width), std::int32_t(screen.safe.height));
        for (int i = 0; i < 4; ++i) {
            const ControlPlacement placement = machineButtonPlacement(layout, MachineButtonKinds[i]);
            EXPECT_FALSE(placement.active) << "hidden until the hero stands at a stop";
            expectRect(placedRect(placement, screen.safe), screen.x, screen.y[i], screen.size, screen.what);
        }
    }
}

TEST(ControlPanelLayout, OnlyAChangeOfTheSmallerSideByMoreThanTenPixelsLaysOutAgain) {
    const ControlPanelLayout laidOut = controlPanelLayout(1080, 1920);
    EXPECT_FALSE(needsRelayout(laidOut, 1920, 1080)) << "turned: same smaller side";
    EXPECT_FALSE(needsRelayout(laidOut, 1070, 1920));
    EXPECT_FALSE(needsRelayout(laidOut, 1090, 1800));
    EXPECT_TRUE(needsRelayout(laidOut, 1069, 1920));
    EXPECT_TRUE(needsRelayout(laidOut, 1920, 1091));
}

}  // namespace
}  // namespace game
