// The background music: a bed that loops while the music runs, and at every
// trigger point (a whole number of bars) dice that may start a melody, a
// percussion and an effect clip on top, each on its own source and only
// when that source is silent. Starting and stopping cross-fade the mixer
// between its loud and its silent state; a stop lets the fade finish before
// the sources stop. The dice are the engine's random range, never the
// tower's source. Must not look at the sound switch: pausing all output
// silences the music as well.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

#include <memory>
#include <vector>

namespace engine {
class AudioSource;
}

namespace game {

class RandomMusic : public engine::ComponentOf<RandomMusic> {
public:
    RandomMusic() = default;
    // A copy has the settings, not the fade or the routine under way.
    RandomMusic(const RandomMusic& other);

    bool playOnAwake = false;
    engine::AudioSource* bed = nullptr;
    engine::AudioSource* melody = nullptr;
    engine::AudioSource* perc = nullptr;
    engine::AudioSource* fx = nullptr;
    engine::AudioMixerSnapshot volUp;
    engine::AudioMixerSnapshot volDown;
    float fadeInDuration = 2.0f;
    float fadeOutDuration = 3.0f;
    std::vector<engine::AudioClipPtr> melodyArray;
    std::vector<engine::AudioClipPtr> percArray;
    std::vector<engine::AudioClipPtr> fxArray;
    int bpm = 95;
    int beatsPerBar = 4;
    int barsPerTrigger = 2;
    int melodyChance = 60;
    int percChance = 40;
    int fxChance = 20;
    float timer = 0.0f;
    float triggerTime = 0.0f;
    bool musicPlaying = false;

    void StartMusic();
    void StopMusic();

    void start() override;
    void update() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void triggerPoint();
    void endRoutines();

    std::vector<engine::RoutineHandle> routines_;
    // Lets a routine that outlives this component (removed from its object)
    // see that it is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
