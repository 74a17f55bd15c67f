// Parsing `tower`'s command line with CLI11, which reports by exceptions;
// they are caught here and turned into a result. Must not print or exit.
#include "app/game/GameOptions.h"

#include "engine/backend/NumberOptions.h"
#include "engine/backend/headless/HeadlessBackend.h"

#include <CLI/CLI.hpp>

#include <limits>

namespace game {

namespace {

// CLI11 writes the parsed values into this struct, so it must outlive the call to parse. The
// option handles are kept because a value alone can't tell a typed default from an option left
// out, while count() can.
struct Parsed {
    std::string scene = "menu";
    std::uint64_t seed = 0;
    int msaa = 4;
    CLI::Option* seedOption = nullptr;
    CLI::Option* msaaOption = nullptr;
    CLI::Option* glOption = nullptr;
    CLI::Option* screenshotOption = nullptr;
    CLI::Option* levelsOption = nullptr;
};

// Binds each option to a field by reference. The fields are filled only when parseGameOptions runs
// the parse, so nothing here may read them.
void addGameOptions(CLI::App& app, GameOptions& o, Parsed& p) {
    app.add_option("--scene", p.scene, "scene to start in: menu (the default) or play (the saved level, or a new level 1)")
        ->check(CLI::IsMember({"menu", "play"}));
    p.seedOption = app.add_option("--seed", p.seed,
                                  "seed of the game's random source, for a reproducible run (default: from the clock)")
                       ->transform(engine::decimalNumber(0, std::numeric_limits<std::uint64_t>::max()));
    app.add_flag("--gallery", o.start.gallery, "show the template gallery instead of the game");
    app.add_flag("--headless", o.headless, "run without a window: fixed 1/60 s steps, nothing drawn");
    app.add_flag("--stats", o.stats, "print one line of figures on exit");
    app.add_flag("--autoplay", o.autoplay,
                 "let the automatic player play from the first screen through taps and drags: the current "
                 "level, then exit (0 finished, 1 not); a screenshot is of the last frame it played");
    // The handle lets parseGameOptions refuse --levels without --autoplay, which needs both
    // options parsed first.
    p.levelsOption = app.add_option("--levels", o.levels,
                                    "with --autoplay: play this many levels in a row, pressing the next-level "
                                    "button at each end (0 all finished, 1 not); default: the current level alone")
                         ->transform(engine::decimalNumber(1, 100000));
}

// The size is taken as plain text here and split into width and height after the parse. The
// handles kept are those of the window-only options, which --headless refuses.
void addBackendOptions(CLI::App& app, GameOptions& o, Parsed& p) {
    app.add_option("--size", o.size,
                   "window size WxH in screen coordinates (default 540x960; headless: screen pixels, default "
                   "1080x1920)");
    app.add_option("--data-dir", o.dataDir,
                   "folder for saves and settings (default: $XDG_DATA_HOME/tower, else ~/.local/share/tower)")
        ->check(engine::nonEmptyFolder());
    app.add_option("--frames", o.frames,
                   "frames to run before exiting (default: the window runs until it is closed, or 1 frame with "
                   "--screenshot; headless 600; with --autoplay, window or not, until the player is done, at most "
                   "864000)")
        ->transform(engine::decimalNumber(1, 1000000));
    p.screenshotOption = app.add_option("--screenshot", o.screenshot,
                                        "write a PNG of the last frame and exit (window only; default none): the "
                                        "frame --frames ends on, else the first, or with --autoplay the last one "
                                        "played");
    p.msaaOption = app.add_option("--msaa", p.msaa, "multisample count, 0 for none (window only; default 4)")
                       ->transform(engine::decimalNumberOf({0, 2, 4, 8}));
    p.glOption = app.add_option("--gl", o.gl, "context to ask for: auto, gles3 or gl33 (window only; default auto)")
                     ->check(CLI::IsMember({"auto", "gles3", "gl33"}));
}

// Starts from a fresh result, so options half filled before the failure don't reach the caller.
GameOptionsResult error(std::string message) {
    GameOptionsResult result;
    result.status = GameOptionsResult::Status::Error;
    result.message = std::move(message);
    return result;
}

}  // namespace

// Works in three steps: CLI11 checks each option alone, then the rules between options are
// checked, then the values that count only when given are copied. The first broken rule decides
// the message. The arguments must not include the program's own name, which is passed separately.
GameOptionsResult parseGameOptions(const std::vector<std::string>& arguments, const std::string& program) {
    GameOptionsResult result;
    GameOptions& o = result.options;
    Parsed p;
    CLI::App app{"The tower puzzle game.", program};
    addGameOptions(app, o, p);
    addBackendOptions(app, o, p);
    app.footer(
        "--stats prints on exit: stats: level L, frames N, level start MS ms, draw calls per frame median D max E, "
        "frame cpu median C ms (wall W ms), peak memory M MB (with --autoplay also: automatic player cpu P ms a frame, its planning and gestures, which the frame cpu leaves out). Draw calls and frame cpu (the CPU time of the "
        "engine's frame on the game's thread; its wall time beside) are "
        "taken over the steady frames: after the level stands with every floor group merged, from the frame "
        "after the last merge. --autoplay prints on exit: autoplay: level L finished yes|no, targets a/b, "
        "specials c/d, taps T, presses P, turns K, game time S s (and when not finished, what it could not get "
        "past); with --levels one such line as each level ends, then: autoplay: F of N levels finished, game "
        "time S s. Exit codes: 0 done (with --autoplay: the level, or every level of --levels, finished), 1 no "
        "display, context, data folder or screenshot (with --autoplay also: a level not finished), 2 bad options, "
        "3 the data folder is in use by another game (nothing was written).");
    // For example, {"--frames", "10"} becomes {"10", "--frames"}.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());  // CLI11 takes them last first
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a kind of ParseError, so it has to be caught first, or --help
        // would be reported as an error.
        result.status = GameOptionsResult::Status::Help;
        result.message = app.help();
        return result;
    } catch (const CLI::ParseError& e) {
        return error(e.what());
    }
    // An empty text means no --size was given, and width and height are left as they were.
    if (!o.size.empty() && !engine::parseScreenSize(o.size, o.width, o.height))
        return error("--size: expected WxH with both sides from 1 to 16384, got \"" + o.size + "\"");
    if (o.headless) {
        // Tests whether the option was typed, not its value: --msaa 4 with --headless is refused
        // although 4 is the default.
        for (const CLI::Option* windowOnly : {p.screenshotOption, p.msaaOption, p.glOption})
            if (windowOnly->count() > 0) return error(windowOnly->get_name() + " needs the window: not with --headless");
    }
    // The IsMember check has already limited the text to "menu" or "play", so whatever isn't
    // "menu" is "play".
    o.start.scene = p.scene == "menu" ? FirstScene::Menu : FirstScene::Play;
    if (o.autoplay && o.start.gallery) return error("--autoplay plays the game: not with --gallery");
    if (p.levelsOption->count() > 0 && !o.autoplay) return error("--levels needs --autoplay");
    // Going by count() keeps a typed --seed 0 apart from no seed at all.
    if (p.seedOption->count() > 0) o.seed = p.seed;
    if (p.msaaOption->count() > 0) o.msaa = p.msaa;
    return result;
}

