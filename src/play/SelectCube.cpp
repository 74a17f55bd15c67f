// The tap selection (see the header).
#include "play/SelectCube.h"

#include "construction/YXZ.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "play/Hero.h"
#include "play/Main.h"
#include "play/StartOrder.h"

namespace game {
namespace {

PressPoint pressPoint(const engine::Vec3& v) { return PressPoint{v.x, v.y}; }

engine::Vec3 screenPoint(const engine::Vec2& v) { return engine::Vec3(v.x, v.y, 0.0f); }

}  // namespace

int SelectCube::executionOrder() const { return start_order::TapSelection; }

void SelectCube::start() {
    Main* main = Main::immortal;
    if (main == nullptr || !main->tower) return;
    // The level start always places the hero; where it has not, the hero
    // object stands on the start cell.
    const Coordinates hero = main->tower->heroPosition ? *main->tower->heroPosition : main->tower->Start;
    main->showRange(hero);
}

engine::GameObject* SelectCube::ReturnClickedObject(engine::RaycastHit& hit, const engine::Vec2& point) const {
    hit = engine::RaycastHit{};
    if (world() == nullptr) return nullptr;
    const std::optional<engine::RaycastHit> found = engine::raycastFromMainCamera(*world(), point);
    if (!found) return nullptr;
    hit = *found;
    return hit.object;
}

void SelectCube::update() {
    if (engine() == nullptr) return;
    const int touches = engine()->input().touchCount();
    if (touches == 0) readMouse();
    else if (touches == 1) readTouch();
    // Two or more fingers zoom.
}

void SelectCube::readMouse() {
    const engine::Input& input = engine()->input();
    if (input.mousePressedThisFrame(engine::MouseButton::Left)) {
        // A press on a control forgets the last target, so its release
        // cannot select what an earlier click hit.
        getTarget = engine::kNoObject;
        if (!input.pointerOverUi()) {
            engine::RaycastHit hit;
            if (engine::GameObject* object = ReturnClickedObject(hit, input.mousePosition())) {
                getTarget = object->id();
                clickDown = screenPoint(input.mousePosition());
            }
        }
    }
    if (!input.mouseReleasedThisFrame(engine::MouseButton::Left) || world()->find(getTarget) == nullptr) return;
    clickUp = screenPoint(input.mousePosition());
    tapTest();
}

void SelectCube::readTouch() {
    const engine::Input& input = engine()->input();
    const engine::Touch touch = input.touch(0);
    // Where every touch comes down is kept, even over a control or over
    // nothing: otherwise the last tap's points would still pass the tap test
    // and a drag that turns the camera would send the hero to any marker it
    // crosses.
    if (touch.phase == engine::TouchPhase::Began) clickDown = screenPoint(touch.position);
    if (input.touchOverUi(touch.fingerId)) return;
    engine::RaycastHit hit;
    engine::GameObject* object = ReturnClickedObject(hit, touch.position);
    getTarget = object != nullptr ? object->id() : engine::kNoObject;
    if (object == nullptr) return;
    if (touch.phase == engine::TouchPhase::Ended) clickUp = screenPoint(touch.position);
    tapTest();
}

void SelectCube::tapTest() {
    if (!isTap(pressPoint(clickDown), pressPoint(clickUp), dropTolerance)) return;
    engine::GameObject* target = world()->find(getTarget);
    // The collider is a child of the piece that names the cell; a piece
    // without a cell component (or a bare collider) names none.
    selectedItem = target != nullptr ? target->getComponentInParent<YXZ>() : nullptr;
    selectedClickAction();
}

void SelectCube::selectedClickAction() {
    if (selectedItem == nullptr) return;
    Main* main = Main::immortal;
    if (main == nullptr || !main->tower) return;
    if (!maySelectCell(*main->tower, Coordinates(selectedItem->y, selectedItem->x, selectedItem->z))) return;
    orderMove(selectedItem->gameObject());
}

void SelectCube::orderMove(engine::GameObject* target) {
    Main* main = Main::immortal;
    if (main == nullptr || !main->tower) return;
    engine::GameObject* heroObject = sceneObject(engine(), main->tower->heroObject);
    if (heroObject == nullptr) return;
    if (Hero* hero = heroObject->getComponent<Hero>()) hero->goToTarget(target);
}

engine::GameObject* addTapSelection(engine::SceneBuild& build) {
    engine::GameObject* object = build.createObject("SelectCube");
    object->addComponent<SelectCube>();
    return object;
}

}  // namespace game
