// The sound output on OpenAL, shared by the desktop (OpenAL Soft) and web
// (Emscripten's OpenAL on Web Audio) backends: one OpenAL source per voice,
// buffers uploaded once per clip (its 16-bit PCM as it is) and freed when
// the clip is gone, gain and pitch per voice, pausing and resuming every
// voice together. Must not know about clips, mixers or scenes: the audio
// model above drives it.
#pragma once

#include "engine/backend/AudioDevice.h"

#include <AL/alc.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class OpenAlAudio : public AudioDevice {
public:
    // At most this many voices sound at once; more are refused (kNoVoice).
    static constexpr std::size_t kMaxVoices = 64;

    // Opens the default output device and makes its context current.
    OpenAlAudio();
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    // False when no output device could be opened; every call is then a no-op.
    bool usable() const { return context_ != nullptr; }

    VoiceId play(std::shared_ptr<const AudioBuffer> buffer, const VoiceSettings& settings) override;
    // Uploads the buffer now (on the web, Emscripten's OpenAL turns it into
    // a Web Audio buffer, sample by sample, which is not free).
    void prepare(const std::shared_ptr<const AudioBuffer>& buffer) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    void setPitch(VoiceId voice, float pitch) override;
    bool isPlaying(VoiceId voice) const override;
    double playbackPosition(VoiceId voice) const override;
    void setPaused(bool paused) override;
    bool paused() const override { return paused_; }
    // Frees the sources of voices that finished and the buffers of clips that
    // are gone.
    void update(double seconds) override;

    std::size_t activeVoices() const { return voices_.size(); }

private:
    struct Voice {
        unsigned source = 0;
        std::shared_ptr<const AudioBuffer> buffer;  // kept alive while it sounds
    };
    struct CachedBuffer {
        std::weak_ptr<const AudioBuffer> clip;
        unsigned name = 0;
    };

    unsigned bufferFor(const std::shared_ptr<const AudioBuffer>& clip);
    unsigned takeSource();
    void releaseSource(unsigned source);
    void releaseFinishedVoices();
    void releaseOrphanBuffers();
    const Voice* find(VoiceId voice) const;

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::map<VoiceId, Voice> voices_;
    std::vector<unsigned> idleSources_;
    std::size_t sourceCount_ = 0;
    std::unordered_map<const AudioBuffer*, CachedBuffer> buffers_;
    VoiceId nextVoice_ = 1;
    bool paused_ = false;
};

// The OpenAL device, or, when no output device opens, a silent device that
// still follows playback on the frame clock, after one warning on stderr.
std::unique_ptr<AudioDevice> makeOpenAlAudio();

}  // namespace engine
