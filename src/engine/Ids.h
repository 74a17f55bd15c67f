// Identity of scene objects: a unique non-zero 32-bit number per object, which
// the game's plain-data records store instead of pointers. Must not hand out 0.
#pragma once

#include <cstdint>

namespace engine {

using ObjectId = std::uint32_t;
inline constexpr ObjectId kNoObject = 0;

// Next unused id of this process (never 0, never repeated within a run).
ObjectId nextObjectId();

}  // namespace engine
