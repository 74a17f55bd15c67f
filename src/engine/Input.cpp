// Turning raw input events into per-frame touch phases and button edges. Each
// finger and button changes state at most once per frame boundary, so a tap
// or click shorter than a frame is still seen going down and then up. Must not
// know any window system.
#include "engine/Input.h"

#include <algorithm>

namespace engine {

namespace {
// Holds raw events back until beginFrame() folds them into the touch, button, mouse and scroll
// state that the queries read, so that state changes only there and in reset(). Touch events share
// one queue in arrival order, each button has its own queue, and mouse position and scroll are
// single pending values. beginFrame() drops the touches that finished last frame before it applies
// events, because a finger id can begin again only once its old touch is gone. touches_ and
// previousPositions_ are matched by index, which holds because new touches are appended at the
// end.
bool finished(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
}  // namespace

Touch Input::touch(int index) const {
    if (index < 0 || index >= touchCount()) return Touch{};
    return touches_[std::size_t(index)];
}

bool Input::mouseHeld(MouseButton button) const { return buttons_[std::size_t(button)].held; }
bool Input::mousePressedThisFrame(MouseButton button) const { return buttons_[std::size_t(button)].pressed; }
bool Input::mouseReleasedThisFrame(MouseButton button) const { return buttons_[std::size_t(button)].released; }

bool Input::pointerOverUi() const { return uiHitTest_ && uiHitTest_(mousePosition_); }

bool Input::touchOverUi(int fingerId) const {
    if (!uiHitTest_) return false;
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return uiHitTest_(t.position);
    return false;
}

void Input::touchDown(int fingerId, Vec2 position) { queued_.push_back({Event::Kind::Down, fingerId, position}); }
void Input::touchMove(int fingerId, Vec2 position) { queued_.push_back({Event::Kind::Move, fingerId, position}); }
void Input::touchUp(int fingerId, Vec2 position) { queued_.push_back({Event::Kind::Up, fingerId, position}); }
void Input::touchCancel(int fingerId) { queued_.push_back({Event::Kind::Cancel, fingerId, Vec2(0.0f)}); }
void Input::mouseMove(Vec2 position) { pendingMouse_ = position; }
void Input::scroll(float steps) { pendingScroll_ += steps; }

void Input::mouseButton(MouseButton button, bool down) {
    const auto index = std::size_t(button);
    if (index < buttons_.size()) buttons_[index].queued.push_back(down);
}

void Input::beginFrame() {
    dropFinishedTouches();
    applyTouchEvents();
    for (ButtonState& b : buttons_) applyButton(b);
    mousePosition_ = pendingMouse_;
    // Scroll is a sum of steps and restarts at zero, or old steps would be reported again; the
    // pending mouse position is kept, so the pointer stays put in frames without a move.
    scroll_ = pendingScroll_;
    pendingScroll_ = 0.0f;
}

// Touches vanish here without an Ended or Canceled phase. A finger still on the screen stays
// unknown until its next Down, since applyTouchEvent() swallows its moves and ups. The mouse
// position and the hit test hook survive.
void Input::reset() {
    touches_.clear();
    previousPositions_.clear();
    queued_.clear();
    for (ButtonState& b : buttons_) b = ButtonState{};
    scroll_ = pendingScroll_ = 0.0f;
}

Touch* Input::findTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Input::dropFinishedTouches() {
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [](const Touch& t) { return finished(t.phase); }),
                   touches_.end());
    previousPositions_.clear();
    for (Touch& t : touches_) {
        previousPositions_.push_back(t.position);
        t.phase = TouchPhase::Stationary;
    }
}

// Down, Up, Down of one finger within a frame takes three frames: Began now while the other two
// wait, then Ended while the second Down waits, then Began again. Other fingers' events are not
// held up.
void Input::applyTouchEvents() {
    std::vector<Event> later;
    std::vector<int> waitingFingers;  // once one event of a finger waits, the rest wait too (order kept)
    for (const Event& e : queued_) {
        const bool waiting = std::find(waitingFingers.begin(), waitingFingers.end(), e.fingerId) != waitingFingers.end();
        if (waiting || !applyTouchEvent(e)) {
            later.push_back(e);
            if (!waiting) waitingFingers.push_back(e.fingerId);
        }
    }
    queued_.swap(later);
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        const bool began = touches_[i].phase == TouchPhase::Began;
        // Several moves in one frame add up: from x 10 through 14 to 20 gives a delta of 10.
        touches_[i].deltaPosition = began || i >= previousPositions_.size() ? Vec2(0.0f) : touches_[i].position - previousPositions_[i];
    }
}

bool Input::applyTouchEvent(const Event& e) {
    Touch* t = findTouch(e.fingerId);
    switch (e.kind) {
    case Event::Kind::Down:
        if (t != nullptr) return !finished(t->phase) ? (t->position = e.position, true) : false;
        touches_.push_back(Touch{e.fingerId, e.position, Vec2(0.0f), TouchPhase::Began});
        return true;
    case Event::Kind::Move:
        if (t == nullptr) return true;  // a move of a finger we never saw go down
        if (finished(t->phase)) return false;
        if (t->phase != TouchPhase::Began && e.position != t->position) t->phase = TouchPhase::Moved;
        t->position = e.position;
        return true;
    case Event::Kind::Up:
    case Event::Kind::Cancel:
        if (t == nullptr) return true;
        if (t->phase == TouchPhase::Began || finished(t->phase)) return false;  // let Began be seen first
        t->phase = e.kind == Event::Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        if (e.kind == Event::Kind::Up) t->position = e.position;
        return true;
    }
    return true;
}

void Input::applyButton(ButtonState& b) {
    b.pressed = b.released = false;
    std::size_t used = 0;
    // With the button up and down, up, down queued, this call takes the first and stops at the
    // second, so three frames report pressed, released, pressed. Repeats are skipped without using
    // up the frame's one change.
    for (; used < b.queued.size(); ++used) {
        const bool down = b.queued[used];
        if (down == b.held) continue;              // repeated event: no change
        if (b.pressed || b.released) break;        // one change per frame
        b.held = down;
        (down ? b.pressed : b.released) = true;
    }
    b.queued.erase(b.queued.begin(), b.queued.begin() + std::ptrdiff_t(used));
}

}  // namespace engine
