// A sound source on a scene object: a clip, looping, volume and pitch, an
// output group of a mixer, and play / stop / is playing. While it plays it
// hands the device its volume times its group's each frame, so mixer fades
// are heard. Deactivating the object or removing the source stops it; a
// playOnAwake source plays when it first starts and again every time it is
// enabled after that (its object re-activated), so switching an object off
// and on restarts its sound.
// Without an audio device nothing plays and isPlaying() stays false. Must
// not mix samples itself: the device plays them.
#pragma once

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/backend/AudioDevice.h"

namespace engine {

class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    // A copy has the settings, not the sound that is playing.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    AudioClipPtr clip;
    bool loop = false;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;
    bool playOnAwake = false;
    AudioMixerGroup output;  // none: straight to the device

    // Starts the clip from its beginning (a playing sound restarts); nothing
    // without a clip or a device.
    void play();
    void stop();
    bool isPlaying() const;
    // Seconds into the clip; 0 when not playing.
    double time() const;
    // The gain the device gets: volume times the output group's volume.
    float effectiveVolume() const;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    AudioDevice* device_ = nullptr;
    VoiceId voice_ = kNoVoice;
};

}  // namespace engine
