// MS-NRBF bytes to the tower record in one pass (see the header). Every id
// met in a reference gets an entry saying what its record must be and where
// it goes: a record the model shares (a coordinate, a stop, a stop list, a
// machine) is made at its first reference and filled when its record comes;
// any other record has one place waiting for it and may be referred to only
// once. A record nothing referred to, a record of another class or shape,
// a second reference to an unshared record: all end the read as
// unexpected, and so does everything the general reader would refuse. Once
// every id of a page of the table is defined the page goes: the shared
// records, strings, comparer and empty items arrays a later record may name
// are kept apart, and any other id of it reads as one nothing may name.
// What it makes, and apart from that what the general reader's graph of
// the same bytes would hold, are each counted against that reader's budget
// before they are made, so a stream it takes never overruns the graph
// path's budget.
#include "persistence/TowerStreamReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "nrbf/IdPages.h"
#include "nrbf/StreamCursor.h"
#include "persistence/RecordReader.h"
#include "persistence/TowerClasses.h"

namespace game {
namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

constexpr std::uint8_t code(RecordType r) { return static_cast<std::uint8_t>(r); }

// What the record of an id must be.
enum class Kind : std::uint8_t {
    Free,  // not met yet
    MainSave, Coordinates, SharedCoordinates, Control, StopList, Stop, LongestRoad, Field, Function, Piece, Rotation,
    TopPoint, Shortcut, Step, Cover, ControlList, CoordinatesList, TopPointList, ShortcutList, PieceList, CoverList,
    StepStack, Items, Grid, Dictionary, Comparer, Pairs, Ints,
    Text,   // a string, defined where it stands
    Placed, // read where it stands: the root, a dictionary pair
};

// One row of the id tables. A default row is Free, so a table can grow without marking its new
// rows.
struct Entry {
    // Where the record goes: the model record, its vector, or (for a shared
    // kind) the shared_ptr that holds it; a Text's first byte.
    void* dest = nullptr;
    std::uint32_t count = 0;  // Items: the list's size; Text: its length
    Kind kind = Kind::Free;
    ItemsOf items = ItemsOf::Controls;
    // Set when the record arrives. Text and Placed rows start with it set, since they stand where
    // they are met and are not counted in pending_.
    bool defined = false;
};

// What a hashed entry or a class record's metadata costs beside itself: a
// node of the map, its links and its bucket.
constexpr std::size_t kHashedOverhead = 4 * sizeof(void*);

// A shared record made at its first reference: the record with
// make_shared's control block, and its place in the reader's pool.
template <class T>
constexpr std::size_t kSharedBytes = sizeof(T) + 2 * sizeof(void*) + sizeof(std::shared_ptr<T>);

using IdTable = nrbf::IdPages<Entry>;

class TowerParser {
public:
    TowerParser(nrbf::StreamCursor in, const nrbf::ReadLimits& limits)
        : in_(std::move(in)), limits_(limits), copyBudget_(towerCopyBudget(in_.size())),
          budget_(nrbf::readBudget(limits, in_.size())), ids_(in_.size() / 8 + 16), made_(ids_.directoryBytes()) {}

    TowerStreamRead run();

private:
    // ---- failure ------------------------------------------------------------
    bool fail(const char* what) {
        if (error_.empty()) error_ = "at byte " + std::to_string(in_.position()) + ": " + what;
        return false;
    }
    bool cut() {
        if (in_.markOverrun()) return fail("the Tower's class record is longer than any tower's");
        return fail(in_.sourceFailed() ? "the file could not be read to its end" : "the stream ends inside a record");
    }

    // ---- small reads --------------------------------------------------------
    bool u8(std::uint8_t& v) { return in_.u8(v) || cut(); }
    bool i32(std::int32_t& v) { return in_.i32(v) || cut(); }
    bool boolean(bool& v) {
        std::uint8_t b = 0;
        if (!u8(b)) return false;
        v = b != 0;  // any byte but zero is true, as .NET reads it
        return true;
    }
    bool single(float& v) {
        std::int32_t raw = 0;
        if (!i32(raw)) return false;
        std::memcpy(&v, &raw, sizeof v);
        return true;
    }
    bool count(std::int32_t& v) { return i32(v) && (v >= 0 || fail("a negative count or length")); }
    bool text(std::string_view& out);
    bool expectByte(std::uint8_t want, const char* what) {
        std::uint8_t b = 0;
        return u8(b) && (b == want || fail(what));
    }
    bool expectInt(std::int32_t want, const char* what) {
        std::int32_t v = 0;
        return i32(v) && (v == want || fail(what));
    }
    bool expectText(std::string_view want, const char* what) {
        std::string_view t;
        return text(t) && (t == want || fail(what));
    }
    // What reading the tower copies out of texts, arrays and lists, kept
    // to the general path's bound.
    bool spend(std::size_t bytes) {
        copied_ += bytes;
        return (copied_ <= copyBudget_ || fail("the tower holds more than a tower's texts and lists")) && hold(bytes);
    }
    // Counts `bytes` more of what this reader makes against the budget,
    // before they are made.
    bool hold(std::size_t bytes) { return count(made_, bytes, "the tower takes more memory than its file's size allows"); }
    // Counts what the graph path would make of the same records, as
    // nrbf::Graph counts it, so that whatever this reader takes, the graph
    // path takes within its budget too.
    bool holdInGraph(std::size_t bytes) {
        return count(inGraph_, bytes, "the graph of the tower would hold more than its file's size allows");
    }
    bool count(std::size_t& counter, std::size_t bytes, const char* what) {
        counter += std::min(bytes, budget_ + 1);
        return counter <= budget_ || fail(what);
    }
    // The graph path's node of an array: its entries' storage, and its
    // element type once for each type.
    bool holdArray(const nrbf::TypeInfo& element, std::size_t count, std::size_t bounds);
    // A class record: the graph path's layout of it, and this reader's
    // note of its id.
    bool holdLayout(const nrbf::ClassLayout& layout) {
        return holdInGraph(nrbf::Graph::layoutCost(layout.name().size(), layout.memberCount())) &&
               hold(sizeof(std::pair<const std::int32_t, TowerClass>) + kHashedOverhead);
    }
    bool copyText(std::string& to, std::string_view from) {
        if (!spend(from.size())) return false;
        to.assign(from);
        return true;
    }

