// Checked construction of clips. Must not resample or convert.
#include "engine/audio/AudioClip.h"

namespace engine {

AudioClipPtr makeAudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples) {
    if ((channels != 1 && channels != 2) || sampleRate <= 0) return nullptr;
    if (samples.size() % std::size_t(channels) != 0) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = channels;
    clip->sampleRate = sampleRate;
    clip->samples = std::move(samples);
    return clip;
}

}  // namespace engine
