// The MS-NRBF writer: ids in order of discovery, libraries and object ids
// from one counter, deferred records in a first-in first-out queue.
#include "nrbf/Writer.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <map>
#include <unordered_map>
#include <utility>

#include "nrbf/ByteSink.h"
#include "nrbf/RecordEncoding.h"

namespace nrbf {
namespace {

// Inline records nest in the writer's own call stack; deeper ones are
// written as records of their own instead, which every reader accepts.
constexpr std::size_t kMaxInlineDepth = 64;

// An id per node or layout, kept in a flat table at the key's serial so the
// writer does not hash every node. A key without a serial, or whose place
// another key already holds (a node of a second graph), goes to a hash map.
template <class Key>
class IdTable {
public:
    // Null when the key has no id yet.
    const std::int32_t* find(const Key* key, std::uint32_t serial) const {
        // The stored key is compared as well as the place, because nodes of two graphs can carry
        // the same serial. The pointer goes into flat_, so a later add that grows the table
        // invalidates it; copy the id before adding.
        if (serial != 0 && serial < flat_.size() && flat_[serial].key == key) return &flat_[serial].id;
        // Usually nothing has overflowed into the map, and this test then saves the hash.
        if (others_.empty()) return nullptr;
        const auto found = others_.find(key);
        return found == others_.end() ? nullptr : &found->second;
    }

    // Expects a key that find did not know. Adding a key twice would not replace its id: the
    // second entry would land in others_, behind the first.
    void add(const Key* key, std::uint32_t serial, std::int32_t id) {
        // Grows to at least twice the old size, so serials arriving in rising order cost few
        // copies. With 100 places, serial 100 asks for 101 and gets 200.
        if (serial != 0 && serial >= flat_.size()) flat_.resize(std::max<std::size_t>(serial + 1, flat_.size() * 2));
        if (serial != 0 && !flat_[serial].key) {
            flat_[serial] = {key, id};
            return;
        }
        // Reached for serial 0 and for a place that is already taken.
        others_.emplace(key, id);
    }

private:
    // A null key marks a free place; the id alone says nothing.
    struct Entry {
        const Key* key = nullptr;
        std::int32_t id = 0;
    };
    std::vector<Entry> flat_;
    std::unordered_map<const Key*, std::int32_t> others_;
};

// Holds the state of one message: the output, the id counter and the tables of what has been
// written. run drives it once; the counter and tables are not reset, so a second message needs a
// new writer, as writeGraph makes.
class StreamWriter {
public:
    WriteResult run(const Node* root, std::size_t expectedBytes);

private:
    // Keeps the first message and returns false, so callers can end with "return fail(...)" and an
    // outer failure does not hide the cause.
    bool fail(std::string what) {
        if (error_.empty()) error_ = std::move(what);
        return false;
    }

    std::int32_t idOf(const Node* node);
    bool writeString(std::string_view text);
    bool writeLibraryFor(const std::string& library, std::int32_t& id);
    bool writeRecord(const Node* node, std::size_t depth);
    bool writeStringRecord(const StringNode& node);
    bool writeObjectRecord(const Object& object, std::size_t depth);
    bool writeClassMetadata(const Object& object, std::int32_t id);
    bool writeTypeInfo(const TypeInfo& type);
    bool writeArrayRecord(const Array& array, std::size_t depth);
    bool writeElements(const Array& array, std::size_t depth);
    bool writeValue(const Value& value, Slot slot, std::size_t depth);
    bool writeNodeValue(const Node* node, std::size_t depth);
    void writeNulls(std::size_t run);
    bool writePrimitive(const Value& value);

