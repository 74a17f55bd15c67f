// Desktop start-up behind the backend-neutral runApp() (see
// engine/backend/RunApp.h): command line, window, the App's start, the
// `while` loop. Must not know the game.
#include "engine/backend/RunApp.h"

#include "engine/Engine.h"
#include "engine/backend/desktop/DesktopBackend.h"

#include <cstdio>
#include <filesystem>

namespace engine {

int runApp(int argc, char** argv, const App& app) {
    const std::string program =
        argc > 0 && argv[0] != nullptr ? std::filesystem::path(argv[0]).filename().string() : app.name;
    const OptionsResult parsed = parseDesktopOptions(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), program);
    if (parsed.status == OptionsResult::Status::Help) {
        std::fputs(parsed.message.c_str(), stdout);
        return 0;
    }
    if (parsed.status == OptionsResult::Status::Error) {
        std::fprintf(stderr, "%s: %s (see --help)\n", program.c_str(), parsed.message.c_str());
        return 2;
    }
    DesktopBackend backend(parsed.options, app.name, app.title);
    if (!backend.usable()) return 1;
    Engine engine(&backend);
    if (app.start) app.start(engine);
    return backend.run(engine);
}

}  // namespace engine
