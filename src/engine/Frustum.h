// The camera's view volume, for leaving out of a frame what it cannot show:
// on a tall tower some merged floor groups of the drawn window lie above or
// below the screen, and every vertex sent costs the driver and the GPU (a
// software driver shades them all on the CPU). Works for perspective and
// orthographic cameras alike. Reads only.
#pragma once

#include "engine/Math.h"

namespace engine {

class Frustum {
public:
    // The volume of clip space (-w..w on every axis) seen through the
    // camera's projection * view.
    explicit Frustum(const Mat4& viewProjection) : viewProjection_(viewProjection) {}

    // False only when the box, placed by `world`, lies wholly outside one
    // of the six planes; an empty box is never outside (nothing to judge).
    bool mayShow(const Bounds& local, const Mat4& world) const;

private:
    Mat4 viewProjection_;
};

}  // namespace engine
