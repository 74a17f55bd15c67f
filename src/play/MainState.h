// The game controller's shared state as plain data: the current tower, the
// scene-flow requests, the visit and hint counters, the reachable range, the
// floor windows, the camera sizes and the scene objects other components hand
// over (as ids, 0 = none). The scene component wraps this record; nothing
// here touches the engine, and nothing here holds rules beyond the defaults.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "model/Coordinates.h"
#include "model/SceneHandle.h"
#include "model/Tower.h"
#include "model/VisibleFromMap.h"
#include "persistence/StoredSettings.h"
#include "play/SaveStatus.h"

namespace game {

// Group number (floor / combineMultiplication) to the group's combined piece.
using CombinePack = std::map<std::int32_t, SceneHandle>;

struct MainState {
    // The key of the stored sound setting: 1 means sound off.
    static constexpr std::string_view soundOnOrOff = SoundSettingKey;

    CombinePack combinePack;
    CombinePack combinePackRoad;
    CombinePack combinePackWater;
    CombinePack combinePackFlowers;  // kept across level starts on purpose
    std::int32_t combineMultiplication = 10;
    SceneHandle CaveMusic = NoSceneObject;
    SceneHandle ActivateFlower = NoSceneObject;
    // The level start hands its eight sound objects over by name; these two
    // are held here for the components that play them.
    SceneHandle EndFlower = NoSceneObject;
    SceneHandle HeroSound = NoSceneObject;
    SceneHandle Intro = NoSceneObject;
    SceneHandle LaserSound = NoSceneObject;
    SceneHandle LaserSoundBack = NoSceneObject;
    SceneHandle MagnesSound = NoSceneObject;
    SceneHandle ElecvatorSound = NoSceneObject;
    bool HEROonShortForHint = false;
    SceneHandle inGameObjectEnd = NoSceneObject;
    std::shared_ptr<Tower> tower;
    bool loadNextLevel = false;
    bool reloadLevel = false;
    bool newGame = false;
    bool backToSettings = false;
    std::int32_t lastAddNrEND = 0;
    std::int32_t LastHintNrEND = 0;
    std::int32_t lastAddNrPOINT = 0;
    std::int32_t LastHintNrPOINT = 0;
    std::int32_t lastAddNrSPECIAL = 0;
    std::int32_t LastHintNrSPECIAL = 0;
    std::int32_t targetsALL = 0;
    std::int32_t targetsVisited = 0;
    std::int32_t specialsALL = 0;
    std::int32_t specialsVisited = 0;
    std::int32_t currentLevel = 0;
    VisibleFromMap heroVisibleFrom;
    std::vector<Coordinates> hintCoordinatesList;
    std::vector<Coordinates> activated;
    bool LocalizeHero = true;
    bool firstHeroSetend = false;
    bool showENDpanel = false;
    bool zoom = false;
    float fitScreanorthographicSize = 0.0f;
    float ScreanorthographicSize = 0.0f;
    SceneHandle magnes = NoSceneObject;
    SceneHandle up = NoSceneObject;
    SceneHandle down = NoSceneObject;
    SceneHandle zapadnia = NoSceneObject;
    SceneHandle btninGameHINT = NoSceneObject;
    bool firstCameraSet = false;
    bool updateHints = true;
    bool heroeinMove = false;
    float cuurentSquarScreenHeight = 0.0f;
    bool firstDrawEND = false;
    std::int32_t drawedMinY = 0;
    std::int32_t drawedMaxY = 0;
    std::int32_t newRangeDrawedMinY = 0;
    std::int32_t newRangeDrawedMaxY = 0;
    bool showBanner = false;
    bool HintPanelVisible = false;
    // How the last save of the game's files went (a failure is shown until
    // a save succeeds), and the run's saving in its folder: the bytes not
    // yet written, whether writing is refused for the run.
    SaveStatus saveStatus;
    SaveSession saveSession;
};

}  // namespace game
