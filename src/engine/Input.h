// Per-frame input state: touches with phases, mouse buttons and position, the
// scroll-wheel axis, and whether a pointer is over an interface control.
// Backends feed raw events at any time; beginFrame() turns what arrived since
// the last frame into this frame's state. Must not know any window system:
// positions arrive already in screen pixels, lower-left origin (see Camera.h).
#pragma once

#include "engine/Math.h"

#include <array>
#include <functional>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};
    Vec2 deltaPosition{0.0f};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

// The raw event side, which backends (and scripted input) call.
class InputFeed {
public:
    virtual ~InputFeed() = default;
    virtual void touchDown(int fingerId, Vec2 position) = 0;
    virtual void touchMove(int fingerId, Vec2 position) = 0;
    virtual void touchUp(int fingerId, Vec2 position) = 0;
    virtual void touchCancel(int fingerId) = 0;
    virtual void mouseMove(Vec2 position) = 0;
    virtual void mouseButton(MouseButton button, bool down) = 0;
    // Wheel steps; positive away from the user (scrolling up).
    virtual void scroll(float steps) = 0;
};

class Input : public InputFeed {
public:
    // --- this frame's state, for components --------------------------------
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Touch i (0 = oldest still on the screen); a zero touch when out of range.
    Touch touch(int index) const;
    Vec2 mousePosition() const { return mousePosition_; }
    bool mouseHeld(MouseButton button) const;
    bool mousePressedThisFrame(MouseButton button) const;
    bool mouseReleasedThisFrame(MouseButton button) const;
    float scrollDelta() const { return scroll_; }

    // Whether the mouse pointer is over an interface control.
    bool pointerOverUi() const;
    // Whether the touch with this finger id is over an interface control.
    bool touchOverUi(int fingerId) const;
    // The interface answers these through this hook (screen point -> over a
    // control); without a hook nothing is over a control.
    void setUiHitTest(std::function<bool(Vec2)> hitTest) { uiHitTest_ = std::move(hitTest); }

    // --- raw events, for backends ------------------------------------------
    void touchDown(int fingerId, Vec2 position) override;
    void touchMove(int fingerId, Vec2 position) override;
    void touchUp(int fingerId, Vec2 position) override;
    void touchCancel(int fingerId) override;
    void mouseMove(Vec2 position) override;
    void mouseButton(MouseButton button, bool down) override;
    void scroll(float steps) override;

    // Engine side, at frame start: ended touches of the last frame leave,
    // queued events become this frame's phases. A touch that began and ended
    // between two frames is seen as Began in one frame and Ended in the next,
    // so no tap is lost; likewise a click within one frame.
    void beginFrame();
    // Forgets every touch, button and queued event (e.g. focus lost).
    void reset();

private:
    struct Event {
        enum class Kind { Down, Move, Up, Cancel } kind;
        int fingerId;
        Vec2 position;
    };
    struct ButtonState {
        bool held = false;
        bool pressed = false;
        bool released = false;
        std::vector<bool> queued;  // down / up events not yet reported
    };

    void dropFinishedTouches();
    void applyTouchEvents();
    // False when the event has to wait for the next frame.
    bool applyTouchEvent(const Event& event);
    void applyButton(ButtonState& button);
    Touch* findTouch(int fingerId);

    std::vector<Touch> touches_;
    std::vector<Vec2> previousPositions_;  // of touches_, at the last frame
    std::vector<Event> queued_;
    std::array<ButtonState, 3> buttons_{};
    Vec2 mousePosition_{0.0f};
    Vec2 pendingMouse_{0.0f};
    float scroll_ = 0.0f;
    float pendingScroll_ = 0.0f;
    std::function<bool(Vec2)> uiHitTest_;
};

}  // namespace engine
