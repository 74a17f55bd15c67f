// A savable three-float rotation (angles in degrees about X, Y and Z).
// Plain data only; the engine's own vector types are not used here so that
// the model compiles without the engine.
#pragma once

namespace game {

struct Vector3s {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector3s() = default;
    Vector3s(float xx, float yy, float zz) : x(xx), y(yy), z(zz) {}
};

}  // namespace game
