// Effect recipes: soft, short and in the music's key where they have a pitch.
#include "assets/SoundEffects.h"

#include "assets/Synth.h"

#include <functional>
#include <map>

namespace game::effects {

namespace {

using synth::Instrument;
using synth::Track;
using synth::noteFrequency;

Track caveAmbience() {
    Track t(12.0);
    // Passes take the wrap flag when they are queued, so this has to come before the first note.
    t.setWrap(true);
    // Hits come every 0.2 s but decay over 0.4 s, so they overlap into a steady rush. Seeds 900 to
    // 959 keep the bursts from being copies of each other.
    for (int i = 0; i < 60; ++i) t.noiseHit(i * 0.2, 0.4, 220.0f, 0.07f, 900u + i);
    t.note(0.0, 12.0, noteFrequency(33), synth::padVoice(), 0.25f);
    t.note(0.0, 12.0, noteFrequency(40), synth::padVoice(), 0.15f);
    // Drips, echoing in the cave.
    const double drips[] = {1.3, 4.1, 6.0, 8.7, 10.4};
    for (int i = 0; i < 5; ++i) {
        // Pitches step through 1300, 1560 and 1820 Hz, then start over; each drip slides up to 1.8
        // times its own, such as 1300 to 2340 Hz.
        float f = 1300.0f + 260.0f * float(i % 3);
        t.glide(drips[i], 0.05, f, f * 1.8f, {{{1, 1.0f, 40.0f}}, {0.002f, 0.04f, 0.2f, 0.05f}, 0, 0, 0}, 0.3f);
    }
    t.echo(0.42, 0.45f, 0.4f, true);
    t.reverb(0.6f, 3.0f, true);
    return t;
}

Track pickUp() {
    Track t(1.2);
    const int notes[] = {81, 84, 88, 93};
    for (int i = 0; i < 4; ++i) t.note(0.07 * i, 0.2, noteFrequency(notes[i]), synth::kalimbaVoice(), 0.3f);
    t.noiseHit(0.0, 0.06, 9000.0f, 0.05f, 7u);
    t.reverb(0.35f, 1.4f, false);
    return t;
}

Track endFlower() {
    Track t(3.2);
    const int notes[] = {69, 72, 76, 81, 84, 88};
    for (int i = 0; i < 6; ++i) t.note(0.11 * i, 1.2, noteFrequency(notes[i]), synth::bellVoice(), 0.22f);
    for (int n : {57, 64, 69}) t.note(0.0, 1.8, noteFrequency(n), synth::padVoice(), 0.12f);
    t.reverb(0.45f, 2.2f, false);
    return t;
}

Track laser(bool growing) {
    Track t(growing ? 1.3 : 1.1);
    Instrument hum{{{1, 1.0f}, {2, 0.3f}, {3, 0.1f}}, {0.08f, 0.2f, 0.8f, 0.25f}, 7.0f, 0.01f, 0.006f};
    float lo = 320.0f, hi = 880.0f;
    // The glide stops 0.3 s before the end to leave room for the hum's 0.25 s release: it lasts 1
    // s when growing and 0.8 s when going back.
    t.glide(0.0, t.seconds() - 0.3, growing ? lo : hi, growing ? hi : lo, hum, 0.3f);
    t.echo(0.09, 0.3f, 0.3f, false);
    return t;
}

// The second voice runs at base * (1 + beat / base), so base 110 and beat 5 sound at 110 and 115
// Hz. For the loop to join, base, beat and whine must each make whole cycles in 2 s, here 220 and
// 10 with no whine. Base must not be 0.
Track loopHum(float base, float beat, float whine) {
    Track t(2.0);
    t.setWrap(true);
    // Two voices a few hertz apart beat gently; a whole number of beats fits
    // the loop, so it joins seamlessly.
    Instrument voice{{{1, 1.0f}, {2, 0.35f}, {3, 0.12f}}, {0.01f, 0.1f, 1.0f, 0.01f}, 0, 0, beat / base};
    t.note(0.0, 2.0, base, voice, 0.35f);
    if (whine > 0.0f) t.note(0.0, 2.0, whine, {{{1, 1.0f}}, {0.01f, 0.1f, 1.0f, 0.01f}, 0, 0, 0}, 0.05f);
    t.reverb(0.2f, 0.8f, true);
    return t;
}

Track heroSteps() {
    Track t(0.6);
    for (double at : {0.02, 0.3}) {
        // The start time gives the seed, 23 and then 303, so the two steps have different noise.
        t.noiseHit(at, 0.035, 900.0f, 0.5f, std::uint32_t(at * 1000) + 3u);
        t.knock(at, 170.0f, 0.25f);
    }
    return t;
}

Track trapdoor() {
    Track t(0.9);
    Instrument creak{{{1, 1.0f}, {2.1f, 0.4f}, {3.3f, 0.2f}}, {0.02f, 0.1f, 0.6f, 0.1f}, 13.0f, 0.03f, 0};
    t.glide(0.0, 0.28, 330.0f, 210.0f, creak, 0.18f);
    // Kick and noise land together at 0.3 s, just after the creak's glide ends at 0.28 s, and are
    // heard as one thud.
    t.softKick(0.3, 0.6f);
    t.noiseHit(0.3, 0.05, 1200.0f, 0.3f, 11u);
    t.reverb(0.3f, 1.2f, false);
    return t;
}

Track intro() {
    Track t(6.0);
    const int notes[] = {69, 72, 76, 74, 72, 76, 79, 81};
    for (int i = 0; i < 8; ++i) t.note(0.45 * i, 0.6, noteFrequency(notes[i]), synth::bellVoice(), 0.25f);
    for (int n : {45, 57, 60, 64}) t.note(0.0, 4.2, noteFrequency(n), synth::padVoice(), 0.12f);
    t.reverb(0.45f, 2.4f, false);
    return t;
}

struct Recipe {
    std::function<Track()> make;
    bool loops;
};

// Built on the first call and shared after that. The map sorts by key, so effectSoundNames()
// follows that order, not the one written here.
const std::map<std::string, Recipe>& recipes() {
    static const std::map<std::string, Recipe> all = {
        {"CaveMusic", {caveAmbience, true}},
        {"ActivateFlower", {pickUp, false}},
        {"EndFlower", {endFlower, false}},
        {"LaserSound", {[] { return laser(true); }, false}},
        {"LaserSoundBack", {[] { return laser(false); }, false}},
        {"MagnesSound", {[] { return loopHum(110.0f, 5.0f, 0.0f); }, true}},
        {"ElecvatorSound", {[] { return loopHum(82.5f, 3.0f, 660.0f); }, true}},
        {"HeroSound", {heroSteps, false}},
        {"ZapadniaSound", {trapdoor, false}},
        {"Intro", {intro, false}},
    };
    return all;
}

}  // namespace

std::vector<std::string> effectSoundNames() {
    std::vector<std::string> names;
    for (const auto& entry : recipes()) names.push_back(entry.first);
    return names;
}

bool loops(const std::string& name) {
    auto it = recipes().find(name);
    return it != recipes().end() && it->second.loops;
}

engine::ClipQueue::Maker effectSoundMaker(const std::string& name) {
    auto it = recipes().find(name);
    if (it == recipes().end()) return nullptr;
    return synth::clipMaker(name, [recipe = it->second] {
        Track t = recipe.make();
        // Queued after the recipe's own passes, so it measures the whole mix with its reverb; the
        // fades that follow only lower the level. Loops peak at 0.4, one-shots at 0.6.
        t.normalise(recipe.loops ? 0.4f : 0.6f);
        t.fadeEdges(recipe.loops ? 0.02 : 0.005);
        // Loops skip this, or they would sink to silence at the end of each round.
        if (!recipe.loops) t.fadeOut(0.15);
        return t;
    });
}

engine::AudioClipPtr makeEffectSound(const std::string& name) { return synth::makeNow(effectSoundMaker(name)); }

}  // namespace game::effects
