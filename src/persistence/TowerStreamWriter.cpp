// The tower record to MS-NRBF bytes in one pass (see the header). Objects
// wait in a first-in first-out queue as the graph writer's nodes do, each
// entry naming the model record it stands for; ids come from one counter
// in the order the graph writer hands them out (a reference to a new
// object, a string or dictionary pair in place, a library).
#include "persistence/TowerStreamWriter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "nrbf/ByteSink.h"
#include "nrbf/DotNet.h"
#include "nrbf/RecordEncoding.h"
#include "persistence/TowerClasses.h"

namespace game {
namespace {

using nrbf::RecordType;

// What a queued record stands for.
enum class Kind : std::uint8_t {
    // The kind alone decides which model type write() casts `what` back to, so an entry pushed
    // with the wrong kind is read as the wrong type. Some kinds share a model type: Dictionary and
    // Pairs both stand for the same VisibleFromMap, Grid for the Tower itself.
    MainSave, Coordinates, Control, Stop, LongestRoad, Field, Function, Piece, Rotation, TopPoint, Shortcut, Step,
    Cover, ControlList, StopList, CoordinatesList, TopPointList, ShortcutList, PieceList, CoverList, StepStack,
    Items, Grid, Dictionary, Comparer, Pairs, Ints,
};

// Owns nothing: `what` points into the tower or into steps_, and has to stay valid until the entry
// leaves the queue.
struct Queued {
    const void* what;       // the model record; for Items its vector, null for a shared empty array
    std::int32_t id;
    std::uint32_t capacity;  // Items only
    Kind kind;
    ItemsOf items;           // Items only
};

// A dictionary of the four sides holds four entries; .NET's bucket count follows.
constexpr std::int32_t kSides = static_cast<std::int32_t>(VisibleFromMap::KeyCount);

// Good for one run: ids, the queue, the tables of what was already written and the output buffer
// all carry over from record to record and are not reset. Each method writes its own record in
// full and only queues the objects it refers to, so records never nest, apart from strings and
// pairs, which go in place.
class TowerStream {
public:
    // The tower is held by reference and the queue points into it, so it must outlive the run and
    // stay unchanged while the run lasts.
    explicit TowerStream(const Tower& t) : tower_(t), classes_(TowerClasses::ours()) {}

    nrbf::WriteResult run(std::size_t expectedBytes);

private:
    // Keeps the first failure and lets the writing go on; run() looks at it once at the end and
    // then gives back the message instead of the bytes.
    void fail(const char* what) {
        if (error_.empty()) error_ = what;
    }
    void record(RecordType type) { out_.u8(static_cast<std::uint8_t>(type)); }
    void boolean(bool v) { out_.u8(v ? 1 : 0); }
    void int32(std::int32_t v) { out_.i32(v); }
    // Passes on the float's bit pattern, not a converted number, so every value, negative zero and
    // NaN included, keeps its exact bits.
    void single(float v) {
        std::uint32_t raw = 0;
        std::memcpy(&raw, &v, sizeof raw);
        out_.fixed(4, raw);
    }
    void null() { record(RecordType::ObjectNull); }
    void reference(std::int32_t id) {
        record(RecordType::MemberReference);
        out_.i32(id);
    }

