// Local and world placement of a scene object, with a cached world matrix.
// Must not change the hierarchy.
#include "engine/Transform.h"

#include "engine/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Looked up through the owner on each call, so no second parent link has to be kept in step with
// the hierarchy.
Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p != nullptr ? &p->transform() : nullptr;
}

void Transform::setLocalPosition(const Vec3& position) {
    localPosition_ = position;
    markDirty();
}

void Transform::setLocalRotation(const Quat& rotation) {
    // The matrix cast and the rotation products expect a unit quaternion.
    localRotation_ = glm::normalize(rotation);
    markDirty();
}

void Transform::setLocalScale(const Vec3& scale) {
    localScale_ = scale;
    markDirty();
}

void Transform::markDirty() {
    // A dirty transform always has dirty descendants, so stop there.
    if (dirty_) return;
    // Set before the matrix is needed again; the recomputation itself waits for localToWorld().
    dirty_ = true;
    for (const auto& child : owner_->children()) child->transform().markDirty();
}

const Mat4& Transform::localToWorld() const {
    if (!dirty_) return localToWorld_;
    // Built as translation * rotation * scale, so a point is scaled first, then turned, then
    // moved.
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
    local = glm::scale(local, localScale_);
    const Transform* p = parent();
    // Asking the parent first cleans the chain above before this flag is cleared. That keeps the
    // rule markDirty() stops on: no clean transform below a dirty one.
    localToWorld_ = p != nullptr ? p->localToWorld() * local : local;
    dirty_ = false;
    return localToWorld_;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

// Multiplied up the chain from the quaternions, not taken from the matrix, so scale cannot distort
// it. Nothing is cached here.
Quat Transform::rotation() const {
    const Transform* p = parent();
    return p != nullptr ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

// A per-axis product that ignores rotations between the levels.
Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p != nullptr ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const Vec3& worldPosition) {
    const Transform* p = parent();
    // Under an unrotated parent at (5, 0, 0) with scale 2, world (9, 0, 0) becomes local (2, 0,
    // 0).
    setLocalPosition(p != nullptr ? Vec3(p->worldToLocal() * Vec4(worldPosition, 1.0f)) : worldPosition);
}

void Transform::setRotation(const Quat& worldRotation) {
    const Transform* p = parent();
    // Solves parent * local = world for local.
    setLocalRotation(p != nullptr ? glm::inverse(p->rotation()) * worldRotation : worldRotation);
}

Vec3 Transform::forward() const { return rotation() * kForward; }
Vec3 Transform::up() const { return rotation() * kUp; }
Vec3 Transform::right() const { return rotation() * kRight; }

void Transform::lookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    const Vec3 direction = worldTarget - position();
    // A target at the object's own position gives no direction, so the rotation stays.
    if (glm::length(direction) <= 0.0f) return;
    setRotation(lookRotation(direction, worldUp));
}

// Multiplying on the right turns about the object's own axes; on the left it would be the
// parent's.
void Transform::rotateLocal(const Vec3& degrees) { setLocalRotation(localRotation_ * engine::eulerDegrees(degrees)); }

Vec3 Transform::transformPoint(const Vec3& localPoint) const {
    return Vec3(localToWorld() * Vec4(localPoint, 1.0f));
}

Vec3 Transform::inverseTransformPoint(const Vec3& worldPoint) const {
    return Vec3(worldToLocal() * Vec4(worldPoint, 1.0f));
}

}  // namespace engine
