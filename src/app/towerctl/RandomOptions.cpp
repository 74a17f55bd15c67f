// The --seed / --tape options (see the header).
#include "app/towerctl/RandomOptions.h"

#include <CLI/CLI.hpp>
#include <limits>

#include "app/towerctl/TapeFile.h"
#include "engine/backend/NumberOptions.h"

namespace towerctl {
// Declares the two options and later turns what was parsed into a random source. The option
// pointers stored here are dereferenced by chooseRandomSource, so this must run first, and parsing
// must come between the two.
void addRandomOptions(CLI::App& app, RandomOptions& options) {
    options.seedOption = app.add_option("--seed", options.seed, "Seed of the random source")
                             ->transform(engine::decimalNumber(0, std::numeric_limits<std::uint64_t>::max()));
    options.tapeOption = app.add_option("--tape", options.tapePath, "File of random draws (non-negative integers)");
    options.seedOption->excludes(options.tapeOption);
}

std::unique_ptr<game::RandomSource> chooseRandomSource(const RandomOptions& options, std::string& error) {
    if (options.tapeOption->count() > 0) {
        TapeReadResult tape = readTapeFile(options.tapePath);
        if (!tape.ok) {
            error = tape.error;
            return nullptr;
        }
        return std::make_unique<game::TapeRandom>(std::move(tape.numbers));
    }
    // Asks whether the option was given, not what it holds, so an explicit seed of 0 still gives a
    // repeatable source instead of the clock.
    if (options.seedOption->count() > 0) return std::make_unique<game::Pcg32Random>(options.seed);
    return game::makeClockSeededRandom();
}

}  // namespace towerctl
