// Hints in the game as `tower --scene play` starts it, pressed by taps: with
// a consent answer recorded by an earlier run (yes or no) the advertising
// starts with the game, so the hint panel offers its hints and a video
// watched to its end shows the road; with none recorded nothing of the
// advertising starts and the panel says no hint is to be had.
#include "../ui/MenuFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using menutest::MenuGame;

constexpr int Second = 60;  // frames of the headless backend's fixed step

TEST(HintsAtPlayStart, OfferedOnlyOnceAConsentAnswerIsRecorded) {
    const struct {
        const char* answer;  // the earlier run's answer to the consent question, "" for none
    } runs[] = {{"yes"}, {"no"}, {""}};
    for (const auto& run : runs) {
        const std::string answer = run.answer;
        SCOPED_TRACE(answer.empty() ? "no answer" : answer);
        const std::string folder = menutest::freshFolder(answer.empty() ? "none" : answer);
        menutest::writeLevel(folder, 2, 5);
        if (!answer.empty()) {
            MenuGame earlier(folder);
            earlier.frames(1);
            ASSERT_TRUE(earlier.tap(answer));
        }
        MenuGame game(folder, engine::fullScreenMetrics(1080, 1920), game::FirstScene::Play);
        ASSERT_TRUE(game.runUntil([&] { return game.atRest(); }, 15 * Second));
        const bool answered = !answer.empty();
        EXPECT_EQ(game.ads().initialized(), answered);
        EXPECT_EQ(game.ads().isBannerOnScreen(), answered) << "a banner in portrait, only after an answer";

        ASSERT_TRUE(game.tap("Hint"));
        ASSERT_TRUE(game.shown("hintPanel"));
        EXPECT_EQ(game.shown("errorPanel"), !answered) << "the \"no hint right now\" message";
        EXPECT_EQ(game.shown("buttonHintToEnd"), answered);
        if (!answered) {
            game.frames(2 * Second);
            EXPECT_FALSE(game.ads().isRewardedVideoReady());
            continue;
        }
        ASSERT_TRUE(game.tap("buttonHintToEnd"));
        ASSERT_TRUE(game.localAds().showingRewardedVideo());
        ASSERT_TRUE(game.runUntil([&] { return !game.localAds().showingRewardedVideo(); }, 10 * Second));
        game.frames(2);
        EXPECT_FALSE(game.main()->hintCoordinatesList.empty()) << "the road to the end is shown";
        EXPECT_FALSE(game.shown("hintPanel"));
    }
}

}  // namespace
