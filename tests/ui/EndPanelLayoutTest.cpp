// The level-end panel's layout rules: one column in units of a = the safe
// height / 15 upright, two columns in units of b = the height / 10 on wide
// screens, all placed from the safe area's centre; on every screen shape
// from 9:21 upright to 21:9 turned, with and without insets, every element
// and caption inside the safe area, apart from the others and from a
// corner of buttons kept clear, and the
// share text drawn from a reference height at least as large as the
// captions; the score lines and star fills (full when a level has no
// points of a kind), and the share button's two texts.
#include "ui/EndPanelLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// Each element with its name, centre and size from the safe area's centre.
std::vector<std::pair<std::string, PanelBox>> parts(const EndPanelLayout& l) {
    // A caption: to the right of its button, as high as a unit or two lines.
    auto caption = [&l](const PanelBox& button) {
        const float height = float(std::max(l.a, 2 * l.captionFontSize));
        return PanelBox{button.right() + l.captionGap + 0.5f * l.captionWidth, button.y, l.captionWidth, height};
    };
    return {{"rankgame", l.rankgame},
            {"rate caption", caption(l.rankgame)},
            {"EnergyPoints", l.EnergyPoints},
            {"EnergyPointsSTARS", l.EnergyPointsSTARS},
            {"extraPoints", l.extraPoints},
            {"extraPointsSTARS", l.extraPointsSTARS},
            {"facebookshare", l.facebookshare},
            {"nextlevel", l.nextlevel},
            {"next caption", caption(l.nextlevel)}};
}

bool apart(const PanelBox& p, const PanelBox& q) {
    return p.right() <= q.left() || q.right() <= p.left() || p.top() <= q.bottom() || q.top() <= p.bottom();
}

TEST(EndPanelLayout, UprightOneColumnInFifteenthsOfTheSafeHeight) {
    struct Case {
        ScreenArea area;
        int a;
        float centreY;  // the safe area's centre from the screen's
    };
    // 1080 / 15 = 72 makes 5.5 a whole; 1000 / 15 = 66 (integer division).
    for (const Case& c : {Case{fullScreenArea(1080, 1920), 128, 0.0f}, Case{fullScreenArea(600, 1000), 66, 0.0f},
                          Case{ScreenArea{1170, 2532, WholeRect{0, 102, 1170, 2289}}, 152, -19.5f}}) {
        SCOPED_TRACE(c.area.height);
        const EndPanelLayout l = endPanelLayout(c.area, EndPanelCounts{}, 1);
        const float a = float(c.a);
        EXPECT_FALSE(l.twoColumns);
        EXPECT_EQ(l.a, c.a);
        EXPECT_FLOAT_EQ(c.area.safeCentreY(), c.centreY);
        EXPECT_EQ(l.rankgame.y, 5.5f * a);
        EXPECT_EQ(l.rankgame.width, 2 * a);
        EXPECT_EQ(l.EnergyPoints.y, 4 * a);
        EXPECT_EQ(l.EnergyPoints.height, a);
        EXPECT_EQ(l.EnergyPointsSTARS.y, 3 * a);
        EXPECT_EQ(l.extraPoints.y, 2 * a);
        EXPECT_EQ(l.extraPointsSTARS.y, a);
        EXPECT_EQ(l.nextlevel.y, -5 * a);
        EXPECT_EQ(l.nextlevel.height, 2 * a);
        // The share button is as wide as the screen allows up to 7 a, half
        // as high (its picture's shape), below the lower stars.
        EXPECT_EQ(l.facebookshare.width, std::min(0.92f * float(c.area.safe.width), 7 * a));
        EXPECT_EQ(l.facebookshare.height, 0.5f * l.facebookshare.width);
        EXPECT_LE(l.facebookshare.top(), l.extraPointsSTARS.bottom());
        EXPECT_EQ(l.scoreFontSize, c.a / 2);
        EXPECT_EQ(l.captionFontSize, c.a / 3);
    }
}

