// The test hook "state": what a player would see of the play scene, in plain
// data, for the browser test, the rendering test, the automatic player and
// anyone looking in (the web page offers it only when asked, see
// engine/TestHooks.h). Must not change the scene: it only reads.
#pragma once

#include "engine/Math.h"
#include "model/Coordinates.h"
#include "model/VisibleFromMap.h"

#include <cstddef>
#include <string>

namespace engine {
class Engine;
}

namespace game {

namespace hook_json {
struct PageFrame;
}

struct PlayStateFacts {
    int scene = -1;            // build number of the scene shown, -1 before the first
    int level = 0;             // the controller's current level, 0 before a level stands
    int floorGroups = 0;       // floor group objects placed (brick, road and water)
    int mergedGroups = 0;      // of them, the ones merged into one mesh
    int waitingGroups = 0;     // of them, the ones whose pieces wait for the merge
    std::size_t drawCalls = 0;  // the renderer's last frame
    bool hero = false;         // a hero object stands
    engine::Vec2 heroScreen{0.0f};  // its position on screen, pixels from the lower-left corner
    bool heroCellKnown = false;  // the tower names the hero's cell
    Coordinates heroCell;      // that cell
    bool moving = false;       // a move of the hero is under way
    bool riding = false;       // the hero stands on a cabin and follows it
    int range = 0;             // cells of the current reachable range (0 while a machine carries the hero)
    float yaw = 0.0f;          // the camera pivot's turn about the vertical axis, degrees in [0, 360)
    float viewSize = 0.0f;     // the main camera's orthographic view size
    bool localizing = false;   // the camera's turn to the hero is under way (taps are refused)
    int targetsVisited = 0;
    int targetsALL = 0;
    int specialsVisited = 0;
    int specialsALL = 0;
    bool endPanel = false;     // the level-end panel is due (the end was reached 5 s ago)
    VisibleFromMap heroVisibleFrom;  // the sides the camera may turn to, as the controller holds them
    // The screens around the play scene.
    bool adsInitialized = false;  // the advertising facility started (after a consent answer)
    bool consentAnswered = false;  // an answer to the consent question is recorded
    bool banner = false;          // a banner is on screen
    bool soundOff = false;        // the stored sound switch says off
    bool audioPaused = false;     // all sound output is paused
    std::string percent;          // the loading screen's progress label, "" elsewhere
    std::string saveNotice;       // why progress is not being saved, as every screen shows it; "" while it is
    double frameMs = 0.0;         // the engine's last frame, wall time (its work, not the wait for the display)
    engine::Rect safeArea;        // the screen's safe area, pixels from the lower-left corner
};

// Without the floor groups, their counts stay 0 (a walk through every
// floor's groups, for one who knows the level stands).
PlayStateFacts playStateFacts(engine::Engine& engine, bool withFloorGroups = true);

// {"scene":2,"level":10,"hero":[3,4,1],"moving":false,"riding":false,
//  "localizing":false,"range":12,"targetsVisited":1,"targetsALL":3,"specialsVisited":0,
//  "specialsALL":1,"endPanel":false,"heroVisibleFrom":{"positiveX":true,
//  "negativeX":false,"positiveZ":true,"negativeZ":true},"floorGroups":3,"mergedGroups":2,
//  "waitingGroups":0,"drawCalls":14,"heroScreen":{"x":270.0,"y":480.0},
//  "yaw":0.0,"viewSize":8.8,"ads":{"initialized":true,"consentAnswered":true,
//  "banner":false},"sound":{"off":false,"paused":false},"percent":"","saveNotice":"",
//  "frameMs":0.12,"safeArea":{"x":0.0,"y":47.0,"w":390.0,"h":763.0}}
// "hero" ([y, x, z]) and "heroScreen" (a page point) are null when no hero
// stands; "safeArea" is in page units with (x, y) its top-left corner, as
// the controls hook's rectangles are. (A group without pieces, such as a water group of floors without
// water, is neither merged nor waiting.)
std::string stateJson(const PlayStateFacts& facts, const hook_json::PageFrame& page);

// Registers "state" among the engine's test hooks.
void addStateHook(engine::Engine& engine);

}  // namespace game
