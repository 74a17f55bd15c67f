// What the game's entry point does before the first frame, on every
// platform: the platform facilities (settings, data folder), the interface
// layer, the assets, the scenes and the first scene to show. Must not run frames: the backend's loop does.
#pragma once

namespace engine {
class Engine;
}

namespace game {

struct StartOptions {
    bool gallery = false;  // show the template gallery instead of the game
};

void setUpGame(engine::Engine& engine, const StartOptions& options);

}  // namespace game
