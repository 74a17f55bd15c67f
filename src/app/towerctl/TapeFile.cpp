// Tape file reading (see the header).
#include "app/towerctl/TapeFile.h"

#include <cctype>
#include <fstream>
#include <limits>
#include <sstream>

namespace towerctl {
namespace {

// Turns tape text into 64-bit numbers. The file reader loads the text and hands it to the parser,
// which skips separators, cuts out a token and converts it digit by digit. The first bad token
// ends the parse, and the failure result drops the numbers gathered so far. Runs of separators
// count as one, so "1,,2" holds two numbers.
bool isSeparator(char c) { return c == ',' || std::isspace(static_cast<unsigned char>(c)) != 0; }

bool parseNumber(const std::string& token, std::uint64_t& value) {
    value = 0;
    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    for (char c : token) {
        if (c < '0' || c > '9') return false;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, since unsigned overflow would wrap silently. With value
        // 1844674407370955161, digit 5 passes and gives exactly the 64-bit maximum, while digit 6
        // lowers the limit to 1844674407370955160 and is refused.
        if (value > (max - digit) / 10) return false;
        value = value * 10 + digit;
    }
    return !token.empty();
}

TapeReadResult failure(std::string error) {
    TapeReadResult result;
    result.error = std::move(error);
    return result;
}

}  // namespace

TapeReadResult parseTape(const std::string& text) {
    TapeReadResult result;
    std::size_t i = 0;
    while (i < text.size()) {
        if (isSeparator(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !isSeparator(text[end])) ++end;
        const std::string token = text.substr(i, end - i);
        std::uint64_t value = 0;
        if (!parseNumber(token, value)) {
            // Entries count from 1, so "3, x" blames entry 2. The quoted token is cut to 40
            // characters to keep the message short.
            return failure("tape entry " + std::to_string(result.numbers.size() + 1) + " is not a non-negative integer: \"" +
                           token.substr(0, 40) + "\"");
        }
        result.numbers.push_back(value);
        i = end;
    }
    if (result.numbers.empty()) return failure("the tape holds no numbers");
    result.ok = true;
    return result;
}

TapeReadResult readTapeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return failure("cannot read tape file \"" + path + "\"");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return failure("cannot read tape file \"" + path + "\"");
    TapeReadResult result = parseTape(text.str());
    if (!result.ok) result.error = "tape file \"" + path + "\": " + result.error;
    return result;
}

}  // namespace towerctl
