// The MS-NRBF reader: one pass over the records, nodes made as their
// records appear, references to ids not yet seen patched at the end.
#include "nrbf/Reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

#include "nrbf/ByteCursor.h"

namespace nrbf {
namespace {

// A slot written before the node its reference names had been read.
struct Fixup {
    // Points into storage the graph owns, so that storage must stay where it is until
    // resolveFixups has run.
    std::uint8_t* at;
    std::int32_t id;
    // Kept with the address because the bytes there don't say what the slot may hold, and the late
    // store needs the same check as a direct one.
    Slot slot;
};

// Reads one stream, once: run() drives the record methods and hands graph_ away at the end. Every
// read method returns false on failure after noting the reason in error_, so callers just pass
// false upwards and never continue with a half-read value.
class StreamReader {
public:
    // A record that defines an object takes at least five bytes, one for its type and four for its
    // id, so ids counted up from 1 stay within size / 5. A stream of 1000 bytes gets a limit of
    // 216, which also bounds the memory of the flat tables.
    StreamReader(const std::uint8_t* data, std::size_t size, const ReadLimits& limits)
        : in_(data, size), limits_(limits), budget_(readBudget(limits, size)), denseIdLimit_(size / 5 + 16) {}

    ReadResult run();

private:
    // ---- failure --------------------------------------------------------
    bool fail(const std::string& what) {
        // The first failure is the one kept, since it is nearest the cause; a later call changes
        // nothing but still returns false.
        if (error_.empty()) error_ = "at byte " + std::to_string(in_.position()) + ": " + what;
        return false;
    }
    bool truncated() { return fail("the stream ends inside a record"); }

    // ---- small reads ----------------------------------------------------
    bool readU8(std::uint8_t& v) { return in_.u8(v) || truncated(); }
    bool readI32(std::int32_t& v) { return in_.i32(v) || truncated(); }
    bool readString(std::string& out);
    bool readCount(const char* what, std::size_t limit, std::int32_t& out);
    bool readPrimitive(PrimitiveType type, Value& out);
    // A primitive of the declared type straight into its packed slot.
    bool readPrimitiveInto(std::uint8_t* at, PrimitiveType type);
    bool readPrimitiveElements(Array* array);
    bool readChar(Value& out);
    bool readPrimitiveType(PrimitiveType& out);
    bool readTypeInfo(BinaryType binary, TypeInfo& out);

    // ---- ids ------------------------------------------------------------
    // The flat table entry of an id near the usual range (positive ids from
    // 1, negative ones for value types), or null for the hash map.
    template <class T>
    T* denseEntry(std::vector<T>& positive, std::vector<T>& negative, std::int32_t id) const;
    bool defineObject(std::int32_t id, Node* node);
    Node* findObject(std::int32_t id);
    bool defineMetadata(std::int32_t id, const ClassLayout* layout);
    const ClassLayout* findMetadata(std::int32_t id);
    bool findLibrary(std::int32_t id, std::string& name);

    // ---- records --------------------------------------------------------
    bool readHeader(std::int32_t& rootId);
    bool readLibrary();
    bool readDefinition(RecordType type, Node*& out);
    bool readClassRecord(RecordType type, Node*& out);
    bool readClassInfo(std::int32_t& id, std::string& name, std::vector<Member>& members);
    bool readMemberTypes(std::vector<Member>& members);
    bool readMembers(Object* object);
    bool readStringRecord(Node*& out);
    bool readSingleArray(RecordType type, Node*& out);
    bool readBinaryArray(Node*& out);
    bool makeArray(std::int32_t id, const TypeInfo& element, std::vector<std::int32_t> lengths,
                   BinaryArrayType shape, std::vector<std::int32_t> lowerBounds, Array*& out);
    bool readElements(Array* array);
    // One value record into a non-primitive slot; nullRun > 1 for a run of
    // nulls, which only arrays allow.
    bool readValueRecord(std::uint8_t* at, Slot slot, std::size_t& nullRun);
    bool storeNode(std::uint8_t* at, Slot slot, Node* node);
    bool resolveFixups();
    bool checkBudget();
    // False (the read refused) when the graph cannot take `bytes` more.
    bool affordable(std::size_t bytes);

