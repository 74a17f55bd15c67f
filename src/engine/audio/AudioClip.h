// A sound clip: interleaved 16-bit PCM samples, mono or stereo, with its
// sample rate; the same buffer the audio device plays. Made from float
// samples (-1..1), which are quantised once here, or from PCM as it is.
// Must not decode files: the game's assets synthesise their sounds in code.
#pragma once

#include "engine/backend/AudioDevice.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

using AudioClip = AudioBuffer;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A float sample as 16-bit PCM: clamped to [-1, 1], scaled by 32767 and
// rounded; what is not a number is silence.
std::int16_t pcm16(float sample);

// A clip, or null when the channel count is not 1 or 2, the sample rate is
// not positive or the samples do not fill whole frames.
AudioClipPtr makeAudioClip(std::string name, int channels, int sampleRate, const std::vector<float>& samples);
AudioClipPtr makeAudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);

}  // namespace engine
