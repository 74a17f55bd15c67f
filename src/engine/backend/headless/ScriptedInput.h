// Input scripted by frame number for tests and tools: taps, drags, two-finger
// pinches, mouse clicks and wheel steps, fed into the engine's input at the
// frames they are due. Must not read a real device.
#pragma once

#include "engine/Input.h"

#include <cstdint>
#include <map>
#include <vector>

namespace engine {

class ScriptedInput {
public:
    // A finger down at `frame`, up at frame + holdFrames (>= 1).
    ScriptedInput& tap(std::uint64_t frame, Vec2 at, int holdFrames = 1, int fingerId = 0);
    // A finger down at `frame`, moving in `steps` equal steps (one per frame)
    // to `to`, up the frame after the last step.
    ScriptedInput& drag(std::uint64_t frame, Vec2 from, Vec2 to, int steps, int fingerId = 0);
    // Two fingers around `center`, `startDistance` apart horizontally, moving
    // to `endDistance` apart in `steps` frames, then lifted.
    ScriptedInput& pinch(std::uint64_t frame, Vec2 center, float startDistance, float endDistance, int steps);
    // Left button down at `frame`, up at frame + holdFrames, at one point.
    ScriptedInput& click(std::uint64_t frame, Vec2 at, int holdFrames = 1);
    // A mouse drag with the left button from `from` to `to`.
    ScriptedInput& mouseDrag(std::uint64_t frame, Vec2 from, Vec2 to, int steps);
    ScriptedInput& wheel(std::uint64_t frame, float steps);

    // Feeds the events due at `frame` (the number of the frame about to run).
    void feed(std::uint64_t frame, InputFeed& input);
    bool finishedAfter(std::uint64_t frame) const;

private:
    struct Event {
        enum class Kind { TouchDown, TouchMove, TouchUp, MouseMove, MouseDown, MouseUp, Wheel } kind;
        int fingerId = 0;
        Vec2 position{0.0f};
        float amount = 0.0f;
    };
    void add(std::uint64_t frame, Event event) { events_[frame].push_back(event); }

    std::map<std::uint64_t, std::vector<Event>> events_;
};

}  // namespace engine
