// The gallery: every template of the game in a grid with its name under it,
// turning slowly on a soft background, seen from above at an angle like the
// game's own view. A look at the assets (`tower --gallery`) and the scene of
// the rendering test. Must not hold game rules.
#pragma once

#include "play/SceneNumbers.h"
#include "engine/SceneManager.h"

namespace game {

engine::SceneDefinition galleryScene();

}  // namespace game
