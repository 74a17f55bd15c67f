// Mouse-to-touch emulation. Must not know GLFW.
#include "engine/backend/desktop/MouseTouches.h"

namespace engine {

// Sends an event only when the state changes, so repeated calls are harmless. With the last
// position (100, 200) and centre (270, 480), finger 1 lands at (440, 760).
void MouseTouches::updateSecondFinger(bool wanted, Vec2 centre) {
    centre_ = centre;
    if (wanted && !second_) feed_.touchDown(1, mirrored(last_, centre));
    if (!wanted && second_) feed_.touchUp(1, mirrored(last_, centre));
    second_ = wanted;
}

void MouseTouches::press(Vec2 position, bool secondFinger, Vec2 centre) {
    if (pressed_) return;
    pressed_ = true;
    last_ = position;
    feed_.touchDown(0, position);
    updateSecondFinger(secondFinger, centre);
}

void MouseTouches::move(Vec2 position, bool secondFinger, Vec2 centre) {
    if (!pressed_) return;
    last_ = position;
    feed_.touchMove(0, position);
    // A finger already down moves before the update, which may then lift it at its new place.
    if (second_) feed_.touchMove(1, mirrored(position, centre));
    updateSecondFinger(secondFinger, centre);
}

void MouseTouches::release(Vec2 position) {
    if (!pressed_) return;
    last_ = position;
    feed_.touchUp(0, position);
    // A release brings no centre, so the one kept from the last event is used.
    if (second_) feed_.touchUp(1, mirrored(position, centre_));
    second_ = false;
    pressed_ = false;
}

void MouseTouches::secondFingerKey(bool held, Vec2 centre) {
    if (pressed_) updateSecondFinger(held, centre);
}

// Unlike release(), sends cancels, which carry no position.
void MouseTouches::cancel() {
    if (!pressed_) return;
    feed_.touchCancel(0);
    if (second_) feed_.touchCancel(1);
    second_ = false;
    pressed_ = false;
}

}  // namespace engine