    // A new object whose record comes when its turn in the queue comes.
    void later(Kind kind, const void* what, std::uint32_t capacity = 0, ItemsOf items = ItemsOf::Controls) {
        // The id is given out here, when the reference is written, not when the record is. Ids
        // therefore follow the order of references, and the object's record later repeats the id
        // stored in the queue.
        const std::int32_t id = nextId_++;
        queue_.push_back({what, id, capacity, kind, items});
        reference(id);
    }
    // A record the model shares: queued once, referred to wherever met.
    void shared(std::unordered_map<const void*, std::int32_t>& ids, Kind kind, const void* what) {
        // Identity is the address, not the content: two coordinates with equal X, Y and Z at
        // different addresses become two records.
        if (!what) return null();
        // nextId_ is stored here without being advanced, because later() takes that same number
        // next. With nextId_ at 12, the first meeting stores 12 and later() queues 12 and moves on
        // to 13; a second meeting just refers to 12. Nothing that takes an id may come between the
        // two.
        const auto [at, fresh] = ids.try_emplace(what, nextId_);
        if (!fresh) return reference(at->second);
        later(kind, what);
    }
    void coordinates(const CoordinatesRef& c) { shared(coordinateIds_, Kind::Coordinates, c.get()); }
    void control(const ElevatorControlRef& c) { shared(controlIds_, Kind::Control, c.get()); }
    void ints(const std::vector<std::int32_t>& v) {
        // An empty vector goes out as a null member, not as an array of length zero, so intsRecord
        // only meets vectors with values.
        if (v.empty()) return null();
        later(Kind::Ints, &v);
    }
    void text(std::string_view s);
    void sideKey(std::size_t i);

    std::int32_t library(const std::string& name);
    void object(TowerClass c, std::int32_t id);
    void list(TowerClass c, ItemsOf items, std::int32_t id, const void* vector, std::size_t size);
    void arrayStart(std::int32_t id, nrbf::BinaryArrayType shape, const std::vector<std::int32_t>& lengths,
                    const nrbf::TypeInfo& element);

    // Runs of nulls in an items array, written as the graph writer
    // compresses them.
    void nullItem() { ++nulls_; }
    // Has to run before any entry that is not null, and once more at the end of the array, or the
    // nulls would land after the wrong entry. With no nulls pending it writes nothing.
    void endNulls() {
        if (nulls_ == 0) return;
        nrbf::encoding::nullRun(out_, nulls_);
        nulls_ = 0;
    }
    // A null is only counted; the run is written when the next real entry or the array's end
    // comes. For {null, null, A} the count reaches 2, then one run of two goes out, then the
    // reference to A.
    void sharedItem(std::unordered_map<const void*, std::int32_t>& ids, Kind kind, const void* what) {
        if (!what) return nullItem();
        endNulls();
        shared(ids, kind, what);
    }
    // An items array's entries; answer how many there are.
    template <class Ref>
    std::size_t sharedItems(const void* vector, std::unordered_map<const void*, std::int32_t>& ids, Kind kind) {
        // The cast is unchecked: Ref must be the very element type of the vector that was queued.
        const auto& items = *static_cast<const std::vector<Ref>*>(vector);
        for (const Ref& item : items) sharedItem(ids, kind, item.get());
        return items.size();
    }
    template <class T>
    std::size_t itemsOf(const void* vector, Kind kind) {
        // These entries are held by value, so none is null and each gets an id of its own, with no
        // lookup by address.
        const auto& items = *static_cast<const std::vector<T>*>(vector);
        for (const T& item : items) later(kind, &item);
        return items.size();
    }

    void write(const Queued& q);
    void towerRecord();
    void mainSaveRecord(const Queued& q);
    void coordinatesRecord(const Queued& q);
    void controlRecord(const Queued& q);
    void stopRecord(const Queued& q);
    void fieldRecord(const Queued& q);
    void functionRecord(const Queued& q);
    void pieceRecord(const Queued& q);
    void itemsRecord(const Queued& q);
    void gridRecord(const Queued& q);
    void dictionaryRecord(const Queued& q);
    void pairsRecord(const Queued& q);
    void intsRecord(const Queued& q);

