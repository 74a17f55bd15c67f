// The synthesiser's oscillators, envelopes and effects as resumable passes.
// Each loop is the one-go loop cut into slices, its running state (phases,
// filter states, delay lines) kept in the pass between slices.
#include "assets/SynthPasses.h"

#include <algorithm>
#include <cmath>

namespace game::synth {

namespace {

// One full turn in radians; multiplied by a frequency and divided by kSampleRate it gives the
// phase step of one sample.
constexpr double kTwoPi = 6.283185307179586;
// Set a little under half the sample rate, the highest frequency samples can carry, so a partial
// is dropped before it would fold back as a wrong, lower tone.
constexpr float kBandLimit = 0.45f * kSampleRate;

// Rough cost of one sample, in work units (one unit: a partial's phasor
// step): the budget a slice is cut to.
constexpr std::size_t kSineCost = 8;   // a sine or exponential per sample
constexpr std::size_t kDelayCost = 8;  // the reverb's six delay lines

// Samples of a slice: as many as `work` pays for at `cost` each, at least
// one and at most `left`; their cost is taken off `work`.
std::size_t take(std::size_t& work, std::size_t cost, std::size_t left) {
    // The minimum of one sample means a pass moves on even with `work` at 0, so a caller looping
    // until run() returns true cannot stall. With work 100, cost 8 and plenty left, n is 12 and 4
    // units remain; the next call still gets one sample.
    const std::size_t n = std::min(left, std::max<std::size_t>(1, work / cost));
    // Compared before subtracting because the type is unsigned: one sample of cost 8 against 4
    // remaining units must give 0, not a huge number.
    work = n * cost >= work ? 0 : work - n * cost;
    return n;
}

// Adds into the track; with wrap, what falls outside is folded onto the
// track (a loop's ringing end sounds again at its start).
void addSample(std::vector<float>& samples, bool wrap, long index, float value) {
    // Signed, so that the modulo and the comparisons below work for indices before the track's
    // start.
    const long n = long(samples.size());
    if (n == 0) return;
    if (wrap && (index < 0 || index >= n)) {
        // C++ keeps the sign of the dividend in a remainder, hence the correction on the next
        // line. In a track of 1000 samples, 1005 lands on 5 and -3 first stays -3, then becomes
        // 997.
        index %= n;
        if (index < 0) index += n;
    }
    // Without wrap, samples before the start or past the end are dropped here, so the passes need
    // not clip their own ranges.
    if (index >= 0 && index < n) samples[std::size_t(index)] += value;
}

// Level of a note `t` seconds after its start: a rise to 1, a fall to the sustain level, a hold
// until `length`, then a straight release to 0. The 1e-4 floors keep very short stages from
// dividing by almost nothing.
float envelopeAt(const Envelope& e, double t, double length) {
    if (t < 0.0) return 0.0f;
    auto held = [&](double u) {
        if (u < e.attack) return float(u / std::max(e.attack, 1e-4f));
        double d = u - e.attack;
        if (d < e.decay) return float(1.0 - (1.0 - e.sustain) * d / std::max(e.decay, 1e-4f));
        return e.sustain;
    };
    // With attack 0.1, decay 0.2, sustain 0.5 and length 0.2, the note is cut halfway through its
    // decay at 0.75; with a release of 0.4 it is then at 0.5625 a tenth of a second later.
    if (t < length) return held(t);
    double r = t - length;
    if (r >= e.release) return 0.0f;
    // Release from wherever the note had got to, so short notes do not jump.
    return held(length) * float(1.0 - r / std::max(e.release, 1e-4f));
}

// Deterministic white noise in [-1, 1].
class Noise {
public:
    // A zero state would stay zero through every shift and xor below, giving a constant instead of
    // noise, so a zero seed is swapped for a fixed non-zero one.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The low 24 bits become the sample: 0 gives -1 and the middle of the range gives about 0.
        // The sequence depends only on the seed and the number of calls.
        return float(state_ & 0xFFFFFF) / float(0x7FFFFF) - 1.0f;
    }

private:
    std::uint32_t state_;
};

// A steady note's partials as rotating phasors: one complex multiply per
// sample instead of a sine, which keeps long pads cheap to render.
struct Phasor {
    // (c, s) is the cosine and sine of the current angle, (dc, ds) those of one sample's step. The
    // angle starts at 0, and next() steps before it returns, so the first value is already one
    // step in.
    double c = 1.0, s = 0.0, dc = 1.0, ds = 0.0;
    explicit Phasor(double frequency) : dc(std::cos(kTwoPi * frequency / kSampleRate)), ds(std::sin(kTwoPi * frequency / kSampleRate)) {}
    float next() {
        // Held apart from c because the line for s still needs the old cosine.
        double nc = c * dc - s * ds;
        s = s * dc + c * ds;
        c = nc;
        return float(s);
    }
    // Rounding in the repeated multiplies slowly changes the length of (c, s), and with it the
    // loudness; this scales it back to 1 without touching the angle.
    void renormalise() {
        double k = 1.0 / std::sqrt(c * c + s * s);
        c *= k;
        s *= k;
    }
};

// A pitched note built from an instrument's partials. When the pitch never moves it turns phasors;
// when it glides or has vibrato it adds up phases and takes a sine for each partial, which take()
// is told costs eight times as much.
class Glide final : public Pass {
public:
    Glide(double start, double length, float f0, float f1, const Instrument& v, float gain, bool wrap)
        : v_(v), length_(length), f0_(f0), f1_(f1), gain_(gain), wrap_(wrap) {
        const double total = length + v.envelope.release;
        first_ = std::lround(start * kSampleRate);
        // The release is rendered after `length`, so a note of 0.5 s with a release of 0.25 s
        // lasts 0.75 s of samples.
        count_ = std::lround(total * kSampleRate);
        // With detune a second voice sounds slightly higher: at 0.01, a 440 Hz note gets a partner
        // at 444.4 Hz. The sum is divided by voices_ later, so the pair is not twice as strong.
        voices_ = v.detune > 0.0f ? 2 : 1;
        partials_ = v.partials.size();
        phase_.assign(partials_ * voices_, 0.0);
        // Each partial's level decays by a fixed factor per sample.
        level_.resize(partials_ * voices_);
        fall_.resize(partials_ * voices_);
        for (int voice = 0; voice < voices_; ++voice)
            for (std::size_t p = 0; p < partials_; ++p) {
                std::size_t k = p * voices_ + voice;
                float pf = f0 * (1.0f + v.detune * float(voice)) * v.partials[p].ratio;
                // Partials above the band limit are left out: nothing aliases.
                level_[k] = pf < kBandLimit ? v.partials[p].level : 0.0f;
                // Turns a decay rate per second into the factor for one sample; after one second
                // the level has been multiplied by exp(-decay).
                fall_[k] = float(std::exp(-double(v.partials[p].decay) / kSampleRate));
                phasors_.emplace_back(pf);
            }
        // Only a pitch fixed for the whole note can use phasors, since their step is set once, in
        // the constructor.
        steady_ = f0 == f1 && v.vibratoDepth == 0.0f;
    }

