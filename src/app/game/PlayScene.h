// The play scene (build number 2): the level builder, the camera with its
// fit, orbit and zoom components, the tap selection, the in-game controls
// with the machine buttons, the level-end panel, the music, the save notice
// and the sun. Its components start in the
// order play/StartOrder.h gives, not in the order they are added here.
// Must not hold game rules or place the level's pieces: the level builder
// does when it starts.
#pragma once

#include "engine/SceneManager.h"

namespace game {

engine::SceneDefinition playScene();

}  // namespace game
