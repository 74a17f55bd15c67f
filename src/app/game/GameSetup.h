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
    // Play enters the play scene as the menu's resume action does: no
    // request flag, so the level start loads the saved level (or builds
    // level 1). Menu needs the menu scene.
    FirstScene scene = FirstScene::Play;
};

// The game's scenes by build number, as they are registered; a number
// missing here (the menu, the loading screen) has no scene yet.
std::map<int, engine::SceneDefinition> gameScenes();
bool hasGameScene(int buildNumber);

void setUpGame(engine::Engine& engine, const StartOptions& options);

}  // namespace game
