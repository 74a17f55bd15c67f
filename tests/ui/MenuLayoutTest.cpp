// The menu's layout figures: the units u and v by orientation with integer
// division, the rows of both pages and of the confirmation dialogs, the
// column in the safe area, and when a new screen or safe area calls for a
// new layout.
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

TEST(MenuLayout, TheUnitsAndTheColumnComeFromTheSafeArea) {
    // A notched phone, 390 x 844 page pixels with a 47 px notch and a 34 px
    // home bar, and the same phone turned with the notch at the left.
    const game::ScreenArea upright{390, 844, game::WholeRect{0, 34, 390, 763}};
    const game::MenuLayout m = menuLayout(upright);
    EXPECT_EQ(m.u, 127);
    EXPECT_EQ(m.v, 127);
    EXPECT_EQ(m.column, (game::WholeRect{0, 34, 390, 763}));
    EXPECT_EQ(m.screnaHeight, 844);
    // The lowest row, the close button, ends above the home bar.
    EXPECT_GE(m.column.y + 0.5f * float(m.column.height) + m.ExitSP.y - 0.5f * float(m.ExitSP.height), 34.0f);

    const game::ScreenArea turned{844, 390, game::WholeRect{47, 21, 797, 369}};
    const game::MenuLayout t = menuLayout(turned);
    EXPECT_EQ(t.u, 92);
    EXPECT_EQ(t.v, 61);
    // Three quarters of the safe height wide, centred on the safe area.
    EXPECT_EQ(t.column, (game::WholeRect{47 + (797 - 276) / 2, 21, 276, 369}));
}

TEST(MenuLayout, AChangeOfTheSizeOrOfTheInsetsAloneCallsForANewLayout) {
    const game::ScreenArea phone = game::fullScreenArea(1080, 1920);
    EXPECT_FALSE(game::screenAreaChanged(phone, game::fullScreenArea(1080, 1920)));
    EXPECT_TRUE(game::screenAreaChanged(phone, game::fullScreenArea(1920, 1080)));
    EXPECT_TRUE(game::screenAreaChanged(phone, game::fullScreenArea(1080, 1919)));
    EXPECT_TRUE(game::screenAreaChanged(game::ScreenArea{}, phone));
    EXPECT_TRUE(game::screenAreaChanged(phone, game::ScreenArea{1080, 1920, game::WholeRect{0, 102, 1080, 1818}}));
    EXPECT_TRUE(game::screenAreaChanged(game::ScreenArea{1080, 1920, game::WholeRect{0, 102, 1080, 1818}},
                                        game::ScreenArea{1080, 1920, game::WholeRect{0, 90, 1080, 1830}}));
}

}  // namespace
