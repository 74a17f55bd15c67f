// The game's entry point: reads the game's own options and hands over to
// the backend built into the program (desktop or web), which owns the main
// loop. Desktop: `tower [--gallery] [backend options]` (see --help); web:
// the page starts the game and there is no command line. Must not hold game
// logic.
#include "app/game/GameSetup.h"
#include "engine/backend/RunApp.h"

#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    // --gallery is the game's own option; the rest belongs to the backend.
    game::StartOptions options;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--gallery") == 0)
            options.gallery = true;
        else
            rest.push_back(argv[i]);
    }
    engine::App app;
    app.name = "tower";
    // By value: on the web the start runs after main() has handed over.
    app.start = [options](engine::Engine& engine) { game::setUpGame(engine, options); };
    return engine::runApp(int(rest.size()), rest.data(), app);
}
