// The background music's rules: the time between two trigger points, and
// what a trigger point starts from three dice of 0..99 (melody, percussion,
// effect, in this order), each layer only when its clip has stopped, with
// a clip drawn for each layer that starts. The dice come from the caller,
// so the rules run without the engine. Must not play anything or draw from
// the tower's random source.
#pragma once

#include <cstddef>
#include <functional>

namespace game {

// Seconds between trigger points: (60 / bpm) x beatsPerBar x barsPerTrigger;
// without a positive tempo there are no trigger points (infinity).
float triggerTime(int bpm, int beatsPerBar, int barsPerTrigger);

// Chances in percent of starting a clip at a trigger point.
struct MusicChances {
    int melodyChance = 60;
    int percChance = 40;
    int fxChance = 20;
};

// One layer as the trigger point sees it.
struct MusicLayer {
    bool playing = false;
    std::size_t clipCount = 0;
};

// What a trigger point starts: the clip index per layer, -1 for none.
struct TriggerPlan {
    int melodyClip = -1;
    int percClip = -1;
    int fxClip = -1;
};

// A whole number with minInclusive <= n < maxExclusive.
using RandomRange = std::function<int(int minInclusive, int maxExclusive)>;

// Draws a, b and c from 0..99 first, then one clip index for each layer
// that starts, melody first. A layer without clips never starts (and
// draws no index).
TriggerPlan triggerPoint(const MusicChances& chances, const MusicLayer& melody, const MusicLayer& perc,
                         const MusicLayer& fx, const RandomRange& range);

}  // namespace game
