// The audio model: clip checks and 16-bit samples, clips made in pieces,
// mixer cross-fades read at moments along the way, sources following their
// group's volume on the device, sources ending or stopping with their
// object, and pausing all output.
#include "UiFixture.h"

#include <chrono>
#include <cmath>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipQueue.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

namespace {

using engine::AudioMixer;

TEST(AudioClip, OnlyMonoOrStereoWholeFrames) {
    EXPECT_NE(engine::makeAudioClip("mono", 1, 44100, std::vector<float>(100)), nullptr);
    EXPECT_NE(engine::makeAudioClip("stereo", 2, 22050, std::vector<float>(100)), nullptr);
    EXPECT_EQ(engine::makeAudioClip("three", 3, 44100, std::vector<float>(99)), nullptr);
    EXPECT_EQ(engine::makeAudioClip("half frame", 2, 44100, std::vector<float>(101)), nullptr);
    EXPECT_EQ(engine::makeAudioClip("no rate", 1, 0, std::vector<float>(10)), nullptr);
    EXPECT_DOUBLE_EQ(engine::makeAudioClip("1 s", 2, 1000, std::vector<float>(2000))->seconds(), 1.0);
    EXPECT_EQ(engine::makeAudioClip("pcm", 2, 44100, std::vector<std::int16_t>(3)), nullptr);
}

// Float samples are held as 16-bit PCM: scaled, rounded, clamped, and a
// sample that is not a number is silence.
TEST(AudioClip, FloatSamplesAreQuantisedOnce) {
    const auto clip = engine::makeAudioClip("q", 1, 44100, std::vector<float>{0.0f, 1.0f, -1.0f, 2.0f, -2.0f, 0.5f, -0.25f, NAN});
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples, (std::vector<std::int16_t>{0, 32767, -32767, 32767, -32767, 16384, -8192, 0}));
    const std::vector<std::int16_t> pcm{1, -2, 3, -4};
    EXPECT_EQ(engine::makeAudioClip("pcm", 2, 8000, pcm)->samples, pcm);
}

// A maker that needs `pieces` calls and counts them; its clip lasts one
// sample, or is none.
engine::ClipQueue::Maker countedMaker(const std::string& name, int pieces, int* calls, bool none = false) {
    return [=]() -> std::optional<engine::AudioClipPtr> {
        if (++*calls < pieces) return std::nullopt;
        if (none) return engine::AudioClipPtr{};
        return engine::makeAudioClip(name, 1, 100, std::vector<std::int16_t>{7});
    };
}

// A device that lists the clips it was asked to prepare.
class PreparingAudio : public engine::HeadlessAudio {
public:
    void prepare(const std::shared_ptr<const engine::AudioBuffer>& buffer) override { prepared.push_back(buffer->name); }
    std::vector<std::string> prepared;
};

// The queue makes clips in order, one piece per call when it has no time
// to spare; a clip asked for early is finished at once; names are queued
// once; a maker may end with no clip; each clip made is prepared on the
// device as it is made.
TEST(ClipQueue, MakesInOrderAPieceAtATimeAndAtOnceWhenAsked) {
    engine::ClipQueue queue;
    PreparingAudio device;
    queue.prepareOn(&device);
    int first = 0, second = 0, third = 0, none = 0;
    queue.add("first", countedMaker("first", 3, &first));
    queue.add("second", countedMaker("second", 4, &second));
    queue.add("third", countedMaker("third", 2, &third));
    queue.add("first", countedMaker("first", 1, &third));
    queue.add("none", countedMaker("none", 1, &none, true));
    EXPECT_EQ(queue.queuedCount(), 4u);

    EXPECT_FALSE(queue.work(0.0));
    EXPECT_FALSE(queue.work(0.0));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0) << "the earliest first";
    EXPECT_FALSE(queue.work(0.0));
    EXPECT_EQ(queue.madeCount(), 1u);
    EXPECT_EQ(device.prepared, std::vector<std::string>{"first"});

    const engine::AudioClipPtr madeThird = queue.get("third");
    ASSERT_NE(madeThird, nullptr);
    EXPECT_EQ(madeThird->name, "third");
    EXPECT_EQ(third, 2) << "finished at once";
    EXPECT_EQ(second, 0);
    EXPECT_EQ(queue.get("third"), madeThird) << "kept";
    EXPECT_EQ(queue.get("unknown"), nullptr);

    EXPECT_TRUE(queue.work(10.0));
    EXPECT_TRUE(queue.done());
    EXPECT_EQ(second, 4);
    EXPECT_EQ(none, 1);
    EXPECT_EQ(queue.get("none"), nullptr);
    EXPECT_EQ(queue.madeCount(), 4u);
    EXPECT_EQ(device.prepared, (std::vector<std::string>{"first", "third", "second"}));
    queue.add("second", countedMaker("second", 1, &second));
    EXPECT_TRUE(queue.done()) << "a made clip is not queued again";
    EXPECT_EQ(first, 3);
}