// Writes the window's share of the options back as command-line arguments, leaving out whatever
// wasn't set so that the receiver's own defaults apply. The scene, seed and gallery choices are
// not passed on.
std::vector<std::string> desktopArguments(const GameOptions& o) {
    std::vector<std::string> args;
    // Name and value go in as two elements, so a folder name with spaces stays whole.
    auto add = [&args](const char* name, const std::string& value) {
        args.push_back(name);
        args.push_back(value);
    };
    if (!o.size.empty()) add("--size", o.size);
    if (!o.dataDir.empty()) add("--data-dir", o.dataDir);
    // The automatic player ends the run itself; the window's own default
    // with a screenshot (one frame) would stop it before it starts.
    const int frames = o.frames > 0 ? o.frames : o.autoplay ? kDefaultAutoplayFrames : 0;
    if (frames > 0) add("--frames", std::to_string(frames));
    if (!o.screenshot.empty()) add("--screenshot", o.screenshot);
    // Tests whether a count is present, not whether it is above zero: --msaa 0 is passed on as
    // "0".
    if (o.msaa) add("--msaa", std::to_string(*o.msaa));
    if (!o.gl.empty()) add("--gl", o.gl);
    return args;
}

engine::HeadlessOptions headlessOptions(const GameOptions& o, const std::string& appName) {
    engine::HeadlessOptions h;
    // Without --size the width is not above zero, and the screen HeadlessOptions starts with is
    // kept.
    if (o.width > 0) h.screen = engine::fullScreenMetrics(o.width, o.height);
    h.timeStep = 1.0 / 60.0;
    h.dataFolder = o.dataDir.empty() ? engine::userDataFolder(appName) : o.dataDir;
    // A given --frames wins: --frames 300 with --autoplay runs at most 300 frames. Unlike
    // desktopArguments, which may leave the count out, this sets a limit in every case.
    h.maxFrames = std::uint64_t(o.frames > 0 ? o.frames : o.autoplay ? kDefaultAutoplayFrames : kDefaultHeadlessFrames);
    return h;
}

}  // namespace game
