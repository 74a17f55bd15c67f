// `towerctl generate` (see the header).
#include "app/towerctl/GenerateCommand.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

#include "app/towerctl/LevelText.h"
#include "app/towerctl/RandomOptions.h"
#include "engine/backend/NumberOptions.h"
#include "generator/GenerationLoop.h"
#include "model/RandomSource.h"

namespace towerctl {
namespace {

// Far beyond any level a player reaches; keeps a typo from asking for
// gigabytes of cells.
constexpr std::int32_t MaxLevel = 10'000;

// The level's 0 never reaches generation from the command line, since the option is required.
struct GenerateOptions {
    std::int32_t level = 0;
    RandomOptions random;
    bool text = false;
};

// Messages go to stderr, so stdout carries only the summary and grids; returning the code lets a
// caller report and leave in one statement.
int fail(const std::string& message) {
    std::cerr << "towerctl generate: " << message << "\n";
    return ExitBadArguments;
}

int runGenerate(const GenerateOptions& options) {
    std::string error;
    auto source = chooseRandomSource(options.random, error);
    if (!source) return fail(error);
    // Takes over the source and must stay a named local: an unnamed temporary would be destroyed
    // before generateLevel runs.
    game::RandomSourceScope scope(std::move(source));

    game::GenerationStats stats;
    const auto started = std::chrono::steady_clock::now();
    const auto tower = game::generateLevel(options.level, &stats);
    // Covers generation alone, not choosing the source or printing. The double period keeps
    // fractions, so 1,500 microseconds gives 1.5 ms.
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - started;

    std::cout << summaryLine(*tower, stats.attempts, elapsed.count()) << "\n";
    if (options.text) std::cout << floorsText(*tower);
    return ExitOk;
}

}  // namespace

Subcommand addGenerateCommand(CLI::App& parent) {
    // The parser keeps references to these fields and fills them after this function returns; the
    // callback's copy of the pointer keeps them alive until it runs.
    auto options = std::make_shared<GenerateOptions>();
    CLI::App* app = parent.add_subcommand("generate", "Generate a level and print its summary");
    app->add_option("--level", options->level, "Level number (its floor count)")
        ->required()
        ->transform(engine::decimalNumber(1, MaxLevel));
    addRandomOptions(*app, options->random);
    app->add_flag("--text", options->text, "Also print every floor as a character grid");
    return Subcommand{app, [options] { return runGenerate(*options); }};
}

}  // namespace towerctl
