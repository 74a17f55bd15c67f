// How every command line of ours (the desktop backend's, the game's and
// towerctl's) reads a number and a folder, so the programs accept and refuse
// the same things with the same words. A number is plain decimal digits: no
// sign (no option takes a negative), no 0x, and leading zeros are decimal
// ("010" is ten, as in a tape file and a --size side), within the option's
// range, which may reach 2^64 - 1 but never wraps or saturates beyond it. A
// folder is never the empty string, which would silently mean the default.
// Header-only CLI11 checks: include it only from a file built with CLI11.
// Must not print or exit.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The value of `text` when it is decimal digits only and within [min, max].
inline std::optional<std::uint64_t> readDecimal(std::string_view text, std::uint64_t min, std::uint64_t max) {
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    if (value < min || value > max) return std::nullopt;
    return value;
}

namespace detail {

// The refused text as a message may quote it: short, and on one line.
inline std::string quoted(const std::string& text) {
    std::string shown = text.substr(0, 40);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return "\"" + shown + (text.size() > 40 ? "...\"" : "\"");
}

inline std::string listed(const std::vector<std::uint64_t>& values, const char* separator) {
    std::string list;
    for (std::uint64_t v : values) list += (list.empty() ? "" : separator) + std::to_string(v);
    return list;
}

}  // namespace detail

// The check of a numeric option of any integer type whose range holds
// [min, max]. Give it with `->transform(...)`, not `->check(...)`: it hands
// CLI11 the accepted text without its leading zeros, as CLI11's own
// conversion would read "010" as octal, and `check` drops that change.
inline CLI::Validator decimalNumber(std::uint64_t min, std::uint64_t max) {
    return CLI::Validator(
        [min, max](std::string& text) {
            const std::optional<std::uint64_t> value = readDecimal(text, min, max);
            if (!value)
                return "expected a decimal number from " + std::to_string(min) + " to " + std::to_string(max) + ", got " +
                       detail::quoted(text);
            text = std::to_string(*value);
            return std::string();
        },
        "from " + std::to_string(min) + " to " + std::to_string(max));
}

// The same for an option that takes one of a few values (also with
// `transform`).
inline CLI::Validator decimalNumberOf(std::vector<std::uint64_t> values) {
    const std::string description = "one of " + detail::listed(values, ", ");
    return CLI::Validator(
        [values, description](std::string& text) {
            const std::optional<std::uint64_t> value = readDecimal(text, 0, std::numeric_limits<std::uint64_t>::max());
            for (std::uint64_t allowed : values)
                if (value == allowed) {
                    text = std::to_string(*value);
                    return std::string();
                }
            return "expected " + description + ", got " + detail::quoted(text);
        },
        description);
}

// A check for an option naming a folder.
inline CLI::Validator nonEmptyFolder() {
    return CLI::Validator(
        [](std::string& text) { return text.empty() ? std::string("expected a folder, got an empty name") : std::string(); },
        "");
}

}  // namespace engine
