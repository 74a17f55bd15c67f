// Packing the three save files into one fuzz input (see the header).
#include "SaveFileSet.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "persistence/SaveFiles.h"

namespace towerfuzz {

// The index follows the slot order of SaveFileSet::files, so names and slots must be reordered
// together; an index of Count or more gives an empty string instead of reading past the table.
const char* saveFileName(std::size_t i) {
    static const char* const names[SaveFileSet::Count] = {game::TowerFileName, game::PointsFileName,
                                                           game::HeroFileName};
    return i < SaveFileSet::Count ? names[i] : "";
}

std::size_t packedSize(const SaveFileSet& set) {
    std::size_t size = 0;
    // Must count exactly what pack writes: a 10-byte tower file with the other two absent takes (1
    // + 4 + 10) + 1 + 1 = 17 bytes.
    for (const auto& file : set.files) size += 1 + (file ? 4 + file->size() : 0);
    return size;
}

Bytes pack(const SaveFileSet& set) {
    Bytes out;
    out.reserve(packedSize(set));
    for (const auto& file : set.files) {
        out.push_back(file ? 1 : 0);
        if (!file) continue;
        const auto n = static_cast<std::uint32_t>(file->size());
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(n >> shift));
        out.insert(out.end(), file->begin(), file->end());
    }
    return out;
}

SaveFileSet unpack(const std::uint8_t* data, std::size_t size) {
    SaveFileSet set;
    std::size_t at = 0;
    for (auto& file : set.files) {
        if (at >= size) break;
        if (data[at++] == 0) continue;
        std::uint32_t n = 0;
        // If the input ends inside the length, the missing high bytes count as zero; nothing is
        // left to take then, so the file is present but empty.
        for (int shift = 0; shift < 32 && at < size; shift += 8) n |= std::uint32_t(data[at++]) << shift;
        // Since at never passes size, the subtraction cannot wrap.
        const std::size_t take = std::min<std::size_t>(n, size - at);
        file = Bytes(data + at, data + at + take);
        at += take;
    }
    return set;
}

SaveFileSet readFolder(const std::string& directory) {
    SaveFileSet set;
    for (std::size_t i = 0; i < SaveFileSet::Count; ++i) {
        std::ifstream in(directory + "/" + saveFileName(i), std::ios::binary);
        if (in) set.files[i] = Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return set;
}

}  // namespace towerfuzz