    // ---- ids ----------------------------------------------------------------
    // Made Free on first sight; null for id 0. Ours and .NET's ids count up
    // from 1, so the paged table is the one met at every reference.
    Entry* entry(std::int32_t id) {
        if (id > 0 && static_cast<std::size_t>(id) <= ids_.limit())
            if (Entry* e = ids_.find(static_cast<std::size_t>(id))) return e;
        return entryElsewhere(id);
    }
    Entry* entryElsewhere(std::int32_t id);
    // An id defined where it stands, which nothing may refer to: the root,
    // a dictionary pair.
    bool place(std::int32_t id, const char* idZero, const char* usedBefore);
    // An id of the table is defined: once every id of its page is, the page
    // goes, and the entries a later record may still name are kept apart.
    bool settle(std::int32_t id) {
        if (id > 0 && static_cast<std::size_t>(id) <= ids_.limit() && ids_.settle(static_cast<std::size_t>(id)))
            return releasePage(static_cast<std::size_t>(id));
        return true;
    }
    bool releasePage(std::size_t id);
    Entry* gone() {
        gone_ = Entry{nullptr, 0, Kind::Placed, ItemsOf::Controls, true};
        return &gone_;
    }
    // The pairs' negative ids (.NET gives value types negative ids), one bit
    // each beside the table.
    static std::size_t magnitude(std::int32_t id) {
        const std::int64_t wide = id;
        return static_cast<std::size_t>(wide < 0 ? -wide : wide);
    }
    bool placedNegative(std::int32_t id) const {
        const std::size_t index = magnitude(id);
        return id < 0 && index < 64 * placedNegative_.size() && (placedNegative_[index / 64] >> (index % 64) & 1) != 0;
    }
    bool expect(std::int32_t id, Kind kind, void* dest, std::uint32_t count = 0, ItemsOf items = ItemsOf::Controls);
    template <class T, class Make>
    bool share(std::int32_t id, Kind kind, std::deque<std::shared_ptr<T>>& pool, std::shared_ptr<T>& out, Make make);

    // ---- values -------------------------------------------------------------
    bool valueCode(std::uint8_t& c);  // the next value record's type, libraries read on the way
    bool reference(std::int32_t& id, bool nullable);  // 0 for null
    // Reads a reference and books `dest` for the record it names. An accepted null books nothing,
    // so the destination keeps the value it was constructed with.
    bool later(Kind kind, void* dest, bool nullable = false) {
        std::int32_t id = 0;
        return reference(id, nullable) && (id == 0 || expect(id, kind, dest));
    }
    bool sharedCoordinates(CoordinatesRef& out, bool nullable);
    bool sharedControl(ElevatorControlRef& out);
    bool string(std::string_view& out, bool& present, bool nullable);
    bool requiredText(std::string& out);

    // ---- class records ------------------------------------------------------
    bool library();
    const std::string* libraryName(std::int32_t id) const;
    bool libraryIs(std::string_view want, const char* what);
    bool typeInfo(const nrbf::TypeInfo& type);
    bool classRecord(const nrbf::ClassLayout& layout);
    bool object(std::uint8_t recordCode, std::int32_t id, TowerClass c);
    bool rootClass(std::int32_t rootId);

    // ---- records ------------------------------------------------------------
    bool header(std::int32_t& rootId);
    bool root(std::int32_t rootId);
    bool definition(std::uint8_t recordCode);
    bool record(std::uint8_t recordCode, std::int32_t id, const Entry& e);
    bool list(std::uint8_t recordCode, std::int32_t id, TowerClass c, ItemsOf items, void* vector);
    bool arrayHead(std::int32_t dimensions, nrbf::BinaryArrayType shape, std::int32_t* lengths,
                   const nrbf::TypeInfo& element);
    bool items(const Entry& e);
    bool grid();
    bool pairs(VisibleFromMap& out);
    bool ints(std::vector<std::int32_t>& out);
    bool mainSaveRecord(mainSave& m);
    bool controlRecord(ElevatorControl& m);
    bool fieldRecord(Field& f);
    bool functionRecord(Function& s);
    bool dictionary(VisibleFromMap* sides);
    bool elements(std::size_t n);
    bool nullsTo(std::size_t n);

    const TowerClasses& classes() const { return *classes_; }

