// The background music (see the header).
#include "ui/RandomMusic.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/audio/AudioSource.h"
#include "ui/MenuRows.h"
#include "ui/MusicRules.h"

namespace game {

// Runs the layered background music: update() adds up frame time while the music plays and, once
// that passes the trigger time, has the rules roll the dice and starts the chosen clips. Starting
// fades the mixer up and plays the bed; stopping fades it down and leaves the real stop to a
// routine, so musicPlaying stays true until the fade is over. The copy constructor leaves out
// musicPlaying, the routine handles and the alive token, so a copy begins stopped, with a token of
// its own.
RandomMusic::RandomMusic(const RandomMusic& other)
    : ComponentOf<RandomMusic>(other),
      playOnAwake(other.playOnAwake),
      bed(other.bed),
      melody(other.melody),
      perc(other.perc),
      fx(other.fx),
      volUp(other.volUp),
      volDown(other.volDown),
      fadeInDuration(other.fadeInDuration),
      fadeOutDuration(other.fadeOutDuration),
      melodyArray(other.melodyArray),
      percArray(other.percArray),
      fxArray(other.fxArray),
      bpm(other.bpm),
      beatsPerBar(other.beatsPerBar),
      barsPerTrigger(other.barsPerTrigger),
      melodyChance(other.melodyChance),
      percChance(other.percChance),
      fxChance(other.fxChance),
      timer(other.timer),
      triggerTime(other.triggerTime) {}

void RandomMusic::start() {
    // Worked out once, so a tempo changed later has no effect until this runs again. The defaults
    // give 60 / 95 x 4 x 2, about 5.05 seconds.
    triggerTime = game::triggerTime(bpm, beatsPerBar, barsPerTrigger);
    if (playOnAwake) StartMusic();
}

void RandomMusic::update() {
    if (!musicPlaying) return;
    engine::Engine* e = engine();
    if (e == nullptr) return;
    timer += e->time().deltaTime();
    if (timer > triggerTime) triggerPoint();
}

void RandomMusic::StartMusic() {
    if (musicPlaying) return;
    // StopMusic can also be called while nothing plays; the stop it queued would otherwise silence
    // the music started here.
    endRoutines();
    timer = 0.0f;
    volUp.transitionTo(fadeInDuration);
    if (bed != nullptr) bed->play();
    musicPlaying = true;
}

void RandomMusic::StopMusic() {
    volDown.transitionTo(fadeOutDuration);
    engine::Engine* e = engine();
    if (e == nullptr) return;
    std::weak_ptr<int> alive = alive_;
    engine::Routine stop;
    stop.waitSeconds(fadeOutDuration).call([this, alive] {
        // Tested before any member is touched, since `this` may be gone by the time the wait ends.
        if (alive.expired()) return;
        for (engine::AudioSource* source : {bed, melody, perc, fx})
            if (source != nullptr) source->stop();
        musicPlaying = false;
        // A second StopMusic during the fade queues a second stop; the first one to finish drops
        // it here.
        endRoutines();
    });
    routines_.push_back(e->routines().start(std::move(stop), gameObject()->id()));
}

void RandomMusic::endRoutines() {
    engine::Engine* e = engine();
    if (e != nullptr)
        for (engine::RoutineHandle handle : routines_) e->routines().stop(handle);
    routines_.clear();
}

void RandomMusic::triggerPoint() {
    timer = 0.0f;
    auto layer = [](const engine::AudioSource* source, const std::vector<engine::AudioClipPtr>& clips) {
        // A missing source counts as playing, so the rules never choose a clip for it.
        return MusicLayer{source == nullptr || source->isPlaying(), clips.size()};
    };
    const TriggerPlan plan =
        game::triggerPoint(MusicChances{melodyChance, percChance, fxChance}, layer(melody, melodyArray),
                           layer(perc, percArray), layer(fx, fxArray),
                           [](int minInclusive, int maxExclusive) { return engine::Random::range(minInclusive, maxExclusive); });
    auto startClip = [](engine::AudioSource* source, const std::vector<engine::AudioClipPtr>& clips, int index) {
        if (source == nullptr || index < 0 || std::size_t(index) >= clips.size()) return;
        source->clip = clips[std::size_t(index)];
        source->play();
    };
    startClip(melody, melodyArray, plan.melodyClip);
    startClip(perc, percArray, plan.percClip);
    startClip(fx, fxArray, plan.fxClip);
}

void RandomMusic::remapReferences(const engine::CloneMap& map) {
    // The layers are the copy's own sources; sources outside stay shared.
    for (engine::AudioSource** source : {&bed, &melody, &perc, &fx}) menu_rows::remap(*source, map);
}

}  // namespace game
