// The test hook "markers": every cell the player can select now (the marked
// cells of the current range but the hero's own), each with a screen point
// at which a tap selects it and what the marker shows ("plain", or "red" /
// "green" at a stop that waits for its cabin). The point is found by
// casting candidate points through the same ray cast a tap uses until one
// names the cell, and never lies under an interface control; at a stop
// where the cabin stands it lies on the cabin. A cell no tap can reach now
// (covered, off screen) is left out. Must not change the scene.
#pragma once

#include "engine/Math.h"
#include "model/Coordinates.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
struct RaycastHit;
}

namespace game {

namespace hook_json {
struct PageFrame;
}

struct MarkerFact {
    Coordinates cell;
    engine::Vec2 screen{0.0f};  // pixels, lower-left origin
    std::string kind;           // "plain", "red" or "green"
    bool onCabin = false;       // the point lies on the cabin standing there
};

// The cell a tap selects when its ray hits this, as the tap selection reads
// it: the nearest cell component on the hit collider's object or above it
// (the collider is a child of the piece that names the cell). False when
// none names a cell.
bool cellOfHit(const engine::RaycastHit& hit, Coordinates& cell);

std::vector<MarkerFact> selectableMarkers(engine::Engine& engine);
// The same for one cell; none when it is not selectable now or no point
// on screen reaches it.
std::optional<MarkerFact> selectableMarker(engine::Engine& engine, const Coordinates& cell);

// [{"cell":[y,x,z],"x":270.0,"y":480.0,"kind":"plain"}, ...], page points.
std::string markersJson(const std::vector<MarkerFact>& markers, const hook_json::PageFrame& page);

void addMarkersHook(engine::Engine& engine);

}  // namespace game
