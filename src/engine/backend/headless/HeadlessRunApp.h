// The window-less counterpart of engine::runApp (engine/backend/RunApp.h):
// a program that was asked to run without a window hands its App here with
// the headless options it parsed. The data folder is prepared, the App's
// start runs, then the fixed-step loop until maxFrames. Answers the exit
// code: 0 done, 1 when the data folder cannot be made. Must not parse a
// command line or know the game.
#pragma once

#include "engine/backend/RunApp.h"
#include "engine/backend/headless/HeadlessBackend.h"

namespace engine {

int runHeadlessApp(const HeadlessOptions& options, const App& app);

}  // namespace engine
