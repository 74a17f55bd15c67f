// The test hook "state": what a player would see of the play scene, in plain
// data, for the browser test, the rendering test and anyone looking in (the
// web page offers it only when asked, see engine/TestHooks.h). Must not
// change the scene: it only reads.
#pragma once

#include "engine/Math.h"

#include <cstddef>
#include <string>

namespace engine {
class Engine;
}

namespace game {

struct PlayStateFacts {
    int scene = -1;            // build number of the scene shown, -1 before the first
    int level = 0;             // the controller's current level, 0 before a level stands
    int floorGroups = 0;       // floor group objects placed (brick, road and water)
    int mergedGroups = 0;      // of them, the ones merged into one mesh
    int waitingGroups = 0;     // of them, the ones whose pieces wait for the merge
    std::size_t drawCalls = 0;  // the renderer's last frame
    bool hero = false;         // a hero object stands
    engine::Vec2 heroScreen{0.0f};  // its position on screen, pixels from the lower-left corner
    float yaw = 0.0f;          // the camera pivot's turn about the vertical axis, degrees in [0, 360)
    float viewSize = 0.0f;     // the main camera's orthographic view size
    bool localizeHero = false;  // the camera's opening turn to the hero is under way
};

PlayStateFacts playStateFacts(engine::Engine& engine);

// {"scene":2,"level":10,"floorGroups":3,"mergedGroups":2,"waitingGroups":0,
//  "drawCalls":14,"hero":{"x":540.0,"y":960.0},"yaw":0.0,"viewSize":8.8,
//  "localizeHero":false};
// "hero" is null when no hero stands. (A group without pieces, such as a
// water group of floors without water, is neither merged nor waiting.)
std::string stateJson(const PlayStateFacts& facts);

// Registers "state" among the engine's test hooks.
void addStateHook(engine::Engine& engine);

}  // namespace game
