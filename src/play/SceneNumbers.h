// The game's scenes by build number: the menu, the loading screen and the
// play scene, as the scene flow addresses them, and the template gallery
// apart from them. Plain constants only.
#pragma once

namespace game {

inline constexpr int kMenuSceneNumber = 0;
inline constexpr int kLoadingSceneNumber = 1;
inline constexpr int kPlaySceneNumber = 2;
// A look at every template, outside the game's own scene flow.
inline constexpr int kGallerySceneNumber = 100;

}  // namespace game
