// The level-end panel's layout rules: the element sizes and heights in
// units of a = screen height / 15, the score lines and star fills (full
// when a level has no points of a kind), and the share button's two texts.
#include "ui/EndPanelLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game {
namespace {

TEST(EndPanelLayout, SizesAndHeightsFollowTheScreenHeight) {
    struct Case {
        int width, height, a;
        float rankgame, nextlevel;
    };
    // 1080 / 15 = 72 makes 5.5 a and 3.5 a whole; 1000 / 15 = 66 (integer division) does not.
    for (const Case& c : {Case{1080, 1920, 128, 704.0f, -448.0f}, Case{540, 960, 64, 352.0f, -224.0f},
                          Case{1920, 1080, 72, 396.0f, -252.0f}, Case{600, 1000, 66, 363.0f, -231.0f}}) {
        SCOPED_TRACE(c.height);
        const EndPanelLayout l = endPanelLayout(c.width, c.height, EndPanelCounts{}, 1);
        const float a = float(c.a);
        EXPECT_EQ(l.a, c.a);
        EXPECT_EQ(l.scoreRow.width, 0.0f) << "rows take their width from their anchors";
        EXPECT_EQ(l.scoreRow.height, a);
        EXPECT_EQ(l.facebookshare.width, 4 * a);
        EXPECT_EQ(l.facebookshare.height, 2 * a);
        for (const PanelSize& button : {l.nextlevel, l.rankgame}) {
            EXPECT_EQ(button.width, 2 * a);
            EXPECT_EQ(button.height, 2 * a);
        }
        EXPECT_EQ(l.rankgameY, c.rankgame);
        EXPECT_EQ(l.EnergyPointsY, 4 * a);
        EXPECT_EQ(l.EnergyPointsSTARSY, 3 * a);
        EXPECT_EQ(l.extraPointsY, 2 * a);
        EXPECT_EQ(l.extraPointsSTARSY, a);
        EXPECT_EQ(l.facebookshareY, -a);
        EXPECT_EQ(l.nextlevelY, c.nextlevel);
        // Our own choices stay on screen: five stars a high each, the rows
        // within the width, the captions beside their buttons.
        EXPECT_EQ(l.starRowWidth, std::min(5 * a, 0.9f * float(c.width)));
        EXPECT_LE(l.scoreTextWidth, 0.9f * float(c.width));
        EXPECT_LE(a + l.captionGap + l.captionWidth, 0.5f * float(c.width));
    }
}

TEST(EndPanelLayout, ScoreLinesAndStarFills) {
    struct Case {
        EndPanelCounts counts;
        const char *toxic, *extra;
        float toxicFill, extraFill;
    };
    for (const Case& c : {Case{{4, 3, 2, 1}, "Toxic: 3/4", "Extra: 1/2", 0.75f, 0.5f},
                          Case{{0, 0, 0, 0}, "Toxic: 0/0", "Extra: 0/0", 1.0f, 1.0f},
                          Case{{5, 0, 3, 3}, "Toxic: 0/5", "Extra: 3/3", 0.0f, 1.0f},
                          Case{{12, 11, 0, 0}, "Toxic: 11/12", "Extra: 0/0", 11.0f / 12.0f, 1.0f}}) {
        const EndPanelLayout l = endPanelLayout(1080, 1920, c.counts, 3);
        EXPECT_EQ(l.EnergyPointsText, c.toxic);
        EXPECT_EQ(l.extraPointsText, c.extra);
        EXPECT_FLOAT_EQ(l.EnergyPointsFill, c.toxicFill) << c.toxic;
        EXPECT_FLOAT_EQ(l.extraPointsFill, c.extraFill) << c.extra;
    }
}

TEST(EndPanelLayout, ShareTextBelowAndFromLevelThousand) {
    EXPECT_EQ(endPanelLayout(1080, 1920, {}, 999).shareText,
              "<size=18>Level 999\n completed!\n</size><b><color=Cyan>Share the app on Facebook</color></b>");
    EXPECT_EQ(endPanelLayout(1080, 1920, {}, 1000).shareText,
              "<size=18>I didn't think anyone would reach level 1000. The game should not, but it may become "
              "unstable. \nYou are amazing.\n</size><b><color=Cyan>Share the app on Facebook</color></b>");
}

}  // namespace
}  // namespace game