    bool run(std::vector<float>& samples, std::size_t& work) override {
        if (i_ >= count_) return true;
        // An instrument with no partials still costs 1, because take() divides by the cost. Four
        // partials in two voices cost 8 units a sample when steady and 64 otherwise.
        const std::size_t cost = std::max<std::size_t>(1, level_.size()) * (steady_ ? 1 : kSineCost);
        const long end = i_ + long(take(work, cost, std::size_t(count_ - i_)));
        // Locals for the loop (see Reverb::slice).
        const Envelope envelope = v_.envelope;
        const double length = length_;
        const float gain = gain_;
        const long first = first_;
        const bool wrap = wrap_;
        const std::size_t levels = level_.size();
        const std::size_t phasors = phasors_.size();
        float* level = level_.data();
        const float* fall = fall_.data();
        Phasor* phasor = phasors_.data();
        double* phase = phase_.data();
        for (long i = i_; i < end; ++i) {
            double t = double(i) / kSampleRate;
            float env = envelopeAt(envelope, t, length);
            float value = 0.0f;
            if (steady_) {
                for (std::size_t k = 0; k < phasors; ++k) value += level[k] * phasor[k].next();
                // Tested on the sample's number within the note, not its place in the slice, so
                // the correction falls on the same samples however the work is cut.
                if ((i & 1023) == 0)
                    for (std::size_t k = 0; k < phasors; ++k) phasor[k].renormalise();
            } else {
                // The pitch runs in a straight line from f0_ to f1_ over `length`, then stays at
                // f1_ through the release: from 400 to 600 Hz in 0.5 s, it is 500 Hz at 0.25 s.
                float f = f0_ + (f1_ - f0_) * float(std::min(t / std::max(length, 1e-4), 1.0));
                f *= 1.0f + v_.vibratoDepth * float(std::sin(kTwoPi * v_.vibratoHz * t));
                for (int voice = 0; voice < voices_; ++voice)
                    for (std::size_t p = 0; p < partials_; ++p) {
                        std::size_t k = p * voices_ + voice;
                        float pf = f * (1.0f + v_.detune * float(voice)) * v_.partials[p].ratio;
                        // Adding up small steps keeps the wave continuous while the pitch moves;
                        // taking the sine of pitch times time would make the phase jump with each
                        // change of pitch.
                        phase[k] += kTwoPi * pf / kSampleRate;
                        if (phase[k] > kTwoPi) phase[k] -= kTwoPi;
                        // The constructor checked the starting pitch only, so a partial carried
                        // over the limit by the glide or vibrato is muted here. Its phase keeps
                        // running, so it comes back in step.
                        if (pf < kBandLimit) value += level[k] * float(std::sin(phase[k]));
                    }
            }
            // Runs for silent samples too, as a partial's decay is counted from the start of the
            // note and not from what is heard.
            for (std::size_t k = 0; k < levels; ++k) level[k] *= fall[k];
            if (env > 0.0f) addSample(samples, wrap, first + i, value * env * gain / float(voices_));
        }
        // Levels, phases and phasors were changed in place through the pointers; the position is
        // the one local that has to be written back.
        i_ = end;
        return i_ >= count_;
    }

private:
    // A copy, so the caller's instrument need not outlive the pass.
    Instrument v_;
    double length_;
    float f0_, f1_, gain_;
    bool wrap_;
    long first_ = 0, count_ = 0, i_ = 0;
    int voices_ = 1;
    std::size_t partials_ = 0;
    bool steady_ = false;
    std::vector<double> phase_;
    std::vector<Phasor> phasors_;
    std::vector<float> level_, fall_;
};

// A burst of noise through a one-pole low-pass, fading exponentially. Noise, filter state and
// decay each advance once per sample, even for samples that fall outside the track, so the sound
// does not depend on where it is placed.
class NoiseHit final : public Pass {
public:
    NoiseHit(double start, double decaySeconds, float cutoff, float gain, std::uint32_t seed, bool wrap)
        : noise_(seed),
          k_(1.0f - std::exp(-float(kTwoPi) * cutoff / kSampleRate)),
          gain_(gain),
          wrap_(wrap),
          first_(std::lround(start * kSampleRate)),
          count_(std::lround(decaySeconds * 5.0 * kSampleRate)),
          // The decay as a running product: one multiply a sample instead of
          // an exponential (a cave's many hits are millions of samples).
          fall_(std::exp(-1.0 / (decaySeconds * kSampleRate))) {}