    ByteCursor in_;
    ReadLimits limits_;
    std::size_t budget_;  // what the graph may hold
    std::string error_;
    Graph graph_;
    // The largest distance from 0 that the flat tables serve; it is set in the constructor and
    // bounds how far denseEntry may grow them.
    std::size_t denseIdLimit_;
    // Ids within denseIdLimit_ of 0 (every id .NET or we write), in flat
    // tables; the rest hashed.
    std::vector<Node*> denseIds_, denseNegativeIds_;
    std::unordered_map<std::int32_t, Node*> sparseIds_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    // Class records are few and their ids far apart, so they are hashed,
    // with a small direct-mapped cache in front for the object records that
    // reuse them.
    std::unordered_map<std::int32_t, const ClassLayout*> metadata_;
    // A null layout marks a place not yet used. The id alone can't, because 0 is also what an
    // unused place holds.
    struct MetadataHit {
        std::int32_t id = 0;
        const ClassLayout* layout = nullptr;
    };
    std::array<MetadataHit, 64> metadataCache_{};
    TypeInfo arrayElement_;  // reused, so each array's type name reuses its buffer
    // Filled by readValueRecord for references that point forward, emptied by resolveFixups once
    // the whole message is read.
    std::vector<Fixup> fixups_;
    // Array elements over the whole message, not per array, so many small arrays count against
    // maxElements just as one large one does.
    std::size_t elements_ = 0;
    // How many definitions are open at this moment, one inside the other; readDefinition alone
    // changes it.
    std::size_t depth_ = 0;
};

// ---- small reads --------------------------------------------------------

bool StreamReader::readString(std::string& out) {
    std::uint32_t length = 0;
    if (!in_.length7(length)) return fail("a string length is malformed or cut short");
    // Both checks come before any bytes are taken, so a length that merely claims to be huge is
    // refused before the text is made.
    if (length > limits_.maxStringBytes) return fail("a string of " + std::to_string(length) + " bytes exceeds the limit");
    if (length > in_.left()) return truncated();
    return in_.bytes(length, out);
}

bool StreamReader::readCount(const char* what, std::size_t limit, std::int32_t& out) {
    if (!readI32(out)) return false;
    // Must come before the cast below: -1 as a size_t would be an enormous count and be reported
    // as over the limit instead of negative.
    if (out < 0) return fail(std::string("negative ") + what);
    if (static_cast<std::size_t>(out) > limit) return fail(std::string(what) + " " + std::to_string(out) + " exceeds the limit");
    return true;
}

// Decodes one UTF-8 character of one to four bytes. The lead byte gives the number of bytes to
// follow and the top bits; each following byte adds six more. For E2 82 AC the lead leaves 2, then
// 2 * 64 + 2 = 130, then 130 * 64 + 44 = 8364, which is U+20AC.
bool StreamReader::readChar(Value& out) {
    std::uint8_t lead = 0;
    if (!readU8(lead)) return false;
    std::size_t extra = 0;
    char32_t code = 0;
    if (lead < 0x80) { code = lead; }
    else if ((lead & 0xE0) == 0xC0) { extra = 1; code = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { extra = 2; code = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { extra = 3; code = lead & 0x07; }
    else return fail("a Char is not valid UTF-8");
    for (std::size_t i = 0; i < extra; ++i) {
        std::uint8_t b = 0;
        if (!readU8(b)) return false;
        if ((b & 0xC0) != 0x80) return fail("a Char is not valid UTF-8");
        code = (code << 6) | (b & 0x3F);
    }
    // Four bytes can encode more than Unicode has: F4 90 80 80 comes out as 0x110000, one past the
    // last code point.
    if (code > 0x10FFFF) return fail("a Char is out of the Unicode range");
    out = Value::character(code);
    return true;
}

bool StreamReader::readPrimitive(PrimitiveType type, Value& out) {
    if (type == PrimitiveType::Char) return readChar(out);
    if (type == PrimitiveType::Decimal) {
        std::string text;
        if (!readString(text)) return false;
        // The text is bounded here to 64 bytes, well below what readString alone may let through,
        // and its characters are not examined.
        if (text.empty() || text.size() > 64) return fail("a Decimal's text is empty or too long");
        out = Value::decimal(graph_.decimalText(std::move(text)));
        return true;
    }
    const std::size_t width = wireSize(type);
    if (width == 0) return fail(std::string("no value of primitive type ") + primitiveName(type));
    std::uint64_t raw = 0;
    if (!in_.fixed(width, raw)) return truncated();
    // The raw value is unsigned, so the signed types are narrowed to their own width first: a byte
    // of FF becomes -1 as an SByte, not 255. Types without a case of their own keep their bit
    // pattern together with their type.
    switch (type) {
    case PrimitiveType::Boolean: out = Value::boolean(raw != 0); break;
    case PrimitiveType::SByte: out = Value::sbyte(static_cast<std::int8_t>(raw)); break;
    case PrimitiveType::Int16: out = Value::int16(static_cast<std::int16_t>(raw)); break;
    case PrimitiveType::Int32: out = Value::int32(static_cast<std::int32_t>(raw)); break;
    default: out = Value::bits(type, raw); break;
    }
    return true;
}

bool StreamReader::readPrimitiveInto(std::uint8_t* at, PrimitiveType type) {
    const std::size_t width = wireSize(type);
    if (width == 0) {  // Char and Decimal take a variable number of bytes
        Value v;
        return readPrimitive(type, v) && storeSlot(at, {SlotKind::Primitive, type}, v);
    }
    // The copy reads straight from the input without going through a checked cursor call, so the
    // bytes left must be tested first.
    if (in_.left() < width) return truncated();
    copyWidth(at, in_.here(), width);
    in_.skip(width);
    if (type == PrimitiveType::Boolean) *at = *at != 0;  // any non-zero byte is true
    return true;
}

// Fixed-width primitives other than Boolean are stored as they stand on the
// wire, so the whole run is one copy.
bool StreamReader::readPrimitiveElements(Array* array) {
    const PrimitiveType type = array->slot().primitive;
    const std::size_t width = wireSize(type);
    const std::size_t count = array->size();
    // These can't be copied as a block: Char and Decimal have no fixed width, and a Boolean byte
    // has to be reduced to 0 or 1.
    if (width == 0 || type == PrimitiveType::Boolean) {
        for (std::size_t i = 0; i < count; ++i)
            if (!readPrimitiveInto(array->storage(i), type)) return false;
        return true;
    }
    // An empty array has no first element, so storage(0) must not be asked for.
    if (count == 0) return true;
    // Dividing instead of multiplying keeps a large count from overflowing. With 20 bytes left and
    // a width of 8 there is room for 2, so a count of 3 is refused.
    if (in_.left() / width < count) return truncated();
    std::memcpy(array->storage(0), in_.here(), count * width);
    in_.skip(count * width);
    return true;
}

bool StreamReader::readPrimitiveType(PrimitiveType& out) {
    std::uint8_t code = 0;
    if (!readU8(code)) return false;
    out = static_cast<PrimitiveType>(code);
    // The range test stands first so that isValuePrimitive is asked only about codes inside the
    // enum's range.
    if (code > static_cast<std::uint8_t>(PrimitiveType::String) || !isValuePrimitive(out))
        return fail("unknown or value-less primitive type " + std::to_string(code));
    return true;
}

// Reads whatever follows a binary type code: a primitive type, a class name, a class name with its
// library id, or nothing. The caller reads the code itself, because in class records the codes
// stand apart from these details.
bool StreamReader::readTypeInfo(BinaryType binary, TypeInfo& out) {
    out.binary = binary;  // cleared field by field, keeping the texts' buffers
    out.primitive = PrimitiveType::None;
    out.className.clear();
    out.library.clear();
    switch (binary) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
        return readPrimitiveType(out.primitive);
    case BinaryType::SystemClass:
        return readString(out.className);
    case BinaryType::Class: {
        std::int32_t libraryId = 0;
        return readString(out.className) && readI32(libraryId) && findLibrary(libraryId, out.library);
    }
    case BinaryType::String:
    case BinaryType::Object:
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
        return true;
    }
    return fail("unknown binary type " + std::to_string(static_cast<int>(binary)));
}

// ---- ids ----------------------------------------------------------------

template <class T>
T* StreamReader::denseEntry(std::vector<T>& positive, std::vector<T>& negative, std::int32_t id) const {
    // Widened before the sign is dropped: the lowest 32-bit id, -2147483648, has no positive
    // counterpart in 32 bits.
    const std::int64_t wide = id;
    const auto index = static_cast<std::size_t>(wide < 0 ? -wide : wide);
    if (id == 0 || index > denseIdLimit_) return nullptr;
    std::vector<T>& table = id > 0 ? positive : negative;
    // Doubles the table, or goes straight to the index if that is further, but never past the
    // limit. With a limit of 216, a table of 128 asked for index 128 would double to 256 and is
    // cut to 217, still enough for the highest index. Lookups grow the table too, so a returned
    // pointer holds only until the next call; new entries are null, meaning not defined.
    if (table.size() <= index) table.resize(std::min(std::max(index + 1, 2 * table.size()), denseIdLimit_ + 1), nullptr);
    return &table[index];
}

// Callers define a node before they read its contents, so that a member or element can refer back
// to the object that holds it.
bool StreamReader::defineObject(std::int32_t id, Node* node) {
    if (id == 0) return fail("object id 0 is not allowed");
    if (findObject(id)) return fail("object id " + std::to_string(id) + " is defined twice");
    if (Node** entry = denseEntry(denseIds_, denseNegativeIds_, id))
        *entry = node;
    else
        sparseIds_[id] = node;
    return true;
}

// Null means the id has not been defined so far, which in the middle of the stream may still
// change.
Node* StreamReader::findObject(std::int32_t id) {
    if (Node** entry = denseEntry(denseIds_, denseNegativeIds_, id)) return *entry;
    auto found = sparseIds_.find(id);
    return found == sparseIds_.end() ? nullptr : found->second;
}

// Writes the map and the cache together, so a cached layout can't differ from the map's. An id
// used before is overwritten here, but readClassRecord then calls defineObject with the same id,
// which refuses it and ends the read.
bool StreamReader::defineMetadata(std::int32_t id, const ClassLayout* layout) {
    metadata_[id] = layout;
    // The cast to unsigned keeps the place in range for negative ids: -1 goes to place 63, where a
    // signed remainder would be negative.
    metadataCache_[static_cast<std::uint32_t>(id) % metadataCache_.size()] = {id, layout};
    return true;
}

const ClassLayout* StreamReader::findMetadata(std::int32_t id) {
    MetadataHit& hit = metadataCache_[static_cast<std::uint32_t>(id) % metadataCache_.size()];
    // Ids 64 apart share a place, such as 5 and 69, so the id has to be compared as well. On a
    // miss that the map can answer, the new id takes the place over.
    if (hit.layout && hit.id == id) return hit.layout;
    auto found = metadata_.find(id);
    if (found == metadata_.end()) return nullptr;
    hit = {id, found->second};
    return found->second;
}

bool StreamReader::findLibrary(std::int32_t id, std::string& name) {
    auto found = libraries_.find(id);
    if (found == libraries_.end()) return fail("library id " + std::to_string(id) + " is used before its BinaryLibrary record");
    name = found->second;
    return true;
}

// ---- records ------------------------------------------------------------

bool StreamReader::readHeader(std::int32_t& rootId) {
    std::uint8_t type = 0xFF;
    // Uses the cursor directly, not readU8, so an empty input is reported as lacking a header and
    // not as cut off inside a record.
    if (!in_.u8(type) || type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
        return fail("the stream does not start with a SerializedStreamHeader");
    std::int32_t headerId = 0, major = 0, minor = 0;
    // The header id is read only to step over it. The root id is kept unchecked, because its
    // object comes later in the stream.
    if (!readI32(rootId) || !readI32(headerId) || !readI32(major) || !readI32(minor)) return false;
    if (major != 1 || minor != 0) return fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    return true;
}

bool StreamReader::readLibrary() {
    std::int32_t id = 0;
    std::string name;
    if (!readI32(id) || !readString(name)) return false;
    if (id == 0) return fail("library id 0 is not allowed");
    // emplace leaves an existing entry alone and reports it, so one lookup both tests for a
    // duplicate and stores the name.
    if (!libraries_.emplace(id, std::move(name)).second) return fail("library id " + std::to_string(id) + " is defined twice");
    return true;
}

// Looks at what has already been spent, where affordable asks ahead. It catches memory taken
// without asking first, such as the texts of decimals.
bool StreamReader::checkBudget() {
    if (graph_.bytesUsed() > budget_) return fail("the graph exceeds the memory limit");
    return true;
}

bool StreamReader::affordable(std::size_t bytes) {
    // The min keeps the subtraction from wrapping once the graph is past its budget: with a budget
    // of 100 and 120 used, the room is 0.
    if (bytes > budget_ - std::min(budget_, graph_.bytesUsed())) return fail("the graph exceeds the memory limit");
    return true;
}

// Records nest by recursion: a class or array reads its values through readValueRecord, which
// comes back here for an inline definition. The depth limit therefore bounds the call stack. With
// maxNesting 2, a record inside a top-level one is accepted and a third level is refused.
bool StreamReader::readDefinition(RecordType type, Node*& out) {
    if (depth_ >= limits_.maxNesting) return fail("records are nested deeper than the limit");
    ++depth_;
    bool ok = false;
    switch (type) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes: ok = readClassRecord(type, out); break;
    case RecordType::BinaryObjectString: ok = readStringRecord(out); break;
    case RecordType::BinaryArray: ok = readBinaryArray(out); break;
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString: ok = readSingleArray(type, out); break;
    // Besides unknown codes this takes nulls, references and boxed primitives at the top level,
    // where there is no slot for them to fill.
    default: ok = fail("record type " + std::to_string(static_cast<int>(type)) + " cannot stand here"); break;
    }
    --depth_;
    return ok && checkBudget();
}

bool StreamReader::readClassInfo(std::int32_t& id, std::string& name, std::vector<Member>& members) {
    std::int32_t count = 0;
    if (!readI32(id) || !readString(name) || !readCount("member count", limits_.maxMembers, count)) return false;
    // Each name takes at least its length byte, so a count above the bytes left can't be met. This
    // and the budget check come before resize, which would otherwise allocate for whatever count
    // the stream claims.
    if (static_cast<std::size_t>(count) > in_.left()) return truncated();
    if (!affordable(Graph::layoutCost(name.size(), static_cast<std::size_t>(count)))) return false;
    members.resize(static_cast<std::size_t>(count));
    for (Member& m : members)
        if (!readString(m.name)) return false;
    return true;
}

bool StreamReader::readMemberTypes(std::vector<Member>& members) {
    if (members.size() > in_.left()) return truncated();
    // The wire gives the type codes of all members first and then the details of those that have
    // any, so the codes must be held until the second pass. For an Int32 member followed by a
    // String, that is two binary type codes, then Int32's primitive code, and nothing more for the
    // String.
    std::vector<BinaryType> binaries(members.size());
    for (BinaryType& b : binaries) {
        std::uint8_t code = 0;
        if (!readU8(code)) return false;
        if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) return fail("unknown binary type " + std::to_string(code));
        b = static_cast<BinaryType>(code);
    }
    for (std::size_t i = 0; i < members.size(); ++i)
        if (!readTypeInfo(binaries[i], members[i].type)) return false;
    return true;
}

bool StreamReader::readClassRecord(RecordType type, Node*& out) {
    std::int32_t id = 0;
    const ClassLayout* layout = nullptr;
    if (type == RecordType::ClassWithId) {
        std::int32_t metadataId = 0;
        if (!readI32(id) || !readI32(metadataId)) return false;
        // The id may be that of any earlier class record, even one whose members are still being
        // read, as when a list node holds the next node inline.
        layout = findMetadata(metadataId);
        if (!layout)
            return fail("ClassWithId uses the metadata of id " + std::to_string(metadataId) + ", which no earlier class record defines");
    } else {
        std::string name, library;
        std::vector<Member> members;
        if (!readClassInfo(id, name, members)) return false;
        const bool typed = type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
        if (typed && !readMemberTypes(members)) return false;
        if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
            std::int32_t libraryId = 0;
            if (!readI32(libraryId) || !findLibrary(libraryId, library)) return false;
            // The system class records leave the library empty, so an empty name here would give a
            // layout that can't be told from a system class's.
            if (library.empty()) return fail("a class's library has an empty name");
        }
        layout = graph_.layout(std::move(name), std::move(library), std::move(members));
        // Registered before the members are read, so a nested object of the same class can already
        // reuse the layout.
        defineMetadata(id, layout);
    }
    // Checked for each object, not just each layout: a ClassWithId record is nine bytes before its
    // values, yet the layout it names may have many members.
    if (!affordable(Graph::objectCost(*layout))) return false;
    Object* object = graph_.object(layout);
    if (!defineObject(id, object)) return false;
    out = object;
    return readMembers(object);
}

// Values stand in the order of the layout. A primitive has no record code in front of it, so its
// slot's type alone decides how many bytes are read, and a wrong layout would throw off everything
// after it.
bool StreamReader::readMembers(Object* object) {
    const ClassLayout& layout = object->layout();
    for (std::size_t i = 0; i < layout.memberCount(); ++i) {
        const Slot slot = layout.slot(i);
        if (slot.kind == SlotKind::Primitive) {
            if (!readPrimitiveInto(object->storage(i), slot.primitive)) return false;
            continue;
        }
        std::size_t nullRun = 1;
        if (!readValueRecord(object->storage(i), slot, nullRun)) return false;
        // A counted run of exactly 1 passes, since it fills just this member.
        if (nullRun != 1) return fail("a run of nulls stands for a class member");
    }
    return true;
}

bool StreamReader::readStringRecord(Node*& out) {
    std::int32_t id = 0;
    std::string text;
    // The cost can be asked only once the length is known, by which time the text is already in a
    // local string; maxStringBytes is what bounds that copy.
    if (!readI32(id) || !readString(text) || !affordable(Graph::stringCost(text.size()))) return false;
    StringNode* node = graph_.string(std::move(text));
    out = node;
    return defineObject(id, node);
}

// The common path for all array records: checks the size against the limits, the input and the
// budget, then makes the array and defines its id. The elements are left to the caller, which
// reads them after the id is known, so an array can contain itself.
bool StreamReader::makeArray(std::int32_t id, const TypeInfo& element, std::vector<std::int32_t> lengths,
                             BinaryArrayType shape, std::vector<std::int32_t> lowerBounds, Array*& out) {
    std::size_t count = 1;
    for (std::int32_t len : lengths) {
        if (len < 0) return fail("negative array length");
        const auto n = static_cast<std::size_t>(len);
        // Tests the product before forming it. With a limit of 1000 and lengths 50 and 30, 1000 /
        // 30 is 33, less than 50, so 1500 is never computed. A zero length skips the division and
        // makes the whole count 0.
        if (n != 0 && count > limits_.maxElements / n) return fail("the array has more elements than the limit");
        count *= n;
    }
    // elements_ grows only after this test, so it stays at or below maxElements and the
    // subtraction can't wrap.
    if (count > limits_.maxElements - elements_) return fail("the message has more array elements than the limit");
    const Slot slot = slotFor(element);
    if (slot.kind == SlotKind::Primitive) {
        // Every primitive takes at least one byte, most their full width.
        const std::size_t least = std::max<std::size_t>(wireSize(element.primitive), 1);
        if (count > in_.left() / least) return truncated();
    }
    // Other entries may be runs of nulls, a few bytes for any number of
    // them, so their storage is weighed against the budget before it is made.
    if (!affordable(Graph::arrayCost(slot, count, lengths.size() + lowerBounds.size()) + Graph::typeCost(element)))
        return false;
    elements_ += count;
    out = graph_.array(element, std::move(lengths), shape, std::move(lowerBounds));
    if (!out) return fail("the array cannot be made");
    return defineObject(id, out);
}

bool StreamReader::readSingleArray(RecordType type, Node*& out) {
    std::int32_t id = 0, length = 0;
    if (!readI32(id) || !readI32(length)) return false;
    // These records carry no full type description: the record type itself fixes the element type,
    // and only the primitive form adds a code. A negative length is left for makeArray to refuse.
    TypeInfo element = TypeInfo::object();
    if (type == RecordType::ArraySingleString) element = TypeInfo::string();
    if (type == RecordType::ArraySinglePrimitive) {
        element.binary = BinaryType::Primitive;
        if (!readPrimitiveType(element.primitive)) return false;
    }
    Array* array = nullptr;
    if (!makeArray(id, element, {length}, BinaryArrayType::Single, {}, array)) return false;
    out = array;
    return readElements(array);
}

bool StreamReader::readBinaryArray(Node*& out) {
    std::int32_t id = 0, rank = 0;
    std::uint8_t shapeCode = 0;
    if (!readI32(id) || !readU8(shapeCode)) return false;
    if (shapeCode > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset))
        return fail("unknown binary array type " + std::to_string(shapeCode));
    const auto shape = static_cast<BinaryArrayType>(shapeCode);
    if (!readI32(rank)) return false;
    // The rank sizes the vectors below, so it must be bounded before they are made.
    if (rank < 1 || static_cast<std::size_t>(rank) > limits_.maxRank) return fail("array rank " + std::to_string(rank) + " is out of range");
    const bool rectangular = shape == BinaryArrayType::Rectangular || shape == BinaryArrayType::RectangularOffset;
    if (!rectangular && rank != 1) return fail("a single or jagged array must have rank 1");
    std::vector<std::int32_t> lengths(static_cast<std::size_t>(rank)), lowerBounds;
    for (std::int32_t& len : lengths)
        if (!readI32(len)) return false;
    const bool offset = shape == BinaryArrayType::SingleOffset || shape == BinaryArrayType::JaggedOffset ||
                        shape == BinaryArrayType::RectangularOffset;
    // Only the offset shapes have lower bounds on the wire; for the others the list stays empty. A
    // bound may be negative, unlike a length.
    if (offset) {
        lowerBounds.resize(lengths.size());
        for (std::int32_t& bound : lowerBounds)
            if (!readI32(bound)) return false;
    }
    std::uint8_t binaryCode = 0;
    if (!readU8(binaryCode)) return false;
    if (binaryCode > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) return fail("unknown binary type " + std::to_string(binaryCode));
    // arrayElement_ is shared by all arrays, and one nested in this array's elements overwrites
    // it. It may be used up to makeArray, but not once readElements has begun.
    if (!readTypeInfo(static_cast<BinaryType>(binaryCode), arrayElement_)) return false;
    Array* array = nullptr;
    if (!makeArray(id, arrayElement_, std::move(lengths), shape, std::move(lowerBounds), array)) return false;
    out = array;
    return readElements(array);
}

