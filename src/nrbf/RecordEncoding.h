// The byte encodings the MS-NRBF writers share: length-prefixed strings,
// runs of nulls, the extra type information of a member or an element, and
// a class record with its members and their types. Each writes into a
// ByteSink and keeps no state: the caller assigns every id and library id
// and decides which record comes when. Knows no game record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "nrbf/ByteSink.h"
#include "nrbf/Graph.h"

namespace nrbf::encoding {

// A LengthPrefixedString; false (nothing written) when the text is longer
// than the format allows.
bool lengthPrefixed(ByteSink& out, std::string_view text);

// ObjectNull, ObjectNullMultiple256 or ObjectNullMultiple for `run` nulls
// (at least one, at most the largest Int32).
void nullRun(ByteSink& out, std::size_t run);

// What follows the binary type of a member or an array element: the
// primitive type, the system class's name, or a class's name and the id of
// its library (`libraryId`, written before).
bool typeInfo(ByteSink& out, const TypeInfo& type, std::int32_t libraryId);

// The id of a BinaryLibrary record written before, by the library's name.
using LibraryIdOf = std::function<std::int32_t(const std::string&)>;

// SystemClassWithMembersAndTypes for a system class, else
// ClassWithMembersAndTypes ending with its library's id. Every library the
// layout names must have been written already.
bool classRecord(ByteSink& out, const ClassLayout& layout, std::int32_t id, const LibraryIdOf& libraryIdOf);

}  // namespace nrbf::encoding
