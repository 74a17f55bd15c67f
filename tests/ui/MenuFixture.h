// The game as `tower` starts it, menu first, run in process on the headless
// backend: the facilities, assets and controller from the game's own
// start-up, the menu and the loading screen registered, a data folder of
// the test's own that a second start (a restart) can share. The player acts
// only through taps on what the controls hook lists as visible and
// uncovered, as a finger would. Must not call press handlers directly.
#pragma once

#include "app/game/ControlsHook.h"
#include "app/game/GameSetup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Advertising.h"
#include "engine/platform/LocalAdProvider.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "play/Main.h"
#include "play/SceneNumbers.h"
#include "ui/LoadingScene.h"
#include "ui/MenuScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace menutest {

inline std::string freshFolder(const std::string& tag = "data") {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tower-menu" /
                                      (std::string(info->test_suite_name()) + "-" + info->name() + "-" + tag);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

class MenuGame {
public:
    explicit MenuGame(const std::string& folder, int width = 1080, int height = 1920)
        : MenuGame(folder, engine::fullScreenMetrics(width, height)) {}
    // On a screen with cut-outs (a safe area smaller than the screen) or a density of its own.
    MenuGame(const std::string& folder, const engine::ScreenMetrics& screen) {
        engine::HeadlessOptions options;
        options.screen = screen;
        options.dataFolder = folder;
        backend = std::make_unique<engine::HeadlessBackend>(options);
        engine = std::make_unique<engine::Engine>(backend.get());
        game::StartOptions start;
        start.scene = game::FirstScene::Menu;
        game::setUpGame(*engine, start);
        engine->scenes().registerScene(game::kMenuSceneNumber, game::menuScene());
        engine->scenes().registerScene(game::kLoadingSceneNumber, game::loadingScene());
        engine->scenes().loadScene(game::kMenuSceneNumber);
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

    std::unique_ptr<engine::HeadlessBackend> backend;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace menutest
