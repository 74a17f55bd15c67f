// Gathering the world's visible meshes into a sorted render list from the
// world's live drawers (never a walk of the whole tree). Must not call any
// graphics API or change the scene.
#include "engine/RenderListBuilder.h"

#include "engine/Camera.h"
#include "engine/Frustum.h"
#include "engine/MeshComponents.h"
#include "engine/World.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

std::size_t depthOf(const GameObject* object) {
    std::size_t depth = 0;
    for (; object->parent() != nullptr; object = object->parent()) ++depth;
    return depth;
}

// Whether `a` comes before `b` in a depth-first walk of the world (parents
// before their children, siblings in order): the order the list was once
// gathered in, which ties of blended items and silhouettes keep.
bool treeBefore(const World& world, const GameObject* a, const GameObject* b) {
    if (a == b) return false;
    std::size_t depthA = depthOf(a);
    std::size_t depthB = depthOf(b);
    const GameObject* x = a;
    const GameObject* y = b;
    for (; depthA > depthB; --depthA) x = x->parent();
    for (; depthB > depthA; --depthB) y = y->parent();
    if (x == y) return x == a;  // one holds the other: the holder comes first
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    auto firstOf = [&](const std::vector<std::unique_ptr<GameObject>>& siblings) {
        for (const auto& s : siblings) {
            if (s.get() == x) return true;
            if (s.get() == y) return false;
        }
        return false;
    };
    return x->parent() != nullptr ? firstOf(x->parent()->children()) : firstOf(world.roots());
}

// One item with what breaks its ties.
struct Candidate {
    DrawItem item;
    const GameObject* object = nullptr;
    std::uint64_t drawerSeq = 0;  // the drawer's place in the order of joining the world
    float depth = 0.0f;           // view-space z of the object's origin (blended items)
};

struct SilhouetteCandidate {
    SilhouetteItem item;
    const GameObject* object = nullptr;
};

// Kept between frames so a steady scene allocates nothing.
struct Scratch {
    std::vector<Candidate> opaque;
    std::vector<Candidate> silhouetted;  // opaque, with a silhouette
    std::vector<Candidate> blended;
    std::vector<SilhouetteCandidate> silhouettes;

    void clear() {
        opaque.clear();
        silhouetted.clear();
        blended.clear();
        silhouettes.clear();
    }
};

// An item without a material counts as opaque.
bool transparent(const DrawItem& item) {
    return item.material != nullptr && item.material->blend() == BlendMode::Transparent;
}

void addItems(const LiveDrawer& live, const Mesh& mesh, const std::optional<Frustum>& view, const Mat4& viewMatrix,
              Scratch& out) {
    const MeshRenderer& drawer = *live.drawer;
    const GameObject& object = *drawer.gameObject();
    const Mat4& world = object.transform().localToWorld();
    if (view && !view->mayShow(mesh.bounds(), world)) return;
    const std::optional<Vec4>& silhouette = drawer.silhouette();
    for (std::size_t s = 0; s < mesh.subMeshCount(); ++s) {
        if (mesh.indices(s).empty()) continue;
        Candidate c{DrawItem{&mesh, s, drawer.materialFor(s), world, silhouette.has_value()}, &object, live.addedSeq,
                    0.0f};
        if (transparent(c.item)) {
            c.depth = (viewMatrix * world[3]).z;
            out.blended.push_back(c);
        } else {
            (silhouette ? out.silhouetted : out.opaque).push_back(c);
        }
        if (silhouette)
            out.silhouettes.push_back(SilhouetteCandidate{SilhouetteItem{&mesh, s, world, *silhouette}, &object});
    }
}