    bool run(std::vector<float>& samples, std::size_t& work) override {
        if (i_ >= count_) return true;
        const long end = i_ + long(take(work, 2, std::size_t(count_ - i_)));
        for (; i_ < end; ++i_) {
            double t = double(i_) / kSampleRate;
            // Moves the filter state a fraction k_ of the way to the new noise value; a lower
            // cutoff gives a smaller k_ and a duller sound.
            state_ += k_ * (noise_.next() - state_);
            // A rise over the first 2 ms, so the hit does not begin with a click.
            float attack = std::min(float(t / 0.002), 1.0f);
            addSample(samples, wrap_, first_ + i_, state_ * gain_ * attack * float(decay_));
            decay_ *= fall_;
        }
        return i_ >= count_;
    }

private:
    Noise noise_;
    float k_, gain_;
    bool wrap_;
    long first_, count_, i_ = 0;
    double fall_;
    float state_ = 0.0f;
    double decay_ = 1.0;
};

// A 0.35 s sine whose pitch drops quickly, with a short rise at the front. At the end its level is
// about 4 percent, exp(-3.15).
class SoftKick final : public Pass {
public:
    SoftKick(double start, float gain, bool wrap)
        : gain_(gain), wrap_(wrap), first_(std::lround(start * kSampleRate)), count_(std::lround(0.35 * kSampleRate)) {}

