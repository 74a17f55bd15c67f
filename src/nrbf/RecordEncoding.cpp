// The shared record encodings (see the header).
#include "nrbf/RecordEncoding.h"

#include <limits>

namespace nrbf::encoding {

bool lengthPrefixed(ByteSink& out, std::string_view text) {
    // Checked before the first write, so the cast below cannot cut the length short.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return false;
    out.length7(static_cast<std::uint32_t>(text.size()));
    out.raw(text);
    return true;
}

void nullRun(ByteSink& out, std::size_t run) {
    if (run == 1) {
        out.u8(static_cast<std::uint8_t>(RecordType::ObjectNull));
    } else if (run < 256) {
        // The count is a single byte, so 255 nulls fit here in two bytes, while 256 need the
        // five-byte form below.
        out.u8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
        out.u8(static_cast<std::uint8_t>(run));
    } else {
        out.u8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
        out.i32(static_cast<std::int32_t>(run));
    }
}

bool typeInfo(ByteSink& out, const TypeInfo& type, std::int32_t libraryId) {
    switch (type.binary) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
        out.u8(static_cast<std::uint8_t>(type.primitive));
        return true;
    case BinaryType::SystemClass:
        return lengthPrefixed(out, type.className);
    case BinaryType::Class:
        if (!lengthPrefixed(out, type.className)) return false;
        out.i32(libraryId);
        return true;
    // The other binary types need no extra information, so writing nothing counts as success.
    default:
        return true;
    }
}

// Writes as it goes: when a name is too long, the false return leaves the record's earlier bytes
// in `out`.
bool classRecord(ByteSink& out, const ClassLayout& layout, std::int32_t id, const LibraryIdOf& libraryIdOf) {
    out.u8(static_cast<std::uint8_t>(layout.isSystemClass() ? RecordType::SystemClassWithMembersAndTypes
                                                             : RecordType::ClassWithMembersAndTypes));
    out.i32(id);
    if (!lengthPrefixed(out, layout.name())) return false;
    out.i32(static_cast<std::int32_t>(layout.memberCount()));
    for (const Member& m : layout.members())
        if (!lengthPrefixed(out, m.name)) return false;
    // All the type bytes precede any extra information, hence two passes: a primitive member then
    // a Class member give two type bytes, the primitive's byte, then the class name and library
    // id.
    for (const Member& m : layout.members()) out.u8(static_cast<std::uint8_t>(m.type.binary));
    for (const Member& m : layout.members()) {
        // The 0 never reaches the output, as typeInfo writes the id for Class members only.
        const std::int32_t library = m.type.binary == BinaryType::Class ? libraryIdOf(m.type.library) : 0;
        if (!typeInfo(out, m.type, library)) return false;
    }
    if (!layout.isSystemClass()) out.i32(libraryIdOf(layout.library()));
    return true;
}

}  // namespace nrbf::encoding
