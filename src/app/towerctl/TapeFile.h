// Reads a random tape for --tape: non-negative integers separated by
// whitespace or commas. Reports what is wrong instead of throwing; never
// accepts an empty tape, a sign, a fraction or a number beyond 64 bits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace towerctl {

struct TapeReadResult {
    bool ok = false;
    std::vector<std::uint64_t> numbers;
    std::string error;  // one line, empty when ok
};

TapeReadResult parseTape(const std::string& text);
TapeReadResult readTapeFile(const std::string& path);

}  // namespace towerctl
