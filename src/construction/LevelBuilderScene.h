// The play scene's level builder as scene data: the "DrawTower" object with
// its group and plant parents, the eight sound objects, the group templates,
// materials and plant catalogue from the asset registry. Call it from the
// play scene's build step; the camera, the light and the interface are
// built there. Must not start a level: the component does that when the
// scene starts.
#pragma once

namespace engine {
class GameObject;
class SceneBuild;
}  // namespace engine

namespace game {

// Answers the "DrawTower" object (its DrawTower component holds the rest).
engine::GameObject* addLevelBuilder(engine::SceneBuild& build);

}  // namespace game
