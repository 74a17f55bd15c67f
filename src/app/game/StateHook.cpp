// Gathering the play scene's state for the "state" test hook (see the header).
#include "app/game/StateHook.h"

#include "app/game/HookJson.h"
#include "construction/CombineMeshes.h"
#include "construction/YXZ.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshComponents.h"
#include "engine/TestHooks.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Advertising.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "persistence/StoredSettings.h"
#include "ui/SceneLoading.h"
#include "play/Hero.h"
#include "play/Main.h"
#include "play/SceneNumbers.h"

namespace game {

namespace {

// Adds to the counts already in `facts`, so the calls for the three packs sum up. A group that is
// not combined and has only its own mesh holder counts as neither merged nor waiting: of four
// groups with two combined, one still holding pieces and one empty, the result is 4, 2 and 1.
void countGroups(engine::Engine& engine, const CombinePack& pack, PlayStateFacts& facts) {
    for (const auto& entry : pack) {
        const engine::GameObject* group = sceneObject(&engine, entry.second);
        // An entry whose object is not found leaves all three counts as they were.
        if (group == nullptr) continue;
        ++facts.floorGroups;
        const combineMeshs* merge = group->getComponent<combineMeshs>();
        // Tested first, so a combined group counts as merged however many mesh filters remain
        // below it.
        if (merge != nullptr && merge->combined)
            ++facts.mergedGroups;
        else if (group->getComponentsInChildren<engine::MeshFilter>().size() > 1)
            ++facts.waitingGroups;  // its own empty holder and the pieces'
    }
}

// The hero's object, or null when none stands.
engine::GameObject* heroObject(engine::Engine& engine, const Main& main) {
    return main.tower ? sceneObject(&engine, main.tower->heroObject) : nullptr;
}

// The hero follows a cabin when what it stands on is a machine's clickable
// body (the only placed object whose cell component names a machine).
bool ridesACabin(const engine::GameObject& hero) {
    const Hero* component = hero.getComponent<Hero>();
    return component != nullptr && component->selectedItem != nullptr &&
           component->selectedItem->elevatorControl != nullptr;
}

// Fills what can be told without the controller, hence the call before the early return for a
// missing one. `facts.scene` must be set already, because the search for the loading label depends
// on it. A facility that is not installed leaves its fields at their defaults.
void readScreens(engine::Engine& engine, PlayStateFacts& facts) {
    if (const engine::Advertising* ads = engine::Advertising::of(&engine)) {
        facts.adsInitialized = ads->initialized();
        facts.consentAnswered = ads->hasConsentAnswer();
        facts.banner = ads->isBannerOnScreen();
    }
    // A setting never stored reads as 0, which means the sound is on.
    if (engine::Platform* platform = engine::Platform::of(&engine))
        facts.soundOff = platform->settings().getInt(std::string(SoundSettingKey), 0) != 0;
    if (const engine::AudioSystem* audio = engine::AudioSystem::of(&engine)) facts.audioPaused = audio->paused();
    facts.saveNotice = saveNotice(&engine);
    // Only the loading screen has the label: no walk through a standing tower.
    if (facts.scene != kLoadingSceneNumber) return;
    // The first loading component with a label ends the search; one whose label is null is passed
    // over and the next root is tried.
    for (const auto& root : engine.world().roots()) {
        const SceneLoading* loading = root->getComponentInChildren<SceneLoading>();
        if (loading != nullptr && loading->percent != nullptr) {
            facts.percent = loading->percent->text;
            break;
        }
    }
}

}  // namespace

// Gathers in stages, from what every scene has to what needs the controller, the tower and the
// hero. A stage whose object is missing leaves its fields at their defaults, so the answer can be
// partly filled.
PlayStateFacts playStateFacts(engine::Engine& engine, bool withFloorGroups) {
    PlayStateFacts facts;
    facts.scene = engine.scenes().activeScene();
    facts.frameMs = engine.lastFrameWallSeconds() * 1000.0;
    facts.safeArea = engine.screen().safeArea();
    readScreens(engine, facts);
    if (engine.backend() != nullptr) facts.drawCalls = engine.backend()->renderer().lastStats().drawCalls;
    const engine::Camera* camera = engine.world().mainCamera();
    if (camera != nullptr) {
        facts.viewSize = camera->orthographicSize();
        // The orbit camera hangs under its pivot; without one the camera's own turn.
        const engine::GameObject* turned = camera->gameObject();
        // One step up only, to the direct parent, whatever hangs above it.
        if (turned->parent() != nullptr) turned = turned->parent();
        facts.yaw = turned->transform().eulerDegrees().y;
    }
    const Main* main = Main::immortal;
    // The screen, camera and draw call facts gathered so far are still returned.
    if (main == nullptr) return facts;
    facts.level = main->currentLevel;
    facts.localizing = main->LocalizeHero;
    facts.moving = main->heroeinMove;
    facts.range = int(main->activated.size());
    facts.targetsVisited = main->targetsVisited;
    facts.targetsALL = main->targetsALL;
    facts.specialsVisited = main->specialsVisited;
    facts.specialsALL = main->specialsALL;
    facts.endPanel = main->showENDpanel;
    facts.heroVisibleFrom = main->heroVisibleFrom;
    if (withFloorGroups) {
        countGroups(engine, main->combinePack, facts);
        countGroups(engine, main->combinePackRoad, facts);
        countGroups(engine, main->combinePackWater, facts);
    }
    // The cell and the hero's object are looked up separately, so the cell can be known while no
    // screen point is.
    if (main->tower && main->tower->heroPosition) {
        facts.heroCellKnown = true;
        facts.heroCell = *main->tower->heroPosition;
    }
    if (engine::GameObject* hero = heroObject(engine, *main)) {
        facts.riding = ridesACabin(*hero);
        // Riding needs no camera, but `hero` is set only together with a screen point, which
        // `stateJson` relies on.
        if (camera != nullptr) {
            const engine::Vec3 screen = camera->worldToScreen(hero->transform().position());
            facts.hero = true;
            facts.heroScreen = engine::Vec2(screen.x, screen.y);
        }
    }
    return facts;
}

// Works from the gathered facts alone. Screen points change to page units here: with a height of
// 1920 and 2 pixels per unit, a hero at (540, 480) is written as x 270.0, y 720.0.
std::string stateJson(const PlayStateFacts& f, const hook_json::PageFrame& page) {
    using namespace hook_json;
    std::string heroScreen = "null";
    if (f.hero) {
        const engine::Vec2 at = page.point(f.heroScreen);
        heroScreen = "{\"x\":" + number(at.x) + ",\"y\":" + number(at.y) + "}";
    }
    std::string text = "{\"scene\":" + std::to_string(f.scene) + ",\"level\":" + std::to_string(f.level);
    text += ",\"hero\":" + (f.heroCellKnown ? cell(f.heroCell) : std::string("null"));
    // The `std::string` around the first literal is needed: `boolean` returns a plain character
    // pointer, and two of those cannot be joined with `+`.
    text += std::string(",\"moving\":") + boolean(f.moving) + ",\"riding\":" + boolean(f.riding) +
            ",\"localizing\":" + boolean(f.localizing) + ",\"range\":" + std::to_string(f.range);
    text += ",\"targetsVisited\":" + std::to_string(f.targetsVisited) + ",\"targetsALL\":" + std::to_string(f.targetsALL) +
            ",\"specialsVisited\":" + std::to_string(f.specialsVisited) +
            ",\"specialsALL\":" + std::to_string(f.specialsALL);
    text += std::string(",\"endPanel\":") + boolean(f.endPanel);
    text += ",\"heroVisibleFrom\":{";
    // The name and the value are paired by index alone, so `Keys` and `valueAt` must keep the same
    // order.
    for (std::size_t i = 0; i < VisibleFromMap::KeyCount; ++i) {
        if (i > 0) text += ",";
        text += quoted(std::string(VisibleFromMap::Keys[i])) + ":" + boolean(f.heroVisibleFrom.valueAt(i));
    }
    text += "}";
    text += ",\"floorGroups\":" + std::to_string(f.floorGroups) + ",\"mergedGroups\":" + std::to_string(f.mergedGroups) +
            ",\"waitingGroups\":" + std::to_string(f.waitingGroups) + ",\"drawCalls\":" + std::to_string(f.drawCalls);
    text += ",\"heroScreen\":" + heroScreen + ",\"yaw\":" + number(f.yaw, 3) + ",\"viewSize\":" + number(f.viewSize, 4);
    text += std::string(",\"ads\":{\"initialized\":") + boolean(f.adsInitialized) +
            ",\"consentAnswered\":" + boolean(f.consentAnswered) + ",\"banner\":" + boolean(f.banner) + "}";
    text += std::string(",\"sound\":{\"off\":") + boolean(f.soundOff) + ",\"paused\":" + boolean(f.audioPaused) + "}";
    text += ",\"percent\":" + quoted(f.percent) + ",\"saveNotice\":" + quoted(f.saveNotice);
    text += ",\"frameMs\":" + number(f.frameMs, 3);
    const engine::Rect& safe = f.safeArea;
    // The page counts from the top, so the corner is the area's upper edge: with a height of 1920,
    // y 100, an area height of 1700 and 2 pixels per unit, it lies at (1920 - 1800) / 2 = 60.
    // Width and height are only scaled.
    const engine::Vec2 corner = page.point(engine::Vec2(safe.x, safe.y + safe.height));
    text += ",\"safeArea\":{\"x\":" + number(corner.x) + ",\"y\":" + number(corner.y) +
            ",\"w\":" + number(page.length(safe.width)) + ",\"h\":" + number(page.length(safe.height)) + "}}";
    return text;
}

void addStateHook(engine::Engine& engine) {
    engine::Engine* e = &engine;
    // The hook keeps a pointer, so the engine must outlive it. Facts and screen height are read
    // anew for each question, so an answer follows a resized window.
    engine::TestHooks::of(engine).add("state", [e] {
        const engine::TestHooks& hooks = engine::TestHooks::of(*e);
        return stateJson(playStateFacts(*e), hook_json::PageFrame::of(hooks, float(e->screen().height())));
    });
}

}  // namespace game
