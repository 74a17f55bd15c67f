// The object tree: activation, parents and children, components, removal
// requests and deep copies. Must not run component updates.
#include "engine/GameObject.h"

#include "engine/World.h"

#include <algorithm>

namespace engine {

namespace {

// Every component of a subtree, so callbacks may change the tree while we walk.
void gatherComponents(const GameObject& object, std::vector<Component*>& out) {
    // Components of an object come before those of its children, so callbacks sent from this list
    // reach a parent first.
    for (const auto& c : object.components()) out.push_back(c.get());
    for (const auto& child : object.children()) gatherComponents(*child, out);
}

}  // namespace

// Each object, clones included, draws a fresh id here; cloneInto passes on the name but not the
// id.
GameObject::GameObject(std::string name) : id_(nextObjectId()), name_(std::move(name)) {}

// Members go in reverse order of declaration: components first, then the child subtrees, then the
// transform.
GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    if (layer >= 0 && layer < layers::kCount) layer_ = layer;
}

void GameObject::refreshActiveInHierarchy() {
    const bool now = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    // A child's value depends on its own flag and this one only, so an unchanged value here means
    // nothing below can change.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (const auto& child : children_) child->refreshActiveInHierarchy();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Flags of the whole subtree are settled before refreshEnableState runs any callback. Under an
    // inactive ancestor the inherited value stays false, so no callback follows.
    refreshActiveInHierarchy();
    refreshEnableState();
}

GameObject* GameObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::findChild(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

GameObject* GameObject::findInTree(const std::string& name) {
    if (name_ == name) return this;
    for (const auto& c : children_)
        if (GameObject* found = c->findInTree(name)) return found;
    return nullptr;
}

GameObject* GameObject::createChild(std::string name) {
    auto child = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = child.get();
    adoptChild(std::move(child));
    raw->refreshEnableState();
    return raw;
}

bool GameObject::isSelfOrDescendantOf(const GameObject* other) const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_)
        if (o == other) return true;
    return false;
}

bool GameObject::setParent(GameObject* newParent, bool keepWorldPlacement) {
    if (newParent == parent_) return true;
    // If the new parent lay inside this subtree, the subtree would end up owning itself, cut off
    // from the world's roots.
    if (newParent != nullptr && (newParent->isSelfOrDescendantOf(this) || newParent->world_ != world_)) return false;
    // A tree outside any world has an outside owner at its root; moving that
    // root or making an orphan would take ownership we do not have.
    if (world_ == nullptr && (parent_ == nullptr || newParent == nullptr)) return false;

    // Read before detaching, while the old parent chain still defines the world placement.
    const Vec3 worldPosition = transform_.position();
    const Quat worldRotation = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();

    std::unique_ptr<GameObject> self = parent_ != nullptr ? parent_->detachChild(this) : world_->detachRoot(this);
    if (newParent != nullptr) {
        newParent->adoptChild(std::move(self));
    } else {
        world_->addRoot(std::move(self));
    }
    transform_.markDirty();
    if (keepWorldPlacement) {
        transform_.setPosition(worldPosition);
        transform_.setRotation(worldRotation);
        const Vec3 parentScale = newParent != nullptr ? newParent->transform_.lossyScale() : Vec3(1.0f);
        // World scale 6 under a parent of scale 2 gives local scale 3. If any axis of the parent's
        // scale is 0 the division has no answer, so the local scale stays as it was.
        transform_.setLocalScale(glm::all(glm::notEqual(parentScale, Vec3(0.0f))) ? worldScale / parentScale
                                                                                  : transform_.localScale());
    }
    // Comes after the placement is restored, so the callbacks sent here see the object where it
    // will stay.
    refreshEnableState();
    return true;
}

Component* GameObject::attach(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* raw = component.get();
    // The owner must be set before registration and onEnable, since notifyEnableState reads the
    // activation of the object it is called on and callbacks may ask for their owner.
    raw->owner_ = this;
    components_.push_back(std::move(component));
    if (world_ != nullptr) world_->registerComponent(raw);
    notifyEnableState(*raw);
    if (world_ != nullptr) world_->componentsChanged(*this);
    return raw;
}

bool GameObject::removeComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
    // The template overload passes null when the object has no such component, and that ends here
    // as false.
    if (component == nullptr || it == components_.end()) return false;
    // Taken out of the list before onDisable runs, so the callback may add or remove components
    // without upsetting the iterator.
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    if (owned->enableNotified_) {
        owned->enableNotified_ = false;
        if (world_ != nullptr) world_->enableChanged(*owned);
        owned->onDisable();
    }
    // A list gathered by refreshEnableState may still hold this component; the mark makes
    // notifyEnableState pass over it. Outside a world it is deleted on return instead of being
    // retired.
    owned->removed_ = true;
    if (world_ != nullptr) {
        world_->componentsChanged(*this);
        world_->retire(std::move(owned));
    }
    return true;
}

