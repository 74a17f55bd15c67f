// The orbit camera of the play scene, on the main camera: it hangs the camera
// under a "pivot" object on the tower's axis, turns the pivot about the
// vertical axis (the yaw) and moves it up and down (the height). The view is
// framed (ViewFraming: the kept floors whole, clear of the in-game controls)
// when the scene starts, after a change of screen size or safe area, and at
// the end of every localise sequence: while the controller asks to localise
// the hero it widens the view to the framing's size, turns to the corner the
// hero is seen from and moves to the framing's height. A framed view holds
// while the hero moves and glides to the new framing when the kept floor
// changes (the hero's floor on a tall level). A one-finger or mouse drag
// turns and raises the camera within limits (which always reach the framing's
// height) and, once it has moved further than a tap may, ends the framing:
// after it the camera glides until the hero stands at the screen's vertical
// middle, and follows the hero so. The
// arithmetic is in OrbitRules / LocaliseYaw / ViewFraming; this component
// only reads input and time and moves the pivot. Must not change the view
// size except while localising.
#pragma once

#include "engine/Component.h"
#include "camera/OrbitRules.h"
#include "engine/Math.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class Main;
class YXZ;

class CameraRotate : public engine::ComponentOf<CameraRotate> {
public:
    engine::GameObject* pivot = nullptr;
    engine::Vec3 firstpoint{0.0f};
    engine::Vec3 secondpoint{0.0f};
    float xAngle = 0.0f;    // degrees
    float xAngTemp = 0.0f;
    float yAngle = 0.0f;    // world units
    float yAngTemp = 0.0f;
    engine::Vec2 resolution{0.0f};
    bool isMouseDragging = false;
    float curentOrtographic = 0.0f;
    float diferenceheight = 0.0f;
    float diferenceheight2 = 0.0f;
    float todownCorner = 0.0f;
    engine::Vec3 centerPos{0.0f};
    float speedRotate = kSpeedRotate;      // degrees per second
    float speedDistance = kSpeedDistance;  // world units per second
    bool targetSet = false;
    bool zoomEnd = false;
    bool rotateEND = false;
    bool distanceEND = false;
    engine::Vec3 tempHeroPosition{0.0f};

    void start() override;
    void update() override;
    int executionOrder() const override;
    void remapReferences(const engine::CloneMap& map) override;

    // Pixels per world unit of height and the zoom's height differences,
    // from the current camera.
    void setValues();
    // The pivot height that puts the hero at the screen's vertical middle.
    void setCenter();

    // Whether the view holds a framing (no drag since the last one).
    bool framed() const { return framed_; }

private:
    void setUp(const engine::Quat& pivotRotation);
    void layOutAgain();
    void hangUnderPivot(const engine::Quat& yaw, float height);
    void localise(Main& main, float deltaTime);
    int localiseTarget(const Main& main) const;
    void freeMode(Main& main);
    void touchInput();
    void mouseInput();
    void dragStep(const engine::Vec2& point);
    void zoomCheck();
    void glideAndFollow(const Main& main, float deltaTime);
    bool movePivotHeightTowards(float height, float deltaTime);
    void setPivotHeight(float height);
    void setPivotYaw(float yaw);
    float pivotYaw() const;
    float heroFloor() const;
    // The framing's pivot height, or the hero's floor when nothing fits.
    float framedHeight(bool& fits) const;
    // Glide to and hold the framing's height from now on.
    void holdFraming(float height);
    void followFraming();
    void heroCell(int& x, int& z) const;
    HeightLimits limits() const;
    int floors() const;
    YXZ* hero() const;
    engine::Camera* camera() const;
    bool screenChanged() const;

    // The finger whose touch began on the open view (or, when its first
    // frame went by unseen, that moved there first): only its movement turns
    // the camera, always from a point it touched, so a press on a control
    // or a finger left over from a pinch never starts a drag from a stale
    // point.
    int dragFinger_ = -1;
    // The finger that began over a control: it presses the control and
    // never turns the camera, wherever it moves.
    int uiFinger_ = -1;
    bool framed_ = false;
    engine::Rect safeArea_;  // at the last set-up, beside the resolution
};

}  // namespace game
