// The game's sound effects, named after the scene's sound objects: cave
// ambience, pick-ups, the platform laser, magnet, elevator, trapdoor, hero
// steps and the intro. The looping ones (cave, magnet, elevator) join
// without a click. Must not decide when they play.
#pragma once

#include "engine/audio/ClipQueue.h"

#include <memory>
#include <string>
#include <vector>

namespace game::effects {

std::vector<std::string> effectSoundNames();
// Whether the effect is meant to loop while its object is active.
bool loops(const std::string& name);
// One effect's making, for the engine's clip queue (nothing is rendered
// until it is called); empty for an unknown name.
engine::ClipQueue::Maker effectSoundMaker(const std::string& name);
// One effect made at once; null for an unknown name.
engine::AudioClipPtr makeEffectSound(const std::string& name);

}  // namespace game::effects
