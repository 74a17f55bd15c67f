// The live scene: owns every object placed in it, answers id lookups, calls
// the components each frame in a stable order and removes objects at the end
// of the frame. Must not build scenes (SceneManager does) or draw (the render
// list builder reads the world).
#pragma once

#include "engine/GameObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class DirectionalLight;
class Engine;
class MeshFilter;
class MeshRenderer;

// What the last frame's component passes did, for tests that hold the
// per-frame work to what is live.
struct FrameWork {
    std::size_t startChecks = 0;      // components tested for start
    std::size_t updateCalls = 0;      // update() calls made
    std::size_t lateUpdateCalls = 0;  // lateUpdate() calls made
    std::size_t updateChecks = 0;     // components looked at by the update and late-update passes
};

// A drawer switched on, on an object active in the hierarchy, with the mesh
// holder it draws: its object's first one, or null when it has none or
// when the drawer is not its object's first (an object draws by its first
// drawer only).
struct LiveDrawer {
    MeshRenderer* drawer = nullptr;
    const MeshFilter* holder = nullptr;
    std::uint64_t addedSeq = 0;  // the drawer's place in the order of joining the world
};

class World {
public:
    explicit World(Engine* engine = nullptr) : engine_(engine) {}
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine* engine() const { return engine_; }

    // A new empty root object (or child of `parent`, which must be in this
    // world; otherwise the object is made a root).
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // Copies a template tree (any object, usually one outside this world)
    // under `parent` (null: a root) at the given world position and rotation.
    // A parent outside this world is ignored (the copy becomes a root).
    GameObject* instantiate(const GameObject& source, GameObject* parent, const Vec3& position,
                            const Quat& rotation = Quat(1, 0, 0, 0));
    // Copies a template keeping its own placement.
    GameObject* instantiate(const GameObject& source, GameObject* parent = nullptr);
    // Moves a free-standing tree (a scene built in the background) into the
    // world as a root; its components get onEnable now and start next frame.
    GameObject* adopt(std::unique_ptr<GameObject> root);

    // The live object with this id, or null once it has been removed.
    GameObject* find(ObjectId id) const;
    // First root-to-leaf object with this name, depth first; null when none.
    GameObject* findByName(const std::string& name) const;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    std::size_t objectCount() const { return index_.size(); }

    // Marks a root to stay when a scene load replaces the world's contents.
    // A child is first moved to the root (its world placement kept).
    void keepAcrossSceneLoads(GameObject* object);
    bool keptAcrossSceneLoads(const GameObject* object) const;

    // The enabled camera marked main on an active object; null when none.
    Camera* mainCamera() const;

    // What the render list is made from: the drawers and lights that
    // received onEnable and no onDisable since (in no particular order),
    // kept as their enable state changes, so a frame never looks at what
    // is switched off or inactive.
    const std::vector<LiveDrawer>& liveDrawers() const { return liveDrawers_; }
    const std::vector<DirectionalLight*>& liveLights() const { return liveLights_; }

    // --- per-frame driving (called by Engine) ------------------------------
    // start() for every enabled component on an active object that has not
    // started (by execution order, then the order they joined the world),
    // then update() for each started one that can run (by execution order,
    // then the order they started); then lateUpdate() likewise. A component
    // that cannot start yet is tested once and set aside until its
    // onEnable, so only new and woken ones are tested each frame; a started
    // one that can no longer run leaves the update passes until then and
    // comes back at its place.
    void runStart();
    void runUpdate();
    void runLateUpdate();
    // Counted from the start of the last runStart.
    const FrameWork& lastFrameWork() const { return work_; }
    // Deletes what was marked for removal and components detached this frame.
    void endFrame();
    // Removes every root not kept across scene loads (at once, with
    // onDisable callbacks); used by scene loading between frames.
    void clearForSceneLoad();
    // Removes everything, kept objects included.
    void clear();

private:
    friend class GameObject;
    friend class Component;

    GameObject* addRoot(std::unique_ptr<GameObject> root);
    // Puts a new tree under `parent` (a root when null or in another world).
    GameObject* place(std::unique_ptr<GameObject> object, GameObject* parent);
    void registerTree(GameObject& object);
    void unregisterTree(GameObject& object);
    void registerComponent(Component* component);
    // After a component's enableNotified_ changed: wakes a parked one and
    // keeps the live drawer and light lists.
    void enableChanged(Component& component);
    // After components were added to or removed from `object`: its live
    // drawers find their mesh holder again.
    void componentsChanged(GameObject& object);
    void wake(Component& component);
    static bool startsBefore(const Component* a, const Component* b);
    static bool updatesBefore(const Component* a, const Component* b);
    // A started updater that can run (again) joins the update order.
    void joinUpdates(Component& component);
    // Takes out the updaters that can no longer run and merges in those
    // that joined since the last pass.
    void prepareUpdateOrder();
    void runUpdatePass(void (Component::*call)(), std::size_t FrameWork::*calls);
    static const MeshFilter* holderFor(const Component& drawer);
    template <class Entry, class ComponentOfEntry>
    static void setLive(std::vector<Entry>& list, Component& component, bool live, const Entry& entry,
                        ComponentOfEntry componentOf);
    void retire(std::unique_ptr<Component> component);
    void retire(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> detachRoot(GameObject* root);
    void deleteMarkedObjects();
    void compactComponentLists();
    void sendDisable(GameObject& root);

    Engine* engine_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::unordered_map<ObjectId, GameObject*> index_;
    // Started updaters that can run, in execution order then start order;
    // ones that fell asleep stay until the next pass takes them out.
    std::vector<Component*> updateOrder_;
    std::vector<Component*> joining_;  // started or woken since the last pass
    bool someFellAsleep_ = false;
    // The update pass under way: the component being called and the ones
    // woken during it that it still has to reach.
    bool inUpdatePass_ = false;
    const Component* passAt_ = nullptr;
    std::vector<Component*> passExtra_;
    std::size_t passExtraAt_ = 0;
    std::uint64_t nextStartedSeq_ = 0;
    std::vector<Component*> pendingStart_;  // added or woken, to be tested at the next start pass
    // The start pass under way: its components in order and the one being
    // tested, so one woken by an earlier start() can still start in it.
    std::vector<Component*> starting_;
    std::size_t startingAt_ = 0;
    bool inStartPass_ = false;
    std::uint64_t nextAddedSeq_ = 0;
    FrameWork work_;
    std::vector<Camera*> cameras_;
    std::vector<LiveDrawer> liveDrawers_;
    std::vector<DirectionalLight*> liveLights_;
    bool needsCompaction_ = false;
    std::vector<ObjectId> keptRoots_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<std::unique_ptr<Component>> retiredComponents_;
    std::vector<std::unique_ptr<GameObject>> retiredObjects_;
};

}  // namespace engine
