// The --seed / --tape options that choose the random source of a generated
// level, shared by the subcommands that generate: a seed gives a PCG32
// source, a tape file its numbers, neither the clock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/RandomSource.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace towerctl {

struct RandomOptions {
    std::uint64_t seed = 0;
    std::string tapePath;
    CLI::Option* seedOption = nullptr;
    CLI::Option* tapeOption = nullptr;
};

// Adds --seed (decimal, 0 to 2^64 - 1) and --tape, which exclude each other.
void addRandomOptions(CLI::App& app, RandomOptions& options);

// The chosen source, or null with `error` set when the tape cannot be read.
std::unique_ptr<game::RandomSource> chooseRandomSource(const RandomOptions& options, std::string& error);

}  // namespace towerctl
