// Which horizontal sides of the tower a cell (or the hero) can be seen from.
// A fixed map of exactly four keys, always walked in the order "positiveX",
// "negativeX", "positiveZ", "negativeZ": the generator's counting rules and the
// save files depend on that order. Keys are never added or removed, so a
// lookup of any other text finds nothing. Costs four bytes per cell.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

class VisibleFromMap {
public:
    static constexpr std::size_t KeyCount = 4;
    static constexpr std::array<std::string_view, KeyCount> Keys{"positiveX", "negativeX", "positiveZ", "negativeZ"};

    // Index of a key name in the walking order, or KeyCount when unknown.
    static std::size_t indexOf(std::string_view key);

    bool valueAt(std::size_t index) const { return values_[index]; }
    void setAt(std::size_t index, bool value) { values_[index] = value; }

    bool contains(std::string_view key) const { return indexOf(key) < KeyCount; }
    // The value of a key; an unknown key reads as false.
    bool get(std::string_view key) const;
    // Sets a known key; answers false (and changes nothing) for any other text.
    bool set(std::string_view key, bool value);

    std::size_t countTrue() const;

    // The general text -> bool form used by the save files, in key order.
    std::vector<std::pair<std::string, bool>> toEntries() const;
    // Reads the general form back; false when a key is unknown, repeated or
    // missing, in which case `out` is left unchanged.
    static bool fromEntries(const std::vector<std::pair<std::string, bool>>& entries, VisibleFromMap& out);

    bool operator==(const VisibleFromMap&) const = default;

private:
    std::array<bool, KeyCount> values_{true, true, true, true};
};

}  // namespace game
