// The fixed four-key visibility map (see the header).
#include "model/VisibleFromMap.h"

namespace game {

// Stores one flag per fixed key and finds it by a linear search over the key names. The search
// answers KeyCount for an unknown text, so a caller must test the index before it touches values_.
// Counting and the save form walk the flags by index, which keeps the key order.
std::size_t VisibleFromMap::indexOf(std::string_view key) {
    for (std::size_t i = 0; i < KeyCount; ++i) {
        if (Keys[i] == key) return i;
    }
    return KeyCount;
}

bool VisibleFromMap::get(std::string_view key) const {
    const std::size_t i = indexOf(key);
    return i < KeyCount && values_[i];
}

bool VisibleFromMap::set(std::string_view key, bool value) {
    const std::size_t i = indexOf(key);
    if (i >= KeyCount) return false;
    values_[i] = value;
    return true;
}

std::size_t VisibleFromMap::countTrue() const {
    std::size_t n = 0;
    for (bool v : values_) n += v ? 1 : 0;
    return n;
}

std::vector<std::pair<std::string, bool>> VisibleFromMap::toEntries() const {
    std::vector<std::pair<std::string, bool>> entries;
    entries.reserve(KeyCount);
    for (std::size_t i = 0; i < KeyCount; ++i) entries.emplace_back(std::string(Keys[i]), values_[i]);
    return entries;
}

bool VisibleFromMap::fromEntries(const std::vector<std::pair<std::string, bool>>& entries, VisibleFromMap& out) {
    // Filled aside, so a failure halfway leaves out untouched. Entries may come in any order.
    VisibleFromMap read;
    std::array<bool, KeyCount> seen{};
    for (const auto& [key, value] : entries) {
        const std::size_t i = indexOf(key);
        // The range test goes first, since KeyCount is no valid index into seen.
        if (i >= KeyCount || seen[i]) return false;
        seen[i] = true;
        read.values_[i] = value;
    }
    for (bool s : seen) {
        if (!s) return false;
    }
    out = read;
    return true;
}

}  // namespace game
