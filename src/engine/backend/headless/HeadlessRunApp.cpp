// Headless start-up: backend, engine, the App's start, the loop. Must not
// know the game.
#include "engine/backend/headless/HeadlessRunApp.h"

#include "engine/Engine.h"

#include <cstdio>

namespace engine {

int runHeadlessApp(const HeadlessOptions& options, const App& app) {
    HeadlessBackend backend(options);
    if (!backend.headlessStorage().usable()) {
        std::fprintf(stderr, "%s: cannot create the data folder %s\n", app.name.c_str(),
                     backend.storage().dataFolder().c_str());
        return 1;
    }
    Engine engine(&backend);
    if (app.start) app.start(engine);
    return backend.run(engine);
}

}  // namespace engine
