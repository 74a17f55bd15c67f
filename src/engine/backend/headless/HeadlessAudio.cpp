// Silent voices that follow the frame clock. Must not produce sound.
#include "engine/backend/headless/HeadlessAudio.h"

#include <cmath>

namespace engine {

VoiceId HeadlessAudio::play(std::shared_ptr<const AudioBuffer> buffer, const VoiceSettings& settings) {
    // Refusing zero-length buffers also keeps the fmod in update() from dividing by zero.
    if (!buffer || buffer->seconds() <= 0.0) return kNoVoice;
    const VoiceId id = nextVoice_++;
    VoiceRecord record;
    record.bufferName = buffer->name;
    record.settings = settings;
    record.bufferSeconds = buffer->seconds();
    voices_[id] = record;
    return id;
}

void HeadlessAudio::stop(VoiceId voice) {
    auto it = voices_.find(voice);
    // Without the playing test, stopping a voice that has already ended would queue its id in
    // finished_ a second time.
    if (it != voices_.end() && it->second.playing) finish(voice, it->second);
}

// The caller passes a voice that is still playing, so each id enters the queue once. The 257th
// finished voice pushes out the oldest; `record` itself sits at the back of the queue and survives
// the erase.
void HeadlessAudio::finish(VoiceId id, VoiceRecord& record) {
    record.playing = false;
    finished_.push_back(id);
    if (finished_.size() > kKeptFinishedVoices) {
        voices_.erase(finished_.front());
        finished_.pop_front();
    }
}

void HeadlessAudio::setVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.settings.volume = volume;
}

void HeadlessAudio::setPitch(VoiceId voice, float pitch) {
    auto it = voices_.find(voice);
    if (it != voices_.end() && pitch > 0.0f) it->second.settings.pitch = pitch;
}

bool HeadlessAudio::isPlaying(VoiceId voice) const {
    const VoiceRecord* v = this->voice(voice);
    return v != nullptr && v->playing;
}

double HeadlessAudio::playbackPosition(VoiceId voice) const {
    const VoiceRecord* v = this->voice(voice);
    return v != nullptr ? v->position : 0.0;
}

const HeadlessAudio::VoiceRecord* HeadlessAudio::voice(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

std::size_t HeadlessAudio::playingCount() const {
    std::size_t count = 0;
    for (const auto& [id, v] : voices_) count += v.playing ? 1 : 0;
    return count;
}

void HeadlessAudio::update(double seconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // steps.
    if (paused_ || !(seconds > 0.0)) return;
    std::vector<VoiceId> ended;
    for (auto& [id, v] : voices_) {
        if (!v.playing) continue;
        // Pitch scales the place in the buffer but not the time heard: 0.5 seconds at pitch 2 move
        // position by 1.0 and playedSeconds by 0.5.
        const double advance = seconds * v.settings.pitch;
        v.playedSeconds += seconds;
        v.position += advance;
        if (v.position < v.bufferSeconds) continue;
        if (v.settings.loop) {
            // The remainder keeps the overshoot and copes with several loops in one step: position
            // 2.5 in a 1-second buffer becomes 0.5.
            v.position = std::fmod(v.position, v.bufferSeconds);
        } else {
            // Held at the end, so playbackPosition() answers the full length for a finished voice
            // until finish() forgets it.
            v.position = v.bufferSeconds;
            ended.push_back(id);
        }
    }
    // Finishing may forget old voices, so it waits until the walk is over.
    for (VoiceId id : ended) finish(id, voices_.at(id));
}

}  // namespace engine
