// Sources driving voices of the backend's audio device. Must not keep a voice
// id after the voice has ended or been stopped.
#include "engine/audio/AudioSource.h"

#include "engine/Engine.h"

#include <algorithm>

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      clip(other.clip),
      loop(other.loop),
      volume(other.volume),
      pitch(other.pitch),
      playOnAwake(other.playOnAwake),
      output(other.output) {}

AudioSource::~AudioSource() { stop(); }

float AudioSource::effectiveVolume() const {
    const float own = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
    return own * output.volume();
}

void AudioSource::play() {
    stop();
    Engine* e = engine();
    device_ = e != nullptr ? e->audio() : nullptr;
    if (device_ == nullptr || !clip || clip->samples.empty()) return;
    VoiceSettings settings;
    settings.volume = effectiveVolume();
    settings.pitch = pitch > 0.0f ? pitch : 1.0f;
    settings.loop = loop;
    voice_ = device_->play(clip, settings);
}

void AudioSource::stop() {
    if (device_ != nullptr && voice_ != kNoVoice) device_->stop(voice_);
    voice_ = kNoVoice;
}

bool AudioSource::isPlaying() const {
    return device_ != nullptr && voice_ != kNoVoice && device_->isPlaying(voice_);
}

double AudioSource::time() const { return isPlaying() ? device_->playbackPosition(voice_) : 0.0; }

void AudioSource::start() {
    if (playOnAwake) play();
}

// The first enabling comes before start (often before the clip is set), so
// start plays it; later enablings play at once.
void AudioSource::onEnable() {
    if (playOnAwake && started()) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::update() {
    if (voice_ == kNoVoice) return;
    if (!isPlaying()) {
        voice_ = kNoVoice;
        return;
    }
    device_->setVolume(voice_, effectiveVolume());
}

}  // namespace engine
