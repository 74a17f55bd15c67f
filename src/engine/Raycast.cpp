// Ray casts over the colliders of a world. Must not change the scene.
#include "engine/Raycast.h"

#include "engine/Colliders.h"
#include "engine/World.h"

#include <algorithm>

namespace engine {

namespace {

// The scene tree is walked depth first, each enabled collider on a matching layer is tested, and
// the hits are then sorted by distance; the single-hit queries take the front of that list. An
// inactive object or one marked for destruction hides its whole subtree, while a layer outside the
// mask skips only the object's own colliders and still visits its children.
void collect(const GameObject& object, const Ray& ray, LayerMask mask, float maxDistance,
             std::vector<RaycastHit>& hits) {
    if (!object.activeSelf() || object.destroyRequested()) return;
    if ((mask & maskOf(object.layer())) != 0) {
        for (const auto& c : object.components()) {
            const auto* collider = dynamic_cast<const Collider*>(c.get());
            if (collider == nullptr || !collider->enabled()) continue;
            Vec3 normal(0.0f);
            const auto t = collider->intersect(ray, &normal);
            if (!t || *t > maxDistance) continue;
            hits.push_back(RaycastHit{const_cast<GameObject*>(&object), collider, *t, ray.pointAt(*t), normal});
        }
    }
    for (const auto& child : object.children()) collect(*child, ray, mask, maxDistance, hits);
}

}  // namespace

std::vector<RaycastHit> raycastAll(const World& world, const Ray& ray, LayerMask mask, float maxDistance) {
    std::vector<RaycastHit> hits;
    const float length = glm::length(ray.direction);
    if (length <= 0.0f) return hits;
    // With a unit direction the ray parameter is a length that can be compared with maxDistance.
    // Left at (0, 0, 2), a hit 10 units away would report 5.
    const Ray unit{ray.origin, ray.direction / length};
    for (const auto& root : world.roots()) collect(*root, unit, mask, maxDistance, hits);
    // The stable sort leaves hits at equal distance in tree order, a parent's before its
    // children's.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> raycast(const World& world, const Ray& ray, LayerMask mask, float maxDistance) {
    // This gathers and sorts every hit, so it costs as much as raycastAll.
    std::vector<RaycastHit> hits = raycastAll(world, ray, mask, maxDistance);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::optional<RaycastHit> raycastFromMainCamera(const World& world, const Vec2& screenPoint, LayerMask mask) {
    const Camera* camera = world.mainCamera();
    if (camera == nullptr) return std::nullopt;
    return raycast(world, camera->screenPointToRay(screenPoint), mask);
}

}  // namespace engine