bool StreamReader::readElements(Array* array) {
    const Slot slot = array->slot();
    if (slot.kind == SlotKind::Primitive) return readPrimitiveElements(array);
    const std::size_t count = array->size();
    for (std::size_t i = 0; i < count;) {
        std::size_t nullRun = 1;
        if (!readValueRecord(array->storage(i), slot, nullRun)) return false;
        // i is below count here, so the subtraction is at least 1. In an array of 10 at element 3,
        // a run of 4 moves on to element 7, while a run of 8 would pass the end.
        if (nullRun > count - i) return fail("a run of nulls overruns the array");
        i += nullRun;  // the arena's storage starts out null
    }
    return true;
}

bool StreamReader::storeNode(std::uint8_t* at, Slot slot, Node* node) {
    if (!storeSlot(at, slot, Value::node(node))) return fail("an object stands where a primitive was declared");
    return true;
}

// Reads records until one yields a value. Nulls write nothing and rely on the slot being null
// already; for a run, `at` is only the first slot, and the caller steps over the rest by nullRun.
bool StreamReader::readValueRecord(std::uint8_t* at, Slot slot, std::size_t& nullRun) {
    nullRun = 1;
    for (;;) {
        std::uint8_t code = 0;
        if (!readU8(code)) return false;
        const auto type = static_cast<RecordType>(code);
        switch (type) {
        case RecordType::BinaryLibrary:
            if (!readLibrary()) return false;
            continue;  // a library record may precede the value that needs it
        case RecordType::ObjectNull:
            return true;
        case RecordType::ObjectNullMultiple256: {
            std::uint8_t n = 0;
            if (!readU8(n)) return false;
            nullRun = n;
            // A run of 0 would leave readElements standing on the same element, with a record
            // spent and nothing filled.
            return nullRun > 0 || fail("an empty run of nulls");
        }
        case RecordType::ObjectNullMultiple: {
            std::int32_t n = 0;
            if (!readI32(n)) return false;
            if (n < 1) return fail("an empty or negative run of nulls");
            nullRun = static_cast<std::size_t>(n);
            return true;
        }
        case RecordType::MemberReference: {
            std::int32_t id = 0;
            if (!readI32(id)) return false;
            // Finds nodes that are complete as well as ones still being read, such as the object
            // this member belongs to; either can be stored at once because only the pointer is
            // needed.
            if (Node* node = findObject(id)) return storeNode(at, slot, node);
            // The slot stays null until resolveFixups, so nothing in between may take a null slot
            // as final.
            fixups_.push_back({at, id, slot});
            return true;
        }
        case RecordType::MemberPrimitiveTyped: {
            PrimitiveType primitive = PrimitiveType::None;
            Value v;
            if (!readPrimitiveType(primitive) || !readPrimitive(primitive, v)) return false;
            // Only a slot of kind Any can hold a bare value; one declared as a class, string or
            // array needs a node.
            if (slot.kind != SlotKind::Any) return fail("a boxed primitive stands where an object was declared");
            storeSlot(at, slot, v);
            return true;
        }
        default: {
            Node* node = nullptr;
            if (!readDefinition(type, node)) return false;
            node->writeInline = true;  // so writing it again puts it back in place
            return storeNode(at, slot, node);
        }
        }
    }
}

