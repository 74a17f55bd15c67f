// A small offline synthesiser for the game's music and effects: band-limited
// additive oscillators, envelopes, filtered noise, a soft reverb and an echo,
// rendered into a mono track. A track is written as a recipe: its calls
// queue passes, which render() plays in order a piece at a time, so a long
// sound can be made across many frames; the result is the same however it
// is cut. Everything is deterministic (own noise source, no standard
// distributions). Must not play anything: it only fills buffers.
#pragma once

#include "engine/audio/ClipQueue.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game::synth {

inline constexpr int kSampleRate = 44100;

// One partial of an additive tone: frequency ratio, level and how fast it
// dies away (per second; 0 keeps it for the whole note).
struct Partial {
    float ratio;
    float level;
    float decay = 0.0f;
};

struct Envelope {
    float attack = 0.01f;   // seconds
    float decay = 0.2f;     // seconds to fall to the sustain level
    float sustain = 0.7f;   // 0..1
    float release = 0.3f;   // seconds after the note's end
};

struct Instrument {
    std::vector<Partial> partials;
    Envelope envelope;
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // fraction of the frequency
    float detune = 0.0f;        // a second voice this much sharper (fraction), for chorus
};

// Soft timbres of the game.
Instrument padVoice();
Instrument kalimbaVoice();
Instrument bellVoice();
Instrument fluteVoice();
Instrument bassVoice();

float noteFrequency(int midiNote);

class Pass;

// Work units a piece of a sound's making takes by default: about a tenth
// of a millisecond on a desktop (a unit is one partial of one sample).
inline constexpr std::size_t kPieceWork = 1 << 16;

class Track {
public:
    explicit Track(double seconds);
    ~Track();
    Track(Track&&) noexcept;
    Track& operator=(Track&&) noexcept;

    // A looping track: notes queued after this that ring past the end
    // sound again at the start.
    void setWrap(bool wrap) { wrap_ = wrap; }
    std::size_t size() const { return samples_.size(); }
    double seconds() const { return double(samples_.size()) / kSampleRate; }
    // Whole once render() has answered true.
    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }

    // Plays the queued passes in order for about `work` units (at least
    // one sample's worth); true once none is left.
    bool render(std::size_t work);
    void renderAll();
    bool rendered() const { return passes_.empty(); }

    // Everything below queues a pass.
    // A note; partials above the band limit are left out, so nothing aliases.
    void note(double start, double length, float frequency, const Instrument& voice, float gain);
    // A pitch glide from f0 to f1 over the note's length.
    void glide(double start, double length, float f0, float f1, const Instrument& voice, float gain);
    // Noise through a one-pole low-pass (cutoff Hz) with a percussive decay.
    void noiseHit(double start, double decaySeconds, float cutoff, float gain, std::uint32_t seed);
    // A soft kick: a sine dropping from 110 to 45 Hz.
    void softKick(double start, float gain);
    // A woody knock: a short damped pair of partials.
    void knock(double start, float frequency, float gain);

    // Effects. With wrap, what rings past the end is folded onto the start,
    // so a loop joins without a gap.
    void reverb(float wet, float roomSeconds, bool wrap);
    void echo(double delaySeconds, float feedback, float wet, bool wrap);
    void lowPass(float cutoff);
    // Short fades at both ends (no click where playback starts or loops).
    void fadeEdges(double seconds);
    void fadeOut(double seconds);
    // Scales the loudest sample to `peak`.
    void normalise(float peak);

private:
    std::vector<float> samples_;
    std::deque<std::unique_ptr<Pass>> passes_;
    bool wrap_ = false;
};

// One clip's making for the engine's clip queue: the recipe's track (asked
// for on the first call, so a queued clip holds no samples), rendered a
// piece per call (`work` units each), then its samples turned into 16-bit
// PCM a piece per call, then the mono clip named `name`.
engine::ClipQueue::Maker clipMaker(std::string name, std::function<Track()> recipe, std::size_t work = kPieceWork);
// The same maker run to its end at once.
engine::AudioClipPtr makeNow(const engine::ClipQueue::Maker& maker);

}  // namespace game::synth
