// The game's sounds by name, made on first use and kept: the music clips
// and the effects. The asset registry has no shelf for sounds, so the game
// asks this bank (one per engine). Must not play anything.
#pragma once

#include "engine/backend/AudioDevice.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

class SoundBank {
public:
    using Clip = std::shared_ptr<const engine::AudioBuffer>;

    // Null for an unknown name.
    Clip get(const std::string& name);
    static std::vector<std::string> names();

private:
    std::map<std::string, Clip> made_;
};

}  // namespace game