    bool run(std::vector<float>& samples, std::size_t& work) override {
        if (i_ >= count_) return true;
        const long end = i_ + long(take(work, kSineCost, std::size_t(count_ - i_)));
        for (; i_ < end; ++i_) {
            double t = double(i_) / kSampleRate;
            // Starts at 110 Hz and sinks towards 45 Hz; after 0.1 s it is already near 48 Hz.
            double f = 45.0 + 65.0 * std::exp(-t * 30.0);
            // Summed step by step so that the falling pitch bends the wave without breaks. It is
            // never wrapped, since the whole kick makes only about 18 turns.
            phase_ += kTwoPi * f / kSampleRate;
            float attack = std::min(float(t / 0.003), 1.0f);
            addSample(samples, wrap_, first_ + i_, float(std::sin(phase_) * std::exp(-t * 9.0)) * gain_ * attack);
        }
        return i_ >= count_;
    }

private:
    float gain_;
    bool wrap_;
    long first_, count_, i_ = 0;
    double phase_ = 0.0;
};

// Four parallel feedback combs and two all-passes (Schroeder), run over the
// track twice when wrapping so the tail of the end rings into the start;
// then the dry and wet mix.
class Reverb final : public Pass {
public:
    Reverb(float wet, float room, bool wrap) : wet_(wet), room_(room), passes_(wrap ? 2 : 1) {}

    bool run(std::vector<float>& samples, std::size_t& work) override {
        const std::size_t n = samples.size();
        if (n == 0) return true;
        // An empty out_ marks the first call. The buffers are sized to the track here, so the
        // track must keep its size until the pass is over.
        if (out_.empty()) setUp(n);
        while (pass_ < passes_) {
            const std::size_t end = i_ + take(work, kDelayCost, n - i_);
            // The track is read as input in the first round only. The second feeds silence into
            // the delay lines, which still hold the end of the track, and adds their ringing to
            // the start of out_.
            slice(samples.data(), pass_ == 0, end);
            if (i_ < n) return false;
            ++pass_;
            i_ = 0;
            if (work == 0) return false;
        }
        // Reached once the delay rounds are done, with i_ back at 0. The track must stay dry until
        // then, as the first round reads it slice by slice.
        const std::size_t end = i_ + take(work, 1, n - i_);
        // The dry part gives up half of what the wet part gains: wet 0.4 mixes 0.8 of the dry
        // sound with 0.4 of the reverb.
        for (; i_ < end; ++i_) samples[i_] = samples[i_] * (1.0f - wet_ * 0.5f) + out_[i_] * wet_;
        return i_ >= n;
    }

private:
    // Samples i_ to end through the delay lines. The state is read into
    // locals for the loop and written back, which keeps an unoptimised
    // (test) build from checking every member access.
    void slice(const float* samples, bool input, std::size_t end) {
        float* comb[4];
        std::size_t combSize[4], ci[4];
        float damp[4], feedback[4];
        for (int c = 0; c < 4; ++c) {
            comb[c] = combs_[c].data();
            combSize[c] = combs_[c].size();
            ci[c] = ci_[c];
            damp[c] = damp_[c];
            feedback[c] = feedback_[c];
        }
        float* all[2];
        std::size_t allSize[2], ai[2];
        for (int a = 0; a < 2; ++a) {
            all[a] = alls_[a].data();
            allSize[a] = alls_[a].size();
            ai[a] = ai_[a];
        }
        float* out = out_.data();
        std::size_t i = i_;
        for (; i < end; ++i) {
            float in = input ? samples[i] : 0.0f;
            float sum = 0.0f;
            for (int c = 0; c < 4; ++c) {
                // Read before the slot is overwritten, so each comb delays by exactly its own
                // length.
                float delayed = comb[c][ci[c]];
                // A low-pass inside the loop: every trip round loses some treble, so the tail
                // grows darker as it fades.
                damp[c] += 0.35f * (delayed - damp[c]);
                comb[c][ci[c]] = in + damp[c] * feedback[c];
                if (++ci[c] == combSize[c]) ci[c] = 0;
                sum += delayed;
            }
            float v = sum * 0.25f;
            for (int a = 0; a < 2; ++a) {
                float delayed = all[a][ai[a]];
                all[a][ai[a]] = v + delayed * 0.5f;
                // Uses the value read from the line and the incoming v, so it has to follow the
                // store above, which needs the same v.
                v = delayed - v * 0.5f;
                if (++ai[a] == allSize[a]) ai[a] = 0;
            }
            // Adds instead of assigning, because the second round lays its tail over the first
            // round's result.
            out[i] += v;
        }
        i_ = i;
        for (int c = 0; c < 4; ++c) {
            ci_[c] = ci[c];
            damp_[c] = damp[c];
        }
        for (int a = 0; a < 2; ++a) ai_[a] = ai[a];
    }