// Within its time the queue runs as many pieces as fit, and stops soon after.
TEST(ClipQueue, WorksUntilItsTimeIsSpent) {
    engine::ClipQueue queue;
    int calls = 0;
    queue.add("long", [&calls]() -> std::optional<engine::AudioClipPtr> {
        ++calls;
        return std::nullopt;  // never done within this test
    });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(queue.work(0.02));
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GE(spent, 0.02);
    EXPECT_LT(spent, 1.0);
    EXPECT_GT(calls, 1);
}

class Mixer : public ::testing::Test {
protected:
    // The members below are initialised before this body runs, so the mixer already exists here
    // although it is declared further down.
    Mixer() {
        music = mixer->addGroup("Music");
        mixer->addGroup("Effects", "Master", 0.8f);
        mixer->addSnapshot("volUp", {{"Music", 1.0f}});
        mixer->addSnapshot("volDown", {{"Music", 0.0f}});
        // A fade of 0 seconds takes effect at once, without an advance: each test starts with
        // Music at 0.
        mixer->transitionTo("volDown", 0.0f);
    }
    std::shared_ptr<AudioMixer> mixer = AudioMixer::create();
    int music = -1;
};

TEST_F(Mixer, CrossFadeIsLinearOverItsSeconds) {
    EXPECT_FLOAT_EQ(mixer->groupVolume(music), 0.0f);
    ASSERT_TRUE(mixer->snapshot("volUp").transitionTo(2.0f));
    // Steps add up while the expected values are absolute: after 0.5 + 0.5 + 0.75 = 1.75 of 2
    // seconds the volume is 0.875. The fourth step overshoots to 2.5 seconds and must stop at 1.
    const struct {
        float step;
        float expected;
    } moments[] = {{0.5f, 0.25f}, {0.5f, 0.5f}, {0.75f, 0.875f}, {0.75f, 1.0f}, {1.0f, 1.0f}};
    for (const auto& m : moments) {
        mixer->advance(m.step);
        EXPECT_NEAR(mixer->groupVolume(music), m.expected, 1e-5);
    }
    EXPECT_FALSE(mixer->transitioning());
    EXPECT_FLOAT_EQ(mixer->groupVolume(mixer->findGroup("Effects")), 0.8f);  // not in the snapshot
}

TEST_F(Mixer, ANewFadeStartsWhereTheRunningOneHadGot) {
    mixer->transitionTo("volUp", 2.0f);
    mixer->advance(1.0f);
    mixer->transitionTo("volDown", 1.0f);
    // Halfway up, the volume is 0.5, and the new fade must not jump from there. Half of its single
    // second later it is at 0.25; starting from the full volume of volUp would give 0.5 instead.
    EXPECT_NEAR(mixer->groupVolume(music), 0.5f, 1e-5);
    mixer->advance(0.5f);
    EXPECT_NEAR(mixer->groupVolume(music), 0.25f, 1e-5);
    EXPECT_EQ(mixer->targetSnapshot(), "volDown");
}

