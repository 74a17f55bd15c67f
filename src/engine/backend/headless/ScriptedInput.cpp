// Gestures laid out frame by frame and fed to the engine's input. Must not
// read a real device.
#include "engine/backend/headless/ScriptedInput.h"

#include <algorithm>

namespace engine {

ScriptedInput& ScriptedInput::tap(std::uint64_t frame, Vec2 at, int holdFrames, int fingerId) {
    add(frame, {Event::Kind::TouchDown, fingerId, at});
    // A hold below one frame is raised to one, so the release falls on a later frame than the
    // press.
    add(frame + std::uint64_t(std::max(1, holdFrames)), {Event::Kind::TouchUp, fingerId, at});
    return *this;
}

// The moves start the frame after the press, and the last one lands on `to` before the finger
// lifts. From x = 0 to x = 100 in 4 steps at frame 10: down at 10, moves to 25, 50, 75 and 100 at
// frames 11 to 14, up at 15.
ScriptedInput& ScriptedInput::drag(std::uint64_t frame, Vec2 from, Vec2 to, int steps, int fingerId) {
    steps = std::max(1, steps);
    add(frame, {Event::Kind::TouchDown, fingerId, from});
    for (int i = 1; i <= steps; ++i)
        add(frame + std::uint64_t(i), {Event::Kind::TouchMove, fingerId, from + (to - from) * (float(i) / float(steps))});
    add(frame + std::uint64_t(steps) + 1, {Event::Kind::TouchUp, fingerId, to});
    return *this;
}

ScriptedInput& ScriptedInput::pinch(std::uint64_t frame, Vec2 center, float startDistance, float endDistance,
                                    int steps) {
    steps = std::max(1, steps);
    // Finger 0 sits half the distance left of the center and finger 1 half of it right: a distance
    // of 200 puts them at -100 and +100.
    auto fingers = [&](float distance, int finger) { return center + Vec2((finger == 0 ? -0.5f : 0.5f) * distance, 0.0f); };
    for (int f = 0; f < 2; ++f) add(frame, {Event::Kind::TouchDown, f, fingers(startDistance, f)});
    for (int i = 1; i <= steps; ++i) {
        // The distance changes linearly and reaches endDistance on the last step: 100 to 300 in 4
        // steps gives 150, 200, 250, 300.
        const float d = startDistance + (endDistance - startDistance) * (float(i) / float(steps));
        for (int f = 0; f < 2; ++f) add(frame + std::uint64_t(i), {Event::Kind::TouchMove, f, fingers(d, f)});
    }
    for (int f = 0; f < 2; ++f) add(frame + std::uint64_t(steps) + 1, {Event::Kind::TouchUp, f, fingers(endDistance, f)});
    return *this;
}

ScriptedInput& ScriptedInput::click(std::uint64_t frame, Vec2 at, int holdFrames) {
    // The move has to be queued before the press: feed() hands a MouseDown on as a button without
    // a position, so the press happens wherever the pointer was last moved.
    add(frame, {Event::Kind::MouseMove, 0, at});
    add(frame, {Event::Kind::MouseDown, 0, at});
    add(frame + std::uint64_t(std::max(1, holdFrames)), {Event::Kind::MouseUp, 0, at});
    return *this;
}

ScriptedInput& ScriptedInput::mouseDrag(std::uint64_t frame, Vec2 from, Vec2 to, int steps) {
    steps = std::max(1, steps);
    // Puts the pointer at the start first, as in click(), because the press carries no position to
    // the input.
    add(frame, {Event::Kind::MouseMove, 0, from});
    add(frame, {Event::Kind::MouseDown, 0, from});
    for (int i = 1; i <= steps; ++i)
        add(frame + std::uint64_t(i), {Event::Kind::MouseMove, 0, from + (to - from) * (float(i) / float(steps))});
    add(frame + std::uint64_t(steps) + 1, {Event::Kind::MouseUp, 0, to});
    return *this;
}

ScriptedInput& ScriptedInput::wheel(std::uint64_t frame, float steps) {
    // feed() passes on only the amount of a wheel event, so the position here is a filler.
    Event e{Event::Kind::Wheel, 0, Vec2(0.0f)};
    e.amount = steps;
    add(frame, e);
    return *this;
}

// Events are looked up by the exact frame number and delivered in the order they were added. An
// event scripted for a frame that has already been fed stays in the map undelivered, so scripts
// must be laid out before their frames run.
void ScriptedInput::feed(std::uint64_t frame, InputFeed& input) {
    auto it = events_.find(frame);
    if (it == events_.end()) return;
    for (const Event& e : it->second) {
        switch (e.kind) {
        case Event::Kind::TouchDown: input.touchDown(e.fingerId, e.position); break;
        case Event::Kind::TouchMove: input.touchMove(e.fingerId, e.position); break;
        case Event::Kind::TouchUp: input.touchUp(e.fingerId, e.position); break;
        case Event::Kind::MouseMove: input.mouseMove(e.position); break;
        case Event::Kind::MouseDown: input.mouseButton(MouseButton::Left, true); break;
        // The pointer moves before the button is let go, so the release counts at the scripted
        // point.
        case Event::Kind::MouseUp: input.mouseMove(e.position); input.mouseButton(MouseButton::Left, false); break;
        case Event::Kind::Wheel: input.scroll(e.amount); break;
        }
    }
    // Fed events are dropped, so feeding the same frame again delivers nothing.
    events_.erase(it);
}

bool ScriptedInput::finishedAfter(std::uint64_t frame) const {
    // The map is ordered by frame, so its last key is the latest event still waiting. With events
    // left at 5 and 9, the answer is false for frame 8 and true for frame 9.
    return events_.empty() || events_.rbegin()->first <= frame;
}

}  // namespace engine
