// The save notice on every screen the game shows, on phone and desktop
// screen shapes: the consent dialog of a first start, the menu's main and
// settings pages and a confirmation dialog, the loading screen, play (with
// the banner in portrait), play with the hint panel open and with the
// level-end panel up. On each the notice is up with the controller's words,
// inside the safe area, clear of every control, panel, label and the banner,
// on one or two lines at a readable size.
#include "SaveNoticeProbe.h"

#include "model/RandomSource.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using menutest::MenuGame;
using noticetest::expectNoticeClear;
using noticetest::failSaves;

struct Shape {
    const char* name;
    engine::ScreenMetrics metrics;
};

// Phones with their notch and home-bar insets (the web's 390 x 844 CSS
// pixels at 3x among them), a landscape phone and two desktop windows.
const Shape kShapes[] = {
    {"phone 1080x1920", {1080, 1920, engine::Rect{0.0f, 102.0f, 1080.0f, 1686.0f}, 420.0f}},
    {"web 390x844 at 3x", {1170, 2532, engine::Rect{0.0f, 102.0f, 1170.0f, 2289.0f}, 288.0f}},
    {"landscape phone 2532x1170", {2532, 1170, engine::Rect{141.0f, 63.0f, 2250.0f, 1107.0f}, 288.0f}},
    {"window 1280x720", engine::fullScreenMetrics(1280, 720, 96.0f)},
    {"window 1920x1080", engine::fullScreenMetrics(1920, 1080, 96.0f)},
};

bool runUntil(MenuGame& game, const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) game.frames(1);
    return done();
}

TEST(SaveNoticeScreens, ClearOfEveryControlAndPanelOnEveryScreenShape) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        game::RandomSourceScope random(std::make_unique<game::Pcg32Random>(3));
        MenuGame game(menutest::freshFolder(shape.name), shape.metrics);
        const std::string at = std::string(shape.name) + ", ";
        game.frames(1);
        failSaves(game::SaveFailure::InUse);
        game.frames(1);
        expectNoticeClear(game, at + "consent dialog");

        ASSERT_TRUE(game.tap("no"));
        expectNoticeClear(game, at + "menu");
        ASSERT_TRUE(game.tap("Settings"));
        expectNoticeClear(game, at + "settings");
        ASSERT_TRUE(game.tap("Restart"));
        expectNoticeClear(game, at + "restart dialog");
        ASSERT_TRUE(game.tap("Rno"));
        ASSERT_TRUE(game.tap("ExitSP"));

        ASSERT_TRUE(game.tap("ResumeGame"));
        game.frames(1);
        ASSERT_EQ(game.scene(), game::kLoadingSceneNumber);
        expectNoticeClear(game, at + "loading screen");

        ASSERT_TRUE(runUntil(game, [&] { return game.scene() == game::kPlaySceneNumber && game.main()->firstDrawEND; },
                             300));
        game.frames(2);
        failSaves(game::SaveFailure::InUse);
        game.frames(1);
        const bool portrait = shape.metrics.width < shape.metrics.height;
        EXPECT_EQ(game.ads().isBannerOnScreen(), portrait);
        expectNoticeClear(game, at + "play");

        ASSERT_TRUE(game.tap("Hint"));
        ASSERT_TRUE(game.shown("hintPanel"));
        expectNoticeClear(game, at + "hint panel");
        ASSERT_TRUE(game.tap("Hint"));

        game.main()->showENDpanel = true;
        ASSERT_TRUE(runUntil(game, [&] { return game.shown("EndPanel"); }, 10));
        game.frames(1);
        expectNoticeClear(game, at + "level-end panel");
    }
}

}  // namespace
