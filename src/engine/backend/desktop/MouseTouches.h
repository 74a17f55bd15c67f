// The mouse as a touch screen: the left button is finger 0, and while the
// second-finger key is held a finger 1 mirrors finger 0 through the window
// centre, so dragging makes a pinch around the centre. Positions are screen
// pixels with the origin at the lower left. Must not know GLFW: the window
// code calls it with converted positions.
#pragma once

#include "engine/Input.h"

namespace engine {

class MouseTouches {
public:
    explicit MouseTouches(InputFeed& feed) : feed_(feed) {}

    void press(Vec2 position, bool secondFinger, Vec2 centre);
    void move(Vec2 position, bool secondFinger, Vec2 centre);
    void release(Vec2 position);
    // The second-finger key went down or up during a drag.
    void secondFingerKey(bool held, Vec2 centre);
    // The window lost focus: fingers leave without a tap.
    void cancel();

    bool pressed() const { return pressed_; }

private:
    static Vec2 mirrored(Vec2 position, Vec2 centre) { return centre * 2.0f - position; }
    void updateSecondFinger(bool wanted, Vec2 centre);

    InputFeed& feed_;
    bool pressed_ = false;
    bool second_ = false;
    Vec2 last_{0.0f};
    Vec2 centre_{0.0f};  // of the last event, for the second finger's release
};

}  // namespace engine
