// The music loops: a bed that plays all the time and melody, percussion and
// effect clips that the music component starts at its trigger points. All
// are at 95 beats per minute in 4/4 and last whole multiples of the trigger
// interval (2 bars), rounded to the sample, so a clip started on a trigger
// point ends on one. Must not decide when clips play.
#pragma once

#include "engine/audio/ClipQueue.h"

#include <memory>
#include <string>
#include <vector>

namespace game::music {

inline constexpr int kBpm = 95;
inline constexpr int kBeatsPerBar = 4;
inline constexpr int kBarsPerTrigger = 2;
// Seconds of one bar and of one trigger interval.
inline constexpr double kBarSeconds = 60.0 / kBpm * kBeatsPerBar;
inline constexpr double kTriggerSeconds = kBarSeconds * kBarsPerTrigger;

inline constexpr const char* kBed = "MusicBed";
std::vector<std::string> melodyNames();
std::vector<std::string> percussionNames();
std::vector<std::string> effectNames();

// One music clip's making, for the engine's clip queue (nothing is
// rendered until it is called); empty for an unknown name.
engine::ClipQueue::Maker musicClipMaker(const std::string& name);
// One music clip made at once; null for an unknown name.
engine::AudioClipPtr makeMusicClip(const std::string& name);

}  // namespace game::music
