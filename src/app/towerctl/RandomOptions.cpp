// The --seed / --tape options (see the header).
#include "app/towerctl/RandomOptions.h"

#include <CLI/CLI.hpp>

#include "app/towerctl/TapeFile.h"

namespace towerctl {
namespace {

// CLI11 would wrap a negative number into an unsigned seed; refuse signs.
CLI::Validator digitsOnly() {
    return CLI::Validator(
        [](std::string& text) {
            const bool ok = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            return ok ? std::string() : std::string("must be a non-negative integer");
        },
        "UINT");
}

}  // namespace

void addRandomOptions(CLI::App& app, RandomOptions& options) {
    options.seedOption = app.add_option("--seed", options.seed, "Seed of the random source")->check(digitsOnly());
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
    if (options.seedOption->count() > 0) return std::make_unique<game::Pcg32Random>(options.seed);
    return game::makeClockSeededRandom();
}

}  // namespace towerctl