TEST(EndPanelLayout, WideScreensMakeTwoColumnsInTenthsOfTheHeight) {
    for (const ScreenArea& area : {fullScreenArea(1280, 720), fullScreenArea(844, 390), fullScreenArea(1200, 900),
                                   ScreenArea{2532, 1170, WholeRect{141, 63, 2250, 1107}}}) {
        SCOPED_TRACE(area.width);
        const EndPanelLayout l = endPanelLayout(area, EndPanelCounts{}, 1);
        EXPECT_TRUE(l.twoColumns);
        EXPECT_EQ(l.a, area.safe.height / 10);
        // Scores and share on the left half, the two buttons on the right.
        for (const PanelBox& left : {l.EnergyPoints, l.EnergyPointsSTARS, l.extraPoints, l.facebookshare})
            EXPECT_LE(left.right(), 0.0f);
        for (const PanelBox& right : {l.rankgame, l.nextlevel}) EXPECT_GE(right.left(), 0.0f);
        EXPECT_EQ(l.captionFontSize, l.a / 3);
    }
    // Just under 4:3 keeps the single column.
    EXPECT_FALSE(endPanelLayout(fullScreenArea(1199, 900), EndPanelCounts{}, 1).twoColumns);
}

TEST(EndPanelLayout, EveryScreenShapeKeepsItAllInTheSafeAreaApartAndReadable) {
    struct Shape {
        const char* name;
        ScreenArea area;
    };
    const Shape shapes[] = {
        {"9:21 upright", fullScreenArea(1080, 2520)},
        {"web 390x844 with its notch and home bar", ScreenArea{390, 844, WholeRect{0, 34, 390, 763}}},
        {"phone 1080x1920", fullScreenArea(1080, 1920)},
        {"window 540x960", fullScreenArea(540, 960)},
        {"tablet 820x1180", fullScreenArea(820, 1180)},
        {"square", fullScreenArea(900, 900)},
        {"4:3 turned", fullScreenArea(1200, 900)},
        {"window 1280x720", fullScreenArea(1280, 720)},
        {"web 844x390 turned", fullScreenArea(844, 390)},
        {"landscape phone with its notch", ScreenArea{2532, 1170, WholeRect{141, 63, 2250, 1107}}},
        {"21:9 turned", fullScreenArea(2520, 1080)},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        const float halfWidth = 0.5f * float(s.area.safe.width);
        const float halfHeight = 0.5f * float(s.area.safe.height);
        // A column of buttons at the top-right corner, as the in-game view
        // and menu buttons stand over the panel: a tenth of the smaller
        // side wide and then some, nearly four tenths high.
        const float unit = float(std::min(s.area.safe.width, s.area.safe.height)) / 10.0f;
        const PanelBox corner{halfWidth - 0.85f * unit, halfHeight - 1.9f * unit, 1.7f * unit, 3.8f * unit};
        const EndPanelLayout l = endPanelLayout(s.area, EndPanelCounts{3, 1, 2, 2}, 12, corner);
        auto all = parts(l);
        all.push_back({"the corner kept clear", corner});
        for (std::size_t i = 0; i < all.size(); ++i) {
            const PanelBox& p = all[i].second;
            EXPECT_GE(p.left(), -halfWidth) << all[i].first;
            EXPECT_LE(p.right(), halfWidth) << all[i].first;
            EXPECT_GE(p.bottom(), -halfHeight) << all[i].first;
            EXPECT_LE(p.top(), halfHeight) << all[i].first;
            for (std::size_t j = i + 1; j < all.size(); ++j)
                EXPECT_TRUE(apart(p, all[j].second)) << all[i].first << " and " << all[j].first;
        }
        // Star rows are five stars side by side, as the picture is drawn.
        EXPECT_FLOAT_EQ(l.EnergyPointsSTARS.width, 5.0f * l.EnergyPointsSTARS.height);
        // The share text's written size, drawn at the layout's scale, is at
        // least the captions' size; the captions read on that screen.
        EXPECT_GE(float(kShareWrittenSize) * l.shareTextScale, float(l.captionFontSize));
        EXPECT_GE(l.captionFontSize, s.area.safe.height / 45);
        EXPECT_FLOAT_EQ(l.shareTextScale, float(s.area.safe.height) / float(kShareReferenceHeight));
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
