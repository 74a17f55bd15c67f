// Loading scenes by build number, at once or one build step per frame. Must
// not run while components are being called: the engine calls step() between
// frames.
#include "engine/SceneManager.h"

#include "engine/World.h"

namespace engine {

// The raw pointer is read before the move empties `object`. A parent takes ownership; without one
// the build holds the object as a root until activate() hands it to the world.
GameObject* SceneBuild::keep(std::unique_ptr<GameObject> object, GameObject* parent) {
    GameObject* raw = object.get();
    if (parent != nullptr) {
        parent->adoptChild(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return raw;
}

GameObject* SceneBuild::createObject(std::string name, GameObject* parent) {
    return keep(std::make_unique<GameObject>(std::move(name)), parent);
}

GameObject* SceneBuild::instantiate(const GameObject& source, GameObject* parent, const Vec3& position,
                                    const Quat& rotation) {
    std::unique_ptr<GameObject> copy = source.cloneTree();
    // Position and rotation are given in world space, so under a parent they are converted to its
    // local space; the copy's scale is not set here.
    copy->transform().setLocalPosition(parent != nullptr ? parent->transform().inverseTransformPoint(position) : position);
    copy->transform().setLocalRotation(parent != nullptr ? glm::inverse(parent->transform().rotation()) * rotation : rotation);
    return keep(std::move(copy), parent);
}

// Searches only the roots this build still holds, in the order they were added, not the live
// world.
GameObject* SceneBuild::findByName(const std::string& name) const {
    for (const auto& root : roots_)
        if (GameObject* found = root->findInTree(name)) return found;
    return nullptr;
}

void SceneManager::registerScene(int buildNumber, SceneDefinition definition, ScenePreparation prepare) {
    scenes_[buildNumber] = std::move(definition);
    preparations_[buildNumber] = std::move(prepare);
}

const std::string& SceneManager::activeSceneName() const {
    static const std::string kNone;
    auto it = scenes_.find(active_);
    return it == scenes_.end() ? kNone : it->second.name;
}

// Only records the request; the next step() does the loading. A later request replaces an earlier
// one.
bool SceneManager::loadScene(int buildNumber) {
    if (!hasScene(buildNumber)) return false;
    cancelBackground();
    pendingNow_ = buildNumber;
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneInBackground(int buildNumber) {
    if (!hasScene(buildNumber)) return nullptr;
    cancelBackground();
    // The newest request wins, so a pending immediate load is dropped.
    pendingNow_ = -1;
    auto operation = std::make_shared<SceneLoadOperation>();
    operation->buildNumber_ = buildNumber;
    background_.reset(new Background{operation, SceneBuild(engine_, assets_), scenes_[buildNumber].steps,
                                     preparations_[buildNumber], 0});
    return operation;
}

// Whoever holds the operation sees it cancelled, while the half-built scene is released without
// reaching the world.
void SceneManager::cancelBackground() {
    if (!background_) return;
    background_->operation->cancelled_ = true;
    background_.reset();
}

void SceneManager::step() {
    if (pendingNow_ >= 0) {
        const int number = pendingNow_;
        // Cleared before any callback runs, so a load requested during this one survives until the
        // next step().
        pendingNow_ = -1;
        SceneBuild build(engine_, assets_);
        const ScenePreparation prepare = preparations_[number];
        // Repeats the preparation within this call until it reports completion.
        while (prepare && !prepare(build)) {
        }
        // A copy, so a step that registers this number again cannot change the list being walked.
        const std::vector<SceneStep> steps = scenes_[number].steps;
        for (const SceneStep& s : steps)
            if (s) s(build);
        activate(number, build);
        return;
    }
    if (background_) stepBackground();
}

// Runs at most one build step per call, and activation takes a later call than the last step.
void SceneManager::stepBackground() {
    Background& bg = *background_;
    if (!bg.prepared) {
        // With no preparation, or one that finishes on its first call, the first build step runs
        // in this same call.
        bg.prepared = !bg.prepare || bg.prepare(bg.build);
        if (!bg.prepared) {
            bg.waited = true;
            return;
        }
        // A preparation that has worked through frames has spent this one:
        // the first step waits for the next.
        if (bg.waited) return;
    }
    const std::size_t total = bg.steps.size();
    if (bg.nextStep < total) {
        const SceneStep& s = bg.steps[bg.nextStep++];
        if (s) s(bg.build);
        // nextStep is already advanced: four steps report 0.225, 0.45, 0.675 and 0.9. The rest is
        // left for activation.
        bg.operation->progress_ = 0.9f * float(bg.nextStep) / float(total);
        return;
    }
    bg.operation->progress_ = 0.9f;
    // A finished build waits here, checked again on each call, until activation is allowed.
    if (!bg.operation->allowSceneActivation) return;
    // Keep the operation alive past the reset: activation may start another load.
    std::unique_ptr<Background> finished = std::move(background_);
    activate(finished->operation->buildNumber_, finished->build);
    finished->operation->progress_ = 1.0f;
    finished->operation->done_ = true;
}

// The old scene is cleared before the new roots are adopted, and active_ is set before the
// callback, which can thus read the new scene's name.
void SceneManager::activate(int buildNumber, SceneBuild& build) {
    world_.clearForSceneLoad();
    for (auto& root : build.takeRoots()) world_.adopt(std::move(root));
    active_ = buildNumber;
    if (onLoaded_) onLoaded_(buildNumber);
}

}  // namespace engine
