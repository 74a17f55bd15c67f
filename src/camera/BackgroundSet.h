// Which set of background pictures suits the screen: the portrait one when
// the screen is at least as tall as it is wide, else the landscape one.
// Plain rule; must not touch the scene.
#pragma once

namespace game {

enum class BackgroundSet { Portrait, Landscape };

BackgroundSet backgroundSetFor(int screenWidth, int screenHeight);

}  // namespace game
