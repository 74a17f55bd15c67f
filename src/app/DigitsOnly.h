// The check on a command line's seeds and counts shared by the game and
// towerctl: CLI11 would wrap a negative number into an unsigned value, so
// anything but plain digits is refused. Header-only.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace app_options {

inline CLI::Validator digitsOnly() {
    return CLI::Validator(
        [](std::string& text) {
            const bool ok = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            return ok ? std::string() : std::string("must be a non-negative integer");
        },
        "UINT");
}

}  // namespace app_options
