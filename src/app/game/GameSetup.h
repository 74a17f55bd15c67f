// What the game's entry point does before the first frame, on every
// platform: the platform facilities (settings, data folder), the interface,
// audio and advertising layers, the sounds, the assets with the game's
// components on their templates, the controller, the scenes and the first
// scene to show. Must not run frames: the backend's loop does.
#pragma once

#include "engine/SceneManager.h"

#include <map>

namespace engine {
class Engine;
}

namespace game {

enum class FirstScene { Play, Menu };

struct StartOptions {
    bool gallery = false;  // show the template gallery instead of the game
    // Menu: the game as a player starts it (the consent question first,
    // once). Play enters the play scene as the menu's resume action does: no
    // request flag, so the level start loads the saved level (or builds
    // level 1); the advertising starts as the menu would start it, only when
    // a consent answer is already recorded.
    FirstScene scene = FirstScene::Menu;
};

// Straight into the play scene, as tests and benchmarks of play start.
inline StartOptions playStart() {
    StartOptions options;
    options.scene = FirstScene::Play;
    return options;
}

// The game's scenes by build number, as they are registered: the menu, the
// loading screen and the play scene.
std::map<int, engine::SceneDefinition> gameScenes();

void setUpGame(engine::Engine& engine, const StartOptions& options);

}  // namespace game
