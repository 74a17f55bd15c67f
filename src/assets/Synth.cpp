// The synthesiser's oscillators, envelopes and effects.
#include "assets/Synth.h"

#include <algorithm>
#include <cmath>

namespace game::synth {

namespace {

// Renders tones and noise by adding samples into a track's buffer, then reshapes that buffer in
// place. Notes, glides and knocks all go through glide, which combines partials, envelope, vibrato
// and detune; noise hits and kicks have loops of their own. All of them write through addSample,
// which alone decides whether a sample outside the track is wrapped or dropped. Reverb, echo,
// filter, fades and levelling act on whatever is in the buffer when they are called, so sounds
// added later miss them.
constexpr double kTwoPi = 6.283185307179586;
// 19845 Hz, a little under half the sample rate, where aliasing would begin.
constexpr float kBandLimit = 0.45f * kSampleRate;

float envelopeAt(const Envelope& e, double t, double length) {
    if (t < 0.0) return 0.0f;
    auto held = [&](double u) {
        if (u < e.attack) return float(u / std::max(e.attack, 1e-4f));
        double d = u - e.attack;
        if (d < e.decay) return float(1.0 - (1.0 - e.sustain) * d / std::max(e.decay, 1e-4f));
        return e.sustain;
    };
    if (t < length) return held(t);
    double r = t - length;
    if (r >= e.release) return 0.0f;
    // Release from wherever the note had got to, so short notes do not jump.
    return held(length) * float(1.0 - r / std::max(e.release, 1e-4f));
}

// Deterministic white noise in [-1, 1].
class Noise {
public:
    // Zero must be replaced: shifts and xors of a zero state give zero for ever.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_ & 0xFFFFFF) / float(0x7FFFFF) - 1.0f;
    }

private:
    std::uint32_t state_;
};

}  // namespace

// The 0.8 s attack means that shorter notes never reach full level.
Instrument padVoice() {
    return {{{1, 1.0f}, {2, 0.25f}, {3, 0.08f}, {0.5f, 0.3f}}, {0.8f, 1.0f, 0.8f, 1.6f}, 0, 0, 0.004f};
}
// With sustain at 0 the note is silent after about 0.6 s, however long it is held. Higher partials
// have larger decay rates and die first.
Instrument kalimbaVoice() {
    return {{{1, 1.0f, 2.5f}, {2.76f, 0.35f, 9.0f}, {5.4f, 0.12f, 16.0f}}, {0.004f, 0.6f, 0.0f, 0.4f}, 0, 0, 0};
}
Instrument bellVoice() {
    return {{{1, 1.0f, 1.4f}, {2.0f, 0.3f, 3.0f}, {3.0f, 0.15f, 5.0f}, {4.2f, 0.08f, 8.0f}},
            {0.003f, 1.5f, 0.0f, 0.6f}, 0, 0, 0.0015f};
}
// Its vibrato sends every note through the per-sample sine branch of glide.
Instrument fluteVoice() {
    return {{{1, 1.0f}, {2, 0.18f}, {3, 0.05f}}, {0.06f, 0.2f, 0.8f, 0.25f}, 5.0f, 0.004f, 0};
}
Instrument bassVoice() { return {{{1, 1.0f}, {2, 0.2f}}, {0.05f, 0.3f, 0.7f, 0.4f}, 0, 0, 0}; }

// Note 69 is 440 Hz and twelve steps double it, so 81 gives 880 Hz and 57 gives 220 Hz.
float noteFrequency(int midi) { return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f); }

// A negative length is clamped and gives an empty track, which the drawing and effect methods
// accept.
Track::Track(double seconds) : samples_(std::size_t(std::max(0L, std::lround(seconds * kSampleRate))), 0.0f) {}

void Track::addSample(long index, float value) {
    const long n = long(samples_.size());
    if (n == 0) return;
    if (wrap_ && (index < 0 || index >= n)) {
        // The remainder keeps the sign of the index, so negatives need n added: in a track of 100
        // samples, -5 becomes 95.
        index %= n;
        if (index < 0) index += n;
    }
    if (index >= 0 && index < n) samples_[std::size_t(index)] += value;
}

