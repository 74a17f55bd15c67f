// The culling decisions as plain functions over the floor window: whether a
// placed piece, a moving object or a merged floor group is drawn. The
// culling components only apply the answers to drawers. No engine here.
#pragma once

#include <cstdint>

#include "model/Tower.h"

namespace game {

// The floors that should be visible now (both ends included).
struct FloorWindow {
    std::int32_t minY = 0;
    std::int32_t maxY = 0;
};

// The floors that keep a placed piece in view: its own floor, or, in a cell
// with an elevator machine, from one below the machine's last stop to one
// above its first, so a machine is drawn whole while any part of it is.
struct PieceViewRange {
    float up = 0.0f;
    float down = 0.0f;
    bool elevator = false;
};

PieceViewRange pieceViewRange(const Tower* tower, std::int32_t y, std::int32_t x, std::int32_t z);

// A piece is drawn while its view range meets the window.
bool pieceInView(float checkyUP, float checkyDown, const FloorWindow& window);
// A moving object is drawn while its height lies inside the window.
bool heightInView(float height, const FloorWindow& window);
// A merged group standing at `groupHeight` (its base floor) with `floorsPerGroup`
// floors stays drawn unless the window starts at least one group above its top
// or ends at least one group below its base.
bool groupInView(float groupHeight, std::int32_t floorsPerGroup, const FloorWindow& window);

}  // namespace game
