// The game's entry point in the browser: a page has no command line, so the
// game starts as `tower` does by default, on the menu (behind the consent
// question on a first visit), from which Resume plays the saved level or a
// new level 1. The web backend owns the main loop. Must not hold game logic.
#include "app/game/GameSetup.h"
#include "engine/backend/RunApp.h"

int main(int argc, char** argv) {
    engine::App app;
    app.name = "tower";
    app.start = [](engine::Engine& engine) { game::setUpGame(engine, game::StartOptions{}); };
    return engine::runApp(argc, argv, app);
}
