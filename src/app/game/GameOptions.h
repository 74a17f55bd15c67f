// The command line of the game binary `tower`: the game's own options (the
// scene to start in, the random seed, the template gallery, the statistics
// line, the automatic player, running without a window) and the backend's (window or screen
// size, data folder, screenshot, multisampling, GL flavour, frame count),
// checked in one place so that a mistake gives one line whatever the
// backend. Parsing answers a result instead of exiting; the entry point
// prints and picks the exit code. Must not open windows or files.
#pragma once

#include "app/game/GameSetup.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
struct HeadlessOptions;
}

namespace game {

struct GameOptions {
    StartOptions start;
    bool headless = false;
    bool stats = false;
    bool autoplay = false;  // the automatic player plays the current level
    int levels = 0;         // with autoplay: levels in a row (0: the first level only)
    std::optional<std::uint64_t> seed;  // none: the clock seeds the random source
    // The backend's options; empty or 0 means the backend's default.
    std::string size;  // "WxH", already checked
    int width = 0;
    int height = 0;
    std::string dataDir;
    std::string screenshot;
    int frames = 0;
    std::optional<int> msaa;
    std::string gl;
};

struct GameOptionsResult {
    enum class Status { Run, Help, Error } status = Status::Run;
    GameOptions options;
    std::string message;  // the help text or the one-line error
};

GameOptionsResult parseGameOptions(const std::vector<std::string>& arguments, const std::string& program);

// Frames a run lasts when --frames does not say: without a window ten
// seconds of the fixed 1/60 s step; with the automatic player, which ends
// the run itself, at most four hours at 60 frames a second, window or not.
inline constexpr int kDefaultHeadlessFrames = 600;
inline constexpr int kDefaultAutoplayFrames = 4 * 60 * 60 * 60;

// The desktop backend's own arguments for what was given (its parser reads
// them again).
std::vector<std::string> desktopArguments(const GameOptions& options);
// The headless backend's settings: the screen in pixels (1080 x 1920 unless
// --size says), the fixed 1/60 s step, the data folder (--data-dir, else the
// per-user folder the window uses), the frame count. The loop runs frames as
// fast as they are made: faster than real time, never a larger step.
engine::HeadlessOptions headlessOptions(const GameOptions& options, const std::string& appName);

}  // namespace game
