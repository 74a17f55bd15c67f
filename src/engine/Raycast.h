// Ray queries against the colliders of a world: nearest hit or every hit,
// filtered by a layer mask. Must not change the scene.
#pragma once

#include "engine/Camera.h"
#include "engine/Layers.h"

#include <limits>
#include <optional>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class World;

struct RaycastHit {
    GameObject* object = nullptr;      // the collider's object (may be a child of the object the caller is after)
    const Collider* collider = nullptr;
    float distance = 0.0f;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
};

inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

// Nearest hit of enabled colliders on active objects whose layer is in
// `mask`. The default mask leaves out "Ignore Raycast".
std::optional<RaycastHit> raycast(const World& world, const Ray& ray, LayerMask mask = kDefaultRaycastLayers,
                                  float maxDistance = kUnlimited);
// Every hit, nearest first.
std::vector<RaycastHit> raycastAll(const World& world, const Ray& ray, LayerMask mask = kDefaultRaycastLayers,
                                   float maxDistance = kUnlimited);
// Ray from the world's main camera through a screen point (pixels, lower-left
// origin); nothing when the world has no main camera.
std::optional<RaycastHit> raycastFromMainCamera(const World& world, const Vec2& screenPoint,
                                                LayerMask mask = kDefaultRaycastLayers);

}  // namespace engine
