// The controller's hint road: the hint markers that floor drawing left,
// hidden, in every drawn transit cell are switched on along the first cells
// of the road from the hero towards a target and turned to point along it.
// Built into the controller's own library: it needs the tower, the road
// search and the markers only, and the controller calls it every frame.
// Must not decide which target a hint is for: the hint-counter check does.
#include <cstddef>

#include "construction/PieceNames.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "generator/TowerGenerator.h"
#include "play/Main.h"

namespace game {
namespace {

// A road shows at most this many cells (markers on all but the last).
constexpr std::size_t HintRoadCells = 10;

engine::GameObject* hintMarker(engine::Engine* engine, const Tower& tower, const Coordinates& c) {
    if (!tower.contains(c)) return nullptr;
    const Field& cell = tower.at(c);
    return cell.draw ? sceneObject(engine, cell.hint) : nullptr;
}

engine::Vec3 worldOf(const Tower& tower, const Coordinates& c) {
    const GameVector v = tower.toGameVector(c);
    return engine::Vec3(v.x, v.y, v.z);
}

}  // namespace

void Main::setHintRoad(const Coordinates& target) {
    if (!tower) return;
    Tower& t = *tower;
    for (const Coordinates& c : hintCoordinatesList)
        if (engine::GameObject* marker = hintMarker(engine(), t, c)) marker->setActive(false);

    std::vector<Coordinates> road = TowerGenerator(t).FindRoadToSpecialPoint(target);
    if (road.size() > HintRoadCells) road.resize(HintRoadCells);
    hintCoordinatesList = road;

    for (std::size_t i = 0; i + 1 < road.size(); ++i) {
        engine::GameObject* marker = hintMarker(engine(), t, road[i]);
        if (marker == nullptr) continue;
        marker->setActive(true);
        marker->transform().lookAt(worldOf(t, road[i + 1]));
        // A marker on stairs points one cell further along, and shows
        // nothing when the road ends after its next cell.
        for (const ObjectToDraw& piece : t.at(road[i]).ObjectsToDraw) {
            if (piece.Name != pieces::Stairs) continue;
            if (i + 2 >= road.size()) marker->setActive(false);
            else marker->transform().lookAt(worldOf(t, road[i + 2]));
        }
    }
}

}  // namespace game
