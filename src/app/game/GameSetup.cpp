// Start-up: the platform facilities and the interface layer are installed,
// assets and scenes registered, then the first scene loads.
#include "app/game/GameSetup.h"

#include "app/game/GalleryScene.h"
#include "assets/GameAssets.h"
#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiSystem.h"

namespace game {

void setUpGame(engine::Engine& engine, const StartOptions& options) {
    // The stored settings and the data folder, read on first use (the web
    // backend calls this only once the browser's stored files are in).
    engine::Platform::install(engine);
    engine::UiSystem::install(engine);
    registerGameAssets(engine.assets());
    engine.scenes().registerScene(kGallerySceneNumber, galleryScene());
    // The menu (scene 0) opens the game once it is registered; until then
    // the gallery is what there is to see.
    const bool menuExists = engine.scenes().hasScene(0);
    engine.scenes().loadScene(options.gallery || !menuExists ? kGallerySceneNumber : 0);
}

}  // namespace game
