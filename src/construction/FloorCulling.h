// The two other culling components: FlowerDesapear culls by the object's
// current world height (for objects that move), combineDesapear culls a
// merged floor group with a margin of one group, judged by the piece
// culling when the window moves. Both only switch drawers;
// nothing is removed. Must not decide the window: the level start does.
#pragma once

#include "construction/PieceCulling.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "model/Elevator.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class FlowerDesapear : public engine::ComponentOf<FlowerDesapear> {
public:
    bool NeverDesapear = false;
    int x = 0;
    int y = 0;
    int z = 0;
    engine::Vec3 realPosition{0.0f};
    ElevatorControlRef elevatorControl;
    ElevatorControlRef horizontalControl;
    engine::MeshRenderer* tgor = nullptr;
    float checkyUP = 0.0f;
    float checkyDown = 0.0f;
    bool thisRender = true;

    void start() override;
    void update() override;      // refreshes the height
    void lateUpdate() override;  // refreshes it again and decides, after everything moved
    int executionOrder() const override;
    void remapReferences(const engine::CloneMap& map) override;
};

class combineDesapear : public engine::ComponentOf<combineDesapear>, public FloorCulled {
public:
    bool NeverDesapear = false;
    int x = 0;
    int y = 0;
    int z = 0;
    engine::Vec3 realPosition{0.0f};
    ElevatorControlRef elevatorControl;
    ElevatorControlRef horizontalControl;
    engine::MeshRenderer* tgor = nullptr;
    bool thisRender = true;

    void start() override;
    bool wantsUpdate() const override { return false; }
    int executionOrder() const override;
    void remapReferences(const engine::CloneMap& map) override;
    // Judged by the piece culling when the window moves (groups never move).
    void judge(const FloorWindow& window) override;

private:
    CullingRegistration culling_;
};

}  // namespace game
