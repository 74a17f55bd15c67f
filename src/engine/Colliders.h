// Shapes that ray casts hit: an axis-aligned box in the object's own space and
// a triangle mesh. Must not move objects: there is no physics simulation, only
// ray queries.
#pragma once

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Mesh.h"

#include <memory>
#include <optional>

namespace engine {

class Collider : public Component {
public:
    // Distance along a world ray to the first hit, if any (ray start inside a
    // box counts as no hit on that box's faces behind it, as usual).
    virtual std::optional<float> intersect(const Ray& worldRay, Vec3* hitNormal) const = 0;
    bool wantsUpdate() const override { return false; }

protected:
    Collider() = default;
    Collider(const Collider&) = default;
};

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    BoxCollider() = default;
    BoxCollider(Vec3 center, Vec3 size) : center(center), size(size) {}
    Vec3 center{0.0f};
    Vec3 size{1.0f};
    std::optional<float> intersect(const Ray& worldRay, Vec3* hitNormal) const override;
};

// Uses its own mesh when set, else the object's mesh holder's mesh.
class MeshCollider : public ComponentOf<MeshCollider, Collider> {
public:
    MeshCollider() = default;
    explicit MeshCollider(std::shared_ptr<Mesh> mesh) : mesh_(std::move(mesh)) {}
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void setSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    // Triangles are hit from both sides.
    std::optional<float> intersect(const Ray& worldRay, Vec3* hitNormal) const override;

private:
    const Mesh* effectiveMesh() const;
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
