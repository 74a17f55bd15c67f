// A sound clip: interleaved PCM samples (float, -1..1), mono or stereo, with
// its sample rate; the same buffer the audio device plays. Must not decode
// files: the game's assets synthesise their sounds in code.
#pragma once

#include "engine/backend/AudioDevice.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

using AudioClip = AudioBuffer;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A clip, or null when the channel count is not 1 or 2, the sample rate is
// not positive or the samples do not fill whole frames.
AudioClipPtr makeAudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

}  // namespace engine
