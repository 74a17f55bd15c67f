// Base of every component that lives on a scene object: the moments the engine
// calls it at (start, enable, disable, update, late update) and the cloning
// hook that template copies use. Must not reach into the world's update lists:
// the world drives components, components never drive each other's lifecycle.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class Engine;
class GameObject;
class World;
class Component;
class Transform;

// Source-to-copy map of one template copy, so components that point at objects
// or components inside their own template can point at the copies instead.
struct CloneMap {
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;

    GameObject* map(const GameObject* source) const;
    Component* map(const Component* source) const;
    template <class T>
    T* mapAs(const T* source) const {
        return static_cast<T*>(map(static_cast<const Component*>(source)));
    }
};

class Component {
public:
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    // Deep copy for template copies; the copy belongs to no object yet.
    virtual std::unique_ptr<Component> clone() const = 0;
    // Called on a fresh copy once the whole tree is copied; default: nothing.
    virtual void remapReferences(const CloneMap& /*map*/) {}

    virtual void start() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    // Whether the world should call update / lateUpdate at all; components
    // that only hold data answer false so a scene of 10,000 pieces costs
    // nothing per frame.
    virtual bool wantsUpdate() const { return true; }
    // When this component's start, update and late update run relative to
    // others of the same frame: lower first; equal ones in the order they
    // were added. Lets a scene state which of its components must start
    // before which others in one place instead of relying on tree order.
    virtual int executionOrder() const { return 0; }

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    // The world this component lives in, or null on a template or on an
    // object not yet placed in a scene.
    World* world() const;
    // The engine of that world (time, input, screen, assets, scenes); null
    // where world() is null.
    Engine* engine() const;

    bool enabled() const { return enabled_; }
    // Switches the component on or off; calls onEnable / onDisable when its
    // object is active in the hierarchy.
    void setEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

protected:
    Component() = default;
    // Copies the settings only: the copy has no owner and has not started.
    Component(const Component& other) : enabled_(other.enabled_) {}

private:
    friend class GameObject;
    friend class World;

    // Which of the world's own lists a component belongs in besides the
    // start and update lists; found once when it joins a world.
    enum class Role : std::uint8_t { Plain, Camera, MeshDrawer, MeshHolder, Light };
    static constexpr std::uint32_t kNoSlot = ~std::uint32_t(0);

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    int order_ = 0;  // executionOrder(), read once when registered
    bool enableNotified_ = false;  // onEnable was the last callback sent
    bool removed_ = false;         // detached, waiting for end-of-frame deletion
    // Not started and unable to (inactive object or switched off) when last
    // tested: left out of the start pass until its onEnable wakes it.
    bool parked_ = false;
    Role role_ = Role::Plain;
    bool updates_ = false;       // wantsUpdate() when it started
    bool inUpdateList_ = false;  // in the world's update order or joining it
    std::uint64_t addedSeq_ = 0;       // order of joining its world: ties of equal execution orders
    std::uint64_t startedSeq_ = 0;     // order of starting: ties in the update order
    std::uint32_t liveSlot_ = kNoSlot;  // place in the world's list of live drawers or lights
};

// CRTP helper: a component gets clone() from its copy constructor.
//   class Spinner : public engine::ComponentOf<Spinner> { ... };
// A component derived from another names both, so copies are not sliced:
//   class FastSpinner : public engine::ComponentOf<FastSpinner, Spinner> { ... };
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    using Base::Base;
};

}  // namespace engine
