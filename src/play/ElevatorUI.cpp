// The controller's machine-button operations: hiding the four machine
// buttons, and showing the ones that fit a stop with their pictures (the
// decision is the machine-button rules'; this applies it to the buttons the
// control panel handed over).
#include "engine/AssetRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "play/ElevatorButtons.h"
#include "play/Main.h"

namespace game {
namespace {

void applyButton(engine::Engine* engine, SceneHandle handle, const ElevatorButton& wanted) {
    engine::GameObject* button = sceneObject(engine, handle);
    if (button == nullptr) return;
    if (!wanted.image.empty())
        if (auto* image = button->getComponent<engine::Image>())
            if (auto sprite = engine->assets().getSprite(wanted.image)) image->sprite = sprite.asset;
    button->setActive(wanted.shown);
}

}  // namespace

void Main::closeElevatorUI(const Coordinates& /*cp*/) {
    for (SceneHandle handle : {magnes, up, down, zapadnia})
        if (engine::GameObject* button = sceneObject(engine(), handle)) button->setActive(false);
}

void Main::setElevatorUI(const Coordinates& cp) {
    closeElevatorUI(cp);
    if (!tower) return;
    const ElevatorButtons buttons = elevatorButtonsAt(*tower, cp);
    applyButton(engine(), up, buttons.up);
    applyButton(engine(), down, buttons.down);
    applyButton(engine(), magnes, buttons.magnes);
    applyButton(engine(), zapadnia, buttons.zapadnia);
}

}  // namespace game
