// A registry filled with the game's assets once for the whole test program
// (drawing them takes a moment) and helpers to look into templates.
#pragma once

#include "assets/GameAssets.h"
#include "engine/AssetRegistry.h"
#include "engine/GameObject.h"
#include "engine/MeshComponents.h"

#include <gtest/gtest.h>

#include <string>

namespace game::testing {

inline engine::AssetRegistry& gameAssets() {
    static engine::AssetRegistry* assets = [] {
        auto* made = new engine::AssetRegistry;
        registerGameAssets(*made);
        return made;
    }();
    return *assets;
}

inline std::shared_ptr<engine::GameObject> prefab(const std::string& name) {
    auto result = gameAssets().getTemplate("Prefabs/" + name);
    EXPECT_TRUE(result.ok()) << name << ": " << result.error;
    return result.asset;
}

inline const engine::Mesh* meshOf(const engine::GameObject& object) {
    auto* filter = object.getComponent<engine::MeshFilter>();
    return filter ? filter->sharedMesh().get() : nullptr;
}

}  // namespace game::testing