    nrbf::StreamCursor in_;
    nrbf::ReadLimits limits_;
    std::size_t copyBudget_;
    std::size_t budget_;  // what the graph path may hold (nrbf::readBudget)
    std::string error_;
    // Ids from 1 up to what the stream's size could hold (all of any sound
    // stream's) in the paged table, the pairs' negative ids as bits; the
    // rest hashed.
    IdTable ids_;
    std::vector<std::uint64_t> placedNegative_;
    std::unordered_map<std::int32_t, Entry> sparse_;
    std::vector<IdTable::Kept> keeping_;  // what the page being released keeps, gathered
    // What entry() answers for an id defined where it stands or whose page
    // is released, and which nothing may name again.
    Entry gone_;
    std::size_t pending_ = 0;  // entries referred to whose records have not come
    std::vector<std::pair<std::int32_t, std::string>> libraries_;
    // The stream's strings, each kept once: a later reference names it by id.
    std::deque<std::string> texts_;
    // Which class each class record's id declared, with the last id of each
    // class kept at hand for the records that reuse it.
    std::unordered_map<std::int32_t, TowerClass> metadata_;
    std::array<std::int32_t, TowerClassCount> lastMetadata_{};
    const TowerClasses* classes_ = &TowerClasses::ours();
    std::optional<TowerClasses> theirClasses_;
    std::deque<CoordinatesRef> coordinates_;
    std::deque<ElevatorControlRef> controls_;
    std::deque<ElevatorStopListRef> stopLists_;
    std::deque<std::shared_ptr<ElevatorStop>> stops_;
    std::unique_ptr<Tower> tower_;
    std::vector<Step> steps_;  // the walk's stack, bottom to top
    std::size_t elements_ = 0;  // array elements of the whole message
    std::size_t copied_ = 0;
    // Each counted against budget_: what this reader makes, and what the
    // graph path would hold.
    std::size_t made_;
    std::size_t inGraph_ = 0;
    std::vector<nrbf::TypeInfo> arrayTypes_;  // the element types the graph path would have interned
};

// ---- small reads ------------------------------------------------------------

bool TowerParser::text(std::string_view& out) {
    std::uint32_t length = 0;
    if (!in_.length7(length)) return fail("a string length is malformed or cut short");
    if (length > limits_.maxStringBytes) return fail("a string exceeds the limit");
    const std::uint8_t* at = nullptr;
    if (!in_.view(length, at)) return cut();
    out = std::string_view(reinterpret_cast<const char*>(at), length);  // valid until the next read
    return true;
}

// ---- ids --------------------------------------------------------------------

Entry* TowerParser::entryElsewhere(std::int32_t id) {
    if (id == 0) return nullptr;
    if (id > 0 && static_cast<std::size_t>(id) <= ids_.limit()) {
        if (ids_.released(static_cast<std::size_t>(id))) {
            Entry* kept = ids_.kept(static_cast<std::size_t>(id));
            return kept ? kept : gone();
        }
        if (!hold(IdTable::pageBytes)) return nullptr;
        return &ids_.make(static_cast<std::size_t>(id));
    }
    if (placedNegative(id)) return gone();
    auto found = sparse_.find(id);
    if (found != sparse_.end()) return &found->second;
    if (!hold(sizeof(std::pair<const std::int32_t, Entry>) + kHashedOverhead)) return nullptr;
    return &sparse_[id];  // node-based: the entry stays where it is
}

bool TowerParser::place(std::int32_t id, const char* idZero, const char* usedBefore) {
    const std::size_t index = magnitude(id);
    if (id < 0 && index <= ids_.limit() && sparse_.find(id) == sparse_.end()) {
        if (placedNegative_.empty()) {
            const std::size_t words = ids_.limit() / 64 + 1;
            if (!hold(words * sizeof(std::uint64_t))) return false;
            placedNegative_.assign(words, 0);
        }
        if (placedNegative(id)) return fail(usedBefore);
        placedNegative_[index / 64] |= std::uint64_t{1} << (index % 64);
        return true;
    }
    Entry* e = entry(id);
    if (!e) return fail(idZero);
    if (e->kind != Kind::Free) return fail(usedBefore);
    *e = Entry{nullptr, 0, Kind::Placed, ItemsOf::Controls, true};
    return settle(id);
}

// Whether a later record may still name an entry of a released page: a
// shared record, a string, the comparer, an empty items array (the lists of
// one class share it).
bool stillNamed(const Entry& e) {
    switch (e.kind) {
    case Kind::SharedCoordinates:
    case Kind::Control:
    case Kind::StopList:
    case Kind::Stop:
    case Kind::Text:
    case Kind::Comparer: return true;
    case Kind::Items: return e.count == 0;
    default: return false;
    }
}

bool TowerParser::releasePage(std::size_t id) {
    const Entry* page = ids_.page(id);
    keeping_.clear();
    for (std::size_t i = 0; i < IdTable::PageEntries; ++i)
        if (stillNamed(page[i])) keeping_.emplace_back(static_cast<std::uint16_t>(i), page[i]);
    if (!hold(keeping_.size() * sizeof(IdTable::Kept))) return false;
    ids_.release(id, std::vector<IdTable::Kept>(keeping_.begin(), keeping_.end()));
    return true;
}

// An unshared record to come: nothing may have named its id before, except
// lists of one class that share their one empty items array.
bool TowerParser::expect(std::int32_t id, Kind kind, void* dest, std::uint32_t n, ItemsOf items) {
    Entry* e = entry(id);
    if (!e) return fail("a reference names object id 0");
    // Nothing is stored for an empty list, so it does not matter that the entry keeps the first
    // list's address. The array is counted in pending_ once and read once, and this holds whether
    // or not it has already come.
    if (e->kind == Kind::Items && kind == Kind::Items && e->items == items && e->count == 0 && n == 0) return true;
    // The entry has room for one destination; a second one would be left unfilled.
    if (e->kind != Kind::Free) return fail("a record that is not shared is referred to twice");
    *e = Entry{dest, n, kind, items, false};
    ++pending_;
    return true;
}

template <class T, class Make>
bool TowerParser::share(std::int32_t id, Kind kind, std::deque<std::shared_ptr<T>>& pool, std::shared_ptr<T>& out,
                        Make make) {
    Entry* e = entry(id);
    if (!e) return fail("a reference names object id 0");
    if (e->kind == Kind::Free) {
        if (!hold(kSharedBytes<T>)) return false;
        pool.push_back(make());
        *e = Entry{&pool.back(), 0, kind, ItemsOf::Controls, false};
        ++pending_;
    } else if (e->kind != kind) {
        return fail("one object is referred to as records of two kinds");
    }
    out = *static_cast<std::shared_ptr<T>*>(e->dest);
    return true;
}

// ---- values -----------------------------------------------------------------

bool TowerParser::valueCode(std::uint8_t& c) {
    // On success the code is not that of a library record, so callers need not handle one.
    for (;;) {
        if (!u8(c)) return false;
        if (c != code(RecordType::BinaryLibrary)) return true;
        if (!library()) return false;  // a library record may precede the value that needs it
    }
}

// Gives 0 for an accepted null only, since a reference that names id 0 is refused; callers can
// therefore test the id alone. A record nested in place of the reference ends the read.
bool TowerParser::reference(std::int32_t& id, bool nullable) {
    std::uint8_t c = 0;
    if (!valueCode(c)) return false;
    if (c == code(RecordType::ObjectNull)) {
        id = 0;
        return nullable || fail("a record is missing (null)");
    }
    if (c != code(RecordType::MemberReference)) return fail("a record stands in place where a reference was expected");
    return i32(id) && (id != 0 || fail("a reference names object id 0"));
}

bool TowerParser::sharedCoordinates(CoordinatesRef& out, bool nullable) {
    std::int32_t id = 0;
    if (!reference(id, nullable)) return false;
    if (id == 0) {
        out.reset();
        return true;
    }
    // The coordinate's numbers are filled in when its own record comes; until then the holders
    // share a blank one.
    return share(id, Kind::SharedCoordinates, coordinates_, out, [] { return std::make_shared<Coordinates>(); });
}

bool TowerParser::sharedControl(ElevatorControlRef& out) {
    std::int32_t id = 0;
    if (!reference(id, true)) return false;
    if (id == 0) {
        out.reset();
        return true;
    }
    // The constructor's arguments are placeholders that controlRecord() replaces; a machine whose
    // stop list is null keeps the null pointer given here.
    return share(id, Kind::Control, controls_, out,
                 [] { return std::make_shared<ElevatorControl>(0, nullptr, nullptr, 0, nullptr); });
}

// A string in place, a reference to one met before, or null.
bool TowerParser::string(std::string_view& out, bool& present, bool nullable) {
    std::uint8_t c = 0;
    if (!valueCode(c)) return false;
    present = true;
    if (c == code(RecordType::BinaryObjectString)) {
        std::int32_t id = 0;
        if (!i32(id) || !text(out) || !holdInGraph(nrbf::Graph::stringCost(out.size()))) return false;
        Entry* e = entry(id);
        if (!e) return fail("a string has object id 0");
        if (e->kind != Kind::Free) return fail("a string's id is used before");
        if (!hold(sizeof(std::string) + out.size())) return false;
        const std::string& kept = texts_.emplace_back(out);
        out = kept;
        *e = Entry{const_cast<char*>(kept.data()), static_cast<std::uint32_t>(kept.size()), Kind::Text,
                   ItemsOf::Controls, true};
        return settle(id);
    }
    if (c == code(RecordType::MemberReference)) {
        std::int32_t id = 0;
        if (!i32(id)) return false;
        const Entry* e = entry(id);
        if (!e || e->kind != Kind::Text) return fail("a reference names no string met before");
        out = std::string_view(static_cast<const char*>(e->dest), e->count);
        return true;
    }
    if (c == code(RecordType::ObjectNull)) {
        present = false;
        return nullable || fail("a text is missing (null)");
    }
    return fail("no string stands where a string was expected");
}

bool TowerParser::requiredText(std::string& out) {
    std::string_view t;
    bool present = false;
    return string(t, present, false) && copyText(out, t);
}

// ---- class records ----------------------------------------------------------

bool TowerParser::library() {
    std::int32_t id = 0;
    std::string_view name;
    if (!i32(id) || !text(name)) return false;
    if (id == 0) return fail("library id 0");
    if (libraryName(id)) return fail("a library id is defined twice");
    // With the list's room to grow.
    if (!hold(2 * sizeof(std::pair<std::int32_t, std::string>) + name.size())) return false;
    libraries_.emplace_back(id, std::string(name));
    return true;
}

const std::string* TowerParser::libraryName(std::int32_t id) const {
    for (const auto& [known, name] : libraries_)
        if (known == id) return &name;
    return nullptr;
}

bool TowerParser::libraryIs(std::string_view want, const char* what) {
    std::int32_t id = 0;
    if (!i32(id)) return false;
    const std::string* name = libraryName(id);
    if (!name) return fail("a library id is used before its BinaryLibrary record");
    return *name == want || fail(what);
}

bool TowerParser::typeInfo(const nrbf::TypeInfo& type) {
    // Only these four kinds carry more bytes after the type byte: a primitive type code, a class
    // name, or a class name and a library id. The rest carry none, so the type byte compared
    // before has settled them.
    switch (type.binary) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
        return expectByte(static_cast<std::uint8_t>(type.primitive), "a member has another primitive type");
    case BinaryType::SystemClass:
        return expectText(type.className, "a member has another type");
    case BinaryType::Class:
        return expectText(type.className, "a member has another type") &&
               libraryIs(type.library, "a member's type is in another library");
    default:
        return true;
    }
}

