// The trapdoor component (see the header).
#include "play/Zapadnia.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "play/StartOrder.h"
#include "play/TrapdoorRules.h"

namespace game {

// Runs a trapdoor's open-and-shut cycle: update copies its fields into a TrapdoorSwing, lets
// swingTrapdoor advance it by one frame, copies the result back and applies it to the flap and the
// sound. Nothing moves until open is set.
int Zapadnia::executionOrder() const { return start_order::Machines; }

void Zapadnia::remapReferences(const engine::CloneMap& map) {
    ZapadniaObject = map.map(ZapadniaObject);
    Sound = map.map(Sound);
}

void Zapadnia::start() { z = 0.0f; }

void Zapadnia::update() {
    if (!open) return;
    if (Sound != nullptr) {
        if (!Sound->activeSelf()) Sound->setActive(true);
        // The swing waits while an inactive parent keeps the sound off.
        if (!Sound->activeInHierarchy()) return;
    }
    TrapdoorSwing swing{open, taskOpenComplte, z};
    // The ends are judged on the flap's real rotation; without a flap the stored angle stands in.
    const float flapZ = ZapadniaObject != nullptr ? ZapadniaObject->transform().localRotation().z : hingeQuaternionZ(z);
    const float dt = engine() != nullptr ? engine()->time().deltaTime() : 0.0f;
    const TrapdoorStep step = swingTrapdoor(swing, flapZ, dt);
    open = swing.open;
    taskOpenComplte = swing.taskOpenComplte;
    z = swing.z;
    if (step.turned && ZapadniaObject != nullptr)
        ZapadniaObject->transform().setLocalRotation(engine::angleAxisDegrees(z, engine::Vec3(0.0f, 0.0f, 1.0f)));
    if (step.soundOff && Sound != nullptr) Sound->setActive(false);
}

}  // namespace game
