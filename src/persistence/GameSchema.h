// The classes of the save files as the stream names them: one assembly name
// of ours, each record's class name and its stored members in order with
// their declared types, so that a .NET reader with classes of the same names
// and members deserializes our files. Run-time-only fields are absent here.
// Vocabulary only: building and reading graphs live in RecordWriter and
// RecordReader.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "nrbf/DotNet.h"
#include "nrbf/Graph.h"

namespace game::schema {

// The library every game record of the stream belongs to.
extern const char* const kGameLibrary;

enum class Record {
    Coordinates, Vector3s, ObjectToDraw, ElevatorStop, ElevatorControl, Function, Field, TopPoint, ShortcutWay,
    LongestRoad, CoverItem, Step, mainSave, Tower, pointsSave, heroSave,
};

inline constexpr std::size_t RecordCount = static_cast<std::size_t>(Record::heroSave) + 1;

const char* className(Record r);
// The members as our files declare them, in kGameLibrary.
const std::vector<nrbf::Member>& members(Record r);
// The same members with every game class in `library` (how another
// program's files declare them; kGameLibrary gives members(r)).
std::vector<nrbf::Member> members(Record r, const std::string& library);

const nrbf::dotnet::ElementType& element(Record r);
nrbf::TypeInfo classType(Record r);

}  // namespace game::schema
