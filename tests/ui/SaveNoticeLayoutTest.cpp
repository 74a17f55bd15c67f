// The save notice's place: centred at the top of the safe area, else at its
// bottom, else the highest free place, at the largest size that fits, always
// inside the safe area and clear of what it must not cover; smaller or on
// two lines only when the screen leaves no better place; not shown when
// nothing fits. Also its font sizes and the banner
// strip it keeps clear of.
#include "ui/SaveNoticeLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::NoticeRect;

// About what the longest notice measures in the interface's face.
const game::NoticeMeasure kText{33.0f, 3.9f, 0.32f, 1.16f, 17.5f};

// A portrait phone's safe area below its notch and above its home bar.
const NoticeRect kPhoneSafe{0.0f, 102.0f, 1080.0f, 1686.0f};

game::NoticeScreen phone(std::vector<NoticeRect> keepClear) {
    return game::NoticeScreen{1080, 1920, kPhoneSafe, 160.0f, std::move(keepClear)};
}

TEST(SaveNoticeLayout, AStatusLinesPlacesFirstThenTheHighestFreeOneAtTheLargestSize) {
    const float top = kPhoneSafe.top();
    const struct {
        const char* what;
        game::NoticeScreen screen;
        bool shown;
        float lowestTop;  // the notice's top edge at or above this
        float highestTop;
        bool largest;  // at the size the screen would like
        int lines;     // 0: either
    } cases[] = {
        {"an empty screen: at the top, centred", phone({}), true, top - 20.0f, top, true, 2},
        {"corner controls leave the middle of the top",
         phone({{0.0f, 1400.0f, 170.0f, 388.0f}, {910.0f, 1300.0f, 170.0f, 488.0f}}), true, top - 20.0f, top, true, 2},
        {"a single line across nearly all of a squarish screen: two lines instead",
         game::NoticeScreen{1200, 1000, NoticeRect{0.0f, 0.0f, 1200.0f, 1000.0f}, 160.0f, {}}, true, 980.0f, 1000.0f,
         true, 2},
        {"a panel across the top: centred at the bottom instead", phone({{0.0f, 1500.0f, 1080.0f, 300.0f}}), true,
         150.0f, 250.0f, true, 0},
        {"panels across the top and the bottom: just below the upper one",
         phone({{0.0f, 1500.0f, 1080.0f, 300.0f}, {0.0f, 0.0f, 1080.0f, 400.0f}}), true, 1470.0f, 1490.0f, true, 0},
        {"a gap between two rows too low for two lines: one smaller line",
         phone({{0.0f, 1000.0f, 1080.0f, 900.0f}, {0.0f, 0.0f, 1080.0f, 920.0f}}), true, 950.0f, 1000.0f, false, 1},
        {"no gap high enough at any size: not shown",
         phone({{0.0f, 1000.0f, 1080.0f, 900.0f}, {0.0f, 0.0f, 1080.0f, 985.0f}}), false, 0.0f, 0.0f, false, 0},
        {"the whole width taken but a sliver: not shown", phone({{0.0f, 0.0f, 1000.0f, 1920.0f}}), false, 0.0f, 0.0f,
         false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const game::NoticePlace place = game::saveNoticePlace(c.screen, kText);
        ASSERT_EQ(place.shown, c.shown);
        if (!c.shown) continue;
        EXPECT_TRUE(game::inside(place.rect, c.screen.safeArea));
        for (const NoticeRect& o : c.screen.keepClear) EXPECT_FALSE(game::overlaps(place.rect, o));
        EXPECT_GE(place.rect.top(), c.lowestTop);
        EXPECT_LE(place.rect.top(), c.highestTop);
        const int preferred = game::noticeFontSize(c.screen.safeArea, c.screen.dpi);
        EXPECT_EQ(place.fontSize == preferred, c.largest) << place.fontSize;
        EXPECT_GE(place.fontSize, game::smallestNoticeFontSize(c.screen.safeArea, c.screen.dpi));
        if (c.lines != 0) {
            EXPECT_EQ(place.lines, c.lines);
        }
        // The text fits its backing: the broken lines' width, or the whole line's.
        const float text = (place.lines == 2 ? kText.brokenWidth : kText.lineWidth) * float(place.fontSize);
        EXPECT_GE(place.rect.width - 2.0f * place.paddingX, text);
        EXPECT_GE(place.rect.height - 2.0f * place.paddingY, float(place.lines) * kText.lineHeight * float(place.fontSize));
        if (c.screen.keepClear.empty()) {
            EXPECT_NEAR(place.rect.x + place.rect.width / 2.0f, c.screen.safeArea.width / 2.0f, 1.0f);
        }
    }
}

TEST(SaveNoticeLayout, ReadableSizesOnEveryDensity) {
    const struct {
        NoticeRect safe;
        float dpi;
        int preferred, smallest;
    } cases[] = {
        {kPhoneSafe, 160.0f, 36, 24},
        {{0.0f, 0.0f, 1280.0f, 720.0f}, 96.0f, 24, 16},
        // 12 density-independent pixels at least, however small the screen's side.
        {{0.0f, 0.0f, 1080.0f, 1920.0f}, 640.0f, 48, 48},
        {{0.0f, 0.0f, 320.0f, 480.0f}, 160.0f, 12, 12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(game::noticeFontSize(c.safe, c.dpi), c.preferred) << c.safe.width << " at " << c.dpi;
        EXPECT_EQ(game::smallestNoticeFontSize(c.safe, c.dpi), c.smallest) << c.safe.width << " at " << c.dpi;
    }
}

TEST(SaveNoticeLayout, TheBannerStripIsAnAdaptiveBannersHeight) {
    const struct {
        int screenHeight;
        float dpi;
        float height;
    } cases[] = {
        {1920, 420.0f, 236.0f},  // 731 dp high: 90 dp
        {1170, 288.0f, 90.0f},   // 650 dp: 50 dp
        {600, 240.0f, 48.0f},    // 400 dp: 32 dp
    };
    for (const auto& c : cases) {
        const NoticeRect strip = game::bannerStrip(kPhoneSafe, c.screenHeight, c.dpi);
        EXPECT_EQ(strip, (NoticeRect{kPhoneSafe.x, kPhoneSafe.y, kPhoneSafe.width, c.height})) << c.screenHeight;
    }
}

}  // namespace
