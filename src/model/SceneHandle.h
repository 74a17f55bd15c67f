// The model's stand-in for a reference to a scene object (a placed piece, the
// hero, a marker). The model compiles without the engine, so a handle is a
// plain id that the scene side maps to its objects; 0 means "no object".
// Handles are run-time only: they are never saved and start empty after a load.
#pragma once

#include <cstdint>

namespace game {

using SceneHandle = std::uint32_t;
inline constexpr SceneHandle NoSceneObject = 0;

}  // namespace game
