// Placement of one scene object: local position, rotation and scale relative
// to its parent, and the world matrix they make with the parent chain. Must not
// own the hierarchy: parents and children belong to GameObject.
#pragma once

#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    // Parent's transform, or null for a root.
    Transform* parent() const;

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& position);
    void setLocalRotation(const Quat& rotation);
    void setLocalScale(const Vec3& scale);
    void setLocalEulerDegrees(const Vec3& degrees) { setLocalRotation(engine::eulerDegrees(degrees)); }
    Vec3 localEulerDegrees() const { return toEulerDegrees(localRotation_); }

    // Local-to-world matrix (cached; recomputed after a change up the chain).
    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 position() const;
    Quat rotation() const;
    // Euler angles of the world rotation, each in [0, 360).
    Vec3 eulerDegrees() const { return toEulerDegrees(rotation()); }
    Vec3 lossyScale() const;

    // Sets the world position; the parent stays, the local position adapts.
    void setPosition(const Vec3& worldPosition);
    // Sets the world rotation; the parent stays, the local rotation adapts.
    void setRotation(const Quat& worldRotation);
    void setEulerDegrees(const Vec3& degrees) { setRotation(engine::eulerDegrees(degrees)); }

    Vec3 forward() const;  // world direction of local -Z
    Vec3 up() const;       // world direction of local +Y
    Vec3 right() const;    // world direction of local +X

    // Turns the object so that its forward points at `worldTarget`.
    void lookAt(const Vec3& worldTarget, const Vec3& worldUp = kUp);
    // Turns by Euler degrees about the object's own axes.
    void rotateLocal(const Vec3& degrees);
    void translate(const Vec3& worldOffset) { setPosition(position() + worldOffset); }

    Vec3 transformPoint(const Vec3& localPoint) const;
    Vec3 inverseTransformPoint(const Vec3& worldPoint) const;

private:
    friend class GameObject;
    friend class World;
    void markDirty();

    GameObject* owner_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    mutable Mat4 localToWorld_{1.0f};
    mutable bool dirty_ = true;
};

}  // namespace engine
