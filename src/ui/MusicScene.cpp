// The music's scene objects (see the header).
#include "ui/MusicScene.h"

#include <string>
#include <vector>

#include "assets/Music.h"
#include "assets/SoundBank.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "ui/RandomMusic.h"

namespace game {
namespace {

// Builds the background music as scene objects: a parent carrying the RandomMusic component and
// one child audio source per layer, all playing through one mixer group. The mixer is made first,
// because the sources need its group and the component its two snapshots. Clips are looked up by
// name in the engine's sound bank, or made on the spot when there is no engine or no bank.
engine::AudioClipPtr clipNamed(engine::SceneBuild& build, const std::string& name) {
    SoundBank* bank = build.engine() != nullptr ? build.engine()->service<SoundBank>() : nullptr;
    if (bank != nullptr) return bank->get(name);
    return music::makeMusicClip(name);
}

std::vector<engine::AudioClipPtr> clipsNamed(engine::SceneBuild& build, const std::vector<std::string>& names) {
    std::vector<engine::AudioClipPtr> clips;
    // A name that yields no clip is skipped, so the list can be shorter than the names and an
    // index into it need not match theirs.
    for (const std::string& name : names)
        if (engine::AudioClipPtr clip = clipNamed(build, name)) clips.push_back(clip);
    return clips;
}

engine::AudioSource* layer(engine::SceneBuild& build, engine::GameObject* parent, const std::string& name,
                           const engine::AudioMixerGroup& output) {
    auto* source = build.createObject(name, parent)->addComponent<engine::AudioSource>();
    source->output = output;
    return source;
}

}  // namespace

engine::GameObject* addMusic(engine::SceneBuild& build) {
    // The mixer's fades move with the audio system's clock; without one
    // (a bare engine) the mixer still holds its states.
    engine::AudioSystem* audio = engine::AudioSystem::of(build.engine());
    auto mixer = audio != nullptr ? audio->createMixer("Music") : engine::AudioMixer::create("Music");
    // Silent until the first fade in.
    mixer->addGroup("Music", "Master", 0.0f);
    mixer->addSnapshot("volUp", {{"Music", 1.0f}});
    mixer->addSnapshot("volDown", {{"Music", 0.0f}});
    const engine::AudioMixerGroup output = mixer->group("Music");

    engine::GameObject* object = build.createObject("RandomMusic");
    auto* music = object->addComponent<RandomMusic>();
    music->playOnAwake = true;
    music->volUp = mixer->snapshot("volUp");
    music->volDown = mixer->snapshot("volDown");

    // Only the bed gets a clip and the loop flag here. The other three sources have none assigned
    // until RandomMusic picks one from the arrays below at a trigger point.
    music->bed = layer(build, object, "bed", output);
    music->bed->clip = clipNamed(build, music::kBed);
    music->bed->loop = true;
    music->melody = layer(build, object, "melody", output);
    music->perc = layer(build, object, "perc", output);
    music->fx = layer(build, object, "fx", output);

    music->melodyArray = clipsNamed(build, music::melodyNames());
    music->percArray = clipsNamed(build, music::percussionNames());
    music->fxArray = clipsNamed(build, music::effectNames());
    return object;
}

}  // namespace game
