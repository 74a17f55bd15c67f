// Orthographic projection, world-to-screen and screen-to-ray (conventions in
// Camera.h). Must not read input or change its object's placement.
#include "engine/Camera.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

Vec2 Camera::pixelSize() const {
    if (pixelOverride_.x > 0.0f && pixelOverride_.y > 0.0f) return pixelOverride_;
    if (const Engine* e = engine()) return Vec2(float(e->screen().width()), float(e->screen().height()));
    const ScreenMetrics fallback;
    return Vec2(float(fallback.width), float(fallback.height));
}

float Camera::aspect() const {
    // A surface with no width or height (a minimised window) has no shape;
    // square keeps every projection finite.
    const Vec2 size = pixelSize();
    return size.x > 0.0f && size.y > 0.0f ? size.x / size.y : 1.0f;
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = gameObject()->transform();
    const Mat4 placement = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(placement);
}

Mat4 Camera::projectionMatrix() const {
    // A view size of zero or equal clip planes would divide by zero; the
    // smallest extent keeps the matrix finite (nothing sensible is seen).
    constexpr float kSmallest = 1e-6f;
    const float halfHeight = std::max(std::fabs(orthographicSize_), kSmallest);
    const float halfWidth = halfHeight * aspect();
    const float far = std::fabs(far_ - near_) < kSmallest ? near_ + kSmallest : far_;
    return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, near_, far);
}

Vec3 Camera::worldToScreen(const Vec3& world) const {
    const Vec4 view = viewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = projectionMatrix() * view;
    const Vec2 size = pixelSize();
    return Vec3((clip.x + 1.0f) * 0.5f * size.x, (clip.y + 1.0f) * 0.5f * size.y, -view.z);
}

Vec3 Camera::screenToWorld(const Vec3& screen) const {
    const Vec2 size = pixelSize();
    const float halfHeight = orthographicSize_;
    const float halfWidth = halfHeight * aspect();
    const float ndcX = size.x > 0.0f ? screen.x / size.x * 2.0f - 1.0f : 0.0f;
    const float ndcY = size.y > 0.0f ? screen.y / size.y * 2.0f - 1.0f : 0.0f;
    const Vec4 view(ndcX * halfWidth, ndcY * halfHeight, -screen.z, 1.0f);
    return Vec3(glm::inverse(viewMatrix()) * view);
}

Ray Camera::screenPointToRay(const Vec2& screen) const {
    Ray ray;
    ray.origin = screenToWorld(Vec3(screen, near_));
    ray.direction = glm::normalize(gameObject()->transform().forward());
    return ray;
}

Vec3 DirectionalLight::direction() const { return glm::normalize(gameObject()->transform().forward()); }

}  // namespace engine