// Same material, then same mesh, next to each other: few state changes.
// Ties (copies of one sub-mesh in one material) go by the order their
// drawers joined the world, the tree order of any tree placed at once.
// Their order cannot change the picture: with depth testing, two opaque
// copies only compete where they cover one pixel at one depth; it only
// decides which copies a batching renderer puts in one call.
void sortForBatching(std::vector<Candidate>& items) {
    std::sort(items.begin(), items.end(), [](const Candidate& a, const Candidate& b) {
        if (a.item.material != b.item.material) return std::less<const Material*>()(a.item.material, b.item.material);
        if (a.item.mesh != b.item.mesh) return std::less<const Mesh*>()(a.item.mesh, b.item.mesh);
        if (a.item.subMesh != b.item.subMesh) return a.item.subMesh < b.item.subMesh;
        return a.drawerSeq < b.drawerSeq;
    });
}

void sortInto(RenderList& list, const World& world, Scratch& scratch) {
    sortForBatching(scratch.opaque);
    sortForBatching(scratch.silhouetted);
    // Blended surfaces farthest first, so nearer ones cover them; at one
    // depth the blend order shows, so ties keep the tree order.
    std::sort(scratch.blended.begin(), scratch.blended.end(), [&](const Candidate& a, const Candidate& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        if (a.object != b.object) return treeBefore(world, a.object, b.object);
        return a.item.subMesh < b.item.subMesh;
    });
    // Silhouettes may blend too: ties keep the tree order.
    std::sort(scratch.silhouettes.begin(), scratch.silhouettes.end(),
              [&](const SilhouetteCandidate& a, const SilhouetteCandidate& b) {
                  if (a.item.mesh != b.item.mesh) return std::less<const Mesh*>()(a.item.mesh, b.item.mesh);
                  if (a.item.subMesh != b.item.subMesh) return a.item.subMesh < b.item.subMesh;
                  return treeBefore(world, a.object, b.object);
              });
    // Opaque items first, the silhouetted ones last among them (their
    // silhouettes are drawn between the two runs), then the blended ones.
    list.items.reserve(scratch.opaque.size() + scratch.silhouetted.size() + scratch.blended.size());
    for (const auto* run : {&scratch.opaque, &scratch.silhouetted, &scratch.blended})
        for (const Candidate& c : *run) list.items.push_back(c.item);
    list.silhouettes.reserve(scratch.silhouettes.size());
    for (const SilhouetteCandidate& c : scratch.silhouettes) list.silhouettes.push_back(c.item);
}

bool mayDraw(const Component& component) {
    return component.enabled() && component.gameObject()->activeInHierarchy() &&
           !component.gameObject()->destroyRequested();
}

// Whether `a` comes before `b` among the components of their object.
bool addedBefore(const Component* a, const Component* b) {
    for (const auto& c : a->gameObject()->components()) {
        if (c.get() == a) return true;
        if (c.get() == b) return false;
    }
    return false;
}

// The first live light in tree order, then in its object's component order
// (lights are few).
const DirectionalLight* sceneLight(const World& world) {
    const DirectionalLight* found = nullptr;
    for (const DirectionalLight* light : world.liveLights()) {
        if (!mayDraw(*light)) continue;
        const bool first = found == nullptr ||
                           (light->gameObject() == found->gameObject()
                                ? addedBefore(light, found)
                                : treeBefore(world, light->gameObject(), found->gameObject()));
        if (first) found = light;
    }
    return found;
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
    std::optional<Frustum> view;  // none without a camera: nothing is left out
    if (list.hasCamera) view.emplace(list.projection * list.view);
    thread_local Scratch scratch;
    scratch.clear();
    for (const LiveDrawer& live : world.liveDrawers()) {
        ++list.drawersVisited;
        // The live list holds only drawers that are on, on active objects;
        // one whose object is to be removed at the frame's end is left out.
        if (live.holder == nullptr || !live.holder->sharedMesh() || !mayDraw(*live.drawer)) continue;
        addItems(live, *live.holder->sharedMesh(), view, list.view, scratch);
    }
    if (const DirectionalLight* light = sceneLight(world)) {
        list.light.direction = light->direction();
        list.light.color = light->color * light->intensity;
        list.light.ambient = light->ambient;
    }
    sortInto(list, world, scratch);
}

}  // namespace engine
