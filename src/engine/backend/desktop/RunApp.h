// The entry point shared by the game and the sample programs on the desktop:
// parses the command line, opens the backend, lets the application set the
// engine up (scenes, assets, first scene) and runs the main loop. Exit codes:
// 0 done, 1 no display / context / data folder / screenshot, 2 bad options.
// Must not know the game.
#pragma once

#include <functional>
#include <string>

namespace engine {

class Engine;

struct App {
    std::string name = "tower";  // window title and data folder name
    // Called once before the first frame (the backend is engine.backend()).
    std::function<void(Engine&)> start;
};

int runApp(int argc, char** argv, const App& app);

}  // namespace engine
