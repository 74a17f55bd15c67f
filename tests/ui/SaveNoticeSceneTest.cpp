// The save notice in the game as it starts, on the menu, the loading screen
// and in play: up with the controller's words the frame the saves fail,
// told by the "state" hook, new words the frame they change, gone the frame
// saving works again; a finger on it meets no control, and the screen's
// own buttons still take their taps while it is up.
#include "SaveNoticeProbe.h"

#include "engine/TestHooks.h"
#include "model/RandomSource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using menutest::MenuGame;
using namespace noticetest;

const std::string kDiskFull = "Progress is not being saved: the disk is full";
const std::string kNotWritable = "Progress is not being saved: the save folder cannot be written";

struct SaveNoticeScene : ::testing::Test {
    game::RandomSourceScope random{std::make_unique<game::Pcg32Random>(5)};
    MenuGame game{menutest::freshFolder()};

    void SetUp() override {
        game.ads().setUserConsent(true);
        game.frames(1);
    }
    std::string state() { return engine::TestHooks::of(*game.engine).ask("state"); }
    bool stateSays(const std::string& words) {
        return state().find("\"saveNotice\":\"" + words + "\"") != std::string::npos;
    }
    // Up with these words, and a pointer on it is over no control.
    void expectUpWith(const std::string& words) {
        ASSERT_TRUE(noticeUp(game));
        EXPECT_EQ(shownWords(*noticeLabel(game)), words);
        EXPECT_TRUE(stateSays(words)) << state();
        const engine::UiSystem& ui = *engine::UiSystem::of(game.engine.get());
        const engine::Vec2 middle = middleOf(noticeRect(game));
        EXPECT_FALSE(ui.isOverControl(middle));
        EXPECT_EQ(ui.buttonAt(middle), nullptr);
    }
    void expectGone() {
        EXPECT_FALSE(noticeUp(game));
        EXPECT_TRUE(stateSays("")) << state();
    }
    void enterPlay() {
        ASSERT_TRUE(game.tap("ResumeGame"));
        for (int i = 0; i < 300 && !(game.scene() == game::kPlaySceneNumber && game.main()->firstDrawEND); ++i)
            game.frames(1);
        ASSERT_EQ(game.scene(), game::kPlaySceneNumber);
        game.frames(2);
    }
};

TEST_F(SaveNoticeScene, OnTheMenu) {
    expectGone();
    failSaves(game::SaveFailure::DiskFull);
    game.frames(1);
    expectUpWith(kDiskFull);
    // A tap on the notice presses nothing; the menu's buttons work beside it.
    game.backend->script().tap(game.backend->framesRun(), middleOf(noticeRect(game)));
    game.frames(2);
    EXPECT_TRUE(game.shown("MenuOnStart"));
    ASSERT_TRUE(game.tap("Settings"));
    EXPECT_TRUE(game.shown("SettingsPanel"));
    expectUpWith(kDiskFull);

    failSaves(game::SaveFailure::NotWritable);
    game.frames(1);
    expectUpWith(kNotWritable);
    failSaves(game::SaveFailure::None);
    game.frames(1);
    expectGone();
}

TEST_F(SaveNoticeScene, OnTheLoadingScreen) {
    failSaves(game::SaveFailure::DiskFull);
    ASSERT_TRUE(game.tap("ResumeGame"));
    game.frames(1);
    ASSERT_EQ(game.scene(), game::kLoadingSceneNumber);
    expectUpWith(kDiskFull);
    failSaves(game::SaveFailure::None);
    game.frames(1);
    ASSERT_EQ(game.scene(), game::kLoadingSceneNumber);
    expectGone();
}

TEST_F(SaveNoticeScene, InPlay) {
    enterPlay();
    expectGone();
    failSaves(game::SaveFailure::DiskFull);
    game.frames(1);
    expectUpWith(kDiskFull);
    ASSERT_TRUE(game.tap("Hint"));
    EXPECT_TRUE(game.shown("hintPanel"));
    expectUpWith(kDiskFull);
    ASSERT_TRUE(game.tap("Hint"));
    EXPECT_FALSE(game.shown("hintPanel"));

    failSaves(game::SaveFailure::None);
    game.frames(1);
    expectGone();
}

}  // namespace
