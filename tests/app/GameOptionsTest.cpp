// The game binary's command line as data: the backend's options reach the
// desktop backend's own parser unchanged, the window-less run gets the
// screen, step, data folder and frame count it was given, the automatic
// player plays the level only, and numbers are decimal within range.
#include "app/game/GameOptions.h"
#include "engine/backend/headless/HeadlessBackend.h"

#if TOWER_TEST_HAS_DESKTOP
#include "engine/backend/desktop/DesktopOptions.h"
#endif

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using game::GameOptionsResult;

// The name "tower" is also what the tests hand to the desktop parser and to headlessOptions, so
// all of them work for the same program.
GameOptionsResult parse(const std::vector<std::string>& args) { return game::parseGameOptions(args, "tower"); }

TEST(GameOptionsTest, GameOptionsAreReadAndDefaultToTheMenu) {
    const GameOptionsResult none = parse({});
    ASSERT_EQ(none.status, GameOptionsResult::Status::Run) << none.message;
    EXPECT_EQ(none.options.start.scene, game::FirstScene::Menu);
    EXPECT_FALSE(none.options.start.gallery);
    // Unset is kept apart from 0, because 0 is a seed the parser accepts.
    EXPECT_FALSE(none.options.seed.has_value());
    EXPECT_TRUE(game::desktopArguments(none.options).empty()) << "the backend's defaults stay its own";

    // The seed is 2^64 - 1, the largest an unsigned 64-bit number holds; a parser going through a
    // signed or narrower type would lose it.
    const GameOptionsResult all = parse({"--scene", "play", "--seed", "18446744073709551615", "--gallery", "--stats"});
    ASSERT_EQ(all.status, GameOptionsResult::Status::Run) << all.message;
    EXPECT_EQ(all.options.start.scene, game::FirstScene::Play);
    EXPECT_EQ(all.options.seed, 18446744073709551615ULL);
    EXPECT_TRUE(all.options.start.gallery);
    EXPECT_TRUE(all.options.stats);
}

#if TOWER_TEST_HAS_DESKTOP
// Runs the command line through both parsers in turn: the game's result is turned back into
// arguments, which the backend then reads. The folder contains a space to show that it travels as
// one argument.
TEST(GameOptionsTest, WindowOptionsReachTheDesktopBackendUnchanged) {
    const GameOptionsResult parsed = parse({"--size", "800x600", "--data-dir", "/tmp/tower data", "--frames", "12",
                                            "--screenshot", "shot.png", "--msaa", "0", "--gl", "gl33", "--seed", "3"});
    ASSERT_EQ(parsed.status, GameOptionsResult::Status::Run) << parsed.message;
    const engine::OptionsResult desktop =
        engine::parseDesktopOptions(game::desktopArguments(parsed.options), "tower");
    ASSERT_EQ(desktop.status, engine::OptionsResult::Status::Run) << desktop.message;
    EXPECT_EQ(desktop.options.width, 800);
    EXPECT_EQ(desktop.options.height, 600);
    EXPECT_EQ(desktop.options.dataDir, "/tmp/tower data");
    EXPECT_EQ(desktop.options.frames, 12);
    EXPECT_EQ(desktop.options.screenshot, "shot.png");
    // An explicit 0 has to survive the way through the game's options and not be dropped as if no
    // value had been given.
    EXPECT_EQ(desktop.options.msaaSamples, 0);
    EXPECT_EQ(desktop.options.glApi, engine::GlApiChoice::Gl33Core);
}

// Alone, a screenshot is of the first frame; the automatic player ends the
// run itself, so with it the window runs on until then (or --frames).
TEST(GameOptionsTest, AWindowScreenshotWithTheAutomaticPlayerWaitsForItsLastFrame) {
    // Gives the frame limit the backend ends up with after both parsers. The check inside is
    // EXPECT_EQ because gtest's ASSERT macros return without a value and cannot be used in a
    // lambda that returns one.
    const auto desktopFrames = [](const std::vector<std::string>& args) {
        const GameOptionsResult parsed = parse(args);
        EXPECT_EQ(parsed.status, GameOptionsResult::Status::Run) << parsed.message;
        return engine::parseDesktopOptions(game::desktopArguments(parsed.options), "tower").options.frames;
    };
    EXPECT_EQ(desktopFrames({"--screenshot", "shot.png"}), 1);
    EXPECT_EQ(desktopFrames({"--autoplay", "--screenshot", "shot.png"}), game::kDefaultAutoplayFrames);
    EXPECT_EQ(desktopFrames({"--autoplay"}), game::kDefaultAutoplayFrames);
    // A frame count given by hand wins over both defaults, the single frame of a screenshot and
    // the automatic player's limit.
    EXPECT_EQ(desktopFrames({"--autoplay", "--screenshot", "shot.png", "--frames", "40"}), 40);
}
#endif

