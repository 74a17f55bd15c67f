#include "engine/Frustum.h"

namespace engine {

// The planes are taken from projection * view * world (Gribb and Hartmann),
// so they come out in the box's own space and any placement, mirrored or
// skewed, is judged exactly: the box is outside a plane when even its
// corner farthest along the plane's normal is behind it.
bool Frustum::mayShow(const Bounds& local, const Mat4& world) const {
    if (local.empty) return true;
    const Mat4 m = viewProjection_ * world;
    const Vec4 rowX(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 rowY(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 rowZ(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 rowW(m[0][3], m[1][3], m[2][3], m[3][3]);
    const Vec4 planes[6] = {rowW + rowX, rowW - rowX, rowW + rowY, rowW - rowY, rowW + rowZ, rowW - rowZ};
    for (const Vec4& p : planes) {
        const Vec3 farthest(p.x >= 0.0f ? local.max.x : local.min.x, p.y >= 0.0f ? local.max.y : local.min.y,
                            p.z >= 0.0f ? local.max.z : local.min.z);
        if (p.x * farthest.x + p.y * farthest.y + p.z * farthest.z + p.w < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
