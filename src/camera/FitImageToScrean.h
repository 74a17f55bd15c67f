// Shows the portrait background pictures (tloA, tloB, tloC) on a screen at
// least as tall as it is wide and the landscape ones (tloHA, tloHB, tloHC)
// otherwise, switching when the screen size changes. Must not place or
// draw the pictures: it only switches their objects on and off.
#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class fitImageToScrean : public engine::ComponentOf<fitImageToScrean> {
public:
    engine::GameObject* tloA = nullptr;
    engine::GameObject* tloB = nullptr;
    engine::GameObject* tloC = nullptr;
    engine::GameObject* tloHA = nullptr;
    engine::GameObject* tloHB = nullptr;
    engine::GameObject* tloHC = nullptr;
    int screnaHeight = 0;  // screen size at the last switch
    int screnaWidth = 0;

    void start() override;
    void update() override;
    int executionOrder() const override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void switchBackgrounds();
};

}  // namespace game
