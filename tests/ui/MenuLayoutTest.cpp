// The menu's layout figures: the units u and v by orientation with integer
// division, the rows of both pages and of the confirmation dialogs, and
// when a new screen size calls for a new layout.
#include "ui/MenuLayout.h"

#include <gtest/gtest.h>

namespace {

using game::ColumnSlot;
using game::menuLayout;

TEST(MenuLayout, PortraitPhone) {
    const game::MenuLayout m = menuLayout(1080, 1920);
    EXPECT_EQ(m.u, 320);
    EXPECT_EQ(m.v, 320);
    EXPECT_EQ(m.ResumeGame, (ColumnSlot{320, 160.0f}));
    EXPECT_EQ(m.Settings, (ColumnSlot{320, -160.0f}));
    EXPECT_EQ(m.Sound, (ColumnSlot{320, 480.0f}));
    EXPECT_EQ(m.Restart, (ColumnSlot{320, 160.0f}));
    EXPECT_EQ(m.NewGame, (ColumnSlot{320, -160.0f}));
    EXPECT_EQ(m.PrivacyPolicy, (ColumnSlot{320, -480.0f}));
    EXPECT_EQ(m.ExitSP, (ColumnSlot{320, -720.0f}));
    EXPECT_EQ(m.dialog.text, (ColumnSlot{640, 480.0f}));
    EXPECT_EQ(m.dialog.yes, (ColumnSlot{320, -160.0f}));
    EXPECT_EQ(m.dialog.no, (ColumnSlot{320, -480.0f}));
    EXPECT_EQ(m.dialog.close, (ColumnSlot{320, -720.0f}));
    EXPECT_EQ(m.screnaWidth, 1080);
    EXPECT_EQ(m.screnaHeight, 1920);
}

TEST(MenuLayout, LandscapeTakesAQuarterOfTheHeightForTheMainPage) {
    const game::MenuLayout m = menuLayout(1920, 1080);
    EXPECT_EQ(m.u, 270);
    EXPECT_EQ(m.v, 180);
    EXPECT_EQ(m.ResumeGame, (ColumnSlot{270, 135.0f}));
    EXPECT_EQ(m.Settings, (ColumnSlot{270, -135.0f}));
    EXPECT_EQ(m.Sound, (ColumnSlot{180, 270.0f}));
    EXPECT_EQ(m.ExitSP, (ColumnSlot{180, -405.0f}));
    EXPECT_EQ(m.dialog.text, (ColumnSlot{360, 270.0f}));
    // The column stays narrower than the wide screen.
    EXPECT_EQ(m.columnWidth, 810);
}

TEST(MenuLayout, UnitsAreWholePixelsAndASquareScreenCountsAsPortrait) {
    const game::MenuLayout odd = menuLayout(600, 1000);
    EXPECT_EQ(odd.u, 166);
    EXPECT_EQ(odd.v, 166);
    EXPECT_FLOAT_EQ(odd.ExitSP.y, -373.5f);
    EXPECT_FLOAT_EQ(odd.ResumeGame.y, 83.0f);
    const game::MenuLayout square = menuLayout(900, 900);
    EXPECT_EQ(square.u, 150);
    EXPECT_EQ(square.v, 150);
}

TEST(MenuLayout, EveryChangeOfEitherSideCallsForANewLayout) {
    EXPECT_FALSE(game::screenSizeChanged(1080, 1920, 1080, 1920));
    EXPECT_TRUE(game::screenSizeChanged(1080, 1920, 1920, 1080));
    EXPECT_TRUE(game::screenSizeChanged(1080, 1920, 1080, 1919));
    EXPECT_TRUE(game::screenSizeChanged(1080, 1920, 1081, 1920));
    EXPECT_TRUE(game::screenSizeChanged(0, 0, 540, 960));
}

}  // namespace