    void setUp(std::size_t n) {
        // Lengths in samples, all different, so the combs' echoes spread out instead of falling
        // together.
        const int combLengths[4] = {1557, 1617, 1491, 1422};
        const int allLengths[2] = {225, 556};
        out_.assign(n, 0.0f);
        for (int c = 0; c < 4; ++c) combs_[c].assign(std::size_t(combLengths[c]), 0.0f);
        for (int a = 0; a < 2; ++a) alls_[a].assign(std::size_t(allLengths[a]), 0.0f);
        // Picks the gain that brings a sound down to a thousandth (60 dB) after room_ seconds,
        // before damping. If that time holds ten trips round a comb, its gain is 0.001 to the
        // power 0.1, about 0.5.
        for (int c = 0; c < 4; ++c)
            feedback_[c] = float(std::pow(0.001, double(combLengths[c]) / (room_ * kSampleRate)));
    }

    float wet_, room_;
    std::size_t passes_, pass_ = 0, i_ = 0;
    std::vector<float> out_;
    std::vector<float> combs_[4], alls_[2];
    std::size_t ci_[4] = {0, 0, 0, 0}, ai_[2] = {0, 0};
    float damp_[4] = {0, 0, 0, 0};
    float feedback_[4] = {0, 0, 0, 0};
};

class Echo final : public Pass {
public:
    Echo(double delaySeconds, float feedback, float wet, bool wrap)
        : d_(std::size_t(std::lround(delaySeconds * kSampleRate))), feedback_(feedback), wet_(wet), passes_(wrap ? 2 : 1) {}

    bool run(std::vector<float>& samples, std::size_t& work) override {
        const std::size_t n = samples.size();
        // A delay that rounds to no samples would leave line_ empty and the index below out of
        // range, so the track is left as it is.
        if (n == 0 || d_ == 0) return true;
        if (out_.empty()) {
            line_.assign(d_, 0.0f);
            out_.assign(n, 0.0f);
        }
        while (pass_ < passes_) {
            const std::size_t end = i_ + take(work, 2, n - i_);
            for (; i_ < end; ++i_) {
                float delayed = line_[at_];
                // The first repeat comes back at full strength; feedback_ weakens only those after
                // it.
                line_[at_] = (pass_ == 0 ? samples[i_] : 0.0f) + delayed * feedback_;
                if (++at_ == d_) at_ = 0;
                out_[i_] += delayed;
            }
            if (i_ < n) return false;
            ++pass_;
            i_ = 0;
            if (work == 0) return false;
        }
        const std::size_t end = i_ + take(work, 1, n - i_);
        for (; i_ < end; ++i_) samples[i_] += out_[i_] * wet_;
        return i_ >= n;
    }

private:
    std::size_t d_;
    float feedback_, wet_;
    std::size_t passes_, pass_ = 0, i_ = 0, at_ = 0;
    std::vector<float> line_, out_;
};

class LowPass final : public Pass {
public:
    explicit LowPass(float cutoff) : k_(1.0f - std::exp(-float(kTwoPi) * cutoff / kSampleRate)) {}

    bool run(std::vector<float>& samples, std::size_t& work) override {
        // i_ is capped before the subtraction, which is unsigned and would wrap round if the track
        // were shorter than i_.
        const std::size_t end = i_ + take(work, 1, samples.size() - std::min(i_, samples.size()));
        // Filters in place: the new state is both stored and written out, and the sample is read
        // before it is replaced.
        for (; i_ < end && i_ < samples.size(); ++i_) samples[i_] = state_ += k_ * (samples[i_] - state_);
        return i_ >= samples.size();
    }

private:
    float k_;
    float state_ = 0.0f;
    std::size_t i_ = 0;
};

// Short fades at both ends (no click where playback starts or loops): a
// few hundred samples, done in one slice.
class FadeEdges final : public Pass {
public:
    explicit FadeEdges(double seconds) : seconds_(seconds) {}