// The class record's name, members and types, compared with the layout as
// they are read.
bool TowerParser::classRecord(const nrbf::ClassLayout& layout) {
    // The stream holds all the names, then all the type bytes, then all the extra type data, so
    // the members are walked three times. Their order has to match the layout, because the values
    // that follow carry no names.
    if (!expectText(layout.name(), "a record of another class") ||
        !expectInt(static_cast<std::int32_t>(layout.memberCount()), "a class has other members"))
        return false;
    for (const nrbf::Member& m : layout.members())
        if (!expectText(m.name, "a class has other members")) return false;
    for (const nrbf::Member& m : layout.members())
        if (!expectByte(static_cast<std::uint8_t>(m.type.binary), "a member has another type")) return false;
    for (const nrbf::Member& m : layout.members())
        if (!typeInfo(m.type)) return false;
    // A system class record has no library id, so none may be read for it.
    return layout.isSystemClass() || libraryIs(layout.library(), "a class is in another library");
}

// An object's head: a reference to an earlier class record of its class, or
// that class record itself.
bool TowerParser::object(std::uint8_t recordCode, std::int32_t id, TowerClass c) {
    const auto index = static_cast<std::size_t>(c);
    const nrbf::ClassLayout& layout = classes().layout(c);
    if (!holdInGraph(nrbf::Graph::objectCost(layout))) return false;
    if (recordCode == code(RecordType::ClassWithId)) {
        std::int32_t metadata = 0;
        if (!i32(metadata)) return false;
        if (metadata != 0 && metadata == lastMetadata_[index]) return true;
        const auto found = metadata_.find(metadata);
        if (found == metadata_.end()) return fail("ClassWithId names no earlier class record");
        if (found->second != c) return fail("an object of another class");
        lastMetadata_[index] = metadata;
        return true;
    }
    const RecordType want =
        layout.isSystemClass() ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes;
    if (recordCode != code(want)) return fail("an object's record is of another type");
    if (!classRecord(layout) || !holdLayout(layout)) return false;
    metadata_[id] = c;
    lastMetadata_[index] = id;
    return true;
}

// The root's class names the game's library, which every other game class
// of the stream must name too: read the record once to learn it, then again
// against the classes of that library. Ours and .NET's take some 1.7 KB; a
// longer one is left to the graph path.
constexpr std::size_t kMostRootClassBytes = 64u << 10;

bool TowerParser::rootClass(std::int32_t rootId) {
    in_.mark(kMostRootClassBytes);
    std::int32_t id = 0, members = 0;
    std::string_view name;  // valid until the next read
    if (!i32(id) || !text(name)) return false;
    if (id != rootId || name != "Tower") return fail("the first record is not the root Tower");
    if (!count(members)) return false;
    if (static_cast<std::size_t>(members) != classes().layout(TowerClass::Tower).memberCount())
        return fail("the Tower has other members");
    std::vector<std::uint8_t> binaries(static_cast<std::size_t>(members));
    for (std::int32_t i = 0; i < members; ++i)
        if (!text(name)) return false;
    for (std::uint8_t& b : binaries)
        if (!u8(b)) return false;
    for (std::uint8_t b : binaries) {
        std::uint8_t primitive = 0;
        std::int32_t library = 0;
        if (b == static_cast<std::uint8_t>(BinaryType::Primitive) ||
            b == static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            if (!u8(primitive)) return false;
        } else if (b == static_cast<std::uint8_t>(BinaryType::SystemClass)) {
            if (!text(name)) return false;
        } else if (b == static_cast<std::uint8_t>(BinaryType::Class)) {
            if (!text(name) || !i32(library)) return false;
        } else if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            return fail("unknown binary type");
        }
    }
    std::int32_t libraryId = 0;
    if (!i32(libraryId)) return false;
    const std::string* library = libraryName(libraryId);
    if (!library) return fail("a library id is used before its BinaryLibrary record");
    if (library->empty()) return fail("a class's library has an empty name");
    if (*library != classes().gameLibrary()) classes_ = &theirClasses_.emplace(*library);

    in_.rewind();
    if (!i32(id)) return false;
    const nrbf::ClassLayout& tower = classes().layout(TowerClass::Tower);
    if (!classRecord(tower) || !holdLayout(tower) || !holdInGraph(nrbf::Graph::objectCost(tower))) return false;
    metadata_[id] = TowerClass::Tower;
    lastMetadata_[static_cast<std::size_t>(TowerClass::Tower)] = id;
    return true;
}

// ---- records ----------------------------------------------------------------

bool TowerParser::header(std::int32_t& rootId) {
    std::uint8_t c = 0xFF;
    if (!in_.u8(c) && in_.sourceFailed()) return cut();
    if (c != code(RecordType::SerializedStreamHeader))
        return fail("the stream does not start with a SerializedStreamHeader");
    std::int32_t headerId = 0;
    return i32(rootId) && i32(headerId) && expectInt(1, "another format version") &&
           expectInt(0, "another format version");
}

