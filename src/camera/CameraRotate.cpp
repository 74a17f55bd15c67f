// The orbit camera (see the header).
#include "camera/CameraRotate.h"

#include "camera/CameraFit.h"
#include "camera/LocaliseYaw.h"
#include "camera/PlayFraming.h"
#include "camera/ZoomStep.h"
#include "construction/YXZ.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "play/Main.h"
#include "play/StartOrder.h"
#include "play/TapRules.h"

#include <cmath>

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {
// Below this the localise turn and the height moves snap to their targets.
constexpr float kTurnSnapDegrees = 1.0f;
constexpr float kMoveSnapDistance = 0.01f;
}  // namespace

int CameraRotate::executionOrder() const { return start_order::OrbitCamera; }

// After cloning, pivot must name the object the map gives for it, or the copy would go on turning
// the original's pivot.
void CameraRotate::remapReferences(const engine::CloneMap& map) { pivot = map.map(pivot); }

// A camera on this object wins over the world's main camera. Null when there is neither, which
// start() and update() check before the helpers use it unguarded.
engine::Camera* CameraRotate::camera() const {
    if (auto* own = gameObject()->getComponent<engine::Camera>()) return own;
    return world() != nullptr ? world()->mainCamera() : nullptr;
}

YXZ* CameraRotate::hero() const {
    const Main* main = Main::immortal;
    if (main == nullptr || !main->tower) return nullptr;
    engine::GameObject* object = sceneObject(engine(), main->tower->heroObject);
    return object != nullptr ? object->getComponent<YXZ>() : nullptr;
}

// The tower's recorded hero position comes first and the hero component is the fallback; with
// neither, the ground floor, 0. heroCell() follows the same order, so both describe the same
// place.
float CameraRotate::heroFloor() const {
    const Main* main = Main::immortal;
    if (main != nullptr && main->tower && main->tower->heroPosition)
        return static_cast<float>(main->tower->heroPosition->Y);
    if (const YXZ* h = hero()) return static_cast<float>(h->y);
    return 0.0f;
}

void CameraRotate::heroCell(int& x, int& z) const {
    x = z = 0;
    const Main* main = Main::immortal;
    if (main != nullptr && main->tower && main->tower->heroPosition) {
        x = main->tower->heroPosition->X;
        z = main->tower->heroPosition->Z;
    } else if (const YXZ* h = hero()) {
        x = h->x;
        z = h->z;
    }
}

int CameraRotate::floors() const {
    const Main* main = Main::immortal;
    return main != nullptr && main->tower ? main->tower->Y : 0;
}

// The range a drag or zoom may move the pivot in. It depends on the height differences that
// setValues() stores, so that must run after each change of view size. When the play framing fits,
// its height is taken into account as well.
HeightLimits CameraRotate::limits() const {
    const HeightLimits plain = heightLimits(todownCorner, HeightDifferences{diferenceheight, diferenceheight2}, floors());
    bool fits = false;
    const float framed = framedHeight(fits);
    return fits ? limitsReaching(plain, framed) : plain;
}

// Always returns a usable height: the framing's centre when `fits` comes back true, else the
// hero's floor. Callers use `fits` to choose between holdFraming() and setCenter().
float CameraRotate::framedHeight(bool& fits) const {
    const Main* main = Main::immortal;
    engine::Camera* cam = camera();
    fits = false;
    if (main == nullptr || cam == nullptr) return heroFloor();
    const Framing framing = playFraming(*engine(), *main, *cam);
    fits = framing.fits;
    return fits ? framing.centreHeight : heroFloor();
}

float CameraRotate::pivotYaw() const { return pivot->transform().eulerDegrees().y; }

// Replaces the whole rotation with a turn about the vertical axis, so any tilt of the pivot would
// be lost.
void CameraRotate::setPivotYaw(float yaw) { pivot->transform().setRotation(engine::angleAxisDegrees(yaw, engine::kUp)); }