// Runs after the whole message, when an id still unknown can no longer be defined. Errors raised
// here give the position at the end of the stream, not that of the reference.
bool StreamReader::resolveFixups() {
    for (const Fixup& f : fixups_) {
        Node* node = findObject(f.id);
        if (!node) return fail("a reference names object id " + std::to_string(f.id) + ", which the stream never defines");
        if (!storeSlot(f.at, f.slot, Value::node(node))) return fail("a reference stands where a primitive was declared");
    }
    fixups_.clear();
    return true;
}

ReadResult StreamReader::run() {
    ReadResult result;
    std::int32_t rootId = 0;
    bool ok = readHeader(rootId);
    while (ok) {
        std::uint8_t code = 0;
        if (!readU8(code)) { ok = false; break; }
        const auto type = static_cast<RecordType>(code);
        if (type == RecordType::MessageEnd) break;
        if (type == RecordType::BinaryLibrary) { ok = readLibrary(); continue; }
        Node* node = nullptr;
        // The node is not needed here: its reader has entered it by id, and the root is looked up
        // the same way at the end, so the root may stand anywhere among the top-level records or
        // inside one.
        ok = readDefinition(type, node);
    }
    if (ok && !in_.atEnd()) ok = fail("bytes follow the end of the message");
    if (ok) ok = resolveFixups();
    // A root id of 0 ends as an error too, since defineObject never accepts that id.
    Node* root = ok ? findObject(rootId) : nullptr;
    if (ok && !root) ok = fail("the root id " + std::to_string(rootId) + " names no object");
    if (!ok) {
        result.error = error_.empty() ? std::string("unreadable stream") : error_;
        return result;
    }
    graph_.setRoot(root);
    result.ok = true;
    // Moves the graph out, which leaves this reader unfit for a second run.
    result.graph = std::move(graph_);
    return result;
}

}  // namespace

