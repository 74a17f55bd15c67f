// The game's sounds by name: the music clips and the effects, all queued
// when the bank is made and made a piece at a time by makeFor() (the game
// calls it while the menu and the loading screen show), or at once when one
// is asked for before its turn. The asset registry has no shelf for sounds,
// so the game asks this bank (one per engine). Must not play anything.
#pragma once

#include "engine/audio/ClipQueue.h"

#include <cstddef>
#include <string>
#include <vector>

namespace game {

class SoundBank {
public:
    using Clip = engine::AudioClipPtr;

    // Every sound of names() queued, none made yet.
    SoundBank();

    // Each sound made from now on is handed to `device` to prepare (upload)
    // at once, not when it first plays; null for none.
    void prepareOn(engine::AudioDevice* device) { queue_.prepareOn(device); }
    // Null for an unknown name.
    Clip get(const std::string& name);
    // Makes sounds for about `seconds` of wall time; true once all are made.
    bool makeFor(double seconds);
    bool ready() const { return queue_.done(); }
    // Sounds made so far, of names().size().
    std::size_t madeCount() const { return queue_.madeCount(); }

    static std::vector<std::string> names();

private:
    engine::ClipQueue queue_;
};

}  // namespace game