    const Tower& tower_;
    const TowerClasses& classes_;
    nrbf::ByteSink out_;
    std::string error_;
    // The one source of ids for objects, strings, libraries and pairs; starting at 1 leaves 0 free
    // to mean "not yet written" in the tables below.
    std::int32_t nextId_ = 1;
    // Entries are added at the back while the front one is being written, which gives the records
    // their breadth-first order.
    std::deque<Queued> queue_;
    // Filled before the first record and left alone afterwards, since the queue points at the
    // vector and at its elements.
    std::vector<Step> steps_;  // the walk's stack, bottom to top
    std::vector<std::pair<std::string, std::int32_t>> libraries_;
    std::array<std::int32_t, TowerClassCount> metadata_{};  // the id of each class's first record, 0 before
    std::array<std::int32_t, ItemsKindCount> emptyItems_{};  // each element class's one empty array
    // Keyed by content, unlike the tables of shared records; std::less<> lets a string_view be
    // looked up without building a string first.
    std::map<std::string, std::int32_t, std::less<>> strings_;
    std::array<std::int32_t, VisibleFromMap::KeyCount> sideKeys_{};
    // The id of the one comparer record, 0 until the first dictionary is written.
    std::int32_t comparer_ = 0;
    std::unordered_map<const void*, std::int32_t> coordinateIds_, controlIds_, stopListIds_, stopIds_;
    // Nulls counted but not yet written; back at 0 whenever an items record ends.
    std::size_t nulls_ = 0;
};

void TowerStream::text(std::string_view s) {
    // Equal strings share one record wherever they come from: the first is written in place with a
    // new id, each later one is a reference to it. An empty string is a string like the others
    // here, not a null.
    const auto found = strings_.find(s);
    if (found != strings_.end()) return reference(found->second);
    const std::int32_t id = nextId_++;
    strings_.emplace(std::string(s), id);
    record(RecordType::BinaryObjectString);
    out_.i32(id);
    if (!nrbf::encoding::lengthPrefixed(out_, s)) fail("a string is longer than the format allows");
}

// The dictionaries' keys are the strings met most: their ids are kept apart.
void TowerStream::sideKey(std::size_t i) {
    if (sideKeys_[i] != 0) return reference(sideKeys_[i]);
    text(VisibleFromMap::Keys[i]);
    // text() has just written the key or found it already written, perhaps by a cover item, so it
    // is surely in strings_ and the lookup can't miss.
    sideKeys_[i] = strings_.find(VisibleFromMap::Keys[i])->second;
}

// Writes a library record the first time a name is met, as well as answering its id. Callers must
// therefore ask before they begin a record of their own, or the library's bytes would fall inside
// it.
std::int32_t TowerStream::library(const std::string& name) {
    for (const auto& [known, id] : libraries_)
        if (known == name) return id;
    const std::int32_t id = nextId_++;
    libraries_.emplace_back(name, id);
    record(RecordType::BinaryLibrary);
    out_.i32(id);
    if (!nrbf::encoding::lengthPrefixed(out_, name)) fail("a library name is longer than the format allows");
    return id;
}

// The first object of a class carries the class record, libraries written
// before it (its own, then those its members name); later ones refer to it.
void TowerStream::object(TowerClass c, std::int32_t id) {
    // Holds the id of the object that carried the class record, which may be negative: the first
    // pair of the first dictionary leaves its negative id here and later pairs refer to that.
    // Hence the test against 0 and not for a positive number.
    std::int32_t& first = metadata_[static_cast<std::size_t>(c)];
    if (first != 0) {
        record(RecordType::ClassWithId);
        out_.i32(id);
        out_.i32(first);
        return;
    }
    const nrbf::ClassLayout& layout = classes_.layout(c);
    // A system class names no library. The object's own id was given out before any library id
    // taken here, so ids do not simply rise through the stream.
    if (!layout.isSystemClass()) library(layout.library());
    for (const nrbf::Member& m : layout.members())
        if (m.type.binary == nrbf::BinaryType::Class) library(m.type.library);
    first = id;
    // The libraries written above are known by now, so for them the callback only looks up an id
    // and puts nothing into the middle of the class record.
    if (!nrbf::encoding::classRecord(out_, layout, id, [this](const std::string& name) { return library(name); }))
        fail("a class record's text is longer than the format allows");
}

// A List (or the Stack): its items array, of the capacity Add calls leave,
// and its size and version. Every empty one shares one array per class.
void TowerStream::list(TowerClass c, ItemsOf items, std::int32_t id, const void* vector, std::size_t size) {
    object(c, id);
    // The array is as long as .NET would have made it by growing from 4 and doubling: five items
    // give a capacity of 8, and itemsRecord fills the last three places with nulls.
    const std::int32_t capacity = nrbf::dotnet::growthCapacity(size);
    if (capacity == 0) {
        // Kept by element class, not by list, so two empty lists of the same element class refer
        // to the same array of length zero.
        std::int32_t& empty = emptyItems_[static_cast<std::size_t>(items)];
        if (empty != 0) {
            reference(empty);
        } else {
            // Noted before later() takes it, as in shared(); the two numbers agree because nothing
            // else draws an id in between.
            empty = nextId_;
            later(Kind::Items, nullptr, 0, items);
        }
    } else {
        later(Kind::Items, vector, static_cast<std::uint32_t>(capacity), items);
    }
    // Size first, then version. Both are the item count, as after one Add for each item and no
    // other change: five items give 5 and 5.
    int32(static_cast<std::int32_t>(size));
    int32(static_cast<std::int32_t>(size));
}

// A BinaryArray's head; a class element's library is written before it.
void TowerStream::arrayStart(std::int32_t id, nrbf::BinaryArrayType shape, const std::vector<std::int32_t>& lengths,
                             const nrbf::TypeInfo& element) {
    // Comes before the head because library() may write a record of its own; asked for any later,
    // that record would split the head.
    const std::int32_t libraryId = element.binary == nrbf::BinaryType::Class ? library(element.library) : 0;
    record(RecordType::BinaryArray);
    out_.i32(id);
    out_.u8(static_cast<std::uint8_t>(shape));
    // The rank is simply the number of lengths given: one for a list's array, three for the grid.
    out_.i32(static_cast<std::int32_t>(lengths.size()));
    for (std::int32_t length : lengths) out_.i32(length);
    out_.u8(static_cast<std::uint8_t>(element.binary));
    if (!nrbf::encoding::typeInfo(out_, element, libraryId)) fail("a type name is longer than the format allows");
}

void TowerStream::towerRecord() {
    const Tower& t = tower_;
    // The literal 1 must match the root id that run() puts into the header. From here on the
    // members follow the order of the class record, and since each later() draws an id, moving a
    // line changes the ids as well as the layout.
    object(TowerClass::Tower, 1);
    later(Kind::MainSave, &t.MainSave);
    coordinates(t.heroPosition);
    for (const auto* machines : {&t.DefaultElevatorStarts, &t.StationaryElevators, &t.HorizontalElevators,
                                 &t.ElevatorControls})
        later(Kind::ControlList, machines);
    boolean(t.OuterWalls);
    int32(t.X);
    int32(t.Z);
    int32(t.Y);
    // Start and End are held by value, so each gets a record of its own, even where a shared
    // coordinate has the same numbers.
    later(Kind::Coordinates, &t.Start);
    later(Kind::Coordinates, &t.End);
    later(Kind::CoordinatesList, &t.TopList);
    later(Kind::TopPointList, &t.topTargetPoints);
    later(Kind::TopPointList, &t.topSpecialPoints);
    later(Kind::ShortcutList, &t.ShortcutWays);
    later(Kind::LongestRoad, &t.LongestRoad);
    boolean(t.MoreTurns);
    int32(t.visibleFromDirections);
    // The whole tower is queued, not just the matrix, because gridRecord needs its X, Y and Z for
    // the array's lengths.
    later(Kind::Grid, &t);
    int32(TowerPrivateAccess::zone(t));
    int32(TowerPrivateAccess::tueShortMinLength(t));
    int32(TowerPrivateAccess::falseShortMinLength(t));
    // Queues the copied steps, not the tower's own stack, so steps_ must already be filled when
    // this runs.
    later(Kind::StepStack, &steps_);
    boolean(TowerPrivateAccess::ifPopThenTop(t));
}

void TowerStream::mainSaveRecord(const Queued& q) {
    const auto& m = *static_cast<const mainSave*>(q.what);
    object(TowerClass::mainSave, q.id);
    for (std::int32_t v : {m.lastAddNrEND, m.LastHintNrEND, m.lastAddNrPOINT, m.LastHintNrPOINT, m.lastAddNrSPECIAL,
                           m.LastHintNrSPECIAL, m.targetsALL, m.targetsVisited, m.specialsALL, m.specialsVisited})
        int32(v);
    later(Kind::Dictionary, &m.heroVisibleFrom);
}

void TowerStream::coordinatesRecord(const Queued& q) {
    const auto& c = *static_cast<const Coordinates*>(q.what);
    object(TowerClass::Coordinates, q.id);
    int32(c.X);
    int32(c.Y);
    int32(c.Z);
}

void TowerStream::controlRecord(const Queued& q) {
    const auto& m = *static_cast<const ElevatorControl*>(q.what);
    object(TowerClass::ElevatorControl, q.id);
    boolean(m.onTarget);
    int32(m.stopY);
    boolean(m.isstopY);
    int32(m.thisNrInElevatorStops);
    int32(m.defaultNrInElevatorStops);
    coordinates(m.nirestWaterPool);
    coordinates(m.ElevatorControlCoordinates);
    coordinates(m.DefaultPositionCoordinates);
    // The list is shared by address: controls that hold the same stop list refer to one record,
    // and a control without one gets a null.
    shared(stopListIds_, Kind::StopList, m.ElevatorStops.get());
}

void TowerStream::stopRecord(const Queued& q) {
    const auto& s = *static_cast<const ElevatorStop*>(q.what);
    object(TowerClass::ElevatorStop, q.id);
    text(s.elevatorType);
    int32(s.floorNr);
    coordinates(s.coordinates);
    boolean(s.up);
    boolean(s.down);
}

void TowerStream::fieldRecord(const Queued& q) {
    const auto& f = *static_cast<const Field*>(q.what);
    object(TowerClass::Field, q.id);
    boolean(f.draw);
    control(f.ElevatorPanel);
    control(f.HorizontalPanel);
    // Queued even when it has no pieces; list() then points it at the shared empty array. Only the
    // two flower vectors turn into null when empty.
    later(Kind::PieceList, &f.ObjectsToDraw);
    boolean(f.Forbiddenzone);
    later(Kind::Function, &f.SpecialFunction);
    int32(f.Road);
    boolean(f.isTransit);
    int32(f.Number);
    int32(f.SourceNnumber);
    int32(f.CorrectWay);
    later(Kind::Dictionary, &f.VisibleFrom);
    ints(f.flower);
    ints(f.flower2);
}

void TowerStream::functionRecord(const Queued& q) {
    const auto& s = *static_cast<const Function*>(q.what);
    object(TowerClass::Function, q.id);
    boolean(s.isNearToElevatorStop);
    boolean(s.funcRiverStart);
    boolean(s.funcRiverEnd);
    boolean(s.ShortSTARTelevator);
    // All four coordinates are written whatever the flag before them says, because the class
    // record promises each member.
    later(Kind::Coordinates, &s.ShortSTARTCoordinatesElevator);
    boolean(s.ShortENDelevator);
    later(Kind::Coordinates, &s.ShortENDCoordinatesElevator);
    boolean(s.ShortSTARTplatform);
    later(Kind::Coordinates, &s.ShortSTARTCoordinatesPlatform);
    boolean(s.ShortENDPlatform);
    later(Kind::Coordinates, &s.ShortENDCoordinatesPlatform);
    for (bool flag : {s.isStairs, s.drabina, s.ElevatorRoad, s.ElevatorStop, s.ElevatorStopWidmo, s.SHORT, s.BRICK,
                      s.TOP, s.END, s.START})
        boolean(flag);
}

void TowerStream::pieceRecord(const Queued& q) {
    const auto& o = *static_cast<const ObjectToDraw*>(q.what);
    object(TowerClass::ObjectToDraw, q.id);
    // No parent and an empty parent name stay apart: the first becomes a null record, the second a
    // string.
    if (o.Parent)
        text(*o.Parent);
    else
        null();
    text(o.Name);
    later(Kind::Rotation, &o.Rotate);
}

void TowerStream::itemsRecord(const Queued& q) {
    // The declared length is the capacity, not the item count, so the entries and nulls that
    // follow must add up to exactly that number. A null `what` comes with capacity 0 and writes no
    // entries at all.
    arrayStart(q.id, nrbf::BinaryArrayType::Single, {static_cast<std::int32_t>(q.capacity)}, classes_.itemType(q.items));
    std::size_t size = 0;
    if (q.what) {
        switch (q.items) {
        case ItemsOf::Controls: size = sharedItems<ElevatorControlRef>(q.what, controlIds_, Kind::Control); break;
        case ItemsOf::Stops: size = sharedItems<std::shared_ptr<ElevatorStop>>(q.what, stopIds_, Kind::Stop); break;
        case ItemsOf::Coordinates: size = sharedItems<CoordinatesRef>(q.what, coordinateIds_, Kind::Coordinates); break;
        case ItemsOf::TopPoints: size = itemsOf<TopPoint>(q.what, Kind::TopPoint); break;
        case ItemsOf::Shortcuts: size = itemsOf<ShortcutWay>(q.what, Kind::Shortcut); break;
        case ItemsOf::Pieces: size = itemsOf<ObjectToDraw>(q.what, Kind::Piece); break;
        case ItemsOf::Covers: size = itemsOf<CoverItem>(q.what, Kind::Cover); break;
        case ItemsOf::Steps: size = itemsOf<Step>(q.what, Kind::Step); break;
        }
    }
    // Nulls at the end of the items join the spare capacity in one run: {A, null} in a capacity of
    // 4 leaves 1 pending, adds 2 and writes a run of three. The capacity must not be below the
    // size, as the subtraction is unsigned.
    nulls_ += q.capacity - size;  // the capacity beyond the items
    endNulls();
}

// Rank three: .NET writes one null per empty cell, but no cell is empty.
void TowerStream::gridRecord(const Queued& q) {
    const Tower& t = *static_cast<const Tower*>(q.what);
    arrayStart(q.id, nrbf::BinaryArrayType::Rectangular, {t.Y, t.X, t.Z}, classes_.cellType());
    // The last index runs fastest, the order .NET expects for a rectangular array. With X = 3 and
    // Z = 4, cell (1, 0, 2) is entry 1*12 + 0*4 + 2 = 14, counted from zero.
    for (std::int32_t y = 0; y < t.Y; ++y)
        for (std::int32_t x = 0; x < t.X; ++x)
            for (std::int32_t z = 0; z < t.Z; ++z) later(Kind::Field, &t.TowerMatrix(y, x, z));
}

// A Dictionary<string, bool> of the four sides: its version, the comparer
// every dictionary shares, its bucket count and its pairs.
void TowerStream::dictionaryRecord(const Queued& q) {
    object(TowerClass::VisibleFromDictionary, q.id);
    // The version equals the entry count, as after adding each side once.
    int32(kSides);
    if (comparer_ != 0) {
        reference(comparer_);
    } else {
        comparer_ = nextId_;
        later(Kind::Comparer, nullptr);
    }
    int32(nrbf::dotnet::dictionaryHashSize(VisibleFromMap::KeyCount));
    // The same map is passed on: this record holds only the dictionary's own members, and the
    // sides' values follow in the pairs' record.
    later(Kind::Pairs, q.what);
}

// The pairs are structs: written in place, with negative ids.
void TowerStream::pairsRecord(const Queued& q) {
    const auto& sides = *static_cast<const VisibleFromMap*>(q.what);
    arrayStart(q.id, nrbf::BinaryArrayType::Single, {kSides}, classes_.pairType());
    for (std::size_t i = 0; i < VisibleFromMap::KeyCount; ++i) {
        // Pairs draw from the common counter and only flip the sign. With nextId_ at 40 and the
        // class already known, a pair gets -40, a key string met for the first time 41, and the
        // next pair -42.
        const std::int32_t id = -(nextId_++);
        object(TowerClass::SidePair, id);
        sideKey(i);
        boolean(sides.valueAt(i));
    }
}

void TowerStream::intsRecord(const Queued& q) {
    const auto& values = *static_cast<const std::vector<std::int32_t>*>(q.what);
    // The values follow the head as bare numbers, with no record around each one, so the count
    // written here is all that tells a reader where they end.
    record(RecordType::ArraySinglePrimitive);
    out_.i32(q.id);
    out_.i32(static_cast<std::int32_t>(values.size()));
    out_.u8(static_cast<std::uint8_t>(nrbf::PrimitiveType::Int32));
    for (std::int32_t v : values) out_.i32(v);
}

void TowerStream::write(const Queued& q) {
    switch (q.kind) {
    case Kind::MainSave: return mainSaveRecord(q);
    case Kind::Coordinates: return coordinatesRecord(q);
    case Kind::Control: return controlRecord(q);
    case Kind::Stop: return stopRecord(q);
    case Kind::LongestRoad: {
        const auto& l = *static_cast<const LongestRoad*>(q.what);
        object(TowerClass::LongestRoad, q.id);
        coordinates(l.Where);
        return int32(l.Number);
    }
    case Kind::Field: return fieldRecord(q);
    case Kind::Function: return functionRecord(q);
    case Kind::Piece: return pieceRecord(q);
    case Kind::Rotation: {
        const auto& r = *static_cast<const Vector3s*>(q.what);
        object(TowerClass::Vector3s, q.id);
        single(r.x);
        single(r.y);
        return single(r.z);
    }
    case Kind::TopPoint: {
        const auto& p = *static_cast<const TopPoint*>(q.what);
        object(TowerClass::TopPoint, q.id);
        coordinates(p.coordonates);
        return boolean(p.iWasHere);
    }
    case Kind::Shortcut: {
        const auto& s = *static_cast<const ShortcutWay*>(q.what);
        object(TowerClass::ShortcutWay, q.id);
        boolean(s.Road);
        boolean(s.Correct);
        int32(s.WayLong);
        later(Kind::Coordinates, &s.From);
        later(Kind::Coordinates, &s.To);
        int32(s.NumFrom);
        return int32(s.NumTo);
    }
    case Kind::Step: {
        const auto& s = *static_cast<const Step*>(q.what);
        object(TowerClass::Step, q.id);
        later(Kind::Coordinates, &s.Coordinates);
        return later(Kind::CoverList, &s.Cover);
    }
    case Kind::Cover: {
        const auto& c = *static_cast<const CoverItem*>(q.what);
        object(TowerClass::CoverItem, q.id);
        later(Kind::Coordinates, &c.Coordinates);
        text(c.VisibleFromKey);
        return text(c.From);
    }
    case Kind::ControlList: {
        const auto* v = static_cast<const std::vector<ElevatorControlRef>*>(q.what);
        return list(TowerClass::ControlList, ItemsOf::Controls, q.id, v, v->size());
    }
    case Kind::StopList: {
        // itemsRecord reads this pointer again as a std::vector of std::shared_ptr<ElevatorStop>,
        // so ElevatorStopList has to remain that very type.
        const auto* v = static_cast<const ElevatorStopList*>(q.what);
        return list(TowerClass::StopList, ItemsOf::Stops, q.id, v, v->size());
    }
    case Kind::CoordinatesList: {
        const auto* v = static_cast<const std::vector<CoordinatesRef>*>(q.what);
        return list(TowerClass::CoordinatesList, ItemsOf::Coordinates, q.id, v, v->size());
    }
    case Kind::TopPointList: {
        const auto* v = static_cast<const std::vector<TopPoint>*>(q.what);
        return list(TowerClass::TopPointList, ItemsOf::TopPoints, q.id, v, v->size());
    }
    case Kind::ShortcutList: {
        const auto* v = static_cast<const std::vector<ShortcutWay>*>(q.what);
        return list(TowerClass::ShortcutList, ItemsOf::Shortcuts, q.id, v, v->size());
    }
    case Kind::PieceList: {
        const auto* v = static_cast<const std::vector<ObjectToDraw>*>(q.what);
        return list(TowerClass::PieceList, ItemsOf::Pieces, q.id, v, v->size());
    }
    case Kind::CoverList: {
        const auto* v = static_cast<const std::vector<CoverItem>*>(q.what);
        return list(TowerClass::CoverList, ItemsOf::Covers, q.id, v, v->size());
    }
    case Kind::StepStack: {
        // Bottom to top, the order in which .NET's Stack keeps its array, so it can be written
        // like a list.
        const auto* v = static_cast<const std::vector<Step>*>(q.what);
        return list(TowerClass::StepStack, ItemsOf::Steps, q.id, v, v->size());
    }
    case Kind::Items: return itemsRecord(q);
    case Kind::Grid: return gridRecord(q);
    case Kind::Dictionary: return dictionaryRecord(q);
    case Kind::Comparer: return object(TowerClass::KeyComparer, q.id);
    case Kind::Pairs: return pairsRecord(q);
    case Kind::Ints: return intsRecord(q);
    }
}

nrbf::WriteResult TowerStream::run(std::size_t expectedBytes) {
    // A little under 600 bytes a cell at every level; a guess too small
    // only costs a copy as the buffer grows.
    const std::size_t cells = tower_.TowerMatrix.size();
    // For 1000 cells the guess is 640000 + 65536 = 705536 bytes. It affects only the memory set
    // aside, never the bytes written.
    out_.reserve(expectedBytes != 0 ? expectedBytes : 640 * cells + (64u << 10));
    // The stack shows only its top: a copy of it is emptied into the steps.
    for (auto stack = TowerPrivateAccess::stos(tower_); !stack.empty(); stack.pop())
        steps_.push_back(std::move(stack.top()));
    // Popping gave the steps top first: A, B, C pushed in that order come out as C, B, A and are
    // turned back here. It must happen before towerRecord(), after which the queue points into
    // this vector.
    std::reverse(steps_.begin(), steps_.end());

    record(RecordType::SerializedStreamHeader);
    out_.i32(nextId_++);  // the root, 1
    out_.i32(-1);         // header id: .NET writes -1
    // The format's major and minor version, 1 and 0.
    out_.i32(1);
    out_.i32(0);
    towerRecord();
    // Writing a record may queue more. The loop still ends, because shared records are queued once
    // each and the rest are held by value inside their owners.
    while (!queue_.empty()) {
        // A copy, because the entry is removed from the queue before write() uses it.
        const Queued next = queue_.front();
        queue_.pop_front();
        write(next);
    }
    record(RecordType::MessageEnd);

    nrbf::WriteResult result;
    if (!error_.empty()) {
        result.error = error_;
        return result;
    }
    result.ok = true;
    // Hands over the buffer, the last use of out_ in a run.
    result.bytes = out_.take();
    return result;
}

}  // namespace

// Each call builds a fresh TowerStream, so ids start at 1 again. An expectedBytes of 0 means the
// size is not known and is estimated from the cell count.
nrbf::WriteResult writeTowerStream(const Tower& tower, std::size_t expectedBytes) {
    TowerStream stream(tower);
    return stream.run(expectedBytes);
}

}  // namespace game
