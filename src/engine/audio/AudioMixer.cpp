// Mixer groups, snapshots and linear cross-fades. Must not depend on the
// engine's clock directly: advance() is given the seconds.
#include "engine/audio/AudioMixer.h"

#include <algorithm>

namespace engine {

namespace {
float clampVolume(float v) { return v >= 0.0f ? std::min(v, 1.0f) : 0.0f; }  // NaN counts as 0
}

bool AudioMixerSnapshot::valid() const { return mixer != nullptr && mixer->hasSnapshot(name); }

bool AudioMixerSnapshot::transitionTo(float seconds) const {
    return mixer != nullptr && mixer->transitionTo(name, seconds);
}

bool AudioMixerGroup::valid() const {
    return mixer != nullptr && index >= 0 && std::size_t(index) < mixer->groupCount();
}

float AudioMixerGroup::volume() const { return valid() ? mixer->effectiveVolume(index) : 1.0f; }

std::shared_ptr<AudioMixer> AudioMixer::create(std::string name) { return std::make_shared<AudioMixer>(std::move(name)); }

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    // Master takes index 0, which kMaster relies on, and its parent of -1 is what ends the walk in
    // effectiveVolume().
    groups_.push_back(Group{"Master", -1, 1.0f, 1.0f, 1.0f});
}

int AudioMixer::addGroup(const std::string& name, const std::string& parent, float volume) {
    const int parentIndex = findGroup(parent);
    // The parent must already exist, so a parent's index is always lower than its child's and the
    // tree cannot form a loop.
    if (parentIndex < 0 || findGroup(name) >= 0) return -1;
    const float v = clampVolume(volume);
    groups_.push_back(Group{name, parentIndex, v, v, v});
    return int(groups_.size()) - 1;
}

int AudioMixer::findGroup(const std::string& name) const {
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return int(i);
    return -1;
}

AudioMixerGroup AudioMixer::group(const std::string& name) {
    // An unknown name yields index -1, a handle that is not valid and reports volume 1.
    // shared_from_this() needs the mixer to be owned by a shared_ptr, as create() arranges.
    return AudioMixerGroup{shared_from_this(), findGroup(name)};
}

float AudioMixer::groupVolume(int group) const {
    return group >= 0 && std::size_t(group) < groups_.size() ? groups_[std::size_t(group)].current : 1.0f;
}

float AudioMixer::effectiveVolume(int group) const {
    float volume = 1.0f;
    // A group at 0.5 under Master at 0.8 gives 0.4. An index out of range skips the loop and gives
    // 1.
    for (int g = group; g >= 0 && std::size_t(g) < groups_.size(); g = groups_[std::size_t(g)].parent)
        volume *= groups_[std::size_t(g)].current;
    return volume;
}

void AudioMixer::setGroupVolume(int group, float volume) {
    if (group < 0 || std::size_t(group) >= groups_.size()) return;
    Group& g = groups_[std::size_t(group)];
    // Setting all three keeps a running fade from overwriting the value, since advance()
    // recomputes current from the other two.
    g.current = g.from = g.to = clampVolume(volume);
}

bool AudioMixer::addSnapshot(const std::string& name, const std::map<std::string, float>& volumes) {
    // Collected aside first, so an unknown group name leaves a stored snapshot of the same name
    // untouched.
    std::map<int, float> byIndex;
    for (const auto& [groupName, volume] : volumes) {
        const int index = findGroup(groupName);
        if (index < 0) return false;
        byIndex[index] = clampVolume(volume);
    }
    snapshots_[name] = std::move(byIndex);
    return true;
}

AudioMixerSnapshot AudioMixer::snapshot(const std::string& name) { return AudioMixerSnapshot{shared_from_this(), name}; }

bool AudioMixer::transitionTo(const std::string& snapshot, float seconds) {
    auto it = snapshots_.find(snapshot);
    if (it == snapshots_.end()) return false;
    // Every group first aims at its present volume, so those the snapshot omits hold still and an
    // interrupted fade continues without a jump.
    for (Group& g : groups_) g.from = g.to = g.current;
    for (const auto& [index, volume] : it->second) groups_[std::size_t(index)].to = volume;
    target_ = snapshot;
    elapsed_ = 0.0f;
    duration_ = seconds > 0.0f ? seconds : 0.0f;
    fading_ = true;
    // With a duration of 0 this lands on the targets at once and ends the fade; otherwise the
    // volumes stay where they are.
    advance(0.0f);
    return true;
}

void AudioMixer::advance(float seconds) {
    if (!fading_) return;
    if (seconds > 0.0f) elapsed_ += seconds;
    // Half a second into a 2 second fade t is 0.25, so a group going from 1 to 0.2 is at 0.8.
    const float t = duration_ > 0.0f ? std::min(elapsed_ / duration_, 1.0f) : 1.0f;
    for (Group& g : groups_) g.current = g.from + (g.to - g.from) * t;
    if (t >= 1.0f) fading_ = false;
}

}  // namespace engine
