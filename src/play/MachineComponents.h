// The machines' components on the asset templates, so every placed copy
// carries them: the cabin on "CLICABLEarea", the magnet on "Magnes" (its
// glow and poles wired), the trapdoor on "Zapadnia" and "BasenZapadnia" (its
// flap wired, and its "Sound" child made a switched-off source that plays
// when switched on). Must not place anything.
#pragma once

#include "engine/audio/AudioClip.h"

namespace engine {
class AssetRegistry;
}

namespace game {

// trapdoorClip: the trapdoor's own sound (none in tests that need no sound).
void addMachineComponents(engine::AssetRegistry& assets, engine::AudioClipPtr trapdoorClip = nullptr);

}  // namespace game
