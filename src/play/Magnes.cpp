// The magnet component (see the header).
#include "play/Magnes.h"

#include "assets/GameMaterials.h"
#include "construction/YXZ.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshComponents.h"
#include "play/MagnetRules.h"
#include "play/Main.h"
#include "play/StartOrder.h"

namespace game {

// Follows the hero each frame and shows whether the magnet is on. update() asks senseMagnet for
// the new flags and calls show() only when the wanted state differs from actionON, the state last
// shown.
int Magnes::executionOrder() const { return start_order::Machines; }

void Magnes::remapReferences(const engine::CloneMap& map) {
    // A copy starts with the template's pointers; without this it would switch the template's
    // children instead of its own.
    effect = map.map(effect);
    magesObject = map.map(magesObject);
}

void Magnes::start() {
    if (effect != nullptr) effect->setActive(false);
    cell_ = gameObject()->getComponent<YXZ>();
    THIScoordinates = cell_ != nullptr ? cell_->realPosition : transform().position();
}

void Magnes::update() {
    // Culled, it stands floors away from the hero: with its effect off there
    // is nothing to sense, and its turn does not show (it keeps its angle),
    // so magnets left far behind cost next to nothing.
    const bool culled = cell_ != nullptr && !cell_->thisRender;
    if (culled && !actionON && !localON) return;
    Main* main = Main::immortal;
    engine::GameObject* hero = main != nullptr && main->tower ? sceneObject(engine(), main->tower->heroObject) : nullptr;
    if (hero != nullptr) {
        const engine::Vec3 p = hero->transform().position();
        const MagnetSense sense = senseMagnet(GameVector{THIScoordinates.x, THIScoordinates.y, THIScoordinates.z},
                                              GameVector{p.x, p.y, p.z}, isON);
        isON = sense.isON;
        localON = sense.localON;
        const bool wanted = magnetWanted(sense);
        if (wanted != actionON) show(wanted);
    }
    if (culled) return;
    const float dt = engine() != nullptr ? engine()->time().deltaTime() : 0.0f;
    transform().rotateLocal(engine::Vec3(0.0f, float(speed) * dt, 0.0f));
}

void Magnes::show(bool on) {
    engine::Engine* e = engine();
    if (magesObject != nullptr && e != nullptr)
        if (auto* drawer = magesObject->getComponent<engine::MeshRenderer>())
            if (auto chosen = material(e->assets(), on ? materials::kRed : materials::kBlack))
                drawer->setMaterial(chosen);
    speed = on ? MagnetSpinOn : MagnetSpinOff;
    if (effect != nullptr) effect->setActive(on);
    if (Main* main = Main::immortal)
        if (engine::GameObject* hum = sceneObject(e, main->MagnesSound)) hum->setActive(on);
    // Set even when a part was missing, so show() is not repeated every frame.
    actionON = on;
}

}  // namespace game
