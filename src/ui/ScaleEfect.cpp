// Scaling the end point's effects with an object (see the header). Each
// effect's scale is set from the size it was made with rather than
// multiplied step by step, so an object that passes through a scale of 0
// (a plant growing from nothing) neither divides by zero nor loses the
// effects for good.
#include "ui/ScaleEfect.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "play/EndEfect.h"

namespace game {

void ScaleEfect::start() {
    particles.clear();
    madeWith_.clear();
    engine::World* w = world();
    if (w != nullptr) {
        for (const auto& root : w->roots())
            for (const EndEfect* looks : root->getComponentsInChildren<EndEfect>())
                for (engine::GameObject* effect : {looks->toxic, looks->spectacular}) {
                    if (effect == nullptr || !effect->activeInHierarchy()) continue;
                    if (effect->isSelfOrDescendantOf(gameObject())) continue;
                    particles.push_back(effect->id());
                    madeWith_.push_back(effect->transform().localScale());
                }
    }
    apply(0.01f);
    lastPlacement_ = transform().localToWorld();
}

void ScaleEfect::update() {
    const engine::Mat4& placement = transform().localToWorld();
    if (placement == lastPlacement_) return;
    apply(transform().localScale().x);
    lastPlacement_ = placement;
}

void ScaleEfect::apply(float s) {
    engine::World* w = world();
    for (std::size_t i = 0; i < particles.size(); ++i) {
        engine::GameObject* effect = w != nullptr ? w->find(particles[i]) : nullptr;
        if (effect != nullptr) effect->transform().setLocalScale(madeWith_[i] * s);
    }
    scale = s;
}

}  // namespace game
