// The controller component (see the header).
#include "play/Main.h"

#include "engine/AssetRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/Storage.h"
#include "engine/platform/Platform.h"
#include "play/HintCounters.h"
#include "play/StartOrder.h"

#include <memory>

namespace game {

// Runs the controller's life and the small services around it: save folder, save notice, sound
// switch and handle lookup. registerTemplate must come before LoadMain, which copies the template
// into the world; the copy claims this pointer only when its start() runs. The free functions
// below read the save session and last save status through the pointer, so they must cope with it
// being null. Scene objects are kept as handles and resolved when needed.
Main* Main::immortal = nullptr;

Main::~Main() {
    // A surplus copy also passes through here when it is removed, and must not clear the pointer
    // to the live controller.
    if (immortal == this) immortal = nullptr;
}

namespace {
constexpr const char* IntroChild = "Intro";

SaveSession* immortalSession() { return Main::immortal != nullptr ? &Main::immortal->saveSession : nullptr; }
}  // namespace

void Main::registerTemplate(engine::AssetRegistry& assets, engine::AudioClipPtr introClip) {
    auto root = std::make_shared<engine::GameObject>(TemplateName);
    root->addComponent<Main>();
    auto* intro = root->createChild(IntroChild)->addComponent<engine::AudioSource>();
    intro->clip = std::move(introClip);
    intro->playOnAwake = true;
    assets.addTemplate(TemplateName, root);
}

Main* Main::LoadMain(engine::Engine& engine) {
    auto found = engine.assets().getTemplate(TemplateName);
    if (!found) return nullptr;
    engine::GameObject* copy = engine.world().instantiate(*found.asset);
    // Marked at once, so the copy survives a scene load that comes before its start().
    engine.world().keepAcrossSceneLoads(copy);
    return copy->getComponent<Main>();
}

int Main::executionOrder() const { return start_order::Controller; }

void Main::start() {
    // Runs before the duplicate check, so a surplus copy also reapplies the stored sound setting
    // before it goes.
    checkSoundPreset();
    if (immortal != nullptr && immortal != this) {
        gameObject()->destroy();
        // Leaves before touching the pointer or Intro, so the first controller keeps its state.
        return;
    }
    immortal = this;
    // Needed for a controller that was placed by a scene rather than by LoadMain.
    if (world() != nullptr) world()->keepAcrossSceneLoads(gameObject());
    // If the child is missing, handleOf turns the null into NoSceneObject.
    Intro = handleOf(gameObject()->findChild(IntroChild));
}

void Main::update() {
    for (const Coordinates& target : checkHintCounters(*this)) setHintRoad(target);
}

SaveFolder saveFolderOf(engine::Engine* engine) {
    engine::Platform* platform = engine::Platform::of(engine);
    // The run's session lives with the controller, so what a failed save
    // could not write is still read and written again after a scene load.
    SaveSession* session = immortalSession();
    // Without a platform the folder is the working directory; without a live controller the
    // session is null.
    return SaveFolder(platform != nullptr ? platform->dataFolder() : std::string("."), OnDamage::MoveAside, session);
}

SaveFolder Main::saveFolder() const { return saveFolderOf(engine()); }

std::string saveNotice(const engine::Engine* engine) {
    // No engine or no storage reads as default health, so the later checks still run. The order
    // sets priority: a folder in use hides a failed save, which hides a write-back failure.
    const engine::Storage* storage = engine != nullptr ? engine->storage() : nullptr;
    const engine::StorageHealth health = storage != nullptr ? storage->health() : engine::StorageHealth{};
    // Only the web keeps a second copy running (a second tab); a second
    // desktop game exits before it shows anything.
    if (health.inUse) return saveNoticeText(SaveFailure::InUse, "tab");
    if (Main::immortal != nullptr && Main::immortal->saveStatus.failed())
        return saveNoticeText(Main::immortal->saveStatus.failure);
    if (!health.writeBackFailure.empty()) return "Progress is not being saved: " + health.writeBackFailure;
    return "";
}

namespace {

// The platform's stored settings as the persistence layer's sound rule reads them.
class PlatformSettings final : public StoredSettings {
public:
    // Keeps only a reference, so the wrapped settings must outlive this adapter.
    explicit PlatformSettings(engine::StoredSettings& settings) : settings_(settings) {}
    std::optional<std::int32_t> getInt(std::string_view key) const override {
        const std::string name(key);
        // A missing key is reported as empty rather than as some number, leaving the default to
        // the rule that asked.
        if (!settings_.hasKey(name)) return std::nullopt;
        return settings_.getInt(name);
    }
    void setInt(std::string_view key, std::int32_t value) override { settings_.setInt(std::string(key), value); }

private:
    engine::StoredSettings& settings_;
};

}  // namespace

void Main::checkSoundPreset() {
    engine::Platform* platform = engine::Platform::of(engine());
    engine::AudioSystem* audio = engine::AudioSystem::of(engine());
    // With either one missing, the current pause state is left as it is.
    if (platform == nullptr || audio == nullptr) return;
    const PlatformSettings settings(platform->settings());
    // The qualifier is required: inside this member the bare name would find the member itself,
    // not the free rule. Setting both outcomes lets the same call resume sound as well as pause
    // it.
    audio->setPaused(game::checkSoundPreset(settings) == SoundOutput::Paused);
}

engine::GameObject* sceneObject(engine::Engine* engine, SceneHandle handle) {
    if (engine == nullptr || handle == NoSceneObject) return nullptr;
    // Looked up on every call, so callers can hold a handle across frames without keeping a
    // pointer to an object that may go away.
    return engine->world().find(handle);
}

// The inverse of sceneObject, with null mapped to the empty handle so the result can be stored
// unchecked.
SceneHandle handleOf(const engine::GameObject* object) { return object != nullptr ? object->id() : NoSceneObject; }

}  // namespace game
