// The menu scene (build number 0), built in code: one canvas holding the
// background, the menu's object with the SceneLoader component (the main
// page, the settings page and the two confirmation dialogs over it) and,
// beside it rather than inside it, the consent dialog, so hiding the menu
// while the player has not answered leaves the dialog on screen; the save
// notice over them all on a canvas of its own. A dialog is an opaque
// backdrop over the whole screen with its rows in a child named
// kDialogColumn. Every button object is named after its field. Must not
// hold rules or lay anything out: the components do when the scene starts.
#pragma once

#include "engine/SceneManager.h"

#include <string_view>

namespace game {

// The child of a dialog that its rows stand in (the layout puts it in the
// safe area).
inline constexpr std::string_view kDialogColumn = "Column";

engine::SceneDefinition menuScene();

// The scene's own objects, for a scene that wants the menu among others.
void addMenu(engine::SceneBuild& build);

}  // namespace game
