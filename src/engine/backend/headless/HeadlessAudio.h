// Silent audio device: plays nothing but follows every voice's playback on the
// frame clock, so tests can ask what is playing and for how long. Must not
// produce sound or touch any sound library.
#pragma once

#include "engine/backend/AudioDevice.h"

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace engine {

class HeadlessAudio : public AudioDevice {
public:
    struct VoiceRecord {
        std::string bufferName;
        VoiceSettings settings;
        double bufferSeconds = 0.0;
        double position = 0.0;     // seconds into the buffer
        double playedSeconds = 0.0;  // total time heard (unpaused), loops included
        bool playing = true;
    };

    VoiceId play(std::shared_ptr<const AudioBuffer> buffer, const VoiceSettings& settings) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    void setPitch(VoiceId voice, float pitch) override;
    bool isPlaying(VoiceId voice) const override;
    double playbackPosition(VoiceId voice) const override;
    void setPaused(bool paused) override { paused_ = paused; }
    bool paused() const override { return paused_; }
    void update(double seconds) override;

    // Finished voices stay for inspection, but only the most recent ones: the
    // silent device is also the fallback of a long session without a sound
    // card, where keeping every voice ever played would grow without end.
    static constexpr std::size_t kKeptFinishedVoices = 256;

    // The playing voices and the most recently finished ones, by id.
    const std::map<VoiceId, VoiceRecord>& voices() const { return voices_; }
    const VoiceRecord* voice(VoiceId id) const;
    std::size_t playingCount() const;

private:
    void finish(VoiceId id, VoiceRecord& record);

    std::map<VoiceId, VoiceRecord> voices_;
    std::deque<VoiceId> finished_;  // oldest first
    VoiceId nextVoice_ = 1;
    bool paused_ = false;
};

}  // namespace engine
