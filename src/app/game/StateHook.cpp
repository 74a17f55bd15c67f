// Gathering the play scene's state for the "state" test hook (see the header).
#include "app/game/StateHook.h"

#include "construction/CombineMeshes.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshComponents.h"
#include "engine/TestHooks.h"
#include "play/Main.h"

#include <cmath>
#include <cstdio>

namespace game {

namespace {

void countGroups(engine::Engine& engine, const CombinePack& pack, PlayStateFacts& facts) {
    for (const auto& entry : pack) {
        const engine::GameObject* group = sceneObject(&engine, entry.second);
        if (group == nullptr) continue;
        ++facts.floorGroups;
        const combineMeshs* merge = group->getComponent<combineMeshs>();
        if (merge != nullptr && merge->combined)
            ++facts.mergedGroups;
        else if (group->getComponentsInChildren<engine::MeshFilter>().size() > 1)
            ++facts.waitingGroups;  // its own empty holder and the pieces'
    }
}

// The hero's world position, or false when no hero object stands.
bool heroPosition(engine::Engine& engine, const Main& main, engine::Vec3& position) {
    if (!main.tower) return false;
    const engine::GameObject* hero = sceneObject(&engine, main.tower->heroObject);
    if (hero == nullptr) return false;
    position = hero->transform().position();
    return true;
}

}  // namespace

PlayStateFacts playStateFacts(engine::Engine& engine) {
    PlayStateFacts facts;
    facts.scene = engine.scenes().activeScene();
    if (engine.backend() != nullptr) facts.drawCalls = engine.backend()->renderer().lastStats().drawCalls;
    const engine::Camera* camera = engine.world().mainCamera();
    if (camera != nullptr) {
        facts.viewSize = camera->orthographicSize();
        // The orbit camera hangs under its pivot; without one the camera's own turn.
        const engine::GameObject* turned = camera->gameObject();
        if (turned->parent() != nullptr) turned = turned->parent();
        facts.yaw = turned->transform().eulerDegrees().y;
    }
    const Main* main = Main::immortal;
    if (main == nullptr) return facts;
    facts.level = main->currentLevel;
    facts.localizeHero = main->LocalizeHero;
    countGroups(engine, main->combinePack, facts);
    countGroups(engine, main->combinePackRoad, facts);
    countGroups(engine, main->combinePackWater, facts);
    engine::Vec3 hero{0.0f};
    if (camera != nullptr && heroPosition(engine, *main, hero)) {
        const engine::Vec3 screen = camera->worldToScreen(hero);
        facts.hero = true;
        facts.heroScreen = engine::Vec2(screen.x, screen.y);
    }
    return facts;
}

std::string stateJson(const PlayStateFacts& f) {
    // Finite and bounded, so every figure prints as a short JSON number.
    auto number = [](float value) {
        return std::isfinite(value) ? std::fmax(-1e6, std::fmin(1e6, double(value))) : 0.0;
    };
    char hero[64] = "null";
    if (f.hero)
        std::snprintf(hero, sizeof hero, "{\"x\":%.1f,\"y\":%.1f}", number(f.heroScreen.x), number(f.heroScreen.y));
    char text[384];
    std::snprintf(text, sizeof text,
                  "{\"scene\":%d,\"level\":%d,\"floorGroups\":%d,\"mergedGroups\":%d,\"waitingGroups\":%d,"
                  "\"drawCalls\":%zu,\"hero\":%s,\"yaw\":%.3f,\"viewSize\":%.4f,\"localizeHero\":%s}",
                  f.scene, f.level, f.floorGroups, f.mergedGroups, f.waitingGroups, f.drawCalls, hero,
                  number(f.yaw), number(f.viewSize), f.localizeHero ? "true" : "false");
    return text;
}

void addStateHook(engine::Engine& engine) {
    engine::Engine* e = &engine;
    engine::TestHooks::of(engine).add("state", [e] { return stateJson(playStateFacts(*e)); });
}

}  // namespace game
