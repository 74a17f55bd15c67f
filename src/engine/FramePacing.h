// The frame rate the game asks for and whether to wait for the display's
// vertical sync. The backend reads it each frame and honours it as far as its
// platform lets it (a browser paces by its own refresh). Plain data.
#pragma once

namespace engine {

struct FramePacing {
    // Frames per second wanted; 0 or less: as fast as the platform allows.
    int targetFrameRate = 60;
    // 0: do not wait for vertical sync; 1: wait for every one.
    int vSyncCount = 1;
};

}  // namespace engine
