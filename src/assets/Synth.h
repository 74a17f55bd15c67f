// A small offline synthesiser for the game's music and effects: band-limited
// additive oscillators, envelopes, filtered noise, a soft reverb and an echo,
// rendered into a mono track. Everything is deterministic (own noise source,
// no standard distributions). Must not play anything: it only fills buffers.
#pragma once

#include <cstdint>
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

class Track {
public:
    explicit Track(double seconds);
    // A looping track: notes that ring past the end sound again at the start.
    void setWrap(bool wrap) { wrap_ = wrap; }
    std::size_t size() const { return samples_.size(); }
    double seconds() const { return double(samples_.size()) / kSampleRate; }
    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }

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
    void addSample(long index, float value);
    std::vector<float> samples_;
    bool wrap_ = false;
};

}  // namespace game::synth
