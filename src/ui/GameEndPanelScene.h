// The play scene's level-end panel as scene objects: a canvas above the
// in-game controls carrying the panel component, and under it the panel
// itself (a dimmed cover over the whole screen, hidden until the level
// ends) with the score lines, star rows and the three buttons, each named
// after the component's field it fills. Must not lay anything out: the
// panel does that when it starts.
#pragma once

#include "play/ControlPanel.h"

namespace engine {
class GameObject;
class SceneBuild;
}  // namespace engine

namespace game {

// Above the in-game controls but the view and menu buttons, which stay
// usable while the panel is up; below the advertising overlay.
inline constexpr int kEndPanelSortingOrder = 100;
static_assert(kEndPanelSortingOrder < kControlsOverEndPanelSortingOrder);

// Answers the canvas object, which carries the GameEndPanel.
engine::GameObject* addGameEndPanel(engine::SceneBuild& build);

}  // namespace game
