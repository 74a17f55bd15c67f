// The play scene's six background pictures, made in code: for each screen
// orientation a sky gradient, a band of soft clouds and a line of far hills,
// the portrait set tall and narrow, the landscape set wide. They are world
// geometry (the interface is drawn over the world), flat in the x-y plane of
// the holder that BackgroundPlacement keeps behind the tower, measured in
// half view heights. Must not decide which set is shown: fitImageToScrean
// does.
#pragma once

#include "camera/BackgroundSet.h"

#include <memory>

namespace engine {
class GameObject;
class Mesh;
class SceneBuild;
}  // namespace engine

namespace game {

// Which of the three pictures of a set.
enum class BackgroundLayer { Sky, Clouds, Hills };

std::shared_ptr<engine::Mesh> backgroundMesh(BackgroundSet set, BackgroundLayer layer);

struct BackgroundPictures {
    engine::GameObject* tloA = nullptr;   // portrait sky
    engine::GameObject* tloB = nullptr;   // portrait clouds
    engine::GameObject* tloC = nullptr;   // portrait hills
    engine::GameObject* tloHA = nullptr;  // landscape sky
    engine::GameObject* tloHB = nullptr;  // landscape clouds
    engine::GameObject* tloHC = nullptr;  // landscape hills
};

// The six pictures as children of `holder`, each with its mesh and an unlit
// material; rays pass through them.
BackgroundPictures addBackgroundPictures(engine::SceneBuild& build, engine::GameObject* holder);

}  // namespace game
