// A sound mixer: groups of sources in a tree under "Master", each with a
// volume (a linear gain 0..1; a source hears the product of its group's and
// every parent's), and named snapshots (mixer states) that hold volumes for
// some groups. transitionTo() cross-fades from the current volumes to a
// snapshot's by linear interpolation over the given seconds, advanced by
// the frame clock, so the values at any moment can be read back. Must not
// talk to the audio device: sources read their group's volume.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioMixer;

// A snapshot of one mixer, as scene data refers to it.
struct AudioMixerSnapshot {
    std::shared_ptr<AudioMixer> mixer;
    std::string name;
    bool valid() const;
    // Cross-fades the mixer to this snapshot; false when it is not valid.
    bool transitionTo(float seconds) const;
};

// A group of one mixer, as a source's output refers to it.
struct AudioMixerGroup {
    std::shared_ptr<AudioMixer> mixer;
    int index = -1;
    bool valid() const;
    // The group's effective volume (1 when not valid: no group, no change).
    float volume() const;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    static constexpr int kMaster = 0;

    static std::shared_ptr<AudioMixer> create(std::string name = "Mixer");
    explicit AudioMixer(std::string name);

    const std::string& name() const { return name_; }

    // A new group under `parent`; -1 when the name is taken or the parent
    // unknown. The volume is clamped to 0..1.
    int addGroup(const std::string& name, const std::string& parent = "Master", float volume = 1.0f);
    int findGroup(const std::string& name) const;
    AudioMixerGroup group(const std::string& name);
    std::size_t groupCount() const { return groups_.size(); }

    // The group's own volume now (mid-fade values included).
    float groupVolume(int group) const;
    // Its volume times every parent's.
    float effectiveVolume(int group) const;
    // Sets one group at once, ending a running fade for that group.
    void setGroupVolume(int group, float volume);

    // Records a snapshot (replacing one of the same name); groups it does
    // not name keep their volume when it is reached. False when a named
    // group does not exist.
    bool addSnapshot(const std::string& name, const std::map<std::string, float>& volumes);
    AudioMixerSnapshot snapshot(const std::string& name);
    bool hasSnapshot(const std::string& name) const { return snapshots_.count(name) != 0; }

    // Starts a fade to the snapshot from the current volumes; seconds <= 0
    // (or not a number) applies it at once. A new fade replaces a running
    // one, starting from where that one had got to. False for an unknown
    // snapshot (nothing changes).
    bool transitionTo(const std::string& snapshot, float seconds);
    // Moves a running fade on by `seconds`.
    void advance(float seconds);
    bool transitioning() const { return fading_; }
    // The snapshot last transitioned to (empty before the first).
    const std::string& targetSnapshot() const { return target_; }

private:
    struct Group {
        std::string name;
        int parent;
        float from;      // volume when the fade started
        float to;        // volume the fade ends at
        float current;
    };

    std::string name_;
    std::vector<Group> groups_;
    std::map<std::string, std::map<int, float>> snapshots_;
    std::string target_;
    bool fading_ = false;
    float elapsed_ = 0.0f;
    float duration_ = 0.0f;
};

}  // namespace engine
