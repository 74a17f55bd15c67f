// The music's trigger rules (see the header).
#include "ui/MusicRules.h"

#include <limits>

namespace game {

// Works out how far apart the music's trigger points lie and which clip each layer starts there,
// from plain numbers and a random function passed in.
float triggerTime(int bpm, int beatsPerBar, int barsPerTrigger) {
    if (bpm <= 0) return std::numeric_limits<float>::infinity();
    return (60.0f / float(bpm)) * float(beatsPerBar) * float(barsPerTrigger);
}

namespace {

// The die runs 0..99, so a chance of 60 passes on 0..59, 0 never passes and 100 always does. The
// tests come before the draw, so a layer that stays out uses no random number.
int clipFor(int die, int chance, const MusicLayer& layer, const RandomRange& range) {
    if (die >= chance || layer.playing || layer.clipCount == 0) return -1;
    return range(0, int(layer.clipCount));
}

}  // namespace

TriggerPlan triggerPoint(const MusicChances& chances, const MusicLayer& melody, const MusicLayer& perc,
                         const MusicLayer& fx, const RandomRange& range) {
    const int a = range(0, 100);
    const int b = range(0, 100);
    const int c = range(0, 100);
    TriggerPlan plan;
    plan.melodyClip = clipFor(a, chances.melodyChance, melody, range);
    plan.percClip = clipFor(b, chances.percChance, perc, range);
    plan.fxClip = clipFor(c, chances.fxChance, fx, range);
    return plan;
}

}  // namespace game
