// The synthesiser's instruments, the track's queue of passes and the
// clip makers built on it.
#include "assets/Synth.h"

#include "assets/SynthPasses.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game::synth {

// The half-ratio partial adds an octave below. Detune 0.004 puts the second voice at 220.88 Hz for
// a 220 Hz note, a slow beat of just under one a second.
Instrument padVoice() {
    return {{{1, 1.0f}, {2, 0.25f}, {3, 0.08f}, {0.5f, 0.3f}}, {0.8f, 1.0f, 0.8f, 1.6f}, 0, 0, 0.004f};
}
// Sustain is 0, so the tone dies within about 0.6 s however long it is held; the upper partials,
// off whole-number ratios, die soonest.
Instrument kalimbaVoice() {
    return {{{1, 1.0f, 2.5f}, {2.76f, 0.35f, 9.0f}, {5.4f, 0.12f, 16.0f}}, {0.004f, 0.6f, 0.0f, 0.4f}, 0, 0, 0};
}
Instrument bellVoice() {
    return {{{1, 1.0f, 1.4f}, {2.0f, 0.3f, 3.0f}, {3.0f, 0.15f, 5.0f}, {4.2f, 0.08f, 8.0f}},
            {0.003f, 1.5f, 0.0f, 0.6f}, 0, 0, 0.0015f};
}
Instrument fluteVoice() {
    return {{{1, 1.0f}, {2, 0.18f}, {3, 0.05f}}, {0.06f, 0.2f, 0.8f, 0.25f}, 5.0f, 0.004f, 0};
}
Instrument bassVoice() { return {{{1, 1.0f}, {2, 0.2f}}, {0.05f, 0.3f, 0.7f, 0.4f}, 0, 0, 0}; }

// Note 69 is 440 Hz and every 12 notes double it, so 33 gives 440 / 8 = 55 Hz.
float noteFrequency(int midi) { return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f); }

// Clamped at 0 because a negative count would turn into a huge size.
Track::Track(double seconds) : samples_(std::size_t(std::max(0L, std::lround(seconds * kSampleRate))), 0.0f) {}
// The destructor and moves are defined here because the header only declares Pass, and unique_ptr
// needs the whole type to delete one.
Track::~Track() = default;
Track::Track(Track&&) noexcept = default;
Track& Track::operator=(Track&&) noexcept = default;

bool Track::render(std::size_t work) {
    while (!passes_.empty()) {
        if (passes_.front()->run(samples_, work)) passes_.pop_front();
        // Tested after a pass has run, so a call with work 0 still gives the front pass a turn; an
        // unfinished pass stays queued for the next call.
        if (work == 0) break;
    }
    return passes_.empty();
}

void Track::renderAll() { render(std::numeric_limits<std::size_t>::max()); }

void Track::note(double start, double length, float frequency, const Instrument& v, float gain) {
    glide(start, length, frequency, frequency, v, gain);
}

void Track::glide(double start, double length, float f0, float f1, const Instrument& v, float gain) {
    passes_.push_back(glidePass(start, length, f0, f1, v, gain, wrap_));
}

void Track::noiseHit(double start, double decaySeconds, float cutoff, float gain, std::uint32_t seed) {
    passes_.push_back(noisePass(start, decaySeconds, cutoff, gain, seed, wrap_));
}

void Track::softKick(double start, float gain) { passes_.push_back(kickPass(start, gain, wrap_)); }

void Track::knock(double start, float frequency, float gain) {
    Instrument wood{{{1, 1.0f, 28.0f}, {2.3f, 0.4f, 45.0f}}, {0.001f, 0.05f, 0.0f, 0.08f}, 0, 0, 0};
    note(start, 0.06, frequency, wood, gain);
}

// Takes its own wrap, not the track's flag, so a looping recipe must pass true here and to echo()
// as well.
void Track::reverb(float wet, float room, bool wrap) { passes_.push_back(reverbPass(wet, room, wrap)); }

void Track::echo(double delaySeconds, float feedback, float wet, bool wrap) {
    passes_.push_back(echoPass(delaySeconds, feedback, wet, wrap));
}

void Track::lowPass(float cutoff) { passes_.push_back(lowPassPass(cutoff)); }
void Track::fadeEdges(double seconds) { passes_.push_back(fadeEdgesPass(seconds)); }
void Track::fadeOut(double seconds) { passes_.push_back(fadeOutPass(seconds)); }
void Track::normalise(float peak) { passes_.push_back(normalisePass(peak)); }

namespace {

// A clip in the making: the track's passes first, then its samples
// quantised in slices of the same size, so no piece is long.
struct Making {
    std::string name;
    std::function<Track()> recipe;
    std::size_t work;
    Track track{0.0};
    std::vector<std::int16_t> pcm;
    std::size_t quantised = 0;

    std::optional<engine::AudioClipPtr> piece() {
        // Runs on the first call only: clearing the recipe marks it as used and frees what it
        // captured.
        if (recipe) {
            track = recipe();
            recipe = nullptr;
        }
        if (!track.rendered()) {
            track.render(work);
            return std::nullopt;
        }
        const std::vector<float>& samples = track.samples();
        if (pcm.size() != samples.size()) pcm.resize(samples.size());
        // At least one sample per call, or work 0 would never finish. With the default 65536, a 12
        // s track's 529200 samples take nine slices.
        const std::size_t end = std::min(samples.size(), quantised + std::max<std::size_t>(work, 1));
        std::transform(samples.begin() + long(quantised), samples.begin() + long(end), pcm.begin() + long(quantised),
                       engine::pcm16);
        quantised = end;
        if (quantised < samples.size()) return std::nullopt;
        // This moves pcm out and quantised is not reset, so a maker is spent once it has returned
        // its clip and must not be called again.
        engine::AudioClipPtr clip = engine::makeAudioClip(name, 1, kSampleRate, std::move(pcm));
        track = Track(0.0);  // the float samples are not needed any more
        return clip;
    }
};

}  // namespace

engine::ClipQueue::Maker clipMaker(std::string name, std::function<Track()> recipe, std::size_t work) {
    if (!recipe) return nullptr;
    // Shared because std::function needs a copyable callable and Track can only be moved; copies
    // of the maker advance the same clip.
    auto making = std::make_shared<Making>();
    making->name = std::move(name);
    making->recipe = std::move(recipe);
    making->work = work;
    return [making] { return making->piece(); };
}

engine::AudioClipPtr makeNow(const engine::ClipQueue::Maker& maker) {
    if (!maker) return nullptr;
    for (;;)
        if (std::optional<engine::AudioClipPtr> clip = maker()) return *clip;
}

}  // namespace game::synth
