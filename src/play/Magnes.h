// The magnet's component, on the "Magnes" piece: switched on by the magnet
// button (isON) or by the hero hanging at its height inside its box
// (localON); on, its poles turn red, it spins fast, glows and hums; off, it
// is black and turns slowly. Leaving the box switches the button's request
// off. The on and off decision is the magnet rules'.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class YXZ;

class Magnes : public engine::ComponentOf<Magnes> {
public:
    engine::GameObject* effect = nullptr;       // the glow (template data)
    engine::GameObject* magesObject = nullptr;  // the part that shows the state (template data)
    bool isON = false;
    bool localON = false;
    bool actionON = false;
    int speed = 20;                            // degrees per second
    engine::Vec3 THIScoordinates{0.0f};

    void start() override;
    void update() override;
    int executionOrder() const override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    const YXZ* cell_ = nullptr;  // its cell component, found at start
    void show(bool on);
};

}  // namespace game