// Gives perByte * inputBytes plus the allowance, capped at maxGraphBytes, without overflowing on
// the way. With a cap of 1000, an allowance of 200 and 10 per byte, 50 input bytes give 700, while
// 81 exceed 800 / 10 and give the cap.
std::size_t readBudget(const ReadLimits& limits, std::size_t inputBytes) {
    const std::size_t perByte = limits.graphBytesPerInputByte;
    // Also guards the next line, where an allowance above the cap would wrap the subtraction.
    if (limits.graphBytesAllowance >= limits.maxGraphBytes) return limits.maxGraphBytes;
    const std::size_t room = limits.maxGraphBytes - limits.graphBytesAllowance;
    if (perByte != 0 && inputBytes > room / perByte) return limits.maxGraphBytes;
    return perByte * inputBytes + limits.graphBytesAllowance;
}

ReadResult readGraph(const std::uint8_t* data, std::size_t size, const ReadLimits& limits) {
    if (!data) size = 0;
    // Gives the cursor a real address when there is no data. With the size at 0 the byte is never
    // read, and the result is the missing-header error.
    static const std::uint8_t empty = 0;
    StreamReader reader(data ? data : &empty, size, limits);
    return reader.run();
}

// An empty vector may give a null data(), which the overload above accepts.
ReadResult readGraph(const std::vector<std::uint8_t>& bytes, const ReadLimits& limits) {
    return readGraph(bytes.data(), bytes.size(), limits);
}

}  // namespace nrbf
