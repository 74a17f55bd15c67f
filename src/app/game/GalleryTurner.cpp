// Slow turning of gallery exhibits.
#include "app/game/GalleryTurner.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <cmath>

namespace game {

void GalleryTurner::start() { transform().setLocalRotation(engine::angleAxisDegrees(angle, engine::kUp)); }

void GalleryTurner::update() {
    if (engine() == nullptr) return;
    // The wrap at 360 keeps the float small, so tiny steps still count: from 350, one second at 20
    // degrees per second gives 10.
    angle = std::fmod(angle + degreesPerSecond * engine()->time().deltaTime(), 360.0f);
    transform().setLocalRotation(engine::angleAxisDegrees(angle, engine::kUp));
}

}  // namespace game