void Track::note(double start, double length, float frequency, const Instrument& v, float gain) {
    glide(start, length, frequency, frequency, v, gain);
}

namespace {

// A steady note's partials as rotating phasors: one complex multiply per
// sample instead of a sine, which keeps long pads cheap to render.
struct Phasor {
    double c = 1.0, s = 0.0, dc = 1.0, ds = 0.0;
    explicit Phasor(double frequency) : dc(std::cos(kTwoPi * frequency / kSampleRate)), ds(std::sin(kTwoPi * frequency / kSampleRate)) {}
    float next() {
        // The new cosine waits in nc because the sine on the next line still needs the old one.
        double nc = c * dc - s * ds;
        s = s * dc + c * ds;
        c = nc;
        return float(s);
    }
    // Rounding slowly changes the phasor's length, and with it the loudness; this brings it back
    // to 1 without moving the angle.
    void renormalise() {
        double k = 1.0 / std::sqrt(c * c + s * s);
        c *= k;
        s *= k;
    }
};

}  // namespace

// Renders length plus release, so a note sounds beyond its nominal end. The envelope shapes the
// whole tone, while each partial's own decay works on top of it.
void Track::glide(double start, double length, float f0, float f1, const Instrument& v, float gain) {
    const double total = length + v.envelope.release;
    const long first = std::lround(start * kSampleRate);
    const long count = std::lround(total * kSampleRate);
    const int voices = v.detune > 0.0f ? 2 : 1;
    const std::size_t partials = v.partials.size();
    std::vector<double> phase(partials * voices, 0.0);
    std::vector<Phasor> phasors;
    // Each partial's level decays by a fixed factor per sample.
    std::vector<float> level(partials * voices), fall(partials * voices);
    for (int voice = 0; voice < voices; ++voice)
        for (std::size_t p = 0; p < partials; ++p) {
            std::size_t k = p * voices + voice;
            float pf = f0 * (1.0f + v.detune * float(voice)) * v.partials[p].ratio;
            // Partials above the band limit are left out: nothing aliases.
            level[k] = pf < kBandLimit ? v.partials[p].level : 0.0f;
            fall[k] = float(std::exp(-double(v.partials[p].decay) / kSampleRate));
            phasors.emplace_back(pf);
        }
    // A phasor turns by a fixed angle per sample, so it only suits a pitch that never moves.
    const bool steady = f0 == f1 && v.vibratoDepth == 0.0f;
    for (long i = 0; i < count; ++i) {
        double t = double(i) / kSampleRate;
        float env = envelopeAt(v.envelope, t, length);
        float value = 0.0f;
        if (steady) {
            for (std::size_t k = 0; k < phasors.size(); ++k) value += level[k] * phasors[k].next();
            if ((i & 1023) == 0)
                for (Phasor& ph : phasors) ph.renormalise();
        } else {
            // The pitch reaches f1 at the note's end and stays there through the release.
            float f = f0 + (f1 - f0) * float(std::min(t / std::max(length, 1e-4), 1.0));
            f *= 1.0f + v.vibratoDepth * float(std::sin(kTwoPi * v.vibratoHz * t));
            for (int voice = 0; voice < voices; ++voice)
                for (std::size_t p = 0; p < partials; ++p) {
                    std::size_t k = p * voices + voice;
                    float pf = f * (1.0f + v.detune * float(voice)) * v.partials[p].ratio;
                    // Phase is summed step by step, because computing it from the current pitch
                    // times t would make the wave jump whenever the pitch changes.
                    phase[k] += kTwoPi * pf / kSampleRate;
                    if (phase[k] > kTwoPi) phase[k] -= kTwoPi;
                    // Checked again for each sample, since a rising glide can carry a partial over
                    // the limit midway.
                    if (pf < kBandLimit) value += level[k] * float(std::sin(phase[k]));
                }
        }
        for (std::size_t k = 0; k < level.size(); ++k) level[k] *= fall[k];
        // Dividing by the voice count keeps a detuned pair from peaking higher than a single
        // voice.
        if (env > 0.0f) addSample(first + i, value * env * gain / float(voices));
    }
}