// The Tower: its members first, the tower itself once its size is known.
bool TowerParser::root(std::int32_t rootId) {
    std::uint8_t c = 0;
    for (;;) {
        if (!u8(c)) return false;
        if (c != code(RecordType::BinaryLibrary)) break;
        if (!library()) return false;
    }
    if (c != code(RecordType::ClassWithMembersAndTypes)) return fail("the first record is not the root Tower");
    // Nothing may refer to the root.
    if (!place(rootId, "the root has object id 0", "an object id is defined twice") || !rootClass(rootId)) return false;
    std::int32_t mainSaveId = 0, machineLists[4] = {}, startId = 0, endId = 0, topList = 0, targets = 0, specials = 0,
                 shortcuts = 0, longestRoad = 0, gridId = 0, stackId = 0;
    CoordinatesRef hero;
    bool outerWalls = false, moreTurns = false, ifPopThenTop = false;
    std::int32_t x = 0, y = 0, z = 0, directions = 0, zone = 0, tueShort = 0, falseShort = 0;
    bool ok = reference(mainSaveId, false) && sharedCoordinates(hero, true);
    for (std::int32_t& list : machineLists) ok = ok && reference(list, true);
    ok = ok && boolean(outerWalls) && i32(x) && i32(z) && i32(y) && reference(startId, false) &&
         reference(endId, false) && reference(topList, true) && reference(targets, true) &&
         reference(specials, true) && reference(shortcuts, true) && reference(longestRoad, false) &&
         boolean(moreTurns) && i32(directions) && reference(gridId, false) && i32(zone) && i32(tueShort) &&
         i32(falseShort) && reference(stackId, false) && boolean(ifPopThenTop);
    if (!ok) return false;
    if (x < 1 || y < 1 || z < 1 || y > MaxLevelNumber ||
        static_cast<std::uint64_t>(x) * static_cast<std::uint64_t>(y) * static_cast<std::uint64_t>(z) > MaxTowerCells)
        return fail("the Tower's size is not a tower's");
    // Every cell has records of its own still to come (its field, function,
    // dictionary and pairs, the pairs' type name alone some 170 bytes): a
    // stream too short for its cells is refused before they are made.
    constexpr std::size_t kLeastBytesPerCell = 128;
    const std::size_t cells = static_cast<std::size_t>(x) * static_cast<std::size_t>(y) * static_cast<std::size_t>(z);
    if (in_.left() / kLeastBytesPerCell < cells) return cut();
    if (!hold(sizeof(Tower) + cells * sizeof(Field))) return false;
    tower_ = std::make_unique<Tower>(x, y, z, outerWalls, moreTurns, directions);
    Tower& t = *tower_;
    t.heroPosition = std::move(hero);
    TowerPrivateAccess::zone(t) = zone;
    TowerPrivateAccess::tueShortMinLength(t) = tueShort;
    TowerPrivateAccess::falseShortMinLength(t) = falseShort;
    TowerPrivateAccess::ifPopThenTop(t) = ifPopThenTop;
    std::vector<ElevatorControlRef>* machines[4] = {&t.DefaultElevatorStarts, &t.StationaryElevators,
                                                    &t.HorizontalElevators, &t.ElevatorControls};
    for (int i = 0; i < 4; ++i)
        if (machineLists[i] != 0 && !expect(machineLists[i], Kind::ControlList, machines[i])) return false;
    return expect(mainSaveId, Kind::MainSave, &t.MainSave) && expect(startId, Kind::Coordinates, &t.Start) &&
           expect(endId, Kind::Coordinates, &t.End) &&
           (topList == 0 || expect(topList, Kind::CoordinatesList, &t.TopList)) &&
           (targets == 0 || expect(targets, Kind::TopPointList, &t.topTargetPoints)) &&
           (specials == 0 || expect(specials, Kind::TopPointList, &t.topSpecialPoints)) &&
           (shortcuts == 0 || expect(shortcuts, Kind::ShortcutList, &t.ShortcutWays)) &&
           expect(longestRoad, Kind::LongestRoad, &t.LongestRoad) && expect(gridId, Kind::Grid, &t) &&
           expect(stackId, Kind::StepStack, &steps_);
}

bool TowerParser::definition(std::uint8_t recordCode) {
    std::int32_t id = 0;
    if (!i32(id)) return false;
    Entry* e = entry(id);
    if (!e || e->kind == Kind::Free) return fail("a record that nothing referred to before");
    if (e->defined) return fail("an object id is defined twice");
    e->defined = true;
    --pending_;
    const Entry found = *e;  // the table may grow, or its page go, while the record is read
    return settle(id) && record(recordCode, id, found);
}

