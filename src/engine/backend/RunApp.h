// The one entry point of every platform: a program describes itself as an
// App and calls runApp() from main(); the backend built into the program
// (desktop or web) opens its window or canvas, lets the App set the engine up
// and runs the main loop. The desktop version parses the command line and
// returns the exit code (0 done, 1 no display / context / data folder /
// screenshot, 2 bad options); the web version ignores the command line and
// never returns while the page runs (the browser calls the frames). Must not
// know the game, and must not name a platform's types.
#pragma once

#include <functional>
#include <string>

namespace engine {

class Engine;

struct App {
    std::string name = "tower";  // the data folder's name
    // Called once before the first frame, when the data folder is ready
    // (the web backend first waits for the browser's stored files), so it
    // may read settings and saves. The backend is engine.backend().
    std::function<void(Engine&)> start;
    // The window's title as a player reads it; empty: the name. (The page's
    // title is the page's own.)
    std::string title;
};

int runApp(int argc, char** argv, const App& app);

}  // namespace engine