    bool run(std::vector<float>& samples, std::size_t& work) override {
        // At most half the track, so on a short one the two fades meet without overlapping.
        const std::size_t n = std::min(samples.size() / 2, std::size_t(std::lround(seconds_ * kSampleRate)));
        // Called only to charge the work; its result is ignored and the fade is finished whatever
        // the budget.
        take(work, 1, std::max<std::size_t>(n * 2, 1));
        for (std::size_t i = 0; i < n; ++i) {
            float g = float(i) / float(std::max<std::size_t>(n, 1));
            // Smooths the straight ramp so it is flat at both ends: 0.25 becomes about 0.16 and
            // 0.5 stays 0.5.
            g = g * g * (3.0f - 2.0f * g);
            samples[i] *= g;
            samples[samples.size() - 1 - i] *= g;
        }
        // Needed when n is 0, where the loop does nothing but the ends must still be silent.
        if (!samples.empty()) samples.front() = samples.back() = 0.0f;
        return true;
    }

private:
    double seconds_;
};

// A fade to silence over the last `seconds`, in one slice.
class FadeOut final : public Pass {
public:
    explicit FadeOut(double seconds) : seconds_(seconds) {}

    bool run(std::vector<float>& samples, std::size_t& work) override {
        const std::size_t n = std::min(samples.size(), std::size_t(std::lround(seconds_ * kSampleRate)));
        take(work, 1, std::max<std::size_t>(n, 1));
        // Counts back from the end: for n of 4 the last sample is multiplied by 0 and the ones
        // before it by 0.25, 0.5 and 0.75.
        for (std::size_t i = 0; i < n; ++i)
            samples[samples.size() - 1 - i] *= float(i) / float(std::max<std::size_t>(n, 1));
        return true;
    }

private:
    double seconds_;
};

// The loudest sample found over the track, then every sample scaled.
class Normalise final : public Pass {
public:
    explicit Normalise(float peak) : peak_(peak) {}

    bool run(std::vector<float>& samples, std::size_t& work) override {
        const std::size_t n = samples.size();
        // The scan must cover the whole track before any sample is scaled, so the pass goes over
        // it twice, with scaling_ marking the second time.
        if (!scaling_) {
            const std::size_t end = i_ + take(work, 1, n - std::min(i_, n));
            for (; i_ < end && i_ < n; ++i_) loudest_ = std::max(loudest_, std::fabs(samples[i_]));
            if (i_ < n) return false;
            // A silent or empty track ends here; dividing by its peak would blow up rounding noise
            // or divide by zero.
            if (loudest_ <= 1e-6f) return true;
            scaling_ = true;
            i_ = 0;
            if (work == 0) return false;
        }
        const std::size_t end = i_ + take(work, 1, n - i_);
        // Raises quiet tracks as well as lowering loud ones: a peak_ of 0.8 over a loudest of 0.4
        // doubles every sample.
        for (; i_ < end; ++i_) samples[i_] *= peak_ / loudest_;
        return i_ >= n;
    }

private:
    float peak_;
    float loudest_ = 0.0f;
    bool scaling_ = false;
    std::size_t i_ = 0;
};

}  // namespace

// The pass classes are local to this unit, so these functions are the way to make one; the caller
// owns the result and drives it through Pass::run.
std::unique_ptr<Pass> glidePass(double start, double length, float f0, float f1, const Instrument& voice, float gain,
                                bool wrap) {
    return std::make_unique<Glide>(start, length, f0, f1, voice, gain, wrap);
}
std::unique_ptr<Pass> noisePass(double start, double decaySeconds, float cutoff, float gain, std::uint32_t seed,
                                bool wrap) {
    return std::make_unique<NoiseHit>(start, decaySeconds, cutoff, gain, seed, wrap);
}
std::unique_ptr<Pass> kickPass(double start, float gain, bool wrap) { return std::make_unique<SoftKick>(start, gain, wrap); }
std::unique_ptr<Pass> reverbPass(float wet, float roomSeconds, bool wrap) {
    return std::make_unique<Reverb>(wet, roomSeconds, wrap);
}
std::unique_ptr<Pass> echoPass(double delaySeconds, float feedback, float wet, bool wrap) {
    return std::make_unique<Echo>(delaySeconds, feedback, wet, wrap);
}
std::unique_ptr<Pass> lowPassPass(float cutoff) { return std::make_unique<LowPass>(cutoff); }
std::unique_ptr<Pass> fadeEdgesPass(double seconds) { return std::make_unique<FadeEdges>(seconds); }
std::unique_ptr<Pass> fadeOutPass(double seconds) { return std::make_unique<FadeOut>(seconds); }
std::unique_ptr<Pass> normalisePass(float peak) { return std::make_unique<Normalise>(peak); }

}  // namespace game::synth