void Track::noiseHit(double start, double decaySeconds, float cutoff, float gain, std::uint32_t seed) {
    Noise noise(seed);
    // One-pole coefficient: 900 Hz gives about 0.12, so each sample moves the state 12% of the way
    // to the new noise value. Lower cutoffs also make the hit quieter.
    const float k = 1.0f - std::exp(-float(kTwoPi) * cutoff / kSampleRate);
    const long first = std::lround(start * kSampleRate);
    // After five decay times the level is below 1%, so the cut is hardly heard. decaySeconds must
    // be above zero, as it is a divisor below.
    const long count = std::lround(decaySeconds * 5.0 * kSampleRate);
    float state = 0.0f;
    // The decay as a running product: one multiply a sample instead of an
    // exponential (a cave's many hits are millions of samples).
    const double fall = std::exp(-1.0 / (decaySeconds * kSampleRate));
    double decay = 1.0;
    for (long i = 0; i < count; ++i) {
        double t = double(i) / kSampleRate;
        state += k * (noise.next() - state);
        // A 2 ms ramp from zero avoids a click at the start.
        float attack = std::min(float(t / 0.002), 1.0f);
        addSample(first + i, state * gain * attack * float(decay));
        decay *= fall;
    }
}

void Track::softKick(double start, float gain) {
    const long first = std::lround(start * kSampleRate);
    const long count = std::lround(0.35 * kSampleRate);
    double phase = 0.0;
    for (long i = 0; i < count; ++i) {
        double t = double(i) / kSampleRate;
        // Most of the drop happens early: after 0.1 s the pitch is already near 48 Hz.
        double f = 45.0 + 65.0 * std::exp(-t * 30.0);
        phase += kTwoPi * f / kSampleRate;
        float attack = std::min(float(t / 0.003), 1.0f);
        addSample(first + i, float(std::sin(phase) * std::exp(-t * 9.0)) * gain * attack);
    }
}

void Track::knock(double start, float frequency, float gain) {
    // Attack and decay take 0.051 s and sustain is 0, so the knock is silent before its 0.06 s
    // note ends.
    Instrument wood{{{1, 1.0f, 28.0f}, {2.3f, 0.4f, 45.0f}}, {0.001f, 0.05f, 0.0f, 0.08f}, 0, 0, 0};
    note(start, 0.06, frequency, wood, gain);
}

void Track::reverb(float wet, float room, bool wrap) {
    // Four parallel feedback combs and two all-passes (Schroeder), run over
    // the track twice when wrapping so the tail of the end rings into the start.
    const int combLengths[4] = {1557, 1617, 1491, 1422};
    const int allLengths[2] = {225, 556};
    const std::size_t n = samples_.size();
    if (n == 0) return;
    const std::size_t passes = wrap ? 2 : 1;
    std::vector<float> out(n, 0.0f);
    std::vector<std::vector<float>> combs(4), alls(2);
    for (int c = 0; c < 4; ++c) combs[c].assign(std::size_t(combLengths[c]), 0.0f);
    for (int a = 0; a < 2; ++a) alls[a].assign(std::size_t(allLengths[a]), 0.0f);
    std::size_t ci[4] = {0, 0, 0, 0}, ai[2] = {0, 0};
    float damp[4] = {0, 0, 0, 0};
    float feedback[4];
    // Sets the loss per trip so that a comb falls to a thousandth in `room` seconds: 1557 samples
    // and 3 s give about 0.92. The room must be above zero.
    for (int c = 0; c < 4; ++c) feedback[c] = float(std::pow(0.001, double(combLengths[c]) / (room * kSampleRate)));
    for (std::size_t pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            // The second pass feeds silence, so only the tail still held in the delay lines is
            // added over the start.
            float in = pass == 0 ? samples_[i] : 0.0f;
            float sum = 0.0f;
            for (int c = 0; c < 4; ++c) {
                float delayed = combs[c][ci[c]];
                // Smooths the signal fed back, so high frequencies die sooner than low ones.
                damp[c] += 0.35f * (delayed - damp[c]);
                combs[c][ci[c]] = in + damp[c] * feedback[c];
                ci[c] = (ci[c] + 1) % combs[c].size();
                sum += delayed;
            }
            float v = sum * 0.25f;
            for (int a = 0; a < 2; ++a) {
                float delayed = alls[a][ai[a]];
                alls[a][ai[a]] = v + delayed * 0.5f;
                v = delayed - v * 0.5f;
                ai[a] = (ai[a] + 1) % alls[a].size();
            }
            out[i] += v;
        }
    }
    // The dry part gives up half of the wet amount: a wet of 0.6 leaves 0.7 of the original.
    for (std::size_t i = 0; i < n; ++i) samples_[i] = samples_[i] * (1.0f - wet * 0.5f) + out[i] * wet;
}

