// Template tree helpers.
#include "assets/TemplateParts.h"

#include "assets/GameMaterials.h"
#include "engine/Colliders.h"
#include "engine/MeshComponents.h"

namespace game {

// Builds the objects of a template tree: a root, its visible parts, empty holders and tap boxes.
// Root and part both pass their mesh through show, which attaches the mesh and its renderer
// together or, for a null mesh, attaches neither. Root hands back a shared pointer, while the
// other builders create a child under a given parent and return a plain pointer to it.
void TemplateParts::show(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh,
                         const std::string& materialName) const {
    if (!mesh) return;
    object.addComponent<engine::MeshFilter>(std::move(mesh));
    object.addComponent<engine::MeshRenderer>(material(assets_, materialName));
}

std::shared_ptr<engine::GameObject> TemplateParts::root(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                                                        const std::string& materialName) const {
    // The new object has no parent; children are hung on it through the other helpers.
    auto object = std::make_shared<engine::GameObject>(name);
    show(*object, std::move(mesh), materialName);
    return object;
}

engine::GameObject* TemplateParts::part(engine::GameObject& parent, const std::string& name,
                                        std::shared_ptr<engine::Mesh> mesh, const std::string& materialName,
                                        const engine::Vec3& localPosition, bool active) const {
    // A null mesh still yields a named, positioned child that can carry children of its own.
    engine::GameObject* child = parent.createChild(name);
    child->transform().setLocalPosition(localPosition);
    show(*child, std::move(mesh), materialName);
    child->setActive(active);
    return child;
}

engine::GameObject* TemplateParts::holder(engine::GameObject& parent, const std::string& name) const {
    return parent.createChild(name);
}

engine::GameObject* TemplateParts::tapBox(engine::GameObject& parent, const engine::Vec3& center,
                                          const engine::Vec3& size) const {
    engine::GameObject* child = parent.createChild(kColliderChild);
    // The child's own transform is left untouched, so the box is placed by its centre alone.
    child->addComponent<engine::BoxCollider>(center, size);
    return child;
}

}  // namespace game
