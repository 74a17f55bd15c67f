// A scene object: name, id, layer, own and inherited activation, transform,
// children and components. Also used for templates and for scenes being built
// in the background, which are trees that belong to no world. Must not update
// components itself: the world calls them; this class only keeps the tree and
// sends enable/disable callbacks when activation changes in a world.
#pragma once

#include "engine/Component.h"
#include "engine/Ids.h"
#include "engine/Layers.h"
#include "engine/Transform.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class World;

class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    ObjectId id() const { return id_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    // Layers outside 0-31 are ignored.
    void setLayer(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // --- activation --------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor active (kept up to date on every
    // activation and parent change, so asking costs nothing).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // --- hierarchy ---------------------------------------------------------
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const;
    // Finds a direct child by name; null when none.
    GameObject* findChild(const std::string& name) const;
    // This object or the first descendant with the name, depth first.
    GameObject* findInTree(const std::string& name);
    // A new empty child at the parent's origin.
    GameObject* createChild(std::string name);
    // Moves this object under `newParent` (null: to the root of its world).
    // keepWorldPlacement keeps where it stands in the world; otherwise its
    // local placement is kept. Refused (false) when `newParent` is this object
    // or one of its descendants, or lies in another world or tree owner.
    bool setParent(GameObject* newParent, bool keepWorldPlacement = true);
    // True when `other` is this object or one of its ancestors.
    bool isSelfOrDescendantOf(const GameObject* other) const;
    World* world() const { return world_; }

    // --- components --------------------------------------------------------
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        attach(std::move(component));
        return raw;
    }
    // Takes a ready component (e.g. a clone).
    Component* attach(std::unique_ptr<Component> component);
    // Detaches a component at once (getComponent no longer finds it); it is
    // deleted at the end of the frame so a running update is never cut short.
    bool removeComponent(Component* component);
    template <class T>
    bool removeComponent() {
        return removeComponent(getComponent<T>());
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* found = dynamic_cast<T*>(c.get())) return found;
        return nullptr;
    }
    // First T on this object or a descendant, depth first; inactive objects
    // are skipped unless includeInactive.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* own = getComponent<T>()) return own;
        for (const auto& child : children_)
            if (T* found = child->getComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    // Every T on this object and its descendants, depth first.
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collectInChildren(found, includeInactive);
        return found;
    }
    // First T on this object or an ancestor.
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->parent_)
            if (T* found = o->getComponent<T>()) return found;
        return nullptr;
    }

    // Marks this object and its subtree for removal at the end of the frame.
    void destroy();
    bool destroyRequested() const { return destroyRequested_; }

    // Deep copy of this object, its subtree and components, belonging to no
    // world. Components that point inside the tree are remapped.
    std::unique_ptr<GameObject> cloneTree() const;

private:
    friend class World;
    friend class Component;
    friend class SceneBuild;

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* found = dynamic_cast<T*>(c.get())) out.push_back(found);
        for (const auto& child : children_) child->collectInChildren(out, includeInactive);
    }

    std::unique_ptr<GameObject> cloneInto(CloneMap& map) const;
    std::unique_ptr<GameObject> detachChild(GameObject* child);
    void adoptChild(std::unique_ptr<GameObject> child);
    void setWorldRecursive(World* world);
    // Recomputes activeInHierarchy_ from the parent's and passes a change
    // down; a subtree whose value stays is already right below.
    void refreshActiveInHierarchy();
    // Sends onEnable / onDisable to match the current activation, for this
    // subtree (world objects only; templates get no callbacks).
    void refreshEnableState();
    void notifyEnableState(Component& component);
    void markDestroyRequested();

    ObjectId id_;
    std::string name_;
    int layer_ = layers::kDefault;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    GameObject* parent_ = nullptr;
    World* world_ = nullptr;
    Transform transform_{*this};
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
