// The tap selection of the play scene: asks for the first reachable range
// when the scene starts, and every frame turns a short tap or click on a
// marked cell (a range marker, a gift, a cabin's clickable body) into a move
// order for the hero. Presses over an interface control select nothing.
// Must not decide reachability: the range and the tap rules do.
#pragma once

#include "engine/Component.h"
#include "engine/Ids.h"
#include "engine/Math.h"
#include "engine/Raycast.h"
#include "play/TapRules.h"

namespace engine {
class GameObject;
class SceneBuild;
}  // namespace engine

namespace game {

class YXZ;

class SelectCube : public engine::ComponentOf<SelectCube> {
public:
    // The object hit by the last ray cast of a press (an id: the object may
    // go between press and release).
    engine::ObjectId getTarget = engine::kNoObject;
    engine::Vec3 clickDown{0.0f};  // screen pixels where the press began
    engine::Vec3 clickUp{0.0f};    // where the last press ended
    YXZ* selectedItem = nullptr;   // the cell component of the tapped object
    float dropTolerance = DefaultDropTolerance;

    // The collider's object hit first by a ray from the main camera through
    // `point`, on every layer but "Ignore Raycast"; null when none (or no
    // camera). Fills `hit`.
    engine::GameObject* ReturnClickedObject(engine::RaycastHit& hit, const engine::Vec2& point) const;
    // Orders the move to `selectedItem` when the tap rules allow it.
    void selectedClickAction();

    void start() override;
    void update() override;
    int executionOrder() const override;

protected:
    // Hands the tapped object to the hero's goToTarget.
    virtual void orderMove(engine::GameObject* target);

private:
    void readMouse();
    void readTouch();
    void tapTest();
};

// The play scene's tap selection object ("SelectCube"); answers it.
engine::GameObject* addTapSelection(engine::SceneBuild& build);

}  // namespace game