// Only the conversion to backend options is checked; no backend is started, so the folders named
// here need not exist.
TEST(GameOptionsTest, HeadlessRunsGetTheirScreenStepFolderAndFrames) {
    const GameOptionsResult parsed =
        parse({"--headless", "--size", "720x1280", "--data-dir", "/tmp/somewhere", "--frames", "30"});
    ASSERT_EQ(parsed.status, GameOptionsResult::Status::Run) << parsed.message;
    const engine::HeadlessOptions h = game::headlessOptions(parsed.options, "tower");
    EXPECT_EQ(h.screen.width, 720);
    EXPECT_EQ(h.screen.height, 1280);
    EXPECT_DOUBLE_EQ(h.timeStep, 1.0 / 60.0);
    EXPECT_EQ(h.dataFolder, "/tmp/somewhere");
    EXPECT_EQ(h.maxFrames, 30u);

    // With only --headless given, the frame limit and the folder come from the defaults. The
    // folder is compared with the engine's own answer for "tower", since the path depends on the
    // user's system.
    const engine::HeadlessOptions defaults = game::headlessOptions(parse({"--headless"}).options, "tower");
    EXPECT_EQ(defaults.maxFrames, std::uint64_t(game::kDefaultHeadlessFrames));
    EXPECT_EQ(defaults.dataFolder, engine::userDataFolder("tower")) << "the window's saves";
}

TEST(GameOptionsTest, TheAutomaticPlayerPlaysTheLevelAndEndsTheRunItself) {
    const GameOptionsResult parsed = parse({"--autoplay", "--headless", "--data-dir", "/tmp/level"});
    ASSERT_EQ(parsed.status, GameOptionsResult::Status::Run) << parsed.message;
    EXPECT_TRUE(parsed.options.autoplay);
    EXPECT_FALSE(parse({"--headless"}).options.autoplay);
    const engine::HeadlessOptions h = game::headlessOptions(parsed.options, "tower");
    EXPECT_EQ(h.maxFrames, std::uint64_t(game::kDefaultAutoplayFrames)) << "room for the longest level";
    EXPECT_DOUBLE_EQ(h.timeStep, 1.0 / 60.0) << "faster than real time by more frames, never a larger step";
    EXPECT_EQ(game::headlessOptions(parse({"--autoplay", "--headless", "--frames", "90"}).options, "tower").maxFrames,
              90u);

    // 0 is what `levels` holds when the option is absent. Typed by hand, "--levels 0" is refused,
    // as the table below checks.
    EXPECT_EQ(parsed.options.levels, 0) << "the first level only";
    EXPECT_EQ(parse({"--autoplay", "--levels", "50"}).options.levels, 50);
    EXPECT_EQ(parse({"--autoplay", "--scene", "menu"}).status, GameOptionsResult::Status::Run) << "from the menu on";

    // Each entry pairs a command line with the option its message must name: the gallery together
    // with the automatic player, a level count without that player, and a level count of zero.
    const std::pair<std::vector<std::string>, const char*> refusals[] = {
        {{"--autoplay", "--gallery"}, "--autoplay"},
        {{"--levels", "3"}, "--levels"},
        {{"--autoplay", "--levels", "0"}, "--levels"},
    };
    for (const auto& [args, named] : refusals) {
        const GameOptionsResult refused = parse(args);
        EXPECT_EQ(refused.status, GameOptionsResult::Status::Error) << args.back();
        EXPECT_NE(refused.message.find(named), std::string::npos) << refused.message;
    }
}

// The number an option set, for the table below.
std::optional<std::uint64_t> valueOf(const game::GameOptions& o, const std::string& option) {
    // The seed is already optional and passes through as it is, while the others are widened to
    // the table's type; a negative count would turn into a huge number and fail the comparison. An
    // unset --msaa gives no value, and neither does an option not listed here, such as --data-dir,
    // whose only row is a refusal.
    if (option == "--seed") return o.seed;
    if (option == "--levels") return std::uint64_t(o.levels);
    if (option == "--frames") return std::uint64_t(o.frames);
    if (option == "--msaa" && o.msaa) return std::uint64_t(*o.msaa);
    return std::nullopt;
}

