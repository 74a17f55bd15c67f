// The consent dialog in the menu scene, driven by taps: on the very first
// start it alone is on screen and nothing of the advertising facility runs
// until the player answers; either answer is recorded, starts the facility
// and brings the menu back (which lets unused assets go); the answer
// survives a restart; the privacy button asks again; the link opens the
// partner's page and its button then says where the page is; the dialog is
// laid out for the screen and again when the phone turns.
#include "MenuFixture.h"

#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"
#include "ui/ConsentLayout.h"
#include "ui/Gdpr.h"
#include "ui/GameLinks.h"

#include <gtest/gtest.h>

namespace {

using menutest::MenuGame;
using Names = std::vector<std::string>;

const Names kConsentButtons{"link", "no", "yes"};
const Names kMainPage{"ResumeGame", "Settings"};

struct FirstStart : ::testing::Test {
    std::string folder = menutest::freshFolder();
    std::unique_ptr<MenuGame> game = std::make_unique<MenuGame>(folder);

    void SetUp() override { game->frames(1); }
};

TEST_F(FirstStart, OnlyTheDialogShowsAndNoAdvertisingRunsUntilAnAnswer) {
    EXPECT_EQ(game->controls(), kConsentButtons);
    EXPECT_FALSE(game->shown("Menu"));
    EXPECT_TRUE(game->shown("GDPRPopup"));
    EXPECT_FALSE(game->ads().hasConsentAnswer());
    EXPECT_FALSE(game->ads().initialized());
    game->frames(120);
    EXPECT_FALSE(game->ads().isInterstitialReady());
    EXPECT_FALSE(game->ads().isRewardedVideoReady());
    EXPECT_EQ(game->controls(), kConsentButtons);
}

TEST_F(FirstStart, EitherAnswerIsRecordedStartsTheFacilityAndShowsTheMenu) {
    for (const char* answer : {"yes", "no"}) {
        game.reset();  // one controller at a time
        game = std::make_unique<MenuGame>(menutest::freshFolder(answer));
        game->frames(1);
        ASSERT_TRUE(game->tap(answer)) << answer;
        const bool consents = std::string(answer) == "yes";
        EXPECT_TRUE(game->ads().hasConsentAnswer()) << answer;
        EXPECT_EQ(game->ads().userConsent(), consents) << answer;
        EXPECT_TRUE(game->ads().initialized()) << answer;
        EXPECT_EQ(game->localAds().personalised(), consents) << answer;
        EXPECT_TRUE(game->ads().isInterstitialReady()) << answer;
        EXPECT_FALSE(game->shown("GDPRPopup")) << answer;
        EXPECT_EQ(game->controls(), kMainPage) << answer;
    }
}

TEST_F(FirstStart, TheMenuComingBackLetsUnusedAssetsGo) {
    std::weak_ptr<engine::Sprite> unused = game->engine->assets().getSprite("Prefabs/Buttons/hint").asset;
    ASSERT_FALSE(unused.expired());
    ASSERT_TRUE(game->tap("yes"));
    EXPECT_TRUE(unused.expired());
}

TEST_F(FirstStart, TheAnswerSurvivesARestart) {
    ASSERT_TRUE(game->tap("no"));
    game.reset();
    game = std::make_unique<MenuGame>(folder);
    EXPECT_FALSE(game->ads().initialized());
    game->frames(1);
    EXPECT_TRUE(game->ads().initialized());
    EXPECT_FALSE(game->ads().userConsent());
    EXPECT_FALSE(game->shown("GDPRPopup"));
    EXPECT_EQ(game->controls(), kMainPage);
}

TEST_F(FirstStart, ThePrivacyButtonAsksAgainAndTheNewAnswerReplacesTheOld) {
    ASSERT_TRUE(game->tap("yes"));
    ASSERT_TRUE(game->tap("Settings"));
    ASSERT_TRUE(game->tap("PrivacyPolicy"));
    EXPECT_EQ(game->controls(), kConsentButtons);
    ASSERT_TRUE(game->tap("no"));
    EXPECT_FALSE(game->ads().userConsent());
    EXPECT_FALSE(game->localAds().personalised());
    // Back where the player asked from.
    EXPECT_TRUE(game->shown("SettingsPanel"));
    EXPECT_FALSE(game->shown("GDPRPopup"));
}

TEST_F(FirstStart, TheLinkOpensThePartnersPageKeepsTheDialogAndSaysWhereThePageIs) {
    const game::Gdpr& dialog = *game->component<game::Gdpr>("GDPRPopup");
    const std::string caption = dialog.linkText();
    ASSERT_TRUE(game->tap("link"));
    const std::vector<std::string>& opened = game->backend->headlessLinks().opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], game::links::privacyPage());
    EXPECT_EQ(game->controls(), kConsentButtons);
    // No browser may have come up: the button says where the page is, whole
    // within its face.
    EXPECT_EQ(dialog.linkText(), game::linkNote(true, game::links::privacyPage()));
    engine::FontLibrary& fonts = engine::UiSystem::of(game->engine.get())->fonts();
    ASSERT_TRUE(fonts.available());
    const engine::GameObject* face = game->find("link")->findChild("Face");
    const auto* label = face->getComponentInChildren<engine::Text>(true);
    const engine::Rect box = engine::screenRectOf(*label->gameObject());
    const engine::TextBlock block = label->layout(fonts, box);
    EXPECT_LE(block.size.x, box.width);
    EXPECT_LE(block.size.y, box.height);
    EXPECT_EQ(block.lines.size(), 3u) << "the address breaks after its host only";

    // Asked again later, the dialog shows its caption again.
    ASSERT_TRUE(game->tap("no"));
    ASSERT_TRUE(game->tap("Settings"));
    ASSERT_TRUE(game->tap("PrivacyPolicy"));
    EXPECT_EQ(dialog.linkText(), caption);
}

TEST_F(FirstStart, LaidOutForTheScreenAndAgainWhenThePhoneTurns) {
    const struct {
        const char* name;
        float height;
        float y;
    } portrait[] = {{"gdpr", 960, 480}, {"link", 320, -160}, {"yes", 320, -480}, {"no", 320, -800}};
    for (const auto& row : portrait) {
        EXPECT_EQ(game->layoutOf(row.name).sizeDelta, engine::Vec2(0.0f, row.height)) << row.name;
        EXPECT_EQ(game->layoutOf(row.name).anchoredPosition, engine::Vec2(0.0f, row.y)) << row.name;
    }
    EXPECT_FLOAT_EQ(engine::screenRectOf(*game->find("no")).y, 0.0f);

    game->backend->setScreen(engine::fullScreenMetrics(1920, 1080));
    game->frames(1);
    const game::Gdpr& dialog = *game->component<game::Gdpr>("GDPRPopup");
    EXPECT_EQ(dialog.laidOut().a, 180);
    EXPECT_EQ(dialog.screnaWidth, 1920);
    EXPECT_EQ(dialog.screnaHeight, 1080);
    EXPECT_EQ(game->layoutOf("gdpr").sizeDelta, engine::Vec2(0.0f, 540.0f));
    EXPECT_EQ(game->layoutOf("no").anchoredPosition, engine::Vec2(0.0f, -450.0f));
    EXPECT_EQ(game->controls(), kConsentButtons);
}

}  // namespace
