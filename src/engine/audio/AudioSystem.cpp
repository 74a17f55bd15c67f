// Mixer clock and the pause switch. Must not hold mixers alive: scene data
// owns them, and a mixer nobody holds is dropped from the list.
#include "engine/audio/AudioSystem.h"

#include "engine/Engine.h"

#include <algorithm>

namespace engine {

AudioSystem& AudioSystem::install(Engine& engine) {
    // A repeated install returns here, before a second hook could be added that would advance the
    // fades twice per frame.
    if (AudioSystem* existing = engine.service<AudioSystem>()) return *existing;
    auto audio = std::make_shared<AudioSystem>(engine);
    AudioSystem* raw = audio.get();
    engine.setService<AudioSystem>(audio);
    Engine* e = &engine;
    // The hook captures plain pointers, so the system must stay alive as long as the hook can run.
    engine.addBeforeUpdateHook([raw, e] { raw->step(e->time().unscaledDeltaTime()); });
    return *raw;
}

AudioSystem* AudioSystem::of(const Engine* engine) {
    return engine != nullptr ? engine->service<AudioSystem>() : nullptr;
}

std::shared_ptr<AudioMixer> AudioSystem::createMixer(const std::string& name) {
    auto mixer = AudioMixer::create(name);
    addMixer(mixer);
    return mixer;
}

void AudioSystem::addMixer(const std::shared_ptr<AudioMixer>& mixer) {
    // Each entry gets its own advance() in step(), so add a mixer only once or its fades run at
    // double speed.
    if (mixer) mixers_.push_back(mixer);
}

void AudioSystem::setPaused(bool paused) {
    paused_ = paused;
    if (AudioDevice* device = engine_.audio()) device->setPaused(paused);
}

void AudioSystem::step(float seconds) {
    mixers_.erase(std::remove_if(mixers_.begin(), mixers_.end(), [](const auto& m) { return m.expired(); }),
                  mixers_.end());
    // lock() keeps the mixer alive for the length of its advance.
    for (const auto& weak : mixers_)
        if (auto mixer = weak.lock()) mixer->advance(seconds);
    AudioDevice* device = engine_.audio();
    // Catches a pause requested while there was no device.
    if (device != nullptr && device->paused() != paused_) device->setPaused(paused_);
}

}  // namespace engine
