// The consent dialog's layout figures: a = a sixth of the height, the
// explanation three a high above the centre and the three buttons below.
#include "ui/ConsentLayout.h"

#include <gtest/gtest.h>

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

}  // namespace