bool TowerParser::record(std::uint8_t c, std::int32_t id, const Entry& e) {
    // What the record has to be was settled by the reference to it; the stream's own record code
    // is only checked against that.
    switch (e.kind) {
    case Kind::MainSave: return object(c, id, TowerClass::mainSave) && mainSaveRecord(*static_cast<mainSave*>(e.dest));
    case Kind::Coordinates:
    case Kind::SharedCoordinates: {
        // A plain coordinate is a member inside its owner, while a shared one is reached through
        // the pool's pointer, hence the second dereference.
        Coordinates& to = e.kind == Kind::Coordinates ? *static_cast<Coordinates*>(e.dest)
                                                       : **static_cast<CoordinatesRef*>(e.dest);
        return object(c, id, TowerClass::Coordinates) && i32(to.X) && i32(to.Y) && i32(to.Z);
    }
    case Kind::Control:
        return object(c, id, TowerClass::ElevatorControl) && controlRecord(**static_cast<ElevatorControlRef*>(e.dest));
    case Kind::StopList:
        // Passes the vector inside the shared list, so the machines that already hold the list see
        // its stops when they are filled in.
        return list(c, id, TowerClass::StopList, ItemsOf::Stops, static_cast<ElevatorStopListRef*>(e.dest)->get());
    case Kind::Stop: {
        ElevatorStop& s = **static_cast<std::shared_ptr<ElevatorStop>*>(e.dest);
        return object(c, id, TowerClass::ElevatorStop) && requiredText(s.elevatorType) && i32(s.floorNr) &&
               sharedCoordinates(s.coordinates, false) && boolean(s.up) && boolean(s.down);
    }
    case Kind::LongestRoad: {
        auto& l = *static_cast<LongestRoad*>(e.dest);
        return object(c, id, TowerClass::LongestRoad) && sharedCoordinates(l.Where, true) && i32(l.Number);
    }
    case Kind::Field: return object(c, id, TowerClass::Field) && fieldRecord(*static_cast<Field*>(e.dest));
    case Kind::Function: return object(c, id, TowerClass::Function) && functionRecord(*static_cast<Function*>(e.dest));
    case Kind::Piece: {
        auto& o = *static_cast<ObjectToDraw*>(e.dest);
        std::string_view parent;
        bool hasParent = false;
        if (!object(c, id, TowerClass::ObjectToDraw) || !string(parent, hasParent, true)) return false;
        // A null parent leaves the optional as it was constructed, while an empty text creates an
        // empty string in it.
        if (hasParent && !copyText(o.Parent.emplace(), parent)) return false;
        return requiredText(o.Name) && later(Kind::Rotation, &o.Rotate);
    }
    case Kind::Rotation: {
        auto& r = *static_cast<Vector3s*>(e.dest);
        return object(c, id, TowerClass::Vector3s) && single(r.x) && single(r.y) && single(r.z);
    }
    case Kind::TopPoint: {
        auto& p = *static_cast<TopPoint*>(e.dest);
        return object(c, id, TowerClass::TopPoint) && sharedCoordinates(p.coordonates, false) && boolean(p.iWasHere);
    }
    case Kind::Shortcut: {
        auto& s = *static_cast<ShortcutWay*>(e.dest);
        return object(c, id, TowerClass::ShortcutWay) && boolean(s.Road) && boolean(s.Correct) && i32(s.WayLong) &&
               later(Kind::Coordinates, &s.From) && later(Kind::Coordinates, &s.To) && i32(s.NumFrom) &&
               i32(s.NumTo);
    }
    case Kind::Step: {
        auto& s = *static_cast<Step*>(e.dest);
        // A step may come without a cover list, and its Cover then stays as constructed.
        return object(c, id, TowerClass::Step) && later(Kind::Coordinates, &s.Coordinates) &&
               later(Kind::CoverList, &s.Cover, true);
    }
    case Kind::Cover: {
        auto& v = *static_cast<CoverItem*>(e.dest);
        return object(c, id, TowerClass::CoverItem) && later(Kind::Coordinates, &v.Coordinates) &&
               requiredText(v.VisibleFromKey) && requiredText(v.From);
    }
    case Kind::ControlList: return list(c, id, TowerClass::ControlList, ItemsOf::Controls, e.dest);
    case Kind::CoordinatesList: return list(c, id, TowerClass::CoordinatesList, ItemsOf::Coordinates, e.dest);
    case Kind::TopPointList: return list(c, id, TowerClass::TopPointList, ItemsOf::TopPoints, e.dest);
    case Kind::ShortcutList: return list(c, id, TowerClass::ShortcutList, ItemsOf::Shortcuts, e.dest);
    case Kind::PieceList: return list(c, id, TowerClass::PieceList, ItemsOf::Pieces, e.dest);
    case Kind::CoverList: return list(c, id, TowerClass::CoverList, ItemsOf::Covers, e.dest);
    case Kind::StepStack: return list(c, id, TowerClass::StepStack, ItemsOf::Steps, e.dest);
    case Kind::Items: return c == code(RecordType::BinaryArray) ? items(e) : fail("a list's items are not an array");
    case Kind::Grid: return c == code(RecordType::BinaryArray) ? grid() : fail("Tower.TowerMatrix is not an array");
    case Kind::Dictionary:
        return object(c, id, TowerClass::VisibleFromDictionary) && dictionary(static_cast<VisibleFromMap*>(e.dest));
    // The head is all there is to read, since no members follow it.
    case Kind::Comparer: return object(c, id, TowerClass::KeyComparer);
    case Kind::Pairs:
        return c == code(RecordType::BinaryArray) ? pairs(*static_cast<VisibleFromMap*>(e.dest))
                                                  : fail("a dictionary's pairs are not an array");
    case Kind::Ints:
        return c == code(RecordType::ArraySinglePrimitive) ? ints(*static_cast<std::vector<std::int32_t>*>(e.dest))
                                                           : fail("a plant choice is not an Int32 array");
    // definition() has already turned these kinds away, so they reach the failure below only if
    // that check changes.
    case Kind::Free:
    case Kind::Text:
    case Kind::Placed: break;
    }
    return fail("a record of no expected kind");
}

// A List (or the Stack): a reference to its items array, its size and its
// version; the array must hold at least `size` entries.
bool TowerParser::list(std::uint8_t c, std::int32_t id, TowerClass cls, ItemsOf itemsOf, void* vector) {
    // The version is read to step over it. The size waits in the entry's count until the array
    // comes: a list of 3 with an array of 4 books 3 here, and items() then reads three references
    // and one null.
    std::int32_t itemsId = 0, size = 0, version = 0;
    if (!object(c, id, cls) || !reference(itemsId, false) || !count(size) || !i32(version)) return false;
    return expect(itemsId, Kind::Items, vector, static_cast<std::uint32_t>(size), itemsOf);
}

// A BinaryArray's head after its id: its shape, lengths and element type.
bool TowerParser::arrayHead(std::int32_t dimensions, nrbf::BinaryArrayType shape, std::int32_t* lengths,
                            const nrbf::TypeInfo& element) {
    if (!expectByte(static_cast<std::uint8_t>(shape), "an array of another shape") ||
        !expectInt(dimensions, "an array of another rank"))
        return false;
    std::size_t n = 1;
    for (std::int32_t d = 0; d < dimensions; ++d) {
        if (!count(lengths[d])) return false;
        const auto length = static_cast<std::size_t>(lengths[d]);
        if (length != 0 && n > limits_.maxElements / length) return fail("an array has more elements than the limit");
        n *= length;
    }
    if (n > limits_.maxElements - elements_) return fail("the message has more array elements than the limit");
    elements_ += n;
    return holdArray(element, n, static_cast<std::size_t>(dimensions)) &&
           expectByte(static_cast<std::uint8_t>(element.binary), "an array of another element type") &&
           typeInfo(element);
}

bool TowerParser::holdArray(const nrbf::TypeInfo& element, std::size_t count, std::size_t bounds) {
    std::size_t bytes = nrbf::Graph::arrayCost(nrbf::slotFor(element), count, bounds);
    if (std::find(arrayTypes_.begin(), arrayTypes_.end(), element) == arrayTypes_.end()) {
        bytes += nrbf::Graph::typeCost(element);
        arrayTypes_.push_back(element);
    }
    return holdInGraph(bytes);
}

// The next `n` entries of an array are nulls, in runs.
bool TowerParser::nullsTo(std::size_t n) {
    // A tail of 5 nulls may come as one run of 5, five single nulls or a mix; only the sum has to
    // fit.
    while (n > 0) {
        std::uint8_t c = 0;
        std::size_t run = 0;
        if (!valueCode(c)) return false;
        if (c == code(RecordType::ObjectNull)) {
            run = 1;
        } else if (c == code(RecordType::ObjectNullMultiple256)) {
            std::uint8_t r = 0;
            if (!u8(r)) return false;
            run = r;
        } else if (c == code(RecordType::ObjectNullMultiple)) {
            std::int32_t r = 0;
            if (!i32(r)) return false;
            // A negative run becomes 0 and is refused by the same test as an empty one.
            run = r < 0 ? 0 : static_cast<std::size_t>(r);
        } else {
            return fail("an entry stands beyond a list's size");
        }
        if (run == 0) return fail("an empty run of nulls");
        if (run > n) return fail("a run of nulls overruns the array");
        n -= run;
    }
    return true;
}

