// Vector maths of the engine layer: glm types and the few rotation helpers the
// game's motion rules need (Euler angles in degrees, turning and moving towards
// a target). Must not know about scene objects.
//
// Conventions: Y is up, the world is right-handed. An object's forward is its
// local -Z, its right +X, its up +Y. Euler angles are degrees applied Z, then X,
// then Y (yaw last); a positive yaw takes +X towards -Z (glm's right-handed turn
// about +Y).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat4 = glm::mat4;
using Quat = glm::quat;

// Rotation of Euler angles in degrees (x pitch, y yaw, z roll), order Z-X-Y.
Quat eulerDegrees(const Vec3& degrees);
// Turn of `degrees` about `axis` (right-handed).
Quat angleAxisDegrees(float degrees, const Vec3& axis);
// Euler angles of a rotation, each in [0, 360), inverse of eulerDegrees.
Vec3 toEulerDegrees(const Quat& rotation);
// Smallest angle in degrees between two rotations, in [0, 180].
float angleBetweenDegrees(const Quat& a, const Quat& b);
// Turns `from` towards `to` by at most `maxDegrees`; reaches `to` exactly.
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
// Moves `from` towards `to` by at most `maxDistance`; never overshoots.
Vec3 moveTowards(const Vec3& from, const Vec3& to, float maxDistance);
// Rotation whose forward (-Z) points along `direction` with `up` kept upward.
// A zero direction answers the identity.
Quat lookRotation(const Vec3& direction, const Vec3& up = Vec3(0, 1, 0));

inline constexpr Vec3 kForward{0.0f, 0.0f, -1.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

// An axis-aligned box.
struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
    bool empty = true;

    void include(const Vec3& point);
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

// A rectangle in pixels: x, y are its lower-left corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool contains(const Vec2& point) const {
        return point.x >= x && point.y >= y && point.x < x + width && point.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
