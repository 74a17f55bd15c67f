// Turns a gallery exhibit slowly about the vertical axis. Must not move it
// otherwise: the gallery places it once.
#pragma once

#include "engine/Component.h"

namespace game {

class GalleryTurner : public engine::ComponentOf<GalleryTurner> {
public:
    float degreesPerSecond = 20.0f;
    float angle = 0.0f;

    void start() override;
    void update() override;
};

}  // namespace game
