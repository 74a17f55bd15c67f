// The gallery: every template of the game in a grid with its name under it,
// turning slowly on a soft background, seen from above at an angle like the
// game's own view. A look at the assets until the game's scenes exist, and
// the scene of the rendering test. Must not hold game rules.
#pragma once

#include "engine/SceneManager.h"

namespace game {

// A build number apart from the game's scenes (0 menu, 1 loading, 2 play).
inline constexpr int kGallerySceneNumber = 100;

engine::SceneDefinition galleryScene();

}  // namespace game