TEST_F(Mixer, EffectiveVolumeMultipliesUpTheTreeAndBadInputChangesNothing) {
    // Brings Music to 1 first; at its starting volume of 0 the product would be 0 whatever the
    // other groups held.
    mixer->transitionTo("volUp", 0.0f);
    const int bed = mixer->addGroup("Bed", "Music", 0.5f);
    mixer->setGroupVolume(AudioMixer::kMaster, 0.5f);
    // Bed 0.5 times Music 1 times Master 0.5. Music was added without a parent and so hangs under
    // Master.
    EXPECT_FLOAT_EQ(mixer->effectiveVolume(bed), 0.25f);
    EXPECT_FALSE(mixer->transitionTo("noSuchState", 1.0f));
    EXPECT_FALSE(mixer->addSnapshot("bad", {{"noSuchGroup", 1.0f}}));
    // A name already taken is refused with -1, the same answer as for an unknown parent.
    EXPECT_EQ(mixer->addGroup("Music"), -1);
    EXPECT_EQ(mixer->addGroup("Orphan", "noSuchParent"), -1);
    EXPECT_FLOAT_EQ(mixer->effectiveVolume(bed), 0.25f);
}

class AudioScene : public testui::UiTest {
protected:
    AudioScene() {
        audio = &engine::AudioSystem::install(engine);
        // Created through the audio system, so its fades move on with the engine's frames; no test
        // of this fixture advances it by hand.
        mixer = audio->createMixer("Music");
        mixer->addGroup("Music");
        mixer->addSnapshot("volUp", {{"Music", 1.0f}});
        mixer->addSnapshot("volDown", {{"Music", 0.0f}});
        mixer->transitionTo("volDown", 0.0f);
        holder = engine.world().createObject("Bed");
        source = holder->addComponent<engine::AudioSource>();
        source->clip = engine::makeAudioClip("bed", 1, 1000, std::vector<float>(1000, 0.1f));  // 1 second
        source->volume = 0.5f;
        source->output = mixer->group("Music");
        // Lets the source start while playOnAwake is still off. The test that switches the flag on
        // later depends on this.
        step();
    }
    // Takes the last entry of the device's voices, or null before anything has played. The callers
    // do not check for null, so play a source first.
    const engine::HeadlessAudio::VoiceRecord* voice() {
        const auto& voices = backend.headlessAudio().voices();
        return voices.empty() ? nullptr : &voices.rbegin()->second;
    }

    engine::AudioSystem* audio = nullptr;
    std::shared_ptr<AudioMixer> mixer;
    engine::GameObject* holder = nullptr;
    engine::AudioSource* source = nullptr;
};

TEST_F(AudioScene, TheDeviceHearsTheSourceThroughItsGroupDuringAFade) {
    source->loop = true;
    source->play();
    ASSERT_TRUE(source->isPlaying());
    // A silent group does not stop the source: it plays on at volume 0, ready for the fade.
    EXPECT_FLOAT_EQ(voice()->settings.volume, 0.0f);
    mixer->snapshot("volUp").transitionTo(1.0f);
    step(30);  // half a second at 60 frames per second
    // Source volume times group volume. The tolerance covers a frame more or less, which moves the
    // product by about 0.5 / 60 = 0.008.
    EXPECT_NEAR(voice()->settings.volume, 0.5f * 0.5f, 0.01f);
    // 70 frames in all, about 1.17 seconds: past the end of the fade and also past the 1 second
    // clip, so only looping keeps the source playing.
    step(40);
    EXPECT_FLOAT_EQ(voice()->settings.volume, 0.5f);
    EXPECT_TRUE(source->isPlaying());  // looping
}

TEST_F(AudioScene, AClipPlaysToItsEndAndStopsWithItsObject) {
    source->play();
    step(30);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5, 0.02);
    step(40);
    EXPECT_FALSE(source->isPlaying());

    source->play();
    ASSERT_TRUE(source->isPlaying());
    holder->setActive(false);
    // No frame runs in between: switching the object off silences the source immediately, on the
    // device as well.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend.headlessAudio().playingCount(), 0u);
}

TEST_F(AudioScene, PausingAllOutputHaltsPlaybackUntilResumed) {
    source->play();
    step(15);
    const double before = source->time();
    audio->setPaused(true);
    // A full second on top of the quarter already played would have run the clip out, so the
    // unchanged time shows that it really stood still. The source still counts as playing
    // meanwhile.
    step(60);
    EXPECT_TRUE(backend.headlessAudio().paused());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), before);
    audio->setPaused(false);
    step(15);
    EXPECT_NEAR(source->time(), before + 0.25, 0.02);
}