// Numbers are plain decimal within the option's range, in the game's parser
// and in the desktop backend's alike; anything else is refused with one line
// naming the option. A folder is never empty.
TEST(GameOptionsTest, NumbersAreDecimalInRangeAndFoldersAreNamed) {
    // 2^64 - 1, the last seed accepted; the table also tries the number one above it.
    constexpr std::uint64_t kMax = 18446744073709551615ULL;
    struct Case {
        std::vector<std::string> args;
        std::optional<std::uint64_t> accepted;  // none: refused
    };
    // Every row must end with the option under test and its value, because the loop finds them
    // from the back. Leading zeros stay decimal: "010" is 10, not octal 8. The --levels rows carry
    // --autoplay since the count is refused without it, and 100000 and 100001 sit on either side
    // of its upper limit.
    const Case cases[] = {
        {{"--seed", "0"}, 0},
        {{"--seed", "18446744073709551615"}, kMax},
        {{"--seed", "18446744073709551616"}, std::nullopt},
        {{"--seed", "99999999999999999999999"}, std::nullopt},
        {{"--seed", "010"}, 10},
        {{"--seed", "0x10"}, std::nullopt},
        {{"--seed", "+5"}, std::nullopt},
        {{"--seed", "-1"}, std::nullopt},
        {{"--seed", " 5"}, std::nullopt},
        {{"--seed", ""}, std::nullopt},
        {{"--autoplay", "--levels", "010"}, 10},
        {{"--autoplay", "--levels", "0x10"}, std::nullopt},
        {{"--autoplay", "--levels", "100000"}, 100000},
        {{"--autoplay", "--levels", "100001"}, std::nullopt},
        {{"--frames", "010"}, 10},
        {{"--frames", "0x10"}, std::nullopt},
        {{"--frames", "1000001"}, std::nullopt},
        {{"--frames", "4294967306"}, std::nullopt},  // 2^32 + 10: no wrapping into an int
        {{"--msaa", "08"}, 8},
        {{"--msaa", "0"}, 0},
        {{"--msaa", "0x8"}, std::nullopt},
        {{"--msaa", "3"}, std::nullopt},
        {{"--data-dir", ""}, std::nullopt},
    };
    for (const Case& c : cases) {
        // The last but one argument is the option. In {"--autoplay", "--levels", "010"} that is
        // index 3 - 2 = 1, "--levels". A row with fewer than two arguments would index out of
        // range.
        const std::string& option = c.args[c.args.size() - 2];
        const std::string shown = option + " \"" + c.args.back() + "\"";
        const GameOptionsResult parsed = parse(c.args);
        if (c.accepted) {
            ASSERT_EQ(parsed.status, GameOptionsResult::Status::Run) << shown << ": " << parsed.message;
            // Both sides are optionals, so a missing value fails here just as a wrong one does.
            EXPECT_EQ(valueOf(parsed.options, option), c.accepted) << shown;
        } else {
            ASSERT_EQ(parsed.status, GameOptionsResult::Status::Error) << shown;
            // Searching backwards from position 0 can only match at the very start, so the message
            // has to begin with the option, as in "--seed: ".
            EXPECT_EQ(parsed.message.rfind(option + ": ", 0), 0u) << shown << ": " << parsed.message;
            EXPECT_EQ(parsed.message.find('\n'), std::string::npos) << parsed.message;
        }
#if TOWER_TEST_HAS_DESKTOP
        // These rows also go straight to the backend's parser, without passing through
        // desktopArguments, so the two parsers are compared on identical input.
        if (option == "--frames" || option == "--msaa" || option == "--data-dir") {
            const engine::OptionsResult desktop = engine::parseDesktopOptions(c.args, "tower");
            // Compares two yes-or-no answers, so the backend fails the check both when it refuses
            // what the game accepts and when it accepts what the game refuses.
            EXPECT_EQ(desktop.status == engine::OptionsResult::Status::Run, c.accepted.has_value())
                << "desktop: " << shown << ": " << desktop.message;
            // A folder has no number to compare, and a refused row has no expected value to read.
            if (c.accepted && option != "--data-dir") {
                const int got = option == "--frames" ? desktop.options.frames : desktop.options.msaaSamples;
                EXPECT_EQ(std::uint64_t(got), *c.accepted) << "desktop: " << shown;
            }
        }
#endif
    }
}

}  // namespace
