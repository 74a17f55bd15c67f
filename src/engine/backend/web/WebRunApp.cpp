// The web side of the backend-neutral entry point (engine/backend/RunApp.h):
// the page's canvas through WebBackend, the App's start once the browser has
// handed over the stored files, then the browser's frames. Must not know the
// game, and must not parse a command line: a page has none.
#include "engine/backend/RunApp.h"

#include "engine/Engine.h"
#include "engine/backend/web/WebBackend.h"

namespace engine {

int runApp(int, char**, const App& app) {
    // Static: the browser calls the frames long after main() has handed
    // over, and the App's start runs only when the stored files are in.
    static const App kept = app;
    static WebBackend backend([] {
        WebOptions options;
        options.whenLoaded = [](Engine& engine) {
            if (kept.start) kept.start(engine);
        };
        return options;
    }());
    static Engine engine(&backend);
    return backend.run(engine);
}

}  // namespace engine
