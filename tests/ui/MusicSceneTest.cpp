// The music in a scene on the headless backend's silent audio, which
// follows every voice: the bed starts once with the scene and fades in,
// trigger points come every 5.053 seconds and start layers by their
// chances, a stop fades out for three seconds before all four sources stop
// (and a start in between does nothing), and the dice never come from the
// tower's random source.
#include "ui/MusicScene.h"

#include "assets/Music.h"
#include "assets/SoundBank.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "model/RandomSource.h"
#include "ui/RandomMusic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace game {
namespace {

constexpr int kScene = 2;

engine::HeadlessOptions silentScreen() {
    engine::HeadlessOptions options;
    options.dataFolder = (std::filesystem::path(::testing::TempDir()) / "tower-music").string();
    return options;
}

class MusicScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine.init();
        engine::AudioSystem::install(engine);
        // The loops take a while to synthesise: made once for all tests.
        static const auto sounds = std::make_shared<SoundBank>();
        engine.setService(sounds);
        engine.scenes().registerScene(kScene, engine::SceneDefinition{"Music", {[](engine::SceneBuild& build) {
                                                                          addMusic(build);
                                                                      }}});
        engine.scenes().loadScene(kScene);
        frames(1);
        for (const auto& root : engine.world().roots())
            if (auto* found = root->getComponent<RandomMusic>()) music = found;
        ASSERT_NE(music, nullptr);
    }

    void frames(std::uint64_t n) { backend.step(engine, n); }
    void seconds(double s) { frames(std::uint64_t(s * 60.0 + 0.5)); }

    float musicVolume() const { return music->bed->output.volume(); }
    // Voices the silent device was asked to play with this clip.
    int voicesOf(const std::string& clip) {
        int n = 0;
        for (const auto& [id, voice] : backend.headlessAudio().voices()) n += voice.bufferName == clip;
        return n;
    }

    engine::HeadlessBackend backend{silentScreen()};
    engine::Engine engine{&backend};
    RandomMusic* music = nullptr;
};

TEST_F(MusicScene, TheBedStartsOnceWithTheSceneAndFadesIn) {
    EXPECT_NEAR(music->triggerTime, 5.053f, 1e-3f);
    EXPECT_TRUE(music->musicPlaying);
    EXPECT_TRUE(music->bed->isPlaying());
    EXPECT_TRUE(music->bed->loop);
    EXPECT_EQ(music->melodyArray.size(), music::melodyNames().size());
    EXPECT_EQ(music->percArray.size(), music::percussionNames().size());
    EXPECT_EQ(music->fxArray.size(), music::effectNames().size());

    music->StartMusic();
    music->StartMusic();
    frames(1);
    EXPECT_EQ(voicesOf(music::kBed), 1) << "a second start leaves the bed alone";

    seconds(1.0);
    EXPECT_NEAR(musicVolume(), 0.5f, 0.03f) << "halfway through the two-second fade in";
    seconds(1.1);
    EXPECT_FLOAT_EQ(musicVolume(), 1.0f);
}

TEST_F(MusicScene, StopFadesOutThenStopsEveryLayer) {
    music->melodyChance = music->percChance = music->fxChance = 100;
    seconds(5.2);
    ASSERT_TRUE(music->melody->isPlaying() && music->perc->isPlaying() && music->fx->isPlaying());

    music->StopMusic();
    seconds(1.5);
    EXPECT_NEAR(musicVolume(), 0.5f, 0.03f) << "halfway through the three-second fade out";
    EXPECT_TRUE(music->bed->isPlaying());
    EXPECT_TRUE(music->musicPlaying) << "still playing while it fades";
    music->StartMusic();
    frames(1);
    EXPECT_EQ(voicesOf(music::kBed), 1) << "a start during the fade does nothing";
    EXPECT_LT(musicVolume(), 0.5f) << "the fade goes on";

    seconds(1.5);
    EXPECT_FALSE(music->musicPlaying);
    for (const engine::AudioSource* layer : {music->bed, music->melody, music->perc, music->fx})
        EXPECT_FALSE(layer->isPlaying());
    EXPECT_FLOAT_EQ(musicVolume(), 0.0f);

    // Once stopped, a start plays the bed again.
    music->StartMusic();
    frames(1);
    EXPECT_TRUE(music->bed->isPlaying());
    EXPECT_EQ(voicesOf(music::kBed), 2);
}

TEST_F(MusicScene, TriggerPointsStartLayersByTheirChances) {
    // No chance: nothing but the bed over several trigger points.
    music->melodyChance = music->percChance = music->fxChance = 0;
    seconds(16.0);
    EXPECT_EQ(backend.headlessAudio().voices().size(), 1u);

    // Certain: each layer starts at the next trigger point, from its own list.
    music->melodyChance = music->percChance = music->fxChance = 100;
    const float untilNext = music->triggerTime - music->timer;
    seconds(double(untilNext) - 0.1);
    EXPECT_FALSE(music->melody->isPlaying());
    seconds(0.2);
    EXPECT_LT(music->timer, 0.2f) << "the timer starts over at a trigger point";
    auto from = [](const engine::AudioSource* layer, const std::vector<engine::AudioClipPtr>& clips) {
        return layer->isPlaying() && std::find(clips.begin(), clips.end(), layer->clip) != clips.end();
    };
    EXPECT_TRUE(from(music->melody, music->melodyArray));
    EXPECT_TRUE(from(music->perc, music->percArray));
    EXPECT_TRUE(from(music->fx, music->fxArray));
}

TEST_F(MusicScene, TheDiceNeverComeFromTheTowersSource) {
    auto tape = std::make_unique<TapeRandom>(std::vector<std::uint64_t>{1, 2, 3});
    const TapeRandom* towerSource = tape.get();
    const RandomSourceScope scope(std::move(tape));
    engine::Random::setSeed(99);
    music->melodyChance = music->percChance = music->fxChance = 50;
    seconds(60.0);
    EXPECT_GT(backend.headlessAudio().voices().size(), 1u) << "layers did start";
    EXPECT_EQ(towerSource->drawsTaken(), 0u);
}

}  // namespace
}  // namespace game
