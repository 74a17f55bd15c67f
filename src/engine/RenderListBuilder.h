// Gathers one frame's render list from a world: every active object with a
// mesh holder and a switched-on drawer, seen through the main camera, and
// the silhouettes of the drawers that show one. Must not call any graphics
// API.
#pragma once

#include "engine/RenderList.h"

#include <functional>

namespace engine {

class World;

// Refills `list` (keeping its allocations) from the world's drawers.
void buildRenderList(const World& world, Vec2 screenPixels, RenderList& list);

}  // namespace engine
