// What the web backend has passed to the engine so far: input events and
// frames, counted so the browser test can check from JavaScript that
// touches reach C++ and measure the frame rate. Plain data; must not change
// what the game sees.
#pragma once

namespace engine {

class Engine;

struct WebCounters {
    int touchStarts = 0;      // fingers put down
    int touchEnds = 0;        // fingers lifted or cancelled
    int multiTouchMoves = 0;  // move events while two or more fingers are down
    int maxFingers = 0;       // most fingers down at once
    int fingersDown = 0;
    int mouseDowns = 0;
    int wheelEvents = 0;
    int frames = 0;           // engine frames run
    float lastTouchX = -1.0f;  // where the last finger went down, in
    float lastTouchY = -1.0f;  // screen pixels (lower-left origin)
    Engine* engine = nullptr;  // the running engine, for the stored-setting probe
};

// The counters of the running web backend (zero before it starts).
WebCounters& webCounters();

}  // namespace engine
