// Start-up: the facilities are installed, assets and scenes registered, the
// controller placed, then the first scene loads. Advertising is installed
// but left uninitialised until a consent answer is recorded: the menu (or
// its consent dialog, after the answer) starts it, and a start straight
// into play starts it here when an earlier run recorded one, so nothing can
// show an advertisement before the answer.
#include "app/game/GameSetup.h"

#include "app/game/ControlsHook.h"
#include "app/game/GalleryScene.h"
#include "app/game/MarkersHook.h"
#include "app/game/PlayScene.h"
#include "play/SceneNumbers.h"
#include "app/game/StateHook.h"
#include "app/game/autoplay/AutoplayHook.h"
#include "assets/GameAssets.h"
#include "assets/SoundBank.h"
#include "construction/CellComponents.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Advertising.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiSystem.h"
#include "play/Hero.h"
#include "play/HorizontalPlatform.h"
#include "play/MachineComponents.h"
#include "play/Main.h"
#include "play/Range.h"
#include "ui/LoadingScene.h"
#include "ui/MenuScene.h"

#include <memory>

namespace game {

namespace {

// The sounds are made a piece at a time on every frame before the play
// scene (the consent question, the menu), and what is left while the
// loading screen waits, with a bigger share of its frames: no frame stalls
// on them, and the play scene finds them made.
constexpr double kSoundSecondsPerFrame = 0.004;
constexpr double kSoundSecondsWhileLoading = 0.03;

bool playSoundsMade(engine::SceneBuild& build) {
    SoundBank* bank = build.engine() != nullptr ? build.engine()->service<SoundBank>() : nullptr;
    return bank == nullptr || bank->makeFor(kSoundSecondsWhileLoading);
}

}  // namespace

std::map<int, engine::SceneDefinition> gameScenes() {
    std::map<int, engine::SceneDefinition> scenes;
    scenes.emplace(kMenuSceneNumber, menuScene());
    scenes.emplace(kLoadingSceneNumber, loadingScene());
    scenes.emplace(kPlaySceneNumber, playScene());
    return scenes;
}


namespace {

int firstScene(const engine::SceneManager& scenes, const StartOptions& options) {
    if (options.gallery) return kGallerySceneNumber;
    if (options.scene == FirstScene::Menu && scenes.hasScene(kMenuSceneNumber)) return kMenuSceneNumber;
    // Straight into play: no request flag is set on a fresh controller, so
    // the level start loads the saved level, as after the menu's resume.
    return kPlaySceneNumber;
}

}  // namespace

void setUpGame(engine::Engine& engine, const StartOptions& options) {
    // The stored settings and the data folder, read on first use (the web
    // backend calls this only once the browser's stored files are in).
    engine::Platform::install(engine);
    engine::UiSystem::install(engine);
    engine::AudioSystem::install(engine);
    engine::Advertising::install(engine);
    auto sounds = std::make_shared<SoundBank>();
    sounds->prepareOn(engine.audio());
    engine.setService(sounds);
    engine.addBeforeUpdateHook([sounds] { sounds->makeFor(kSoundSecondsPerFrame); });

    engine::AssetRegistry& assets = engine.assets();
    registerGameAssets(assets);
    addCellComponents(assets);
    addHeroComponents(assets);
    addRangeComponents(assets);
    addMachineComponents(assets, sounds->get("ZapadniaSound"));
    addPlatformComponents(assets);
    Main::registerTemplate(assets, sounds->get("Intro"));
    // Before the first scene, whose start steps already read the controller.
    Main::LoadMain(engine);
    // What a player sees, for tests and tools; the web page offers it only when asked.
    addStateHook(engine);
    addMarkersHook(engine);
    addControlsHook(engine);
    autoplay::addAutoplayHook(engine);

    for (auto& [number, definition] : gameScenes())
        engine.scenes().registerScene(number, std::move(definition),
                                      number == kPlaySceneNumber ? playSoundsMade : engine::ScenePreparation{});
    engine.scenes().registerScene(kGallerySceneNumber, galleryScene());
    const int first = firstScene(engine.scenes(), options);
    // No menu runs before this play scene, and the menu is where a recorded
    // answer starts the advertising: without it the hint panel would never
    // find a video. With no answer yet nothing starts, as in the menu.
    if (first == kPlaySceneNumber) {
        engine::Advertising* ads = engine::Advertising::of(&engine);
        if (ads != nullptr && ads->hasConsentAnswer()) ads->initialize();
    }
    engine.scenes().loadScene(first);
}

}  // namespace game
