// The loading screen (build number 1), built in code: a camera and a light
// on a spinning beach ball (crazyBall), and a canvas with the "Loading"
// title and the percent label driven by the SceneLoading component, and the
// save notice, which keeps clear of the ball too. Must not load anything
// itself: the component does when the scene starts.
#pragma once

#include "engine/SceneManager.h"

#include <memory>

namespace engine {
class Mesh;
}

namespace game {

engine::SceneDefinition loadingScene();

void addLoadingScreen(engine::SceneBuild& build);

// The ball: a low-poly sphere of six coloured wedges, radius `radius`.
std::shared_ptr<engine::Mesh> loadingBallMesh(float radius);

}  // namespace game
