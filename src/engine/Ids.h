// Identity of scene objects (a unique non-zero 32-bit number per object, which
// the game's plain-data records store instead of pointers) and the version
// stamps of drawable data. Must not hand out 0.
#pragma once

#include <cstdint>

namespace engine {

using ObjectId = std::uint32_t;
inline constexpr ObjectId kNoObject = 0;

// Next unused id of this process (never 0, never repeated within a run).
ObjectId nextObjectId();

// Version stamps of meshes, textures and materials: unique across the whole
// process, so a backend that keys its GPU copies by address and version never
// mistakes a new object at a reused address for the old one.
std::uint64_t nextContentVersion();

}  // namespace engine
