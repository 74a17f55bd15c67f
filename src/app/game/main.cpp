// The game's entry point: sets the game up and hands over to the platform's
// backend, which owns the main loop. Desktop: `tower [--gallery] [backend
// options]` (see --help); web: the page starts the game. Must not hold game
// logic.
#include "app/game/GameSetup.h"
#include "engine/Engine.h"

#ifdef __EMSCRIPTEN__
#include "engine/backend/web/WebBackend.h"
#else
#include "engine/backend/desktop/RunApp.h"

#include <cstring>
#include <vector>
#endif

#ifdef __EMSCRIPTEN__

int main() {
    // The browser calls the frames after main returns, so these must outlive it.
    static engine::WebBackend backend;
    static engine::Engine engine(&backend);
    if (!backend.usable()) return 1;
    game::setUpGame(engine, {});
    return backend.run(engine);
}

#else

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
    app.start = [&options](engine::Engine& engine) { game::setUpGame(engine, options); };
    return engine::runApp(int(rest.size()), rest.data(), app);
}

#endif