// `n` entries of a vector are referenced by five bytes each at least.
bool TowerParser::elements(std::size_t n) { return in_.left() / 5 >= n || cut(); }

template <class T>
std::vector<T>& vectorAt(void* dest) {
    // The cast is unchecked: `dest` must come from an entry whose ItemsOf stands for this element
    // type.
    return *static_cast<std::vector<T>*>(dest);
}

// What one item of a list takes in the model.
std::size_t itemBytes(ItemsOf items) {
    switch (items) {
    case ItemsOf::Controls: return sizeof(ElevatorControlRef);
    case ItemsOf::Stops: return sizeof(std::shared_ptr<ElevatorStop>);
    case ItemsOf::Coordinates: return sizeof(CoordinatesRef);
    case ItemsOf::TopPoints: return sizeof(TopPoint);
    case ItemsOf::Shortcuts: return sizeof(ShortcutWay);
    case ItemsOf::Pieces: return sizeof(ObjectToDraw);
    case ItemsOf::Covers: return sizeof(CoverItem);
    case ItemsOf::Steps: return sizeof(Step);
    }
    return sizeof(ObjectToDraw);  // the largest
}

bool TowerParser::items(const Entry& e) {
    std::int32_t capacity = 0;
    if (!arrayHead(1, nrbf::BinaryArrayType::Single, &capacity, classes().itemType(e.items))) return false;
    const std::size_t size = e.count;
    if (size > static_cast<std::size_t>(capacity)) return fail("a list's size is beyond its array");
    // The model's items are counted before they are made.
    if (size > 0 && (!elements(size) || !spend(size * itemBytes(e.items)))) return false;
    switch (e.items) {
    case ItemsOf::Controls: vectorAt<ElevatorControlRef>(e.dest).resize(size); break;
    case ItemsOf::Stops: vectorAt<std::shared_ptr<ElevatorStop>>(e.dest).resize(size); break;
    case ItemsOf::Coordinates: vectorAt<CoordinatesRef>(e.dest).resize(size); break;
    case ItemsOf::TopPoints: vectorAt<TopPoint>(e.dest).resize(size, TopPoint(nullptr)); break;
    case ItemsOf::Shortcuts: vectorAt<ShortcutWay>(e.dest).resize(size); break;
    case ItemsOf::Pieces: vectorAt<ObjectToDraw>(e.dest).resize(size, ObjectToDraw(std::string(), 0, 0, 0, std::nullopt)); break;
    case ItemsOf::Covers: vectorAt<CoverItem>(e.dest).resize(size); break;
    case ItemsOf::Steps: vectorAt<Step>(e.dest).resize(size); break;
    }
    for (std::size_t i = 0; i < size; ++i) {
        std::int32_t id = 0;
        if (!reference(id, false)) return false;
        bool ok = false;
        switch (e.items) {
        case ItemsOf::Controls:
            ok = share(id, Kind::Control, controls_, vectorAt<ElevatorControlRef>(e.dest)[i],
                       [] { return std::make_shared<ElevatorControl>(0, nullptr, nullptr, 0, nullptr); });
            break;
        case ItemsOf::Stops:
            ok = share(id, Kind::Stop, stops_, vectorAt<std::shared_ptr<ElevatorStop>>(e.dest)[i],
                       [] { return std::make_shared<ElevatorStop>(0, nullptr, false, false, std::string()); });
            break;
        case ItemsOf::Coordinates:
            ok = share(id, Kind::SharedCoordinates, coordinates_, vectorAt<CoordinatesRef>(e.dest)[i],
                       [] { return std::make_shared<Coordinates>(); });
            break;
        case ItemsOf::TopPoints: ok = expect(id, Kind::TopPoint, &vectorAt<TopPoint>(e.dest)[i]); break;
        case ItemsOf::Shortcuts: ok = expect(id, Kind::Shortcut, &vectorAt<ShortcutWay>(e.dest)[i]); break;
        case ItemsOf::Pieces: ok = expect(id, Kind::Piece, &vectorAt<ObjectToDraw>(e.dest)[i]); break;
        case ItemsOf::Covers: ok = expect(id, Kind::Cover, &vectorAt<CoverItem>(e.dest)[i]); break;
        case ItemsOf::Steps: ok = expect(id, Kind::Step, &vectorAt<Step>(e.dest)[i]); break;
        }
        if (!ok) return false;
    }
    return nullsTo(static_cast<std::size_t>(capacity) - size);
}

// TowerMatrix: rectangular, of the tower's size, one reference per cell.
bool TowerParser::grid() {
    // Made by root(), which has succeeded before any other record is read.
    Tower& t = *tower_;
    std::int32_t lengths[3] = {};
    if (!arrayHead(3, nrbf::BinaryArrayType::Rectangular, lengths, classes().cellType())) return false;
    // The array's dimensions are y, x, z, the index order of TowerMatrix.
    if (lengths[0] != t.Y || lengths[1] != t.X || lengths[2] != t.Z)
        return fail("Tower.TowerMatrix does not have the tower's size");
    // The entries of a rectangular array come with the last index running fastest, so z must stay
    // the innermost loop; another nesting would put fields into the wrong cells. Fields are not
    // shared, so two cells naming one id end the read.
    for (std::int32_t y = 0; y < t.Y; ++y)
        for (std::int32_t x = 0; x < t.X; ++x)
            for (std::int32_t z = 0; z < t.Z; ++z) {
                std::int32_t id = 0;
                if (!reference(id, false) || !expect(id, Kind::Field, &t.TowerMatrix(y, x, z))) return false;
            }
    return true;
}

bool TowerParser::dictionary(VisibleFromMap* sides) {
    std::int32_t version = 0, hashSize = 0, comparer = 0;
    if (!i32(version) || !reference(comparer, true)) return false;
    if (comparer != 0) {
        Entry* e = entry(comparer);
        if (!e) return false;  // over the budget
        if (e->kind == Kind::Free) {
            *e = Entry{nullptr, 0, Kind::Comparer, ItemsOf::Controls, false};
            ++pending_;
        } else if (e->kind != Kind::Comparer) {
            return fail("a dictionary's comparer is another record");
        }
    }
    return i32(hashSize) && later(Kind::Pairs, sides);
}

