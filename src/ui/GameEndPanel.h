// The level-end panel: hidden from scene start until the controller says the
// level is over, then shown over everything but the in-game view and menu
// buttons (which stay usable above it) with the level's scores (text
// and star rows), next level, rate and share. It keeps the banner hidden
// while it is up and lays itself out, inside the safe area, again when the
// screen, its safe area or the counts change. The arithmetic and the texts are the end panel layout's; the
// links are the game links'. Must not decide when the level ends.
#pragma once

#include "engine/Component.h"
#include "ui/EndPanelLayout.h"
#include "ui/ScreenArea.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

// What the panel keeps clear, from the safe area's centre: the in-game
// corner buttons (view, hint, menu) as the control panel lays them out in
// this safe area, since the view and menu buttons stay usable over it.
PanelBox endPanelKeepClear(const ScreenArea& area);

class GameEndPanel : public engine::ComponentOf<GameEndPanel> {
public:
    engine::GameObject* EndPanel = nullptr;
    engine::GameObject* EnergyPoints = nullptr;
    engine::GameObject* EnergyPointsSTARS = nullptr;
    engine::GameObject* EnergyPointsSTARSon = nullptr;
    engine::GameObject* extraPoints = nullptr;
    engine::GameObject* extraPointsSTARS = nullptr;
    engine::GameObject* extraPointsSTARSon = nullptr;
    engine::Button* facebookshare = nullptr;
    engine::GameObject* shareTEXTonBtton = nullptr;
    engine::Button* rankgame = nullptr;
    engine::Button* nextlevel = nullptr;

    // The counts shown at the last layout.
    int targetsALL = 0;
    int targetsVisited = 0;
    int specialsALL = 0;
    int specialsVisited = 0;
    // The screen size (pixels) at the last layout.
    int screnaHeight = 0;
    int screnaWidth = 0;

    // Lays the panel out for the current screen and the controller's counts.
    void organizeButtons();
    // Asks for the next level: the flag, the hero file, the loading screen.
    void onnextLevelButtonClick();
    // The game's page in the store.
    void OnClickRateUs();
    // The social network's share page.
    void shareScoreOnFB();

    void start() override;
    void update() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    ScreenArea laidOut_;  // the screen and safe area of the last layout
};

}  // namespace game
