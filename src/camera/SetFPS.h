// Frame pacing of a scene: no waiting for the display's vertical sync and 60
// frames per second asked of the engine, once when the scene starts. Must
// not pace frames itself: the backend honours the request.
#pragma once

#include "engine/Component.h"

namespace game {

class setFPS : public engine::ComponentOf<setFPS> {
public:
    static constexpr int TargetFrameRate = 60;

    void start() override;
    bool wantsUpdate() const override { return false; }
    int executionOrder() const override;
};

}  // namespace game
