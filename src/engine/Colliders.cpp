// Ray intersection of box and mesh colliders, done in the collider's own space
// so scale and rotation come for free. Must not cache world data: objects move.
#include "engine/Colliders.h"

#include "engine/GameObject.h"
#include "engine/MeshComponents.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A world ray restated in one object's own axes. Both intersect methods build one per call and
// drop it, so an object that moved is tested where it is now.
struct LocalRay {
    Vec3 origin;
    Vec3 direction;  // not unit: the ray parameter stays the world distance
};

// The w of 1 lets the translation act on the origin, while 0 keeps it off the direction. The
// direction must not be normalised here: under a scale of 2, (0, 0, 1) becomes (0, 0, 0.5), so a
// face 1 local unit away gives t = 2, its world distance.
LocalRay toLocal(const GameObject& object, const Ray& worldRay) {
    const Mat4 inverse = object.transform().worldToLocal();
    return LocalRay{Vec3(inverse * Vec4(worldRay.origin, 1.0f)), Vec3(inverse * Vec4(worldRay.direction, 0.0f))};
}

Vec3 normalToWorld(const GameObject& object, const Vec3& localNormal) {
    // The inverse transpose keeps a normal perpendicular to its surface under uneven scale. With
    // scale (2, 1, 1), normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the
    // stretched edge (2, -1, 0).
    const glm::mat3 m = glm::transpose(glm::inverse(glm::mat3(object.transform().localToWorld())));
    const Vec3 n = m * localNormal;
    const float length = glm::length(n);
    return length > 0.0f ? n / length : Vec3(0, 1, 0);
}

// Slab test; entry distance and the axis it entered through.
std::optional<float> hitBox(const LocalRay& ray, const Vec3& lo, const Vec3& hi, int* axis, float* sign) {
    float enter = -INFINITY;
    float leave = INFINITY;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab would divide by almost zero. It either misses outright or
        // puts no limit on the interval.
        if (std::fabs(ray.direction[i]) < 1e-12f) {
            if (ray.origin[i] < lo[i] || ray.origin[i] > hi[i]) return std::nullopt;
            continue;
        }
        float t0 = (lo[i] - ray.origin[i]) / ray.direction[i];
        float t1 = (hi[i] - ray.origin[i]) / ray.direction[i];
        // Moving up an axis enters through the low face, whose outward normal is negative; the
        // swap means the ray moves down and enters through the high face.
        float s = -1.0f;
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1.0f;
        }
        // The last slab entered is where the box is hit: entries at 2, 5 and 3 give 5. On a tie
        // the earlier axis stays.
        if (t0 > enter) {
            enter = t0;
            if (axis) *axis = i;
            if (sign) *sign = s;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    // A ray that starts inside the box does not hit it.
    if (enter < 0.0f) return std::nullopt;
    return enter;
}

// Solves origin + t * direction = a + u * e1 + v * e2, rejecting as soon as one unknown is out of
// range. Points on the edges count as hits.
std::optional<float> hitTriangle(const LocalRay& ray, const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 e1 = b - a;
    const Vec3 e2 = c - a;
    const Vec3 p = glm::cross(ray.direction, e2);
    const float det = glm::dot(e1, p);
    // Near zero the ray runs along the plane or the triangle has no area. Testing the absolute
    // value lets both windings through.
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    const float inv = 1.0f / det;
    const Vec3 s = ray.origin - a;
    const float u = glm::dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) return std::nullopt;
    const Vec3 q = glm::cross(s, e1);
    const float v = glm::dot(ray.direction, q) * inv;
    if (v < 0.0f || u + v > 1.0f) return std::nullopt;
    const float t = glm::dot(e2, q) * inv;
    if (t < 0.0f) return std::nullopt;
    return t;
}

}  // namespace

std::optional<float> BoxCollider::intersect(const Ray& worldRay, Vec3* hitNormal) const {
    const GameObject& object = *gameObject();
    const LocalRay ray = toLocal(object, worldRay);
    // The absolute value keeps lo below hi when a size is negative, which hitBox relies on.
    const Vec3 half = glm::abs(size) * 0.5f;
    int axis = 0;
    float sign = -1.0f;
    const auto t = hitBox(ray, center - half, center + half, &axis, &sign);
    if (t && hitNormal) {
        Vec3 n(0.0f);
        n[axis] = sign;
        *hitNormal = normalToWorld(object, n);
    }
    return t;
}

const Mesh* MeshCollider::effectiveMesh() const {
    // Looked up on each ray, so a mesh changed on the filter counts at once. The result is
    // borrowed and may be null.
    if (mesh_) return mesh_.get();
    const auto* filter = gameObject()->getComponent<MeshFilter>();
    return filter != nullptr ? filter->sharedMesh().get() : nullptr;
}

std::optional<float> MeshCollider::intersect(const Ray& worldRay, Vec3* hitNormal) const {
    const Mesh* mesh = effectiveMesh();
    if (mesh == nullptr || mesh->bounds().empty) return std::nullopt;
    const GameObject& object = *gameObject();
    const LocalRay ray = toLocal(object, worldRay);
    // Cheap rejection by the bounds (slightly grown for flat meshes).
    const Vec3 pad(1e-4f);
    // hitBox reports no hit for a start inside, yet such a ray can still strike triangles, so this
    // case must bypass the rejection.
    const bool startsInside = glm::all(glm::greaterThanEqual(ray.origin, mesh->bounds().min - pad)) &&
                              glm::all(glm::lessThanEqual(ray.origin, mesh->bounds().max + pad));
    if (!startsInside && !hitBox(ray, mesh->bounds().min - pad, mesh->bounds().max + pad, nullptr, nullptr))
        return std::nullopt;

    std::optional<float> best;
    Vec3 bestNormal(0.0f);
    const auto& v = mesh->vertices();
    for (std::size_t s = 0; s < mesh->subMeshCount(); ++s) {
        const auto& idx = mesh->indices(s);
        // Leftover indices that do not fill a triangle are ignored: 7 indices give 2 triangles.
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            const auto t = hitTriangle(ray, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]);
            if (t && (!best || *t < *best)) {
                best = t;
                // Kept at its raw length, since only the final winner is normalised, in
                // normalToWorld.
                bestNormal = glm::cross(v[idx[i + 1]] - v[idx[i]], v[idx[i + 2]] - v[idx[i]]);
            }
        }
    }
    if (best && hitNormal) {
        // Two-sided: report the face turned towards the ray.
        if (glm::dot(bestNormal, ray.direction) > 0.0f) bestNormal = -bestNormal;
        *hitNormal = normalToWorld(object, bestNormal);
    }
    return best;
}

}  // namespace engine