void CameraRotate::setPivotHeight(float height) {
    const Vec3 p = pivot->transform().position();
    pivot->transform().setPosition(Vec3(p.x, height, p.z));
}

// Compares with what setUp() last stored. The safe area is checked too, since it can change while
// the size stays the same.
bool CameraRotate::screenChanged() const {
    const engine::Screen& screen = engine()->screen();
    return resolution.x != static_cast<float>(screen.width()) || resolution.y != static_cast<float>(screen.height()) ||
           !(screen.safeArea() == safeArea_);
}

// --- values and centre -----------------------------------------------------

void CameraRotate::setValues() {
    Main* main = Main::immortal;
    engine::Camera* cam = camera();
    if (main == nullptr || cam == nullptr) return;
    // Projects two points one unit apart in height to find how many pixels a world unit covers:
    // 460 and 400 give 60. Drags and setCenter() use this to turn pixels into heights.
    const float up = cam->worldToScreen(Vec3(0.0f, 1.0f, 0.0f)).y;
    const float base = cam->worldToScreen(Vec3(0.0f)).y;
    const float pixels = std::fabs(up - base);
    // A projection that gives no finite number is stored as 0, so it cannot spread into the
    // heights.
    main->cuurentSquarScreenHeight = std::isfinite(pixels) ? pixels : 0.0f;
    const HeightDifferences d = heightDifferences(main->fitScreanorthographicSize, cam->orthographicSize());
    diferenceheight = d.diferenceheight;
    diferenceheight2 = d.diferenceheight2;
}

// Sets a new goal height from where the hero now appears on screen, without moving anything;
// glideAndFollow() does the moving. It reads the pixel scale, so setValues() has to be up to date.
// If something is absent, the old goal stays.
void CameraRotate::setCenter() {
    const Main* main = Main::immortal;
    engine::Camera* cam = camera();
    const YXZ* h = hero();
    if (main == nullptr || cam == nullptr || pivot == nullptr || h == nullptr) return;
    targetSet = false;
    const float heroScreenY = cam->worldToScreen(h->realPosition).y;
    const Vec3 p = pivot->transform().position();
    centerPos = Vec3(p.x, centreHeight(heroScreenY, engine()->screen().height(), main->cuurentSquarScreenHeight, p.y), p.z);
    // Remembered so that glideAndFollow() asks for a new goal only once the hero has moved from
    // here.
    tempHeroPosition = h->realPosition;
}

// Makes the framing's height the goal and switches following to followFraming(). A pivot already
// within the snap distance counts as arrived, so no glide starts.
void CameraRotate::holdFraming(float height) {
    const Vec3 p = pivot->transform().position();
    centerPos = Vec3(p.x, height, p.z);
    targetSet = std::fabs(p.y - height) < kMoveSnapDistance;
    if (const YXZ* h = hero()) tempHeroPosition = h->realPosition;
    framed_ = true;
}

// A framed view stays put while the hero walks; it glides on only when the
// framing itself moves (the hero reached another floor of a tall level).
void CameraRotate::followFraming() {
    bool fits = false;
    const float height = framedHeight(fits);
    if (const YXZ* h = hero()) tempHeroPosition = h->realPosition;
    // Differences under the snap distance are ignored, or tiny changes would restart the glide
    // again and again. If the framing no longer fits, the last goal is kept.
    if (!fits || std::fabs(height - centerPos.y) < kMoveSnapDistance) return;
    centerPos.y = height;
    targetSet = false;
}

// --- set-up ------------------------------------------------------------------

void CameraRotate::hangUnderPivot(const engine::Quat& yaw, float height) {
    engine::GameObject* cameraObject = camera()->gameObject();
    engine::GameObject* old = pivot;
    pivot = world()->createObject("pivot");
    pivot->transform().setPosition(Vec3(0.0f, cameraObject->transform().position().y, 0.0f));
    pivot->transform().setRotation(yaw);
    cameraObject->setParent(pivot, true);
    // The camera has left it; nothing else hangs there.
    if (old != nullptr && old != pivot && !cameraObject->isSelfOrDescendantOf(old)) old->destroy();
    pivot->transform().setPosition(Vec3(0.0f, height, 0.0f));
}

