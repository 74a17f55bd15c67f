// The sound output a backend provides: plays PCM buffers on voices with volume,
// pitch and looping, and pauses all output at once. The interface's audio model
// (sources, clips, mixer fades) is built on top of it. Must not know about
// scene objects or mixers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Interleaved signed 16-bit PCM, the form every backend plays: half the
// memory of float samples, and uploaded to OpenAL as it is.
struct AudioBuffer {
    std::string name;
    int channels = 1;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;

    double seconds() const {
        return channels > 0 && sampleRate > 0 ? double(samples.size()) / channels / sampleRate : 0.0;
    }
};

using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

struct VoiceSettings {
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed factor, > 0
    bool loop = false;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts a buffer; kNoVoice when it cannot be played (empty buffer,
    // device unavailable). A voice ends by itself unless it loops.
    virtual VoiceId play(std::shared_ptr<const AudioBuffer> buffer, const VoiceSettings& settings) = 0;
    // Readies a buffer that will be played (an upload), so that its first
    // play costs no more than any other; a device that needs nothing for it
    // does nothing.
    virtual void prepare(const std::shared_ptr<const AudioBuffer>& buffer) { (void)buffer; }
    virtual void stop(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual void setPitch(VoiceId voice, float pitch) = 0;
    // Playing and not finished (a paused device keeps its voices playing).
    virtual bool isPlaying(VoiceId voice) const = 0;
    // Seconds of the buffer played so far (looping wraps around).
    virtual double playbackPosition(VoiceId voice) const = 0;
    // Pauses or resumes every voice together.
    virtual void setPaused(bool paused) = 0;
    virtual bool paused() const = 0;
    // Called once per frame with the frame's unscaled time, so a device that
    // has no clock of its own (the headless one) can follow playback.
    virtual void update(double seconds) = 0;
};

}  // namespace engine
