// The consent dialog's layout figures: a = a sixth of the safe height, the
// explanation three a high above the centre and the three buttons below,
// the lowest ending at the safe area's bottom; and what the link's button
// says once pressed.
#include "ui/ConsentLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::ColumnSlot;

TEST(ConsentLayout, OnAScreen1920High) {
    const game::ConsentLayout c = game::consentLayout(1080, 1920);
    EXPECT_EQ(c.a, 320);
    EXPECT_EQ(c.gdpr, (ColumnSlot{960, 480.0f}));
    EXPECT_EQ(c.link, (ColumnSlot{320, -160.0f}));
    EXPECT_EQ(c.yes, (ColumnSlot{320, -480.0f}));
    EXPECT_EQ(c.no, (ColumnSlot{320, -800.0f}));
}

TEST(ConsentLayout, FollowsTheHeightOnly) {
    const game::ConsentLayout landscape = game::consentLayout(1920, 1080);
    EXPECT_EQ(landscape.a, 180);
    EXPECT_EQ(landscape.gdpr, (ColumnSlot{540, 270.0f}));
    EXPECT_EQ(landscape.no, (ColumnSlot{180, -450.0f}));
    const game::ConsentLayout odd = game::consentLayout(500, 1001);
    EXPECT_EQ(odd.a, 166);
    EXPECT_FLOAT_EQ(odd.link.y, -83.0f);
}

TEST(ConsentLayout, NoThanksEndsAboveTheHomeBar) {
    // The notched phone of the report: 47 px notch, 34 px home bar.
    const game::ConsentLayout c = game::consentLayout(game::ScreenArea{390, 844, game::WholeRect{0, 34, 390, 763}});
    EXPECT_EQ(c.a, 127);
    const float centre = float(c.column.y) + 0.5f * float(c.column.height);
    EXPECT_GE(centre + c.no.y - 0.5f * float(c.no.height), 34.0f);
    EXPECT_LE(centre + c.gdpr.y + 0.5f * float(c.gdpr.height), 34.0f + 763.0f);
}

TEST(ConsentLayout, TheLinksNoteSaysWhereThePageIsOnLinesThatFitTheRow) {
    const std::string page = "https://policies.google.com/technologies/partner-sites";
    EXPECT_EQ(game::linkNote(true, page), "If nothing opened, visit\npolicies.google.com/\ntechnologies/partner-sites");
    EXPECT_EQ(game::linkNote(false, page), "No browser opened. Visit\npolicies.google.com/\ntechnologies/partner-sites");
    for (const game::ScreenArea& area : {game::fullScreenArea(1080, 1920), game::fullScreenArea(540, 960),
                                         game::fullScreenArea(1280, 720),
                                         game::ScreenArea{390, 844, game::WholeRect{0, 34, 390, 763}}}) {
        const game::ConsentLayout c = game::consentLayout(area);
        const std::int32_t font = game::linkNoteFontSize(c, game::linkNote(false, page));
        EXPECT_LE(font, c.buttonFontSize) << area.width;
        // Three lines in the row's face (its middle 84 %).
        EXPECT_LE(3.5f * float(font), 0.84f * float(c.a)) << area.width;
        // Readable: at least a fortieth of the screen height.
        EXPECT_GE(font, area.height / 40) << area.width;
    }
}

}  // namespace
