// Browser input for the engine: touch start, move, end and cancel with every
// finger's id and position, mouse buttons and movement, and the wheel, read
// through emscripten/html5.h on the canvas and converted to screen pixels
// with the origin at the lower-left corner. The first touch, click or key
// also lets Web Audio start (browsers keep it suspended until a gesture).
// Must not interpret gestures: taps and pinches are the game's business.
#pragma once

#include "engine/Input.h"
#include "engine/backend/web/WebScreen.h"

namespace engine {

struct WebCounters;

class WebInput {
public:
    WebInput(const WebScreen& screen, InputFeed& feed, WebCounters& counters);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Converts a position in CSS pixels from the canvas's top-left corner.
    Vec2 toScreen(double cssX, double cssY) const;

    InputFeed& feed() { return feed_; }
    WebCounters& counters() { return counters_; }

private:
    const WebScreen& screen_;
    InputFeed& feed_;
    WebCounters& counters_;
};

}  // namespace engine