    ByteSink out_;
    std::string error_;
    // The next unused id, shared by objects and libraries. Starts at 1.
    std::int32_t nextId_ = 1;
    IdTable<Node> ids_;
    // Library name to the id of its BinaryLibrary record, entered just before that record is
    // written.
    std::map<std::string, std::int32_t> libraries_;
    // The id of the object whose record carried the class metadata, by layout address. This is the
    // quick path; metadataByName_ is the slower one for equal classes with separate layouts.
    IdTable<ClassLayout> metadataByLayout_;
    std::map<std::pair<std::string, std::string>, std::pair<const ClassLayout*, std::int32_t>> metadataByName_;
    // Nodes that have an id and a reference in the stream but no record yet.
    std::deque<const Node*> pending_;
};

// Value-type objects (written inline) take negative ids from the same
// counter, as .NET gives them.
std::int32_t StreamWriter::idOf(const Node* node) {
    // An id is fixed at the first call and repeated afterwards, so a reference may be written
    // before the record it points to.
    if (const std::int32_t* known = ids_.find(node, node->serial)) return *known;
    // Only objects qualify: a string with writeInline set still gets a positive id. If the counter
    // stands at 5, an inline object gets -5 and the next node 6.
    const bool valueType = node->kind == NodeKind::Object && node->writeInline;
    const std::int32_t id = valueType ? -nextId_ : nextId_;
    ++nextId_;
    ids_.add(node, node->serial, id);
    return id;
}

bool StreamWriter::writeString(std::string_view text) {
    return encoding::lengthPrefixed(out_, text) || fail("a string is longer than the format allows");
}

// Gives the id of the library and, at its first use, also writes its record at the current
// position. It must therefore be called before the first byte of the record that needs the id.
bool StreamWriter::writeLibraryFor(const std::string& library, std::int32_t& id) {
    auto found = libraries_.find(library);
    if (found != libraries_.end()) {
        id = found->second;
        return true;
    }
    id = nextId_++;
    libraries_.emplace(library, id);
    out_.u8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
    out_.i32(id);
    return writeString(library);
}

// `depth` counts the inline records around this one: 0 for a record taken from the queue.
bool StreamWriter::writeRecord(const Node* node, std::size_t depth) {
    switch (node->kind) {
    case NodeKind::String: return writeStringRecord(static_cast<const StringNode&>(*node));
    case NodeKind::Object: return writeObjectRecord(static_cast<const Object&>(*node), depth);
    case NodeKind::Array: return writeArrayRecord(static_cast<const Array&>(*node), depth);
    }
    return fail("unknown node kind");
}

bool StreamWriter::writeStringRecord(const StringNode& node) {
    out_.u8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
    out_.i32(idOf(&node));
    return writeString(node.text);
}

bool StreamWriter::writeObjectRecord(const Object& object, std::size_t depth) {
    // Taken before the metadata, so the object's id comes before those of its libraries: a root
    // object with id 1 has its library at 2. It also marks the object as known, so a member that
    // leads back to it becomes a reference instead of endless nesting.
    const std::int32_t id = idOf(&object);
    if (!writeClassMetadata(object, id)) return false;
    const ClassLayout& layout = object.layout();
    for (std::size_t i = 0; i < layout.memberCount(); ++i) {
        const Slot slot = layout.slot(i);
        // Width 0 sends Char, Decimal and every non-primitive slot to writeValue.
        const std::size_t width = slot.kind == SlotKind::Primitive ? wireSize(slot.primitive) : 0;
        if (width != 0) {
            // Fixed-width primitives are stored as they go on the wire.
            out_.fixed(width, loadBits(object.storage(i), width));
            continue;
        }
        if (!writeValue(object.get(i), slot, depth)) return false;
    }
    return true;
}

// Writes the head of an object's record: either a short one that names an earlier object of the
// same class, or the full member list. The member values follow from writeObjectRecord.
bool StreamWriter::writeClassMetadata(const Object& object, std::int32_t id) {
    const ClassLayout& layout = object.layout();
    const std::int32_t* reused = metadataByLayout_.find(&layout, layout.serial());
    if (!reused) {
        auto byName = metadataByName_.find({layout.library(), layout.name()});
        // A name alone is not enough, since two graphs may hold different member lists under one
        // class name. Reusing metadata of another shape would make a reader misread the member
        // values.
        if (byName != metadataByName_.end() && byName->second.first->sameShape(layout)) {
            // Remembers the answer for this layout, so the name lookup and the shape comparison
            // happen once. `reused` then points into the map, whose entries stay in place.
            metadataByLayout_.add(&layout, layout.serial(), byName->second.second);
            reused = &byName->second.second;
        }
    }
    if (reused) {
        out_.u8(static_cast<std::uint8_t>(RecordType::ClassWithId));
        out_.i32(id);
        out_.i32(*reused);
        return true;
    }
    // Libraries first: the class's own, then those its member types name.
    std::int32_t libraryId = 0;
    if (!layout.isSystemClass() && !writeLibraryFor(layout.library(), libraryId)) return false;
    for (const Member& m : layout.members()) {
        std::int32_t unused = 0;
        // The id is not needed yet; the call makes sure the library's record precedes the class
        // record, where libraryIdOf then finds it.
        if (m.type.binary == BinaryType::Class && !writeLibraryFor(m.type.library, unused)) return false;
    }
    metadataByLayout_.add(&layout, layout.serial(), id);
    // emplace keeps the first layout seen under a name. A second shape of that name is found again
    // only through its own layout in metadataByLayout_.
    metadataByName_.emplace(std::make_pair(layout.library(), layout.name()), std::make_pair(&layout, id));
    const auto libraryIdOf = [this](const std::string& library) {
        const auto found = libraries_.find(library);
        return found == libraries_.end() ? 0 : found->second;
    };
    return encoding::classRecord(out_, layout, id, libraryIdOf) || fail("a string is longer than the format allows");
}

bool StreamWriter::writeTypeInfo(const TypeInfo& type) {
    std::int32_t libraryId = 0;
    if (type.binary == BinaryType::Class && !writeLibraryFor(type.library, libraryId)) return false;  // already written: just its id
    return encoding::typeInfo(out_, type, libraryId) || fail("a string is longer than the format allows");
}

// Chooses between the three compact records for plain vectors and the general BinaryArray, which
// also carries shape, rank and bounds.
bool StreamWriter::writeArrayRecord(const Array& array, std::size_t depth) {
    const std::int32_t id = idOf(&array);
    const TypeInfo& element = array.elementType();
    // A vector of a class or of another element type still needs BinaryArray, because the compact
    // records have no room for a type name.
    if (array.isSimpleVector() && (element.binary == BinaryType::Primitive || element.binary == BinaryType::Object ||
                                   element.binary == BinaryType::String)) {
        const RecordType type = element.binary == BinaryType::Primitive ? RecordType::ArraySinglePrimitive
                                : element.binary == BinaryType::Object  ? RecordType::ArraySingleObject
                                                                        : RecordType::ArraySingleString;
        out_.u8(static_cast<std::uint8_t>(type));
        out_.i32(id);
        out_.i32(array.lengths()[0]);
        if (type == RecordType::ArraySinglePrimitive) out_.u8(static_cast<std::uint8_t>(element.primitive));
        return writeElements(array, depth);
    }
    std::int32_t libraryId = 0;
    // Written ahead of the record's first byte; writeTypeInfo below then finds the library known
    // and adds just its id, not a library record in the middle of this one.
    if (element.binary == BinaryType::Class && !writeLibraryFor(element.library, libraryId)) return false;
    out_.u8(static_cast<std::uint8_t>(RecordType::BinaryArray));
    out_.i32(id);
    out_.u8(static_cast<std::uint8_t>(array.shape()));
    out_.i32(static_cast<std::int32_t>(array.rank()));
    // One length per dimension, in the same order in which the elements follow.
    for (std::int32_t len : array.lengths()) out_.i32(len);
    for (std::int32_t bound : array.lowerBounds()) out_.i32(bound);
    out_.u8(static_cast<std::uint8_t>(element.binary));
    if (!writeTypeInfo(element)) return false;
    return writeElements(array, depth);
}

void StreamWriter::writeNulls(std::size_t run) { encoding::nullRun(out_, run); }

// .NET compresses runs of nulls in rank-1 arrays only; a multi-dimensional
// array gets one ObjectNull per empty element.
bool StreamWriter::writeElements(const Array& array, std::size_t depth) {
    const Slot slot = array.slot();
    const std::size_t count = array.size();
    const bool compressNulls = array.rank() == 1;
    for (std::size_t i = 0; i < count;) {
        const Value v = array.get(i);
        // Primitive slots have no null form, so they go to writeValue whatever they hold.
        if (slot.kind == SlotKind::Primitive || !v.isNull() || !compressNulls) {
            if (!writeValue(v, slot, depth)) return false;
            ++i;
            continue;
        }
        std::size_t run = 1;
        // The run is capped at the largest Int32; what is left starts a new run in the next round
        // of the outer loop. For [a, null, null, b] the run is 2 and i goes from 1 to 3.
        while (i + run < count && run < static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) &&
               array.get(i + run).isNull())
            ++run;
        writeNulls(run);
        i += run;
    }
    return true;
}

bool StreamWriter::writeValue(const Value& value, Slot slot, std::size_t depth) {
    // The slot's declared type already tells a reader what to expect, so no type byte is written.
    if (slot.kind == SlotKind::Primitive) return writePrimitive(value);
    if (value.isNull()) {
        out_.u8(static_cast<std::uint8_t>(RecordType::ObjectNull));
        return true;
    }
    if (value.isNode()) return writeNodeValue(value.asNode(), depth);
    // A primitive in a slot declared as something wider has to bring its own type along.
    out_.u8(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
    out_.u8(static_cast<std::uint8_t>(value.primitive()));
    return writePrimitive(value);
}

bool StreamWriter::writeNodeValue(const Node* node, std::size_t depth) {
    // Must be asked before idOf, which makes every node known; otherwise no node would be queued
    // and its reference would point to nothing.
    const bool known = ids_.find(node, node->serial) != nullptr;
    // A queued record starts at depth 0, so a chain of inline nodes nests 64 deep and the 65th is
    // queued and referenced. That bounds the call stack however long the chain is.
    if (!known && node->writeInline && depth < kMaxInlineDepth) return writeRecord(node, depth + 1);
    const std::int32_t id = idOf(node);
    if (!known) pending_.push_back(node);
    out_.u8(static_cast<std::uint8_t>(RecordType::MemberReference));
    out_.i32(id);
    return true;
}

bool StreamWriter::writePrimitive(const Value& value) {
    const PrimitiveType type = value.primitive();
    // Value::decimal does not make a decimal without a text, so the pointer is set for values made
    // that way.
    if (type == PrimitiveType::Decimal) return writeString(*value.decimalText());
    if (type == PrimitiveType::Char) {
        const auto c = static_cast<std::uint32_t>(value.rawBits());
        // Written as UTF-8 without a length, because the first byte tells how many follow. U+00E9
        // gives C3 A9, U+20AC gives E2 82 AC and U+1F600 gives F0 9F 98 80.
        if (c < 0x80) {
            out_.u8(static_cast<std::uint8_t>(c));
        } else if (c < 0x800) {
            out_.u8(static_cast<std::uint8_t>(0xC0 | (c >> 6)));
            out_.u8(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out_.u8(static_cast<std::uint8_t>(0xE0 | (c >> 12)));
            out_.u8(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            out_.u8(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        } else if (c <= 0x10FFFF) {
            out_.u8(static_cast<std::uint8_t>(0xF0 | (c >> 18)));
            out_.u8(static_cast<std::uint8_t>(0x80 | ((c >> 12) & 0x3F)));
            out_.u8(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            out_.u8(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        } else {
            return fail("a Char is out of the Unicode range");
        }
        return true;
    }
    const std::size_t width = wireSize(type);
    // Also catches a null in a primitive slot, whose type is None.
    if (width == 0) return fail(std::string("cannot write a value of type ") + primitiveName(type));
    out_.fixed(width, value.rawBits());
    return true;
}

WriteResult StreamWriter::run(const Node* root, std::size_t expectedBytes) {
    WriteResult result;
    if (!root) {
        result.error = "the graph has no root";
        return result;
    }
    out_.reserve(expectedBytes);
    out_.u8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
    // The root gets its id here, before its record, because the header has to name it.
    out_.i32(idOf(root));
    out_.i32(-1);  // header id: .NET writes -1
    // The major and minor version of the format.
    out_.i32(1);
    out_.i32(0);
    // idOf does not queue anything, so the root is queued by hand; the nodes after it are queued
    // by writeNodeValue.
    pending_.push_back(root);
    bool ok = true;
    while (ok && !pending_.empty()) {
        const Node* next = pending_.front();
        pending_.pop_front();
        ok = writeRecord(next, 0);  // queued only when first met, so once
    }
    if (ok) out_.u8(static_cast<std::uint8_t>(RecordType::MessageEnd));
    if (!ok) {
        // The bytes written so far stay behind in the writer: a failed result carries only the
        // error.
        result.error = error_;
        return result;
    }
    result.ok = true;
    result.bytes = out_.take();
    return result;
}

}  // namespace

WriteResult writeGraph(const Node* root, std::size_t expectedBytes) {
    StreamWriter writer;
    return writer.run(root, expectedBytes);
}

}  // namespace nrbf
