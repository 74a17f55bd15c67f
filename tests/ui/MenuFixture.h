// The game as `tower` starts it, menu first (or straight into play, as
// `--scene play` starts it), run in process on the headless backend: the
// facilities, assets and controller from the game's own start-up, the menu
// and the loading screen registered, a data folder of the test's own that a
// second start (a restart) can share, and a level written into it as
// `towerctl new-level` writes one. The player acts only through taps on what
// the controls hook lists as visible and uncovered and on the cells the
// markers hook offers, as a finger would. Must not call press handlers
// directly.
#pragma once

#include "app/game/ControlsHook.h"
#include "app/game/GameSetup.h"
#include "app/game/MarkersHook.h"
#include "app/game/StateHook.h"
#include "construction/Decoration.h"
#include "construction/LevelStart.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Advertising.h"
#include "engine/platform/LocalAdProvider.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "model/RandomSource.h"
#include "persistence/SaveFiles.h"
#include "play/Main.h"
#include "play/SceneNumbers.h"
#include "ui/LoadingScene.h"
#include "ui/MenuScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace menutest {

inline std::string freshFolder(const std::string& tag = "data") {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps two test runs on one machine out of each other's folders.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tower-menu" /
                                      (std::string(info->test_suite_name()) + "-" + info->name() + "-" + tag + "-" +
                                       std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Writes a new level `level` from `seed` into `folder`, as `towerctl
// new-level` does (the hero on its start cell); answers the tower written.
inline std::shared_ptr<game::Tower> writeLevel(const std::string& folder, int level, std::uint64_t seed) {
    game::RandomSourceScope random(std::make_unique<game::Pcg32Random>(seed));
    game::MainState state;
    const game::LevelStartResult started = game::startLevelAnew(state, game::SaveFolder{folder}, game::setLists(), level);
    EXPECT_TRUE(started.saves.ok);
    return state.tower;
}

// Moves the hero of the hero file in `folder` to `cell`, the rest kept.
inline void moveSavedHero(const std::string& folder, const game::Coordinates& cell) {
    game::Loaded<game::heroSave> hero = game::readHeroFile(game::SaveFolder{folder});
    ASSERT_TRUE(hero.loaded());
    hero.record.hp = game::shareCopy(cell);
    ASSERT_TRUE(game::writeHeroFile(game::SaveFolder{folder}, hero.record).ok);
}

class MenuGame {
public:
    explicit MenuGame(const std::string& folder, int width = 1080, int height = 1920)
        : MenuGame(folder, engine::fullScreenMetrics(width, height)) {}
    // On a screen with cut-outs (a safe area smaller than the screen) or a
    // density of its own; `first` Play starts as `--scene play` does.
    MenuGame(const std::string& folder, const engine::ScreenMetrics& screen,
             game::FirstScene first = game::FirstScene::Menu) {
        engine::HeadlessOptions options;
        options.screen = screen;
        options.dataFolder = folder;
        backend = std::make_unique<engine::HeadlessBackend>(options);
        engine = std::make_unique<engine::Engine>(backend.get());
        game::StartOptions start;
        start.scene = first;
        game::setUpGame(*engine, start);
        if (first == game::FirstScene::Menu) {
            engine->scenes().registerScene(game::kMenuSceneNumber, game::menuScene());
            engine->scenes().registerScene(game::kLoadingSceneNumber, game::loadingScene());
            engine->scenes().loadScene(game::kMenuSceneNumber);
        }
        engine->init();
    }
    MenuGame(const MenuGame&) = delete;
    MenuGame& operator=(const MenuGame&) = delete;

    void frames(std::uint64_t n = 1) { backend->step(*engine, n); }
    int scene() const { return engine->scenes().activeScene(); }

    engine::Advertising& ads() { return *engine::Advertising::of(engine.get()); }
    engine::LocalAdProvider& localAds() { return static_cast<engine::LocalAdProvider&>(ads().provider()); }
    engine::StoredSettings& settings() { return engine::Platform::of(engine.get())->settings(); }
    // The controller placed at start-up (it becomes immortal in its first frame).
    game::Main* main() {
        for (const auto& root : engine->world().roots())
            if (auto* found = root->getComponent<game::Main>()) return found;
        return nullptr;
    }

    // Any object of the scene by name, hidden ones too.
    engine::GameObject* find(const std::string& name) const { return engine->world().findByName(name); }
    template <class T>
    T* component(const std::string& objectName) const {
        engine::GameObject* object = find(objectName);
        return object != nullptr ? object->getComponent<T>() : nullptr;
    }
    bool shown(const std::string& name) const {
        engine::GameObject* object = find(name);
        return object != nullptr && object->activeInHierarchy();
    }
    engine::RectLayout layoutOf(const std::string& name) const {
        const engine::GameObject* object = find(name);
        const auto* rect = object != nullptr ? object->getComponent<engine::RectTransform>() : nullptr;
        return rect != nullptr ? rect->layout : engine::RectLayout{};
    }

    // The buttons a player can press now, by name, sorted.
    std::vector<std::string> controls() {
        std::vector<std::string> names;
        for (const game::ControlFact& fact : game::visibleControls(*engine)) names.push_back(fact.name);
        std::sort(names.begin(), names.end());
        return names;
    }
    // A finger taps the button where the player sees it; false when it is
    // not on screen. The press lands in the second frame.
    bool tap(const std::string& name) {
        for (const game::ControlFact& fact : game::visibleControls(*engine)) {
            if (fact.name != name) continue;
            backend->script().tap(backend->framesRun(), fact.tapPoint);
            frames(2);
            return true;
        }
        return false;
    }

    // What the state hook tells.
    game::PlayStateFacts facts() { return game::playStateFacts(*engine, false); }
    // Frames until `done` holds, at most `limit`; answers whether it did.
    bool runUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) frames(1);
        return done();
    }
    // The level stands (its floor groups merged) and the hero rests in it
    // with its range shown, the camera no longer travelling to it (moves
    // are taken).
    bool atRest() {
        const game::PlayStateFacts f = game::playStateFacts(*engine);
        return f.scene == game::kPlaySceneNumber && f.level >= 1 && f.mergedGroups > 0 && f.waitingGroups == 0 &&
               !f.localizing && !f.moving && f.range > 0;
    }
    // A finger taps the cell where the markers hook offers it; false when
    // no tap can select it now. The tap lands in the second frame.
    bool tapCell(const game::Coordinates& cell) {
        const std::optional<game::MarkerFact> marker = game::selectableMarker(*engine, cell);
        if (!marker) return false;
        backend->script().tap(backend->framesRun(), marker->screen);
        frames(2);
        return true;
    }

    std::unique_ptr<engine::HeadlessBackend> backend;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace menutest
