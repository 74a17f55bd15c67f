// What every towerctl subcommand file offers main: its CLI11 subcommand and
// the action to run once the arguments are parsed. Exit codes: 0 success,
// 2 bad arguments or bad input files.
#pragma once

#include <functional>

namespace CLI {
class App;
}

namespace towerctl {

inline constexpr int ExitOk = 0;
inline constexpr int ExitBadSaveFile = 1;
inline constexpr int ExitBadArguments = 2;

struct Subcommand {
    CLI::App* app = nullptr;
    std::function<int()> run;
};

}  // namespace towerctl
