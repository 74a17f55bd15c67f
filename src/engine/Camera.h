// The orthographic camera: view size (half the visible height in world units),
// aspect, near and far planes (either may be negative), view and projection
// matrices, world-to-screen and screen-to-ray. Must not read input.
//
// Screen convention: pixels, origin at the lower-left corner of the screen,
// x to the right, y upward (so a point higher in the world has a larger screen
// y). The camera looks along its object's forward (local -Z) with its local +Y
// up. Screen z of worldToScreen is the distance in front of the camera.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, -1.0f};  // unit length
    Vec3 pointAt(float distance) const { return origin + direction * distance; }
};

class Camera : public ComponentOf<Camera> {
public:
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size) { orthographicSize_ = size; }
    float nearClip() const { return near_; }
    float farClip() const { return far_; }
    void setNearClip(float value) { near_ = value; }
    void setFarClip(float value) { far_ = value; }
    // Width / height of the screen the camera draws to (from the engine's
    // screen each frame; set by hand in tests without an engine).
    float aspect() const;
    Vec2 pixelSize() const;
    // Fixes the pixel size (e.g. for tests); 0 x 0 follows the screen again.
    void setPixelSizeOverride(Vec2 size) { pixelOverride_ = size; }

    bool isMain() const { return isMain_; }
    void setMain(bool main) { isMain_ = main; }
    Vec4 clearColor{0.2f, 0.3f, 0.45f, 1.0f};

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;

    Vec3 worldToScreen(const Vec3& world) const;
    // Ray from the near plane through a screen point, along the view direction.
    Ray screenPointToRay(const Vec2& screen) const;
    // World point under a screen point at a distance from the camera plane.
    Vec3 screenToWorld(const Vec3& screen) const;

    bool wantsUpdate() const override { return false; }

private:
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    bool isMain_ = true;
    Vec2 pixelOverride_{0.0f};
};

// The scene's sun. The first enabled light on an active object is used; with
// none, the render list carries a default light from above.
class DirectionalLight : public ComponentOf<DirectionalLight> {
public:
    Vec3 color{1.0f};
    float intensity = 1.0f;
    Vec3 ambient{0.35f};
    // Direction the light travels: the object's forward.
    Vec3 direction() const;
    bool wantsUpdate() const override { return false; }
};

}  // namespace engine
