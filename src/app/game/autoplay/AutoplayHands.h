// The automatic player's hands on any backend: after every frame they ask
// the player for its next gesture when they are free, and deliver taps
// and drags as finger events into the engine's input (the same feed a
// backend's touch screen uses), one event per frame, so each reaches the
// tap selection's ray cast or a button's hit test exactly as a finger's
// would. When the player is done they ask the engine to quit. Must not
// touch the scene.
#pragma once

#include "app/game/autoplay/AutoplayReport.h"

namespace engine {
class Engine;
}

namespace game::autoplay {

// Starts playing the level the engine shows; `report` (which must outlive
// the engine) holds the player's figures after every frame.
void startAutoplay(engine::Engine& engine, AutoplayReport* report);

}  // namespace game::autoplay
