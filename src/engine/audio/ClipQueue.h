// Clips made a small piece at a time, so that making them never holds up a
// frame: each is queued with a maker that does one short piece of the work
// per call and answers the clip (null for none) on the call that completes
// it, nothing before; every maker must come to an end.
// work() runs pieces, the earliest queued clip first, until its share of a
// frame's time is spent; a clip asked for before its turn is finished at
// once (the caller accepts the wait). Made clips are kept, and handed to
// the audio device to prepare as they are made, so that a clip's first
// play does not pay for its upload. Must not know what the clips are: the
// game's assets say what to make and how.
#pragma once

#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

class ClipQueue {
public:
    // One piece of a clip's making: empty until the piece that finishes it.
    using Maker = std::function<std::optional<AudioClipPtr>()>;

    // The device that prepares each clip made from now on (none: null).
    void prepareOn(AudioDevice* device) { device_ = device; }
    // Queues a clip; a name already queued or made is left as it is.
    void add(const std::string& name, Maker maker);
    // Runs pieces until `seconds` of wall time have passed (at least one
    // piece while any is left); true once every queued clip is made.
    bool work(double seconds);
    // The clip, made now if it was still queued; null for a name never
    // queued, or whose maker made none.
    AudioClipPtr get(const std::string& name);

    bool done() const { return queue_.empty(); }
    std::size_t madeCount() const { return made_.size(); }
    std::size_t queuedCount() const { return queue_.size(); }

private:
    struct Queued {
        std::string name;
        Maker maker;
    };
    // One piece of the queued clip at `at`; true when that finished it (it
    // is then off the queue).
    bool piece(std::deque<Queued>::iterator at);

    std::deque<Queued> queue_;
    std::map<std::string, AudioClipPtr> made_;
    AudioDevice* device_ = nullptr;
};

}  // namespace engine
