// The trapdoor's component, on the "Zapadnia" and "BasenZapadnia" pieces:
// once the trapdoor button opens it, its flap swings down about its hinge
// (local z, -90 degrees open) with its sound, then slowly shuts again. The
// swing itself is the trapdoor rules'; this component turns the flap.
#pragma once

#include "engine/Component.h"

namespace game {

class Zapadnia : public engine::ComponentOf<Zapadnia> {
public:
    bool open = false;
    bool taskOpenComplte = false;
    engine::GameObject* ZapadniaObject = nullptr;  // the flap (template data)
    engine::GameObject* Sound = nullptr;           // its sound (template data)
    float z = 0.0f;

    void start() override;
    void update() override;
    int executionOrder() const override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