// setUp() uses Main, the world and the camera without checking, so they are checked here. The
// quaternion is the identity: the first pivot has no turn.
void CameraRotate::start() {
    if (Main::immortal == nullptr || world() == nullptr || camera() == nullptr) return;
    setUp(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// Runs at scene start and after a screen change. The measurements come first, because setCenter()
// at the end relies on them.
void CameraRotate::setUp(const engine::Quat& pivotRotation) {
    setValues();
    xAngTemp = xAngle = 0.0f;
    const Main* main = Main::immortal;
    const int towerX = main->tower ? main->tower->X : kTowerFootprint;
    const int towerZ = main->tower ? main->tower->Z : kTowerFootprint;
    todownCorner = todownCornerFor(towerX, towerZ);
    const engine::Screen& screen = engine()->screen();
    // Storing the size and safe area is what makes screenChanged() false again; without it the
    // view would be laid out anew every frame.
    resolution = Vec2(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
    safeArea_ = screen.safeArea();
    curentOrtographic = camera()->orthographicSize();
    bool fits = false;
    const float height = framedHeight(fits);
    hangUnderPivot(pivotRotation, height);
    // Both the current height and the drag's starting height, so the first drag sets out from
    // where the pivot really is.
    yAngTemp = yAngle = height;
    if (fits) holdFraming(height);
    else setCenter();
}

// A new screen size or safe area: a fresh pivot at the framing's height, as
// at scene start. The pivot keeps the camera's yaw (and the yaw count goes
// on from it), so the corners the localise sequence turns to stay where
// they were; the framing holds at any yaw.
void CameraRotate::layOutAgain() {
    setUp(pivot->transform().rotation());
    // setUp() has just set the yaw count to zero while the pivot kept its turn; without this the
    // next drag would jump back to yaw 0.
    xAngTemp = xAngle = pivotYaw();
    setValues();
}

// --- every frame -------------------------------------------------------------

void CameraRotate::update() {
    Main* main = Main::immortal;
    if (main == nullptr || pivot == nullptr || camera() == nullptr) return;
    const float deltaTime = engine()->time().deltaTime();
    if (main->LocalizeHero) {
        localise(*main, deltaTime);
    } else {
        freeMode(*main);
    }
    // Runs after either mode. When localise() finishes in this frame it has already cleared
    // LocalizeHero, so the glide can begin at once.
    glideAndFollow(*main, deltaTime);
}

int CameraRotate::localiseTarget(const Main& main) const {
    const int towerX = main.tower ? main.tower->X : kTowerFootprint;
    const int towerZ = main.tower ? main.tower->Z : kTowerFootprint;
    int x = 0;
    int z = 0;
    heroCell(x, z);
    return localiseYaw(main.heroVisibleFrom, heroQuadrants(towerX, towerZ, x, z));
}

// Zooms, turns and moves the pivot together, each part with its own done flag, and hands control
// back once all three are set. Target yaw and height are worked out again each frame, so parts
// still under way follow a hero who moves.
void CameraRotate::localise(Main& main, float deltaTime) {
    engine::Camera* cam = camera();
    if (!zoomEnd) {
        const LocaliseZoom zoom = localiseZoomStep(cam->orthographicSize(), main.ScreanorthographicSize, deltaTime);
        cam->setOrthographicSize(zoom.size);
        zoomEnd = zoom.done;
    }
    const int yaw = localiseTarget(main);
    if (!rotateEND) {
        const engine::Quat target = engine::angleAxisDegrees(static_cast<float>(yaw), engine::kUp);
        // Turns at most speedRotate * deltaTime degrees: at a speed of 90 and a frame of 0.02 s,
        // 1.8 degrees.
        const engine::Quat turned = engine::rotateTowards(pivot->transform().rotation(), target, speedRotate * deltaTime);
        pivot->transform().setRotation(turned);
        // The yaw count follows the pivot during the turn, so a later drag starts from the angle
        // on screen.
        xAngle = xAngTemp = pivotYaw();
        if (engine::angleBetweenDegrees(turned, target) < kTurnSnapDegrees) {
            pivot->transform().setRotation(target);
            xAngle = xAngTemp = pivotYaw();
            rotateEND = true;
        }
    }
    bool fits = false;
    const float height = framedHeight(fits);
    if (!distanceEND) distanceEND = movePivotHeightTowards(height, deltaTime);
    if (rotateEND && distanceEND && zoomEnd) {
        setValues();
        main.LocalizeHero = false;
        // Cleared for the next localise, which would otherwise count as finished before it began.
        zoomEnd = rotateEND = distanceEND = false;
        yAngle = yAngTemp = pivot->transform().position().y;
        // The framing may have shifted after the height part was done, while the zoom still ran;
        // holdFraming() then leaves a short glide for the rest.
        if (fits) holdFraming(height);
        else setCenter();
    }
}

// Updates which finger drags and which one belongs to a control, passes the input on as touch or
// mouse, then deals with zoom and screen changes. The new layout comes last, since it replaces the
// pivot the earlier steps use.
void CameraRotate::freeMode(Main& /*main*/) {
    const engine::Input& input = engine()->input();
    bool overControl = false;
    for (const engine::Touch& t : input.touches()) {
        if (input.touchOverUi(t.fingerId)) overControl = true;
        const bool gone = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
        if (t.fingerId == dragFinger_ && gone) dragFinger_ = -1;
        if (t.phase == engine::TouchPhase::Began && input.touchOverUi(t.fingerId)) {
            // Remembered for as long as the finger is down, so that sliding off the control does
            // not turn into a drag in touchInput().
            uiFinger_ = t.fingerId;
            if (t.fingerId == dragFinger_) dragFinger_ = -1;
        }
        if (t.fingerId == uiFinger_ && gone) uiFinger_ = -1;
    }
    // With no touches left, both ids are dropped even if a finger's end was never seen.
    if (input.touchCount() == 0) dragFinger_ = uiFinger_ = -1;
    if (input.touchCount() >= 1 && !overControl) {
        touchInput();
    } else {
        mouseInput();
    }
    zoomCheck();
    if (screenChanged()) layOutAgain();
}

void CameraRotate::touchInput() {
    const engine::Input& input = engine()->input();
    if (input.touchCount() != 1) {
        dragFinger_ = -1;  // two fingers belong to the pinch zoom
        return;
    }
    const engine::Touch t = input.touch(0);
    if (t.phase == engine::TouchPhase::Began) {
        // A drag is measured from this point and from the angles stored with it, not from the
        // previous frame, so small errors do not add up.
        firstpoint = Vec3(t.position, 0.0f);
        xAngTemp = xAngle;
        yAngTemp = yAngle;
        dragFinger_ = t.fingerId;
    } else if (t.phase == engine::TouchPhase::Moved && t.fingerId == dragFinger_) {
        dragStep(t.position);
    } else if (t.phase == engine::TouchPhase::Moved && dragFinger_ < 0 && t.fingerId != uiFinger_) {
        // Its first frame went by unseen (a frame the camera spent on the
        // localise turn): the drag starts where the finger is now.
        firstpoint = Vec3(t.position, 0.0f);
        xAngTemp = xAngle;
        yAngTemp = yAngle;
        dragFinger_ = t.fingerId;
    }
}

// A drag begins only with a press seen away from the interface. One that began on a control has no
// isMouseDragging, so moving off the control while holding does nothing.
void CameraRotate::mouseInput() {
    const engine::Input& input = engine()->input();
    if (input.mouseReleasedThisFrame(engine::MouseButton::Left)) {
        isMouseDragging = false;
        return;
    }
    // Passing over a control only pauses the drag: the flag and starting point stay, and it goes
    // on once the pointer leaves.
    if (!input.mouseHeld(engine::MouseButton::Left) || input.pointerOverUi()) return;
    if (input.mousePressedThisFrame(engine::MouseButton::Left)) {
        isMouseDragging = true;
        firstpoint = Vec3(input.mousePosition(), 0.0f);
        xAngTemp = xAngle;
        yAngTemp = yAngle;
    } else if (isMouseDragging) {
        dragStep(input.mousePosition());
    }
}

// Sideways movement turns the pivot, vertical movement raises or lowers it within limits(). Both
// are worked out from the whole distance since the drag began.
void CameraRotate::dragStep(const Vec2& point) {
    const Main* main = Main::immortal;
    engine::Camera* cam = camera();
    secondpoint = Vec3(point, 0.0f);
    const float width = static_cast<float>(engine()->screen().width());
    xAngle = dragYaw(xAngTemp, point.x - firstpoint.x, main->fitScreanorthographicSize, cam->orthographicSize(), width);
    setPivotYaw(xAngle);
    const float candidate = dragCandidateHeight(yAngTemp, point.y - firstpoint.y, main->cuurentSquarScreenHeight);
    yAngle = limitHeight(candidate, limits());
    setPivotHeight(yAngle);
    // The player has changed the view, so the turn and height parts must run again in the next
    // localise.
    rotateEND = false;
    distanceEND = false;
    // A press that has stayed within a tap's tolerance may be a tap on a
    // cell: the framing holds, and the view glides back to it on release.
    // Once the pointer has really moved the player has the view.
    const bool tap = isTap({firstpoint.x, firstpoint.y}, {point.x, point.y}, DefaultDropTolerance);
    if (framed_ && tap) {
        targetSet = false;
        return;
    }
    // From here on the view follows the hero through setCenter(). Moving the pointer back to its
    // starting point does not restore the framing; holdFraming() does.
    framed_ = false;
    setCenter();
}

void CameraRotate::zoomCheck() {
    const float size = camera()->orthographicSize();
    if (curentOrtographic == size) return;
    // Must come before limits(), which reads the height differences this recalculates for the new
    // view size.
    setValues();
    float limit = 0.0f;
    if (limitReached(pivot->transform().position().y, limits(), limit)) {
        yAngle = limit;
        setPivotHeight(yAngle);
        curentOrtographic = size;
    }
}

// One step of the pivot straight up or down towards `height` at
// speedDistance; yAngle and yAngTemp follow. True once it is there (closer
// than the snap distance, then put there exactly).
bool CameraRotate::movePivotHeightTowards(float height, float deltaTime) {
    const Vec3 p = pivot->transform().position();
    const Vec3 target(p.x, height, p.z);
    // Moves at most speedDistance * deltaTime, and straight up or down, as the target shares the
    // pivot's x and z.
    const Vec3 moved = engine::moveTowards(p, target, speedDistance * deltaTime);
    pivot->transform().setPosition(moved);
    yAngle = yAngTemp = moved.y;
    if (glm::distance(moved, target) >= kMoveSnapDistance) return false;
    pivot->transform().setPosition(target);
    yAngle = yAngTemp = target.y;
    return true;
}

void CameraRotate::glideAndFollow(const Main& main, float deltaTime) {
    // While localising, the pivot's height belongs to localise(); gliding as well would pull it
    // towards an old goal.
    if (main.LocalizeHero) return;
    const engine::Input& input = engine()->input();
    // The glide waits until nothing is pressed, so it never works against a drag. Once targetSet
    // is true the pivot rests until a new goal clears it.
    if (input.touchCount() == 0 && !input.mouseHeld(engine::MouseButton::Left) && !targetSet) {
        targetSet = movePivotHeightTowards(centerPos.y, deltaTime);
    }
    if (framed_) {
        followFraming();
        return;
    }
    const YXZ* h = hero();
    // setCenter() stores the hero's new position, so each move sets one new goal instead of one
    // every frame.
    if (h != nullptr && h->realPosition != tempHeroPosition) setCenter();
}

}  // namespace game
