// The cell component on every individually placed piece, marker, plant and
// the hero: which cell the object belongs to, where it was placed, and the
// machine it is part of. It also culls its object by the cell's floor
// against the controller's floor window, judged by the piece culling when
// the window moves (never each frame on its own). The tap selection, the hero, the
// machines and the camera find cells through it. Must not move its object.
#pragma once

#include "construction/PieceCulling.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "model/Elevator.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class YXZ : public engine::ComponentOf<YXZ>, public FloorCulled {
public:
    bool NeverDesapear = false;  // never culled (template data)
    int x = 0;
    int y = 0;
    int z = 0;
    engine::Vec3 realPosition{0.0f};  // world position as placed (the hero's follows it)
    ElevatorControlRef elevatorControl;    // the elevator machine, or none
    ElevatorControlRef horizontalControl;  // the platform machine, or none
    engine::MeshRenderer* tgor = nullptr;  // the object's own drawer, found at start
    float checkyUP = 0.0f;    // highest floor that keeps the piece in view
    float checkyDown = 0.0f;  // lowest floor that keeps the piece in view
    bool thisRender = true;
    bool thisisElevator = false;

    // Sets the cell and the real position in one go (what floor drawing does).
    void setCell(int cellY, int cellX, int cellZ, const engine::Vec3& position);

    void start() override;
    bool wantsUpdate() const override { return false; }
    int executionOrder() const override;
    void judge(const FloorWindow& window) override;
    // The drawer found at start belongs to the object it was found on.
    void remapReferences(const engine::CloneMap& map) override;

private:
    CullingRegistration culling_;
};

}  // namespace game
