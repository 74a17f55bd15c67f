// Checked construction of clips. Must not resample.
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::int16_t pcm16(float sample) {
    const float clamped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    // Rounded half away from zero, as std::lround does, without its call:
    // below 2^15 a float's half is exact, so the sum is too.
    const float scaled = clamped * 32767.0f;
    return std::int16_t(scaled >= 0.0f ? int(scaled + 0.5f) : -int(0.5f - scaled));
}

AudioClipPtr makeAudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples) {
    if ((channels != 1 && channels != 2) || sampleRate <= 0) return nullptr;
    if (samples.size() % std::size_t(channels) != 0) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = channels;
    clip->sampleRate = sampleRate;
    clip->samples = std::move(samples);
    return clip;
}

AudioClipPtr makeAudioClip(std::string name, int channels, int sampleRate, const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), pcm16);
    return makeAudioClip(std::move(name), channels, sampleRate, std::move(pcm));
}

}  // namespace engine
