// The audio layer of one engine: the mixers whose fades the frame clock
// moves on (real time, so a fade also finishes while the game's time is
// slowed), and pausing and resuming all sound output at once, which also
// halts playback. Install it once at start. Must not play sounds itself:
// sources do, through the backend's device.
#pragma once

#include "engine/audio/AudioMixer.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

class AudioSystem {
public:
    static AudioSystem& install(Engine& engine);
    static AudioSystem* of(const Engine* engine);

    explicit AudioSystem(Engine& engine) : engine_(engine) {}

    // A new mixer whose fades this system advances every frame.
    std::shared_ptr<AudioMixer> createMixer(const std::string& name);
    // Also advances a mixer made elsewhere.
    void addMixer(const std::shared_ptr<AudioMixer>& mixer);

    // Pauses (true) or resumes every sound; remembered without a device and
    // applied to the device at every frame.
    void setPaused(bool paused);
    bool paused() const { return paused_; }

    // Per frame: fades move on by `seconds`; the device follows the flag.
    void step(float seconds);

private:
    Engine& engine_;
    std::vector<std::weak_ptr<AudioMixer>> mixers_;
    bool paused_ = false;
};

}  // namespace engine
