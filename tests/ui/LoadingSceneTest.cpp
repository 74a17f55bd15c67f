// The loading screen between the menu and the play scene, driven by taps:
// the percent label during the background load, the play scene standing
// after it, the spinning ball, and the interstitial: once per loading
// screen from a saved level above 5, never from level 5 or without a hero
// file, and never holding up the load. The play scene is built from the
// same parts the game's play scene uses, one part per build step, so the
// load takes several frames.
#include "MenuFixture.h"

#include "camera/PlayCamera.h"
#include "construction/LevelBuilderScene.h"
#include "engine/Camera.h"
#include "engine/ui/Text.h"
#include "model/RandomSource.h"
#include "persistence/SaveFiles.h"
#include "play/ControlPanel.h"
#include "play/SelectCube.h"
#include "ui/CrazyBall.h"
#include "ui/SceneLoading.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using menutest::MenuGame;

void addSun(engine::SceneBuild& build) {
    engine::GameObject* object = build.createObject("Directional Light");
    object->transform().setLocalRotation(engine::lookRotation(glm::normalize(engine::Vec3(0.35f, -1.0f, -0.55f))));
    object->addComponent<engine::DirectionalLight>();
}

// The play scene's parts grouped into build steps.
engine::SceneDefinition playSceneIn(std::vector<std::vector<std::function<void(engine::SceneBuild&)>>> groups) {
    engine::SceneDefinition scene{"Play", {}};
    for (auto& group : groups)
        scene.steps.push_back([group](engine::SceneBuild& build) {
            for (const auto& part : group) part(build);
        });
    return scene;
}

const auto kLevel = [](engine::SceneBuild& b) { game::addLevelBuilder(b); };
const auto kCamera = [](engine::SceneBuild& b) { game::addPlayCamera(b); };
const auto kTaps = [](engine::SceneBuild& b) { game::addTapSelection(b); };
const auto kControls = [](engine::SceneBuild& b) { game::addControlPanel(b); };

struct Loading : ::testing::Test {
    game::RandomSourceScope random{std::make_unique<game::Pcg32Random>(7)};
    std::string folder = menutest::freshFolder();
    std::unique_ptr<MenuGame> game = std::make_unique<MenuGame>(folder);

    void answerAndResume(engine::SceneDefinition play) {
        game->engine->scenes().registerScene(game::kPlaySceneNumber, std::move(play));
        game->ads().setUserConsent(true);
        game->frames(1);
        ASSERT_TRUE(game->tap("ResumeGame"));
    }
};

TEST_F(Loading, ThePercentFollowsTheLoadAndThePlaySceneTakesOver) {
    answerAndResume(playSceneIn({{kLevel, kCamera}, {kTaps, kControls, addSun}}));
    std::vector<std::string> seen;
    std::vector<engine::Quat> ballTurns;
    int test = 0;
    for (int frame = 0; frame < 20 && game->scene() != game::kPlaySceneNumber; ++frame) {
        game->frames(1);
        if (game->scene() != game::kLoadingSceneNumber) continue;
        seen.push_back(game->component<game::SceneLoading>("LoadingScreen")->percent->text);
        engine::GameObject* ball = game->find("Ball");
        ASSERT_NE(ball, nullptr);
        ballTurns.push_back(ball->transform().localRotation());
        test = ball->getComponent<game::crazyBall>()->test;
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"0%", "45%", "90%"}));
    EXPECT_EQ(game->scene(), game::kPlaySceneNumber);
    EXPECT_GE(test, 4);
    EXPECT_LE(test, 11);
    ASSERT_GE(ballTurns.size(), 2u);
    EXPECT_NE(ballTurns.front(), ballTurns.back());

    game->frames(30);
    const game::Main& main = *game->main();
    ASSERT_TRUE(main.tower);
    EXPECT_EQ(main.currentLevel, 1);
    EXPECT_TRUE(main.firstDrawEND);
}

TEST_F(Loading, LabelsAreSizedForTheScreen) {
    answerAndResume(playSceneIn({{kLevel}, {kCamera}, {kTaps}, {kControls, addSun}}));
    game->frames(1);
    ASSERT_EQ(game->scene(), game::kLoadingSceneNumber);
    const auto* loading = game->component<game::SceneLoading>("LoadingScreen");
    EXPECT_EQ(loading->title->text, "Loading");
    EXPECT_EQ(loading->title->fontSize, 1920 / 14);
    EXPECT_EQ(loading->percent->fontSize, 1920 / 20);
    game->backend->setScreen(engine::fullScreenMetrics(1920, 1080));
    game->frames(1);
    ASSERT_EQ(game->scene(), game::kLoadingSceneNumber);
    EXPECT_EQ(loading->title->fontSize, 1080 / 14);
}

// How often an interstitial came on screen while the loading screen was up.
// Each one is closed by a tap on its close button as soon as it shows, so
// another is ready at once; one shown again in the very frame the close
// lands counts as a second.
int interstitialsDuringLoading(MenuGame& game) {
    int shown = 0;
    bool showing = false;
    std::uint64_t closeLands = 0;  // the frame whose press closes the panel
    for (int frame = 0; frame < 30 && game.scene() != game::kPlaySceneNumber; ++frame) {
        game.frames(1);
        const std::uint64_t ran = game.backend->framesRun() - 1;
        const bool now = game.localAds().showingInterstitial();
        if (now && (!showing || ran == closeLands) && game.scene() == game::kLoadingSceneNumber) ++shown;
        showing = now;
        if (now && closeLands <= ran) {
            engine::GameObject* close = game.localAds().overlay()->findChild("Interstitial")->findChild("adClose");
            const engine::Rect r = engine::screenRectOf(*close);
            const std::uint64_t next = game.backend->framesRun();
            game.backend->script().tap(next, engine::Vec2(r.x + r.width / 2, r.y + r.height / 2));
            closeLands = next + 1;
        }
    }
    return shown;
}

TEST_F(Loading, OneInterstitialFromASavedLevelAboveFive) {
    const struct {
        int level;  // 0: no hero file
        int shown;
    } cases[] = {{0, 0}, {5, 0}, {6, 1}};
    for (const auto& c : cases) {
        game.reset();
        const std::string data = menutest::freshFolder("level" + std::to_string(c.level));
        if (c.level > 0) {
            game::heroSave hero;
            hero.currentLevel = c.level;
            hero.hp = game::shareCopy(game::Coordinates(0, 3, 3));
            ASSERT_TRUE(game::writeHeroFile(game::SaveFolder{data}, hero).ok);
        }
        game = std::make_unique<MenuGame>(data);
        answerAndResume(playSceneIn({{kLevel}, {kCamera}, {kTaps}, {kControls}, {addSun}}));
        EXPECT_EQ(interstitialsDuringLoading(*game), c.shown) << "level " << c.level;
        // The load went on regardless.
        EXPECT_EQ(game->scene(), game::kPlaySceneNumber) << "level " << c.level;
    }
}

}  // namespace
