// One fuzz input of the load path: the three save files of a data folder
// (tower, points, hero), each present or absent, packed into one byte
// string. Unpacking never fails: a length beyond the input is cut to what
// is left, and whatever follows the third file is ignored, so any bytes
// give some set of files. Knows nothing of what the files hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace towerfuzz {

using Bytes = std::vector<std::uint8_t>;

struct SaveFileSet {
    static constexpr std::size_t Count = 3;  // tower, points, hero
    std::optional<Bytes> files[Count];

    std::optional<Bytes>& tower() { return files[0]; }
    std::optional<Bytes>& points() { return files[1]; }
    std::optional<Bytes>& hero() { return files[2]; }
    const std::optional<Bytes>& tower() const { return files[0]; }
    const std::optional<Bytes>& points() const { return files[1]; }
    const std::optional<Bytes>& hero() const { return files[2]; }
};

// The game's name of file i ("pi.dat", "sp.dat", "hl.dat").
const char* saveFileName(std::size_t i);

// Per file: one byte (0 absent, else present), then when present its
// length (four bytes, little-endian) and its bytes.
Bytes pack(const SaveFileSet& set);
std::size_t packedSize(const SaveFileSet& set);
SaveFileSet unpack(const std::uint8_t* data, std::size_t size);

// The files a folder holds under the game's names (absent when missing).
SaveFileSet readFolder(const std::string& directory);

}  // namespace towerfuzz
