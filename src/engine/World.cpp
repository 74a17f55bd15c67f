// The live scene's objects, their id index and the per-frame calls of their
// components. Must not delete anything while components run: removals wait
// for endFrame().
#include "engine/World.h"

#include "engine/Camera.h"
#include "engine/MeshComponents.h"

#include <algorithm>

namespace engine {

// Goes through clear() so that onDisable calls still run while the index and the lists they may
// reach exist.
World::~World() { clear(); }

GameObject* World::place(std::unique_ptr<GameObject> object, GameObject* parent) {
    GameObject* raw = object.get();
    // A parent outside this world, or none, makes the object a root instead of failing.
    if (parent != nullptr && parent->world_ == this) {
        parent->adoptChild(std::move(object));
    } else {
        addRoot(std::move(object));
    }
    raw->refreshEnableState();
    return raw;
}

GameObject* World::createObject(std::string name, GameObject* parent) {
    return place(std::make_unique<GameObject>(std::move(name)), parent);
}

GameObject* World::instantiate(const GameObject& source, GameObject* parent, const Vec3& position,
                               const Quat& rotation) {
    std::unique_ptr<GameObject> copy = source.cloneTree();
    // Placed before it joins the world, so onEnable already sees where it stands.
    const bool underParent = parent != nullptr && parent->world_ == this;
    // The given placement is in world space, so under a parent it is converted to local values.
    // With a parent at (10, 0, 0), unrotated and unscaled, a position of (12, 0, 0) becomes the
    // local (2, 0, 0).
    copy->transform().setLocalPosition(underParent ? parent->transform().inverseTransformPoint(position) : position);
    copy->transform().setLocalRotation(underParent ? glm::inverse(parent->transform().rotation()) * rotation : rotation);
    return place(std::move(copy), parent);
}

GameObject* World::instantiate(const GameObject& source, GameObject* parent) {
    // No conversion here: the copy keeps its local placement, which under a parent counts from
    // that parent.
    return place(source.cloneTree(), parent);
}

GameObject* World::adopt(std::unique_ptr<GameObject> root) {
    if (!root) return nullptr;
    GameObject* raw = root.get();
    addRoot(std::move(root));
    raw->refreshEnableState();
    return raw;
}

// An object marked for removal is still found until endFrame() takes it out of the index.
GameObject* World::find(ObjectId id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : it->second;
}

GameObject* World::findByName(const std::string& name) const {
    for (const auto& root : roots_)
        if (GameObject* found = root->findInTree(name)) return found;
    return nullptr;
}

void World::keepAcrossSceneLoads(GameObject* object) {
    if (object == nullptr || object->world_ != this) return;
    // clearForSceneLoad() tests roots only, so a child has to become a root first or it would go
    // with its ancestor.
    if (object->parent() != nullptr) object->setParent(nullptr, true);
    // Ids are stored rather than pointers, so an entry whose object has been deleted can be
    // recognised and dropped later.
    if (!keptAcrossSceneLoads(object)) keptRoots_.push_back(object->id());
}

bool World::keptAcrossSceneLoads(const GameObject* object) const {
    return object != nullptr && std::find(keptRoots_.begin(), keptRoots_.end(), object->id()) != keptRoots_.end();
}

// With several active main cameras, the one registered earliest wins, because compaction keeps the
// order of this list.
Camera* World::mainCamera() const {
    for (Camera* camera : cameras_)
        if (camera != nullptr && camera->isMain() && camera->isActiveAndEnabled()) return camera;
    return nullptr;
}

// --- per-frame driving ------------------------------------------------------

namespace {
// A marked object lives on until endFrame(), but its components get no further start or update
// calls from the moment it is marked.
bool mayRun(const Component* c) {
    return c != nullptr && !c->gameObject()->destroyRequested() && c->isActiveAndEnabled();
}
}  // namespace

// Execution order, then the order of joining the world: a total order, so
// the start pass needs no stable sort.
bool World::startsBefore(const Component* a, const Component* b) {
    if (a->order_ != b->order_) return a->order_ < b->order_;
    return a->addedSeq_ < b->addedSeq_;
}

void World::runStart() {
    // The counters cover a whole frame, so this pass has to run before the update passes; run
    // after them, it would wipe their counts.
    work_ = FrameWork{};
    // start() may add components; those wait for the next frame's pass.
    starting_.swap(pendingStart_);
    std::sort(starting_.begin(), starting_.end(), startsBefore);
    inStartPass_ = true;
    // Walked by index, since a start() may wake a component and wake() then inserts into this
    // list, which can move its storage.
    for (startingAt_ = 0; startingAt_ < starting_.size(); ++startingAt_) {
        Component* c = starting_[startingAt_];
        if (c->removed_ || c->started_) continue;
        ++work_.startChecks;
        if (!mayRun(c)) {
            // Its onEnable brings it back (see enableChanged); until then no
            // frame looks at it again.
            c->parked_ = true;
            continue;
        }
        // Set before start() runs: if start() disables its own component, enableChanged() must
        // already see it as started and updating to note that it fell asleep.
        c->started_ = true;
        c->startedSeq_ = nextStartedSeq_++;
        // Asked once, at the start; a component that answers no never enters the update lists.
        if (c->wantsUpdate()) {
            c->updates_ = true;
            joinUpdates(*c);
        }
        c->start();
    }
    inStartPass_ = false;
    starting_.clear();
}

void World::wake(Component& component) {
    component.parked_ = false;
    // Woken by a start() of this pass: it starts in this pass when it comes
    // after the one running, as it would have had it waited in the list.
    if (inStartPass_ && startingAt_ < starting_.size() && startsBefore(starting_[startingAt_], &component)) {
        // The search begins behind the running entry, so what has already run is not shifted. With
        // order 0 running and 5 and 10 still to come, a woken component of order 7 lands between
        // them; one of order -1 waits for the next frame.
        starting_.insert(std::upper_bound(starting_.begin() + std::ptrdiff_t(startingAt_) + 1, starting_.end(),
                                          &component, startsBefore),
                         &component);
        return;
    }
    pendingStart_.push_back(&component);
}

// Execution order, then the order of starting.
bool World::updatesBefore(const Component* a, const Component* b) {
    if (a->order_ != b->order_) return a->order_ < b->order_;
    return a->startedSeq_ < b->startedSeq_;
}

void World::joinUpdates(Component& component) {
    if (component.inUpdateList_) return;  // still in place from before it slept
    // True while the component is in either joining_ or updateOrder_, which keeps it from being
    // listed twice.
    component.inUpdateList_ = true;
    // joining_ serves the passes to come, while passExtra_ serves only the running one;
    // updateOrder_ itself must not change while a pass walks it.
    joining_.push_back(&component);
    // Woken during a pass by a component before it: updated in this pass,
    // as it would have been had it stayed in the list.
    if (inUpdatePass_ && updatesBefore(passAt_, &component))
        passExtra_.insert(std::upper_bound(passExtra_.begin() + std::ptrdiff_t(passExtraAt_), passExtra_.end(),
                                           &component, updatesBefore),
                          &component);
}

void World::prepareUpdateOrder() {
    // Clearing inUpdateList_ is what lets a component return: left set, joinUpdates() would turn
    // it away at its next enable and it would not be updated again.
    const auto asleep = [](Component* c) {
        const bool out = !c->enableNotified_ || c->removed_;
        if (out) c->inUpdateList_ = false;
        return out;
    };
    if (someFellAsleep_) {
        updateOrder_.erase(std::remove_if(updateOrder_.begin(), updateOrder_.end(), asleep), updateOrder_.end());
        someFellAsleep_ = false;
    }
    if (joining_.empty()) return;
    joining_.erase(std::remove_if(joining_.begin(), joining_.end(), asleep), joining_.end());
    std::sort(joining_.begin(), joining_.end(), updatesBefore);
    const auto joinedAt = std::ptrdiff_t(updateOrder_.size());
    updateOrder_.insert(updateOrder_.end(), joining_.begin(), joining_.end());
    // Both halves are already sorted, so a merge is enough. Orders 0 and 10 joined by 5 are first
    // 0, 10, 5 and then 0, 5, 10. The split point must be taken before the insertion.
    std::inplace_merge(updateOrder_.begin(), updateOrder_.begin() + joinedAt, updateOrder_.end(), updatesBefore);
    joining_.clear();
}

// Drives both update() and lateUpdate(). Each pass prepares the order anew, so a component woken
// too late for update() can still get lateUpdate() in the same frame.
void World::runUpdatePass(void (Component::*call)(), std::size_t FrameWork::*calls) {
    prepareUpdateOrder();
    inUpdatePass_ = true;
    passExtraAt_ = 0;
    // Stays valid for the whole pass, because waking adds to other lists and falling asleep leaves
    // the entry in place.
    const std::size_t count = updateOrder_.size();
    std::size_t at = 0;
    for (;;) {
        // The list and the ones woken during the pass, merged as we go.
        const bool extraFirst = passExtraAt_ < passExtra_.size() &&
                                (at == count || updatesBefore(passExtra_[passExtraAt_], updateOrder_[at]));
        Component* c = nullptr;
        if (extraFirst)
            c = passExtra_[passExtraAt_++];
        else if (at < count)
            c = updateOrder_[at++];
        else
            break;
        // joinUpdates() compares with this component to decide whether a woken one still has its
        // turn in this pass. If order 0 of the list 0, 10 wakes a 5, the 5 runs before the 10.
        passAt_ = c;
        ++work_.updateChecks;
        if (!c->removed_ && mayRun(c)) {
            ++(work_.*calls);
            (c->*call)();
        }
    }
    inUpdatePass_ = false;
    passExtra_.clear();
    passAt_ = nullptr;
}

void World::runUpdate() { runUpdatePass(&Component::update, &FrameWork::updateCalls); }

void World::runLateUpdate() { runUpdatePass(&Component::lateUpdate, &FrameWork::lateUpdateCalls); }

void World::endFrame() {
    // The order matters: removal marks the components, compaction then reads those marks through
    // raw pointers, and only after that may the retired objects and components be freed.
    deleteMarkedObjects();
    if (needsCompaction_) compactComponentLists();
    retiredObjects_.clear();
    retiredComponents_.clear();
}

void World::clearForSceneLoad() {
    std::vector<GameObject*> leaving;
    for (const auto& root : roots_)
        if (!keptAcrossSceneLoads(root.get())) leaving.push_back(root.get());
    for (GameObject* root : leaving) {
        root->markDestroyRequested();
        destroyQueue_.push_back(root->id());
    }
    // Deletes at once instead of waiting for the frame's end, so this must not be called while
    // components run. Removals queued earlier are carried out too.
    endFrame();
}

void World::clear() {
    for (const auto& root : roots_) {
        root->markDestroyRequested();
        destroyQueue_.push_back(root->id());
    }
    // Here the kept roots go as well, unlike in clearForSceneLoad().
    keptRoots_.clear();
    endFrame();
    updateOrder_.clear();
    joining_.clear();
    someFellAsleep_ = false;
    pendingStart_.clear();
    cameras_.clear();
    liveDrawers_.clear();
    liveLights_.clear();
}

// --- bookkeeping -------------------------------------------------------------

GameObject* World::addRoot(std::unique_ptr<GameObject> root) {
    GameObject* raw = root.get();
    raw->parent_ = nullptr;
    raw->refreshActiveInHierarchy();
    // The cached world matrix may still include a former parent.
    raw->transform_.markDirty();
    roots_.push_back(std::move(root));
    // An object already in this world only changes its place. Registering it again would renumber
    // its components and queue them for starting a second time.
    if (raw->world_ != this) registerTree(*raw);
    return raw;
}

void World::registerTree(GameObject& object) {
    object.world_ = this;
    index_[object.id()] = &object;
    // Own components are numbered before those of the children, so at equal execution order a
    // parent's start() comes before its children's.
    for (const auto& c : object.components_) registerComponent(c.get());
    for (const auto& child : object.children_) registerTree(*child);
}

void World::unregisterTree(GameObject& object) {
    index_.erase(object.id());
    // The lists still hold these pointers; the mark makes the passes skip them until compaction
    // takes them out.
    for (const auto& c : object.components_) c->removed_ = true;
    if (!object.components_.empty()) needsCompaction_ = true;
    for (const auto& child : object.children_) unregisterTree(*child);
}

void World::registerComponent(Component* component) {
    // Read once and stored, so the sorted lists stay consistent even if the component would later
    // answer differently.
    component->order_ = component->executionOrder();
    component->addedSeq_ = nextAddedSeq_++;
    // Queued even when inactive; runStart() parks those that may not run yet.
    pendingStart_.push_back(component);
    if (auto* camera = dynamic_cast<Camera*>(component)) {
        component->role_ = Component::Role::Camera;
        cameras_.push_back(camera);
    } else if (dynamic_cast<MeshRenderer*>(component) != nullptr) {
        component->role_ = Component::Role::MeshDrawer;
    } else if (dynamic_cast<MeshFilter*>(component) != nullptr) {
        component->role_ = Component::Role::MeshHolder;
    } else if (dynamic_cast<DirectionalLight*>(component) != nullptr) {
        component->role_ = Component::Role::Light;
    }
}

// The holder `drawer` draws: its object's first, when it is the object's
// first drawer (the render list has always drawn an object by its first
// drawer and first holder).
const MeshFilter* World::holderFor(const Component& drawer) {
    const Component* firstDrawer = nullptr;
    const Component* firstHolder = nullptr;
    for (const auto& c : drawer.gameObject()->components()) {
        if (c->role_ == Component::Role::MeshDrawer && firstDrawer == nullptr) firstDrawer = c.get();
        if (c->role_ == Component::Role::MeshHolder && firstHolder == nullptr) firstHolder = c.get();
    }
    // Null for a second drawer, and also when the object has no holder. The cast is sound because
    // registerComponent() gives that role to a MeshFilter only.
    return firstDrawer == &drawer ? static_cast<const MeshFilter*>(firstHolder) : nullptr;
}

// Adds to or takes from one of the live lists in constant time; the last
// entry fills the gap, so the lists keep no order.
template <class Entry, class ComponentOfEntry>
void World::setLive(std::vector<Entry>& list, Component& component, bool live, const Entry& entry,
                    ComponentOfEntry componentOf) {
    const bool listed = component.liveSlot_ != Component::kNoSlot;
    if (live == listed) return;
    if (live) {
        component.liveSlot_ = std::uint32_t(list.size());
        list.push_back(entry);
        return;
    }
    const std::uint32_t slot = component.liveSlot_;
    // Taking A out of A, B, C moves C into slot 0 and leaves C, B. If the component is itself the
    // last entry it is copied onto itself, which is why its slot is reset only at the end.
    list[slot] = list.back();
    componentOf(list[slot]).liveSlot_ = slot;
    list.pop_back();
    component.liveSlot_ = Component::kNoSlot;
}

void World::enableChanged(Component& component) {
    // The new state is read from the component, so a caller must change enableNotified_ before
    // calling.
    const bool live = component.enableNotified_;
    switch (component.role_) {
        case Component::Role::MeshDrawer: {
            auto& drawer = static_cast<MeshRenderer&>(component);
            setLive(liveDrawers_, component, live, LiveDrawer{&drawer, holderFor(component), component.addedSeq_},
                    [](LiveDrawer& e) -> Component& { return *e.drawer; });
            break;
        }
        case Component::Role::Light:
            setLive(liveLights_, component, live, static_cast<DirectionalLight*>(&component),
                    [](DirectionalLight* l) -> Component& { return *l; });
            break;
        default:
            break;
    }
    if (live && component.parked_ && !component.started_) wake(component);
    if (component.started_ && component.updates_) {
        if (live) {
            joinUpdates(component);
        } else if (component.inUpdateList_) {
            // Left where it is (a pass may be walking the list) and taken out
            // before the next pass.
            someFellAsleep_ = true;
        }
    }
}

void World::componentsChanged(GameObject& object) {
    // Adding or removing a component can change which holder comes first, so listed drawers look
    // theirs up again rather than keep one that may be retired.
    for (const auto& c : object.components_)
        if (c->role_ == Component::Role::MeshDrawer && c->liveSlot_ != Component::kNoSlot)
            liveDrawers_[c->liveSlot_].holder = holderFor(*c);
}

void World::retire(std::unique_ptr<Component> component) {
    component->removed_ = true;
    needsCompaction_ = true;
    // Kept alive until endFrame(), as the component may be in the middle of a call and the lists
    // still point to it.
    retiredComponents_.push_back(std::move(component));
}

void World::retire(std::unique_ptr<GameObject> object) { retiredObjects_.push_back(std::move(object)); }

std::unique_ptr<GameObject> World::detachRoot(GameObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [&](const std::unique_ptr<GameObject>& r) { return r.get() == root; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void World::sendDisable(GameObject& root) {
    // A copy, since onDisable may change the object's component list. One retired meanwhile stays
    // allocated until endFrame() and is skipped by its removed_ mark.
    std::vector<Component*> all;
    for (const auto& c : root.components_) all.push_back(c.get());
    for (Component* c : all)
        if (c->enableNotified_ && !c->removed_) {
            c->enableNotified_ = false;
            enableChanged(*c);
            c->onDisable();
        }
    for (std::size_t i = 0; i < root.children_.size(); ++i) sendDisable(*root.children_[i]);
}

void World::deleteMarkedObjects() {
    // onDisable may ask for more removals; keep going until none are left.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectId> queue;
        // Requests made by onDisable land in the emptied queue and are handled in the next round,
        // so the list being walked does not change.
        queue.swap(destroyQueue_);
        for (ObjectId id : queue) {
            GameObject* object = find(id);
            if (object == nullptr) continue;  // went with an ancestor
            // Comes before detaching, so onDisable still finds the object in the index and under
            // its parent. The parent is read afterwards because onDisable may have changed it.
            sendDisable(*object);
            GameObject* parent = object->parent();
            std::unique_ptr<GameObject> owned = parent != nullptr ? parent->detachChild(object) : detachRoot(object);
            unregisterTree(*object);
            retire(std::move(owned));
        }
    }
    keptRoots_.erase(std::remove_if(keptRoots_.begin(), keptRoots_.end(), [&](ObjectId id) { return find(id) == nullptr; }),
                     keptRoots_.end());
}

void World::compactComponentLists() {
    auto dead = [](const Component* c) { return c == nullptr || c->removed_; };
    // remove_if keeps the order of what remains, so this list stays sorted as the merge in
    // prepareUpdateOrder() requires.
    updateOrder_.erase(std::remove_if(updateOrder_.begin(), updateOrder_.end(), dead), updateOrder_.end());
    joining_.erase(std::remove_if(joining_.begin(), joining_.end(), dead), joining_.end());
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), dead), pendingStart_.end());
    cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(), dead), cameras_.end());
    needsCompaction_ = false;
}

}  // namespace engine
