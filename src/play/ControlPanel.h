// The in-game controls' panel: it covers the screen's safe area on the
// interface canvas, lays its controls out from the safe area's size and lays
// them out again when that changes by more than 10 pixels. It places the
// view, hint and menu buttons, the level and point counters, and the four
// machine buttons (magnet, up, down, trapdoor), hidden, which it hands to
// the controller (which shows them at stops). Every frame it keeps the
// counters current, asks for the advertising banner in portrait and hides
// it in landscape or under the hint and level-end panels, and closes the
// hint panel when the game state says so. It runs the presses of its
// buttons: the view button frames the hero, the hint button opens and
// closes the hint panel, the menu button goes back to the menu (these two
// on a canvas of their own above the level-end panel); up and down
// send the cabin the hero rides, the magnet lifts the hero, the trapdoor
// drops it into the pool below. The decisions are the machine rules'; the
// layout is the control panel layout's.
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Timers.h"
#include "play/ControlPanelLayout.h"

namespace engine {
class SceneBuild;
struct Sprite;
}

namespace game {

// The canvas of the controls that stay usable over the level-end panel:
// above that panel's canvas, below the save notice's and the advertising.
inline constexpr int kControlsOverEndPanelSortingOrder = 200;

class ControlPanel : public engine::ComponentOf<ControlPanel> {
public:
    // Templates of the controls (kept outside the panel, whose children a
    // new layout removes).
    std::shared_ptr<engine::GameObject> Vision;
    std::shared_ptr<engine::GameObject> Hint;
    std::shared_ptr<engine::GameObject> Customize;
    std::shared_ptr<engine::GameObject> Magnes;
    std::shared_ptr<engine::GameObject> Up;
    std::shared_ptr<engine::GameObject> Down;
    std::shared_ptr<engine::GameObject> Zapadnia;
    std::shared_ptr<engine::GameObject> Level;
    std::shared_ptr<engine::GameObject> Target;
    std::shared_ptr<engine::GameObject> Special;
    std::shared_ptr<engine::GameObject> LevelNR;
    std::shared_ptr<engine::GameObject> TargetNR;
    std::shared_ptr<engine::GameObject> SpecialNR;
    engine::GameObject* ZapadniaSound = nullptr;  // restarted on every trapdoor press
    engine::GameObject* hintPanel = nullptr;      // the page the hint button opens
    // Over the safe area like the panel, on a canvas above the level-end
    // panel: the holder of the controls that stay usable while it is up.
    engine::GameObject* overEndPanel = nullptr;

    // The placed counters (children of the panel, made anew by a layout).
    engine::GameObject* inGameLevelNR = nullptr;
    engine::GameObject* inGameTargetNR = nullptr;
    engine::GameObject* inGameSpecial = nullptr;
    engine::GameObject* inGameSpecialNR = nullptr;

    engine::Vec2 buttonSize{100.0f, 100.0f};
    engine::Vec2 buttonSizeTEXT{150.0f, 50.0f};
    float margin = 0.0f;
    float sw = 0.0f;
    float sh = 0.0f;
    bool firstsetLevel = false;
    bool firstsetStory = false;
    bool firstsetSpecial = false;
    std::int32_t lastStory = 0;
    std::int32_t lastSpecial = 0;
    std::int32_t screnaHeight = 0;
    std::int32_t screnaWidth = 0;

    // Places a copy of template o under the panel at p from its anchor, of
    // buttonSize x sizeMultiply, shown or hidden; answers the copy.
    engine::GameObject* locateButton(engine::GameObject& o, engine::Vec2 p, bool active, float sizeMultiply);
    // The same for a label of buttonSizeTEXT x sizeMultiply: a number when
    // points, else a caption two thirds as high.
    engine::GameObject* locateButtonTEXT(engine::GameObject& o, engine::Vec2 p, bool active, float sizeMultiply,
                                         bool points);

    void TaskOnClickGameVision();
    void TaskOnClickHINT();
    void TaskOnClickMenu();
    void TaskOnClickMAGNES();
    void TaskOnClickUP();
    void TaskOnClickDOWN();
    void TaskOnClickZAPADNIA();
    // Shows the banner again when it was asked for and is gone; called
    // every 60 seconds.
    void showBannerAgain();

    void start() override;
    void update() override;
    int executionOrder() const override;

    // The repeating banner call (one for the panel's life).
    engine::TimerHandle bannerTimer() const { return bannerTimer_; }

private:
    void layout();
    void rebuild();
    // locateButton with the copy going under `parent`.
    engine::GameObject* placeButton(engine::GameObject& parent, engine::GameObject& o, engine::Vec2 p, bool active,
                                    float sizeMultiply);
    void placeCornerButtons(const ControlPanelLayout& laidOut);
    void placeCounters(const ControlPanelLayout& laidOut);
    void placeMachineButtons(const ControlPanelLayout& laidOut);
    void coverSafeArea();
    void bannerByState();
    void bannerBySize();
    void writeCounters();
    bool hintPanelActive() const;
    void pressUpOrDown(bool up);
    void holdNextPicture();

    ControlPanelLayout laidOut_;
    engine::TimerHandle bannerTimer_ = engine::kNoTimer;
    // The machine buttons' pictures, made one a frame once the level stands
    // and held for the scene: drawing one costs milliseconds, and the asset
    // registry drops pictures nothing holds (after merges and hides), which
    // would redraw them in the very frames the hero reaches a stop.
    std::vector<std::shared_ptr<engine::Sprite>> heldPictures_;
};

// The play scene's in-game controls: a canvas with the panel (answered), the
// trapdoor sound and the hint panel (hidden), a canvas above the level-end
// panel's for the view and menu buttons, and the controls' templates.
engine::GameObject* addControlPanel(engine::SceneBuild& build);

}  // namespace game
