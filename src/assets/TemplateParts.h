// Helpers that put template trees together: an object showing a mesh with a
// material, a child part, and the tap collider on a child of the object that
// will carry the cell component. Must not know which piece is which.
#pragma once

#include "engine/AssetRegistry.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"

#include <memory>
#include <string>

namespace game {

// The name of the child that holds a tappable template's collider.
inline constexpr const char* kColliderChild = "Collider";

class TemplateParts {
public:
    explicit TemplateParts(engine::AssetRegistry& assets) : assets_(assets) {}

    // A new template root showing `mesh` (no mesh: an empty root).
    std::shared_ptr<engine::GameObject> root(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                                             const std::string& materialName) const;
    // A child showing a mesh, at a local position.
    engine::GameObject* part(engine::GameObject& parent, const std::string& name,
                             std::shared_ptr<engine::Mesh> mesh, const std::string& materialName,
                             const engine::Vec3& localPosition = engine::Vec3(0.0f), bool active = true) const;
    // An empty child (a holder the game fills, e.g. a sound object).
    engine::GameObject* holder(engine::GameObject& parent, const std::string& name) const;
    // The tap collider: a box on a child named "Collider".
    engine::GameObject* tapBox(engine::GameObject& parent, const engine::Vec3& center, const engine::Vec3& size) const;

private:
    void show(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh, const std::string& materialName) const;

    engine::AssetRegistry& assets_;
};

}  // namespace game
