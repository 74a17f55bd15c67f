// The in-game controls' panel: it covers the screen's safe area on the
// interface canvas, lays its controls out from the safe area's size and lays
// them out again when that changes by more than 10 pixels. It places the
// four machine buttons (magnet, up, down, trapdoor), hidden, hands them to
// the controller (which shows them at stops) and runs their presses: up and
// down send the cabin the hero rides, the magnet lifts the hero, the
// trapdoor drops it into the pool below. The decisions are the machine
// rules'; the layout is the control panel layout's.
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "play/ControlPanelLayout.h"

namespace engine {
class SceneBuild;
struct Sprite;
}

namespace game {

class ControlPanel : public engine::ComponentOf<ControlPanel> {
public:
    // Templates of the machine buttons (kept outside the panel, whose
    // children a new layout removes).
    std::shared_ptr<engine::GameObject> Magnes;
    std::shared_ptr<engine::GameObject> Up;
    std::shared_ptr<engine::GameObject> Down;
    std::shared_ptr<engine::GameObject> Zapadnia;
    engine::GameObject* ZapadniaSound = nullptr;  // restarted on every trapdoor press

    engine::Vec2 buttonSize{100.0f, 100.0f};
    engine::Vec2 buttonSizeTEXT{150.0f, 50.0f};
    float margin = 0.0f;
    float sw = 0.0f;
    float sh = 0.0f;

    // Places a copy of template o under the panel at p from its anchor, of
    // buttonSize x sizeMultiply, shown or hidden; answers the copy.
    engine::GameObject* locateButton(engine::GameObject& o, engine::Vec2 p, bool active, float sizeMultiply);

    void TaskOnClickMAGNES();
    void TaskOnClickUP();
    void TaskOnClickDOWN();
    void TaskOnClickZAPADNIA();

    void start() override;
    void update() override;
    int executionOrder() const override;

private:
    void layout();
    void placeMachineButtons(const ControlPanelLayout& laidOut);
    void coverSafeArea();
    void pressUpOrDown(bool up);
    void holdNextPicture();

    ControlPanelLayout laidOut_;
    // The machine buttons' pictures, made one a frame once the level stands
    // and held for the scene: drawing one costs milliseconds, and the asset
    // registry drops pictures nothing holds (after merges and hides), which
    // would redraw them in the very frames the hero reaches a stop.
    std::vector<std::shared_ptr<engine::Sprite>> heldPictures_;
};

// The play scene's in-game controls: a canvas with the panel (answered) and
// the trapdoor sound, and the machine buttons' templates.
engine::GameObject* addControlPanel(engine::SceneBuild& build);

}  // namespace game