TEST_F(AudioScene, PlayOnAwakeStartsWhenTheObjectStarts) {
    engine::GameObject* other = engine.world().createObject("Intro");
    auto* intro = other->addComponent<engine::AudioSource>();
    intro->clip = source->clip;
    intro->playOnAwake = true;
    // Adding the component plays nothing yet. The flag is looked at when the source starts in the
    // next frame, which leaves time to set the clip and the flag.
    EXPECT_FALSE(intro->isPlaying());
    step();
    EXPECT_TRUE(intro->isPlaying());
}

// Switching an object off and on restarts a playOnAwake sound from its
// beginning, also one that had already run out; a source without
// playOnAwake stays silent, and an object that starts inactive plays once
// when first switched on.
TEST_F(AudioScene, PlayOnAwakePlaysAgainWheneverItsObjectIsSwitchedOn) {
    source->playOnAwake = true;
    step();  // started already, before playOnAwake was set: nothing plays yet
    EXPECT_FALSE(source->isPlaying());
    holder->setActive(false);
    holder->setActive(true);
    ASSERT_TRUE(source->isPlaying()) << "plays at once on re-enabling";
    // Half a second in, so that the time of 0 checked below proves a new start and not a resumed
    // one.
    step(30);
    holder->setActive(false);
    EXPECT_FALSE(source->isPlaying());
    holder->setActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.0, 1e-9) << "from the beginning";
    step(70);
    EXPECT_FALSE(source->isPlaying()) << "ran out";
    holder->setActive(false);
    holder->setActive(true);
    EXPECT_TRUE(source->isPlaying());

    engine::GameObject* quiet = engine.world().createObject("Quiet");
    auto* plain = quiet->addComponent<engine::AudioSource>();
    plain->clip = source->clip;
    step();
    quiet->setActive(false);
    quiet->setActive(true);
    EXPECT_FALSE(plain->isPlaying());

    engine::GameObject* later = engine.world().createObject("Later");
    // Switched off before the source is added, so that the source has not started when the object
    // is first switched on.
    later->setActive(false);
    auto* waiting = later->addComponent<engine::AudioSource>();
    waiting->clip = source->clip;
    waiting->playOnAwake = true;
    step();
    EXPECT_FALSE(waiting->isPlaying());
    // Both the switching on and the first start could set the sound off. Counting voices shows
    // that just one of them does.
    const std::size_t before = backend.headlessAudio().voices().size();
    later->setActive(true);
    step();
    EXPECT_TRUE(waiting->isPlaying());
    EXPECT_EQ(backend.headlessAudio().voices().size(), before + 1) << "one voice, not two";
}

}  // namespace

namespace {

// Drives the device alone, without an engine, so time passes only through update.
TEST(HeadlessAudioDevice, KeepsOnlyTheMostRecentFinishedVoices) {
    engine::HeadlessAudio device;
    auto buffer = std::make_shared<engine::AudioBuffer>();
    buffer->name = "blip";
    buffer->channels = 1;
    buffer->sampleRate = 100;
    buffer->samples.assign(10, 0.0f);  // 0.1 s
    const std::size_t kept = engine::HeadlessAudio::kKeptFinishedVoices;
    std::vector<engine::VoiceId> ids;
    // 40 voices more than the device keeps once they are finished.
    for (std::size_t i = 0; i < kept + 40; ++i) ids.push_back(device.play(buffer, {}));
    const engine::VoiceId looping = device.play(buffer, [] {
        engine::VoiceSettings s;
        s.loop = true;
        return s;
    }());
    // Finished ahead of the others, which makes this voice the first to be dropped when the limit
    // is passed.
    device.stop(ids[0]);  // stopped by hand counts as finished, once
    device.stop(ids[0]);
    // Twice the length of the 0.1 second buffer, so each voice that does not loop ends in this one
    // update.
    device.update(0.2);   // the others run out
    // All kept + 40 short voices have finished and 40 of them are gone. The looping voice does not
    // count towards the limit.
    EXPECT_EQ(device.voices().size(), kept + 1);  // the kept finished ones and the looping one
    EXPECT_EQ(device.voice(ids[0]), nullptr);
    EXPECT_NE(device.voice(ids.back()), nullptr);
    // A kept voice can still be looked up after its end, so finding a record does not mean that it
    // plays.
    EXPECT_FALSE(device.isPlaying(ids.back()));
    EXPECT_TRUE(device.isPlaying(looping));
}

}  // namespace