// The pairs, each a struct in place: exactly the four sides, once each, in
// any order.
bool TowerParser::pairs(VisibleFromMap& out) {
    std::int32_t length = 0;
    if (!arrayHead(1, nrbf::BinaryArrayType::Single, &length, classes().pairType())) return false;
    VisibleFromMap read;
    std::array<bool, VisibleFromMap::KeyCount> seen{};
    if (length != static_cast<std::int32_t>(VisibleFromMap::KeyCount)) return fail("a map is not of the four sides");
    for (std::int32_t i = 0; i < length; ++i) {
        std::uint8_t c = 0;
        std::int32_t id = 0;
        if (!valueCode(c) || !i32(id)) return false;
        if (!place(id, "a pair has object id 0", "a pair's id is used before")) return false;
        std::string_view key;
        bool present = false, value = false;
        if (!object(c, id, TowerClass::SidePair) || !string(key, present, false) || !boolean(value)) return false;
        const std::size_t side = VisibleFromMap::indexOf(key);
        if (side >= VisibleFromMap::KeyCount || seen[side]) return fail("a map is not of the four sides");
        seen[side] = true;
        read.setAt(side, value);
    }
    out = read;
    return true;
}

bool TowerParser::ints(std::vector<std::int32_t>& out) {
    std::int32_t length = 0;
    if (!count(length) || !expectByte(static_cast<std::uint8_t>(PrimitiveType::Int32), "a plant choice is not Int32"))
        return false;
    const auto n = static_cast<std::size_t>(length);
    if (n > limits_.maxElements - elements_) return fail("the message has more array elements than the limit");
    elements_ += n;
    if (in_.left() / 4 < n) return cut();
    if (!holdArray(nrbf::TypeInfo::primitiveOf(PrimitiveType::Int32), n, 1) || !spend(4 * n)) return false;
    out.resize(n);
    return in_.copy(out.data(), 4 * n) || cut();
}

bool TowerParser::mainSaveRecord(mainSave& m) {
    // The addresses are listed in the record's member order, which decides the counter each number
    // lands in.
    for (std::int32_t* v : {&m.lastAddNrEND, &m.LastHintNrEND, &m.lastAddNrPOINT, &m.LastHintNrPOINT,
                            &m.lastAddNrSPECIAL, &m.LastHintNrSPECIAL, &m.targetsALL, &m.targetsVisited,
                            &m.specialsALL, &m.specialsVisited})
        if (!i32(*v)) return false;
    return later(Kind::Dictionary, &m.heroVisibleFrom);
}

bool TowerParser::controlRecord(ElevatorControl& m) {
    std::int32_t stopList = 0;
    // The reads follow the record's member order, and the stop list's reference comes last.
    if (!boolean(m.onTarget) || !i32(m.stopY) || !boolean(m.isstopY) || !i32(m.thisNrInElevatorStops) ||
        !i32(m.defaultNrInElevatorStops) || !sharedCoordinates(m.nirestWaterPool, true) ||
        !sharedCoordinates(m.ElevatorControlCoordinates, true) ||
        !sharedCoordinates(m.DefaultPositionCoordinates, true) || !reference(stopList, true))
        return false;
    if (stopList == 0) return true;  // a machine may have no stop list
    // Machines may share one list, so it is made at its first mention and its stops are added when
    // its record and items array come.
    return share(stopList, Kind::StopList, stopLists_, m.ElevatorStops,
                 [] { return std::make_shared<ElevatorStopList>(); });
}

bool TowerParser::fieldRecord(Field& f) {
    // The chain is the record's member order and stops at the first failure. The panels are shared
    // machines; the pieces, function, sides and plant choices are booked by address inside this
    // field, which the grid has already put in its final place.
    return boolean(f.draw) && sharedControl(f.ElevatorPanel) && sharedControl(f.HorizontalPanel) &&
           later(Kind::PieceList, &f.ObjectsToDraw, true) && boolean(f.Forbiddenzone) &&
           later(Kind::Function, &f.SpecialFunction) && i32(f.Road) && boolean(f.isTransit) && i32(f.Number) &&
           i32(f.SourceNnumber) && i32(f.CorrectWay) && later(Kind::Dictionary, &f.VisibleFrom) &&
           later(Kind::Ints, &f.flower, true) && later(Kind::Ints, &f.flower2, true);
}

bool TowerParser::functionRecord(Function& s) {
    // Four flags are each followed by the coordinate that belongs to them. Those references may
    // not be null, even when the flag is false.
    if (!boolean(s.isNearToElevatorStop) || !boolean(s.funcRiverStart) || !boolean(s.funcRiverEnd) ||
        !boolean(s.ShortSTARTelevator) || !later(Kind::Coordinates, &s.ShortSTARTCoordinatesElevator) ||
        !boolean(s.ShortENDelevator) || !later(Kind::Coordinates, &s.ShortENDCoordinatesElevator) ||
        !boolean(s.ShortSTARTplatform) || !later(Kind::Coordinates, &s.ShortSTARTCoordinatesPlatform) ||
        !boolean(s.ShortENDPlatform) || !later(Kind::Coordinates, &s.ShortENDCoordinatesPlatform))
        return false;
    // Ten plain flags close the record, again in member order.
    for (bool* flag : {&s.isStairs, &s.drabina, &s.ElevatorRoad, &s.ElevatorStop, &s.ElevatorStopWidmo, &s.SHORT,
                       &s.BRICK, &s.TOP, &s.END, &s.START})
        if (!boolean(*flag)) return false;
    return true;
}

TowerStreamRead TowerParser::run() {
    std::int32_t rootId = 0;
    bool ok = header(rootId) && root(rootId);
    // Runs until the end mark. A stream that stops without one fails in u8(), which has then
    // recorded the message.
    while (ok) {
        std::uint8_t c = 0;
        if (!u8(c)) {
            ok = false;
        } else if (c == code(RecordType::MessageEnd)) {
            break;
        } else if (c == code(RecordType::BinaryLibrary)) {
            ok = library();
        } else {
            ok = definition(c);
        }
    }
    if (ok && !in_.atEnd()) ok = fail("bytes follow the end of the message");
    // Without this check a tower could be handed out with blank coordinates, machines or fields
    // whose records were missing.
    if (ok && pending_ != 0) ok = fail("a referenced record never comes");
    TowerStreamRead result;
    if (!ok) {
        result.unexpected = error_.empty() ? std::string("unreadable stream") : error_;
        return result;
    }
    // Pushed from the bottom up, so the last step read ends on top. The steps can be moved only
    // now, because entries pointed into steps_ while records were still coming.
    for (Step& s : steps_) TowerPrivateAccess::stos(*tower_).push(std::move(s));
    result.tower = std::move(tower_);
    return result;
}

}  // namespace

TowerStreamRead readTowerStream(const std::uint8_t* data, std::size_t size, const nrbf::ReadLimits& limits) {
    static const std::uint8_t empty = 0;
    if (!data) size = 0;
    TowerParser parser(nrbf::StreamCursor(data ? data : &empty, size), limits);
    return parser.run();
}

TowerStreamRead readTowerStream(nrbf::ByteSource& source, const nrbf::ReadLimits& limits, std::size_t chunkBytes) {
    TowerParser parser(nrbf::StreamCursor(source, chunkBytes), limits);
    return parser.run();
}

}  // namespace game
