// The end point's two looks, on the end cell's ground piece: `toxic` the
// idle look and `spectacular` the finale. It holds them only; the range
// switches them when the hero reaches the end.
#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class EndEfect : public engine::ComponentOf<EndEfect> {
public:
    engine::GameObject* spectacular = nullptr;
    engine::GameObject* toxic = nullptr;

    bool wantsUpdate() const override { return false; }
    // Both looks are children of the piece: a copy points at its own.
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
