// The merging components and the one-cube mesh (see the header). The merged
// mesh is built from the pieces' world placements and drawn relative to the
// group object; floor groups stand at their base height and their pieces were
// lowered by it, so they land at their true heights, while the template groups
// move to the origin instead.
#include "construction/CombineMeshes.h"

#include "construction/QuadFaces.h"
#include "engine/AssetRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshComponents.h"
#include "engine/MeshMerge.h"
#include "play/Main.h"
#include "play/StartOrder.h"

#include <vector>

namespace game {

namespace {

// A combine or cube component always works on a holder and a drawer of its own.
engine::MeshFilter& ensureMeshParts(engine::GameObject& object) {
    auto* holder = object.getComponent<engine::MeshFilter>();
    if (holder == nullptr) holder = object.addComponent<engine::MeshFilter>();
    if (object.getComponent<engine::MeshRenderer>() == nullptr) object.addComponent<engine::MeshRenderer>();
    return *holder;
}

// A mesh holder below the group besides its own, among the active objects
// (the merge gathers those). Asked every frame until the merge, so it walks
// the tree without gathering anything.
bool holdsPieces(const engine::GameObject& group) {
    for (const auto& child : group.children()) {
        if (!child->activeSelf()) continue;
        if (child->getComponent<engine::MeshFilter>() != nullptr || holdsPieces(*child)) return true;
    }
    return false;
}

// Every sub-mesh of every holder in the group, at the holder's world
// placement, into one sub-mesh on the group's holder. The pieces that gave a
// mesh are switched off and removed (at the end of the frame, so nothing is
// drawn twice). The group's own holder is never removed with its object,
// even if it already shows a mesh.
void mergeIntoGroup(engine::GameObject& group) {
    engine::MeshFilter& own = ensureMeshParts(group);
    std::vector<engine::MergeEntry> entries;
    for (engine::MeshFilter* holder : group.getComponentsInChildren<engine::MeshFilter>()) {
        const std::shared_ptr<engine::Mesh>& mesh = holder->sharedMesh();
        if (!mesh) continue;
        for (std::size_t j = 0; j < mesh->subMeshCount(); ++j) {
            engine::MergeEntry entry;
            entry.mesh = mesh.get();
            entry.subMesh = j;
            entry.matrix = holder->transform().localToWorld();
            entries.push_back(entry);
        }
        engine::GameObject* piece = holder->gameObject();
        if (piece == &group) continue;
        piece->setActive(false);
        piece->destroy();
    }
    // The pieces' meshes stay alive until the end of the frame, so the raw
    // pointers in the entries are safe here.
    auto merged = std::make_shared<engine::Mesh>(engine::mergeIntoOne(entries));
    merged->name = group.name();
    own.setSharedMesh(std::move(merged));
}

void removeChildren(engine::GameObject& group) {
    for (const auto& child : group.children()) child->destroy();
}

std::shared_ptr<engine::Material> materialAsset(engine::Engine* engine, const char* name) {
    if (engine == nullptr) return nullptr;
    return engine->assets().getMaterial(name).asset;
}

// A template group's merged mesh already holds the world placements; put the
// group at the origin and give its drawer the component's own material (a
// missing material keeps the drawer's).
void finishTemplateGroup(engine::GameObject& group, const std::shared_ptr<engine::Material>& material) {
    group.transform().setPosition(engine::Vec3(0.0f));
    removeChildren(group);
    if (material == nullptr) return;
    if (auto* drawer = group.getComponent<engine::MeshRenderer>()) drawer->setMaterial(material);
}

}  // namespace

// --- combineMeshs -------------------------------------------------------------

void combineMeshs::onEnable() { ensureMeshParts(*gameObject()); }

int combineMeshs::executionOrder() const { return start_order::Combining; }

void combineMeshs::update() {
    if (combined || !holdsPieces(*gameObject())) return;
    Combine();
    combined = true;
    if (engine() != nullptr) engine()->assets().releaseUnused();
}

void combineMeshs::Combine() {
    mergeIntoGroup(*gameObject());
    removeChildren(*gameObject());
}

// --- combineMeshsSingle -------------------------------------------------------

void combineMeshsSingle::onEnable() { ensureMeshParts(*gameObject()); }

void combineMeshsSingle::start() { material = materialAsset(engine(), "Materials/MobileBlock"); }

int combineMeshsSingle::executionOrder() const { return start_order::Combining; }

void combineMeshsSingle::update() {
    if (combined || !holdsPieces(*gameObject())) return;
    Combine();
    combined = true;
}

void combineMeshsSingle::Combine() {
    mergeIntoGroup(*gameObject());
    finishTemplateGroup(*gameObject(), material);
}

// --- combineMeshsFlowers ------------------------------------------------------

void combineMeshsFlowers::onEnable() { ensureMeshParts(*gameObject()); }

void combineMeshsFlowers::start() { material = materialAsset(engine(), "Materials/Blue_Tree"); }

int combineMeshsFlowers::executionOrder() const { return start_order::Combining; }

void combineMeshsFlowers::update() {
    if (combined) return;
    Combine();
    combined = true;
}

void combineMeshsFlowers::Combine() {
    mergeIntoGroup(*gameObject());
    finishTemplateGroup(*gameObject(), material);
}

// --- QuadCreator ----------------------------------------------------------------

void QuadCreator::start() {
    const QuadFaces faces = quadFaces(Main::immortal ? Main::immortal->tower.get() : nullptr, co);
    front = faces.front;
    back = faces.back;
    top = faces.top;
    bottom = faces.bottom;
    left = faces.left;
    right = faces.right;

    engine::MeshFilter& holder = ensureMeshParts(*gameObject());
    std::vector<engine::Vec3> vertices;
    std::vector<engine::Vec2> uvs;
    for (const QuadCorner& c : quadCorners()) {
        vertices.emplace_back(c.x, c.y, c.z);
        uvs.emplace_back(c.u, c.v);
    }
    // A mesh of its own: holders share their meshes with the template and
    // every other copy, so the shared one is never edited.
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "QuadCreator";
    mesh->setVertices(std::move(vertices));
    mesh->setTriangles(quadTriangles(faces));
    mesh->setUvs(std::move(uvs));
    // The engine has no separate mesh optimisation step; normals are all it needs.
    mesh->recalculateNormals();
    holder.setSharedMesh(std::move(mesh));
}

}  // namespace game
