// The automatic player's hands on any backend: after every frame they ask
// the player for its next gesture when they are free, and deliver taps
// and drags as finger events into the engine's input (the same feed a
// backend's touch screen uses), one event per frame, so each reaches the
// tap selection's ray cast or a button's hit test exactly as a finger's
// would. When the player is done they ask the engine to quit. Must not
// touch the scene.
#pragma once

#include "app/game/autoplay/AutoplayReport.h"

#include <functional>

namespace engine {
class Engine;
}

namespace game::autoplay {

// Starts playing from the screen the engine shows: `run->wanted` levels in
// a row (0: the first level only). `run` (which must outlive the engine)
// holds the player's figures after every frame; `onLevelEnd` gets each
// level's report as the level ends.
void startAutoplay(engine::Engine& engine, AutoplayRun* run,
                   std::function<void(const AutoplayReport&)> onLevelEnd = nullptr);

}  // namespace game::autoplay