// Each repeat is the previous one times feedback, which must stay below 1 to die away. Feedback
// 0.45 and wet 0.4 give repeats of 0.4, 0.18 and 0.081. A delay that rounds to no samples leaves
// the track unchanged.
void Track::echo(double delaySeconds, float feedback, float wet, bool wrap) {
    const std::size_t n = samples_.size();
    const std::size_t d = std::size_t(std::lround(delaySeconds * kSampleRate));
    if (n == 0 || d == 0) return;
    std::vector<float> line(d, 0.0f);
    std::vector<float> out(n, 0.0f);
    std::size_t at = 0;
    for (std::size_t pass = 0; pass < (wrap ? 2u : 1u); ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            // The slot at `at` was written d samples ago, so it must be read before it is
            // overwritten.
            float delayed = line[at];
            line[at] = (pass == 0 ? samples_[i] : 0.0f) + delayed * feedback;
            at = (at + 1) % d;
            out[i] += delayed;
        }
    for (std::size_t i = 0; i < n; ++i) samples_[i] += out[i] * wet;
}

void Track::lowPass(float cutoff) {
    const float k = 1.0f - std::exp(-float(kTwoPi) * cutoff / kSampleRate);
    float state = 0.0f;
    for (float& s : samples_) s = state += k * (s - state);
}

void Track::fadeEdges(double seconds) {
    // Capped at half the track so that the two fades never overlap.
    const std::size_t n = std::min(samples_.size() / 2, std::size_t(std::lround(seconds * kSampleRate)));
    for (std::size_t i = 0; i < n; ++i) {
        float g = float(i) / float(std::max<std::size_t>(n, 1));
        // Smoothstep: the gain starts and ends with no slope, and a quarter of the way in it is
        // about 0.16.
        g = g * g * (3.0f - 2.0f * g);
        samples_[i] *= g;
        samples_[samples_.size() - 1 - i] *= g;
    }
    // Covers a fade that rounds to no samples, where the loop above does nothing.
    if (!samples_.empty()) samples_.front() = samples_.back() = 0.0f;
}

void Track::fadeOut(double seconds) {
    const std::size_t n = std::min(samples_.size(), std::size_t(std::lround(seconds * kSampleRate)));
    // Counts back from the end: the last sample is multiplied by 0 and the gain rises in a
    // straight line towards the start of the fade.
    for (std::size_t i = 0; i < n; ++i) samples_[samples_.size() - 1 - i] *= float(i) / float(std::max<std::size_t>(n, 1));
}

void Track::normalise(float peak) {
    float loudest = 0.0f;
    for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
    // A silent track is left alone; scaling it would divide by zero or blow up rounding noise.
    if (loudest <= 1e-6f) return;
    for (float& s : samples_) s *= peak / loudest;
}

}  // namespace game::synth
