// Rotation and motion helpers of the engine layer (see Math.h for the
// conventions). Must not depend on anything but glm.
#include "engine/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a tiny negative number can round back up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quat eulerDegrees(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat yaw = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat pitch = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat roll = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return yaw * pitch * roll;
}

Quat angleAxisDegrees(float degrees, const Vec3& axis) {
    const float length = glm::length(axis);
    if (length <= 0.0f) return Quat(1, 0, 0, 0);
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

Vec3 toEulerDegrees(const Quat& rotation) {
    // R = Ry * Rx * Rz; element (row r, column c) is m[c][r] in glm.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float m12 = m[2][1];
    const float sinX = std::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about one axis; keep it all in yaw.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return Vec3(wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z)));
}

float angleBetweenDegrees(const Quat& a, const Quat& b) {
    const float d = std::min(1.0f, std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float angle = angleBetweenDegrees(from, to);
    if (angle <= maxDegrees || angle <= 0.0f) return to;
    if (maxDegrees <= 0.0f) return from;
    return glm::normalize(glm::slerp(from, to, maxDegrees / angle));
}

Vec3 moveTowards(const Vec3& from, const Vec3& to, float maxDistance) {
    const Vec3 offset = to - from;
    const float distance = glm::length(offset);
    if (distance <= maxDistance || distance == 0.0f) return to;
    return from + offset / distance * maxDistance;
}

Quat lookRotation(const Vec3& direction, const Vec3& up) {
    const float length = glm::length(direction);
    if (length <= 0.0f) return Quat(1, 0, 0, 0);
    const Vec3 forward = direction / length;
    Vec3 upward = glm::length(up) > 0.0f ? glm::normalize(up) : kUp;
    // An up along the view direction leaves the roll open; pick another axis.
    if (std::fabs(glm::dot(forward, upward)) > 0.9999f) upward = std::fabs(forward.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
    return glm::quatLookAtRH(forward, upward);
}

void Bounds::include(const Vec3& point) {
    if (empty) {
        min = max = point;
        empty = false;
        return;
    }
    min = glm::min(min, point);
    max = glm::max(max, point);
}

}  // namespace engine
