// The component on every range marker. A marker at a cabin stop shows red
// while the cabin is elsewhere and green once it stands there; a marker at
// a platform's start owns the platform's direction arrow ("Prefabs/ArrowTEMP")
// and switches it on again whenever it finds it off. Set up when the marker
// first shows. Must not decide the range: markers are switched by it.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "model/SceneHandle.h"
#include "model/Tower.h"

namespace engine {
class AssetRegistry;
class Material;
}  // namespace engine

namespace game {

class Range : public engine::ComponentOf<Range> {
public:
    static constexpr const char* ArrowTemplate = "Prefabs/ArrowTEMP";

    bool isOnElevator = false;        // the colour follows the cabin
    Field* thisField = nullptr;       // the marker's cell
    CoordinatesRef thisED;            // the machine's default position
    std::shared_ptr<ElevatorStop> thisES;  // the machine's stop at this cell
    bool RangeIsGreen = true;         // the marker should be green
    bool currentSet = true;           // the marker is green now
    bool isOnArrow = false;           // the marker owns a platform's arrow
    SceneHandle arrowTemp = NoSceneObject;

    void start() override;
    void update() override;

private:
    void placeArrow(const Coordinates& cell);
    void paint(const std::shared_ptr<engine::Material>& material);

    std::shared_ptr<Tower> tower_;  // keeps thisField's grid alive
    std::shared_ptr<engine::Material> red_;
    std::shared_ptr<engine::Material> green_;
};

// Puts Range on the three range marker templates and EndEfect (its looks
// the children "toxic" and "spectacular") on the end cell's ground piece.
void addRangeComponents(engine::AssetRegistry& assets);

}  // namespace game
