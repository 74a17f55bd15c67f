// Gathering the world's visible meshes into a sorted render list. Must not
// call any graphics API or change the scene.
#include "engine/RenderListBuilder.h"

#include "engine/Camera.h"
#include "engine/Frustum.h"
#include "engine/MeshComponents.h"
#include "engine/World.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

struct Gather {
    RenderList& list;
    std::optional<Frustum> view;  // none without a camera: nothing is left out
    const DirectionalLight* light = nullptr;

    void visit(const GameObject& object) {
        if (!object.activeSelf() || object.destroyRequested()) return;
        const MeshRenderer* drawer = nullptr;
        const MeshFilter* holder = nullptr;
        for (const auto& c : object.components()) {
            if (auto* r = dynamic_cast<const MeshRenderer*>(c.get())) drawer = drawer ? drawer : r;
            else if (auto* f = dynamic_cast<const MeshFilter*>(c.get())) holder = holder ? holder : f;
            else if (auto* l = dynamic_cast<const DirectionalLight*>(c.get()); l && !light && l->enabled()) light = l;
        }
        if (drawer != nullptr && drawer->enabled() && holder != nullptr && holder->sharedMesh()) addItems(object, *drawer, *holder->sharedMesh());
        for (const auto& child : object.children()) visit(*child);
    }

    void addItems(const GameObject& object, const MeshRenderer& drawer, const Mesh& mesh) {
        const Mat4& world = object.transform().localToWorld();
        if (view && !view->mayShow(mesh.bounds(), world)) return;
        const std::optional<Vec4>& silhouette = drawer.silhouette();
        for (std::size_t s = 0; s < mesh.subMeshCount(); ++s) {
            if (mesh.indices(s).empty()) continue;
            list.items.push_back(DrawItem{&mesh, s, drawer.materialFor(s), world, silhouette.has_value()});
            if (silhouette) list.silhouettes.push_back(SilhouetteItem{&mesh, s, world, *silhouette});
        }
    }
};

bool transparent(const DrawItem& item) {
    return item.material != nullptr && item.material->blend() == BlendMode::Transparent;
}

// Same material, then same mesh, next to each other: few state changes.
void sortForBatching(std::vector<DrawItem>::iterator begin, std::vector<DrawItem>::iterator end) {
    std::stable_sort(begin, end, [](const DrawItem& a, const DrawItem& b) {
        if (a.material != b.material) return std::less<const Material*>()(a.material, b.material);
        if (a.mesh != b.mesh) return std::less<const Mesh*>()(a.mesh, b.mesh);
        return a.subMesh < b.subMesh;
    });
}

void sortItems(RenderList& list) {
    auto firstTransparent = std::stable_partition(list.items.begin(), list.items.end(),
                                                  [](const DrawItem& i) { return !transparent(i); });
    // The opaque items with a silhouette come last among the opaque ones:
    // their silhouettes are drawn between the two runs.
    auto firstSilhouetted = std::stable_partition(list.items.begin(), firstTransparent,
                                                  [](const DrawItem& i) { return !i.silhouetted; });
    sortForBatching(list.items.begin(), firstSilhouetted);
    sortForBatching(firstSilhouetted, firstTransparent);
    auto& silhouettes = list.silhouettes;
    std::stable_sort(silhouettes.begin(), silhouettes.end(), [](const SilhouetteItem& a, const SilhouetteItem& b) {
        if (a.mesh != b.mesh) return std::less<const Mesh*>()(a.mesh, b.mesh);
        return a.subMesh < b.subMesh;
    });
    // Blended surfaces farthest first, so nearer ones cover them.
    const Mat4 view = list.view;
    std::stable_sort(firstTransparent, list.items.end(), [&](const DrawItem& a, const DrawItem& b) {
        return (view * a.world[3]).z < (view * b.world[3]).z;
    });
}

}  // namespace

void buildRenderList(const World& world, Vec2 screenPixels, RenderList& list) {
    list.clear();
    list.viewportPixels = screenPixels;
    if (const Camera* camera = world.mainCamera()) {
        list.hasCamera = true;
        list.view = camera->viewMatrix();
        list.projection = camera->projectionMatrix();
        list.clearColor = camera->clearColor;
    }
    Gather gather{list, std::nullopt};
    if (list.hasCamera) gather.view.emplace(list.projection * list.view);
    for (const auto& root : world.roots()) gather.visit(*root);
    if (gather.light != nullptr) {
        list.light.direction = gather.light->direction();
        list.light.color = gather.light->color * gather.light->intensity;
        list.light.ambient = gather.light->ambient;
    }
    sortItems(list);
}

}  // namespace engine
