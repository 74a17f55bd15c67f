// The music, written in beats on the A minor pentatonic over a slow Am - F -
// C - G progression, so any melody clip fits over any part of the bed.
#include "assets/Music.h"

#include "assets/Synth.h"

#include <cmath>
#include <functional>
#include <map>

namespace game::music {

namespace {

using synth::Instrument;
using synth::Track;
using synth::noteFrequency;

// One beat is 60 / 95 = 0.632 s, so a trigger interval of 2 bars holds 8 beats, about 5.05 s.
constexpr double kBeat = 60.0 / kBpm;

// Start and length are counted in beats from the clip's beginning, and the pitch is a MIDI note
// number (69 is the A above middle C). Seconds and hertz appear only when play() converts them.
struct Note {
    double beat;
    double beats;
    int midi;
};

// A track of whole trigger intervals, its length rounded to the sample.
Track clipOf(int triggers) { return Track(kTriggerSeconds * triggers); }

void play(Track& t, const std::vector<Note>& notes, const Instrument& voice, float gain) {
    for (const Note& n : notes) t.note(n.beat * kBeat, n.beats * kBeat, noteFrequency(n.midi), voice, gain);
}

// Four trigger intervals give 32 beats, 8 for each of the four chords. In a row of the table the
// first number is the bass note and the other three are the pad's voicing.
Track bed() {
    Track t = clipOf(4);
    t.setWrap(true);
    const int chords[4][4] = {{45, 57, 60, 64}, {41, 53, 57, 60}, {48, 55, 60, 64}, {43, 55, 59, 62}};
    Instrument pad = synth::padVoice();
    for (int c = 0; c < 4; ++c) {
        double start = c * 8 * kBeat;
        // The pad stops 0.4 s before the next chord: 8 beats are 5.05 s, so it is held for 4.65 s.
        for (int v = 1; v < 4; ++v) t.note(start, 8 * kBeat - 0.4, noteFrequency(chords[c][v]), pad, 0.16f);
        for (int b : {0, 4}) t.note(start + b * kBeat, 2.5 * kBeat, noteFrequency(chords[c][0]), synth::bassVoice(), 0.22f);
    }
    t.reverb(0.45f, 2.6f, true);
    t.lowPass(3200.0f);
    return t;
}

// `which` indexes both tables unchecked, so it must be 0 to 3; recipes() passes just those.
Track melody(int which) {
    static const std::vector<Note> phrases[4] = {
        {{0, 1, 76}, {1, 0.5, 74}, {1.5, 0.5, 72}, {2, 1, 69}, {3, 1, 72}, {4, 1.5, 74}, {5.5, 0.5, 76}, {6, 1, 79}},
        {{0, 2, 81}, {2, 1, 79}, {3, 1, 76}, {4, 2, 74}, {6, 2, 72}, {8, 2, 76}, {10, 1, 74}, {11, 1, 72}, {12, 2.5, 69}},
        {{0, 1.5, 72}, {1.5, 0.5, 74}, {2, 2, 76}, {4, 1, 79}, {5, 1, 76}, {6, 1.5, 74}},
        {{0, 0.5, 69}, {0.5, 0.5, 72}, {1, 0.5, 76}, {1.5, 0.5, 81}, {2, 1, 79}, {4, 0.5, 67}, {4.5, 0.5, 72},
         {5, 0.5, 74}, {5.5, 0.5, 79}, {6, 1, 76}, {8, 0.5, 69}, {8.5, 0.5, 72}, {9, 0.5, 76}, {9.5, 0.5, 81},
         {10, 1, 84}, {12, 3, 81}},
    };
    const Instrument voices[4] = {synth::kalimbaVoice(), synth::bellVoice(), synth::fluteVoice(), synth::kalimbaVoice()};
    // Phrases 1 and 3 end at beats 14.5 and 15 and need two intervals (16 beats). The other two
    // end at beats 7 and 7.5 and fit in one. A phrase made longer may need its count changed here.
    Track t = clipOf(which == 1 || which == 3 ? 2 : 1);
    play(t, phrases[which], voices[which], 0.3f);
    t.echo(kBeat * 0.75, 0.3f, 0.25f, false);
    t.reverb(0.35f, 2.0f, false);
    return t;
}

Track percussion(int which) {
    Track t = clipOf(which == 2 ? 2 : 1);
    // The clip's length is rounded to the sample, so the quotient can fall a hair under 8 or 16;
    // rounding keeps the last beat where truncation could drop it.
    const int beats = int(std::lround(t.seconds() / kBeat));
    for (int e = 0; e < beats * 2; ++e) {
        double at = e * kBeat * 0.5;
        // Odd steps are the off-beats, and they are the louder ones.
        float accent = e % 2 ? 0.16f : 0.09f;
        t.noiseHit(at, 0.025, 7000.0f, accent, std::uint32_t(100 + e));
    }
    if (which == 1)
        for (double b : {0.0, 1.5, 2.0, 3.5, 4.0, 5.5, 6.0, 6.75}) t.knock(b * kBeat, 520.0f, 0.3f);
    // Kick on the even beats, knock on the odd ones. Over 16 beats the last pair falls on 14 and
    // 15, inside the clip.
    if (which == 2)
        for (int b = 0; b < beats; b += 2) {
            t.softKick(b * kBeat, 0.5f);
            t.knock((b + 1) * kBeat, 380.0f, 0.18f);
        }
    t.reverb(0.2f, 1.0f, false);
    return t;
}

Track effect(int which) {
    Track t = clipOf(which == 1 ? 2 : 1);
    if (which == 0) {
        // Wind chimes.
        const int notes[] = {93, 88, 91, 96, 86, 93, 98, 91};
        // The i % 3 term makes the spacing uneven: the chimes start at 0, 0.45, 0.9, 1.05, 1.5 s
        // and so on.
        for (int i = 0; i < 8; ++i) t.note(0.35 * i + 0.1 * (i % 3), 0.3, noteFrequency(notes[i]), synth::bellVoice(), 0.12f);
        t.echo(kBeat, 0.4f, 0.35f, false);
    } else if (which == 1) {
        // An airy swell.
        for (int i = 0; i < 60; ++i) t.noiseHit(i * 0.1, 0.3, 1800.0f, 0.04f * std::sin(3.14159f * float(i) / 60.0f), 500u + i);
        t.note(0.5, 8 * kBeat, noteFrequency(81), synth::padVoice(), 0.1f);
    } else {
        // Water drops.
        for (int i = 0; i < 6; ++i) {
            double at = 0.2 + i * 0.62 + 0.13 * (i % 2);
            float f = 900.0f + 220.0f * float(i % 3);
            t.glide(at, 0.07, f, f * 1.9f, {{{1, 1.0f, 30.0f}}, {0.002f, 0.05f, 0.3f, 0.05f}, 0, 0, 0}, 0.35f);
        }
    }
    t.reverb(0.5f, 2.4f, false);
    return t;
}

// Holds functions, not sound, so building the map on first use renders nothing. Its keys must
// match the names listed by the three functions below, or musicClipMaker() finds no recipe for
// them.
const std::map<std::string, std::function<Track()>>& recipes() {
    static const std::map<std::string, std::function<Track()>> all = {
        {kBed, bed},
        {"Melody1", [] { return melody(0); }},   {"Melody2", [] { return melody(1); }},
        {"Melody3", [] { return melody(2); }},   {"Melody4", [] { return melody(3); }},
        {"Perc1", [] { return percussion(0); }}, {"Perc2", [] { return percussion(1); }},
        {"Perc3", [] { return percussion(2); }}, {"Fx1", [] { return effect(0); }},
        {"Fx2", [] { return effect(1); }},       {"Fx3", [] { return effect(2); }},
    };
    return all;
}

}  // namespace

std::vector<std::string> melodyNames() { return {"Melody1", "Melody2", "Melody3", "Melody4"}; }
std::vector<std::string> percussionNames() { return {"Perc1", "Perc2", "Perc3"}; }
std::vector<std::string> effectNames() { return {"Fx1", "Fx2", "Fx3"}; }

engine::ClipQueue::Maker musicClipMaker(const std::string& name) {
    auto it = recipes().find(name);
    if (it == recipes().end()) return nullptr;
    const float peak = name == kBed ? 0.5f : 0.4f;
    // The recipe is copied into the lambda, so the maker does not depend on the map's iterator.
    // Level is set on the finished mix, echoes and reverb included, and the edges are faded last.
    return synth::clipMaker(name, [recipe = it->second, peak] {
        Track t = recipe();
        t.normalise(peak);
        t.fadeEdges(0.02);
        return t;
    });
}

engine::AudioClipPtr makeMusicClip(const std::string& name) { return synth::makeNow(musicClipMaker(name)); }

}  // namespace game::music
