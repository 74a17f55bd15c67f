// Component base: reaching the owner's transform, world and engine, and the
// enable switch. Must not call start/update itself: the world does.
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

GameObject* CloneMap::map(const GameObject* source) const {
    auto it = objects.find(source);
    return it == objects.end() ? nullptr : it->second;
}

Component* CloneMap::map(const Component* source) const {
    auto it = components.find(source);
    return it == components.end() ? nullptr : it->second;
}

Transform& Component::transform() const { return owner_->transform(); }

World* Component::world() const { return owner_ != nullptr ? owner_->world() : nullptr; }

Engine* Component::engine() const {
    World* w = world();
    return w != nullptr ? w->engine() : nullptr;
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (owner_ != nullptr) owner_->notifyEnableState(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !removed_ && owner_ != nullptr && owner_->activeInHierarchy();
}

}  // namespace engine
