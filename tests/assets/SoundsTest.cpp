// Music clips fit the trigger grid (whole multiples of the 2-bar interval at
// 95 bpm, to the sample) and start and end silent, so neither starting nor
// looping clicks; every named sound exists and is audible; the bank makes
// them in pieces, or one at once when it is asked for first.
#include "assets/Music.h"
#include "assets/SoundBank.h"
#include "assets/SoundEffects.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

SoundBank& bank() {
    static SoundBank sounds;
    return sounds;
}

std::vector<std::string> musicClipNames() {
    std::vector<std::string> names{music::kBed};
    for (auto list : {music::melodyNames(), music::percussionNames(), music::effectNames()})
        names.insert(names.end(), list.begin(), list.end());
    return names;
}

// Full scale of the clips' 16-bit samples.
constexpr float kFull = 32767.0f;

float peakOf(const engine::AudioBuffer& b) {
    float peak = 0.0f;
    for (std::int16_t s : b.samples) peak = std::max(peak, std::fabs(float(s) / kFull));
    return peak;
}

TEST(Music, ClipsLastWholeTriggerIntervals) {
    const double bar = 60.0 / 95.0 * 4.0;
    EXPECT_NEAR(music::kTriggerSeconds, 2 * bar, 1e-12);
    for (const std::string& name : musicClipNames()) {
        auto clip = bank().get(name);
        ASSERT_NE(clip, nullptr) << name;
        double bars = clip->seconds() / bar;
        long whole = std::lround(bars);
        EXPECT_GE(whole, 2) << name;
        EXPECT_EQ(whole % 2, 0) << name << " is " << bars << " bars";
        // Exact to the sample.
        EXPECT_EQ(long(clip->samples.size()), std::lround(whole * bar * clip->sampleRate)) << name;
    }
    EXPECT_EQ(music::melodyNames().size(), 4u);
    EXPECT_GE(music::percussionNames().size(), 2u);
    EXPECT_GE(music::effectNames().size(), 2u);
}

TEST(Sounds, NoClickAtStartEndOrLoopPoint) {
    for (const std::string& name : SoundBank::names()) {
        auto clip = bank().get(name);
        ASSERT_NE(clip, nullptr) << name;
        ASSERT_GT(clip->samples.size(), 100u) << name;
        EXPECT_LT(std::fabs(float(clip->samples.front()) / kFull), 1e-3f) << name;
        EXPECT_LT(std::fabs(float(clip->samples.back()) / kFull), 1e-3f) << name;
    }
}

TEST(Sounds, EveryNamedSoundIsAudibleAndWithinRange) {
    for (const char* name : {"CaveMusic", "ActivateFlower", "EndFlower", "LaserSound", "LaserSoundBack", "MagnesSound",
                             "ElecvatorSound", "HeroSound", "ZapadniaSound", "Intro"}) {
        auto clip = bank().get(name);
        ASSERT_NE(clip, nullptr) << name;
        float peak = peakOf(*clip);
        EXPECT_GT(peak, 0.2f) << name;
        EXPECT_LE(peak, 1.0f) << name;
        EXPECT_EQ(clip->channels, 1) << name;
    }
    EXPECT_EQ(bank().get("NoSuchSound"), nullptr);
    EXPECT_EQ(bank().get("Intro"), bank().get("Intro"));
}

double rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(count));
}

// Loops are rendered round the join: what rings on at the end also sounds at
// the start, so the sound is as full just after the join as just before it.
TEST(Sounds, LoopsAreAsFullAfterTheJoinAsBeforeIt) {
    std::vector<std::string> loops{music::kBed};
    for (const std::string& name : effects::effectSoundNames())
        if (effects::loops(name)) loops.push_back(name);
    ASSERT_GE(loops.size(), 4u);
    for (const std::string& name : loops) {
        auto clip = bank().get(name);
        const std::size_t fade = std::size_t(0.03 * clip->sampleRate), window = std::size_t(0.1 * clip->sampleRate);
        double before = rms(clip->samples, clip->samples.size() - fade - window, window);
        double after = rms(clip->samples, fade, window);
        EXPECT_GT(after, before * 0.5) << name;
        EXPECT_LT(after, before * 2.0) << name;
    }
}

// Every sound is queued when the bank is made and made a piece at a time
// within the time each call is given; one asked for before its turn is
// made at once, and each is kept and the same as one made at once.
TEST(SoundBank, MakesItsSoundsInPiecesOrAtOnceWhenAskedFirst) {
    SoundBank fresh;
    EXPECT_EQ(fresh.madeCount(), 0u);
    EXPECT_FALSE(fresh.ready());
    const SoundBank::Clip steps = fresh.get("HeroSound");
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(fresh.madeCount(), 1u);
    EXPECT_FALSE(fresh.makeFor(0.0)) << "one piece";
    int calls = 1;
    while (!fresh.makeFor(0.002)) ++calls;
    EXPECT_GT(calls, 20);
    EXPECT_TRUE(fresh.ready());
    EXPECT_EQ(fresh.madeCount(), SoundBank::names().size());
    EXPECT_EQ(fresh.get("HeroSound"), steps);
    for (const std::string& name : SoundBank::names()) EXPECT_NE(fresh.get(name), nullptr) << name;
    EXPECT_EQ(fresh.get("Intro")->samples, effects::makeEffectSound("Intro")->samples);
    EXPECT_EQ(fresh.get("Melody1")->samples, music::makeMusicClip("Melody1")->samples);
    EXPECT_EQ(fresh.get("NoSuchSound"), nullptr);
}

}  // namespace
}  // namespace game