void GameObject::markDestroyRequested() {
    // Once set, notifyEnableState can still disable a component of this object but no longer
    // enable one.
    destroyRequested_ = true;
    for (const auto& child : children_) child->markDestroyRequested();
}

void GameObject::destroy() {
    if (destroyRequested_) return;
    if (world_ != nullptr) {
        markDestroyRequested();
        // The id is queued, not the pointer; ids are not reused, so a stale entry cannot name a
        // newer object.
        world_->destroyQueue_.push_back(id_);
        return;
    }
    // Outside a world nothing runs between frames: a child goes at once, a
    // root stays with its outside owner and is only marked.
    if (parent_ != nullptr) {
        parent_->detachChild(this);  // the returned tree is deleted here
        return;
    }
    markDestroyRequested();
}

std::unique_ptr<GameObject> GameObject::cloneTree() const {
    CloneMap map;
    std::unique_ptr<GameObject> copy = cloneInto(map);
    // Remapping waits until the whole tree is copied, because a component may refer to an object
    // or component that is cloned after it.
    for (auto& [source, target] : map.components) target->remapReferences(map);
    return copy;
}

std::unique_ptr<GameObject> GameObject::cloneInto(CloneMap& map) const {
    auto copy = std::make_unique<GameObject>(name_);
    map.objects[this] = copy.get();
    copy->layer_ = layer_;
    copy->activeSelf_ = activeSelf_;
    // The copy has no parent yet, so this takes its own flag alone; adoptChild works it out again
    // under the copied parent.
    copy->refreshActiveInHierarchy();
    copy->transform_.localPosition_ = transform_.localPosition_;
    copy->transform_.localRotation_ = transform_.localRotation_;
    copy->transform_.localScale_ = transform_.localScale_;
    for (const auto& c : components_) {
        std::unique_ptr<Component> cloned = c->clone();
        // Set directly rather than through attach, as a copy belongs to no world and gets no
        // registration or callbacks.
        cloned->owner_ = copy.get();
        map.components[c.get()] = cloned.get();
        copy->components_.push_back(std::move(cloned));
    }
    for (const auto& child : children_) copy->adoptChild(child->cloneInto(map));
    return copy;
}

std::unique_ptr<GameObject> GameObject::detachChild(GameObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const std::unique_ptr<GameObject>& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    // With the parent cleared, only the object's own flag counts. An object moved between two
    // inactive parents may turn active here and inactive again in adoptChild; no callback is sent
    // for that, because refreshEnableState runs only after the move.
    owned->refreshActiveInHierarchy();
    return owned;
}

void GameObject::adoptChild(std::unique_ptr<GameObject> child) {
    GameObject* raw = child.get();
    raw->parent_ = this;
    raw->refreshActiveInHierarchy();
    raw->transform_.markDirty();
    children_.push_back(std::move(child));
    // detachChild leaves world_ as it was, so a move within one world does not register the tree a
    // second time.
    if (raw->world_ != world_) raw->setWorldRecursive(world_);
}

void GameObject::setWorldRecursive(World* world) {
    if (world != nullptr) {
        world->registerTree(*this);
    } else {
        world_ = nullptr;
        for (const auto& child : children_) child->setWorldRecursive(nullptr);
    }
}

void GameObject::refreshEnableState() {
    if (world_ == nullptr) return;
    std::vector<Component*> all;
    gatherComponents(*this, all);
    // Activation is judged afresh for each component, since an earlier callback may have changed
    // it.
    for (Component* c : all)
        if (c->owner_ != nullptr) c->owner_->notifyEnableState(*c);
}

void GameObject::notifyEnableState(Component& component) {
    if (world_ == nullptr || component.removed_) return;
    const bool wanted = component.enabled_ && activeInHierarchy() && !destroyRequested_;
    if (wanted == component.enableNotified_) return;
    // Recorded before the callback, so a nested refresh does not send the same one twice. If
    // onEnable deactivates its own object, the nested call finds true against a wanted false and
    // sends onDisable once.
    component.enableNotified_ = wanted;
    world_->enableChanged(component);
    if (wanted) {
        component.onEnable();
    } else {
        component.onDisable();
    }
}

}  // namespace engine
