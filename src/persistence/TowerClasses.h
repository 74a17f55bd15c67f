// Every class record of the tower file, for the writer and the reader that
// work without an object graph: the game's classes as GameSchema declares
// them and the .NET collections that hold them, all for one game library
// (ours, or the one another program's file names), and the element types
// of the file's arrays. Vocabulary only: no bytes are written or read here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "nrbf/Graph.h"

namespace game {

enum class TowerClass : std::uint8_t {
    // The game's records (the order of schema::Record).
    Coordinates, Vector3s, ObjectToDraw, ElevatorStop, ElevatorControl, Function, Field, TopPoint, ShortcutWay,
    LongestRoad, CoverItem, Step, mainSave, Tower,
    // The collections they are kept in.
    ControlList, StopList, CoordinatesList, TopPointList, ShortcutList, PieceList, CoverList, StepStack,
    VisibleFromDictionary, SidePair, KeyComparer,
};
inline constexpr std::size_t TowerClassCount = static_cast<std::size_t>(TowerClass::KeyComparer) + 1;

// The records whose lists and stack have item arrays, and the classes of
// those arrays' elements.
enum class ItemsOf : std::uint8_t { Controls, Stops, Coordinates, TopPoints, Shortcuts, Pieces, Covers, Steps };
inline constexpr std::size_t ItemsKindCount = static_cast<std::size_t>(ItemsOf::Steps) + 1;

class TowerClasses {
public:
    explicit TowerClasses(std::string gameLibrary);

    // Our own files' classes (kGameLibrary), made once.
    static const TowerClasses& ours();

    const std::string& gameLibrary() const { return gameLibrary_; }
    const nrbf::ClassLayout& layout(TowerClass c) const { return layouts_[static_cast<std::size_t>(c)]; }
    // The element class of an items array (a game class of gameLibrary()).
    const nrbf::TypeInfo& itemType(ItemsOf items) const { return itemTypes_[static_cast<std::size_t>(items)]; }
    const nrbf::TypeInfo& cellType() const { return cellType_; }  // TowerMatrix's elements
    const nrbf::TypeInfo& pairType() const { return pairType_; }  // a dictionary's pair array's elements

private:
    std::string gameLibrary_;
    std::vector<nrbf::ClassLayout> layouts_;  // by TowerClass
    std::array<nrbf::TypeInfo, ItemsKindCount> itemTypes_;
    nrbf::TypeInfo cellType_;
    nrbf::TypeInfo pairType_;
};

}  // namespace game
