// Scenes built in code and registered by build number (the application
// decides what each number means), loaded at once or in the background in steps across frames with a
// progress value. Loading replaces every object of the world except those
// kept across scene loads. Must not hold the scene's objects itself after a
// load: they belong to the world.
#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AssetRegistry;
class Engine;
class World;

// What a scene's build steps work with: objects made here belong to no world
// until the whole scene is ready, so a half-built scene is never updated or
// drawn.
class SceneBuild {
public:
    SceneBuild(Engine* engine, AssetRegistry* assets) : engine_(engine), assets_(assets) {}

    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    GameObject* instantiate(const GameObject& source, GameObject* parent, const Vec3& position,
                            const Quat& rotation = Quat(1, 0, 0, 0));
    // First built object with this name, depth first; null when none.
    GameObject* findByName(const std::string& name) const;
    Engine* engine() const { return engine_; }
    AssetRegistry* assets() const { return assets_; }

    std::vector<std::unique_ptr<GameObject>> takeRoots() { return std::move(roots_); }

private:
    GameObject* keep(std::unique_ptr<GameObject> object, GameObject* parent);

    Engine* engine_;
    AssetRegistry* assets_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

using SceneStep = std::function<void(SceneBuild&)>;

// Work a scene needs finished before its first step (assets made in
// pieces, say): true once it is done. It must come to an end.
using ScenePreparation = std::function<bool(SceneBuild&)>;

struct SceneDefinition {
    std::string name;
    // Run in order; a background load runs one per frame.
    std::vector<SceneStep> steps;
};

// A background load as the loading screen sees it.
class SceneLoadOperation {
public:
    int buildNumber() const { return buildNumber_; }
    // 0 at the start and while the scene prepares, 0.9 x the share of steps
    // run while building (0.9 when
    // built and waiting for activation), 1 once the new scene has replaced
    // the old one.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // A later load request took its place; it will never finish.
    bool cancelled() const { return cancelled_; }
    // While false, the built scene waits (progress stays below 1) instead of
    // replacing the current one.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    int buildNumber_ = -1;
    float progress_ = 0.0f;
    bool done_ = false;
    bool cancelled_ = false;
};

class SceneManager {
public:
    SceneManager(World& world, Engine* engine, AssetRegistry* assets)
        : world_(world), engine_(engine), assets_(assets) {}

    // Registers (or replaces) the scene of a build number, with its
    // preparation, if it has one: a background load calls it once a frame
    // and builds nothing until it answers true (the first step then waits
    // for the next frame, unless it was done at once); a load at once calls
    // it until then.
    void registerScene(int buildNumber, SceneDefinition definition, ScenePreparation prepare = nullptr);
    bool hasScene(int buildNumber) const { return scenes_.count(buildNumber) != 0; }

    // Asks for the scene to replace the current one at the start of the next
    // frame; false when no scene has that number. Supersedes a background
    // load in progress.
    bool loadScene(int buildNumber);
    // Starts building the scene one step per frame; null when no scene has
    // that number.
    std::shared_ptr<SceneLoadOperation> loadSceneInBackground(int buildNumber);

    // The build number of the scene now in the world; -1 before the first.
    int activeScene() const { return active_; }
    const std::string& activeSceneName() const;
    bool loadPending() const { return pendingNow_ >= 0 || background_ != nullptr; }
    // Called after every load, once the new objects are in the world.
    void setOnSceneLoaded(std::function<void(int)> callback) { onLoaded_ = std::move(callback); }

    // Engine side, at the start of a frame before any component runs:
    // carries out a pending load, or runs the next step of a background one.
    void step();

private:
    struct Background {
        std::shared_ptr<SceneLoadOperation> operation;
        SceneBuild build;
        std::vector<SceneStep> steps;
        ScenePreparation prepare;
        std::size_t nextStep = 0;
        bool prepared = false;
        bool waited = false;  // the preparation was not done at the first call
    };
    void activate(int buildNumber, SceneBuild& build);
    void stepBackground();
    void cancelBackground();

    World& world_;
    Engine* engine_;
    AssetRegistry* assets_;
    std::map<int, SceneDefinition> scenes_;
    std::map<int, ScenePreparation> preparations_;
    int active_ = -1;
    int pendingNow_ = -1;
    std::unique_ptr<Background> background_;
    std::function<void(int)> onLoaded_;
};

}  // namespace engine
