// Switching the drawing of an object on or off: its own drawer and every
// drawer of its descendants. Shared by the culling components, which call it
// only on a change of state. Must not activate or deactivate objects.
#pragma once

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game {

// Answers `on`, the new drawn state.
bool setDrawing(engine::GameObject& object, engine::MeshRenderer* own, bool on);

}  // namespace game
