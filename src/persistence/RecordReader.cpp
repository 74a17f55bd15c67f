// Object graphs to model records (see the header). Each read function
// answers false after recording the first problem; callers chain them.
#include "persistence/RecordReader.h"

#include <algorithm>
#include <array>
#include <limits>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "nrbf/DotNet.h"
#include "persistence/GameSchema.h"
#include "persistence/TowerConsistency.h"

namespace game {
namespace {

using nrbf::Object;
using nrbf::Value;
using schema::Record;

// A place in the file for messages, from up to three parts that are only
// joined into text when something is wrong.
struct Where {
    // Not explicit, so a call can pass a plain literal. Only the pointers are kept, so the parts
    // must outlive the check. Where("a ", "ElevatorControls", " entry") reads "a ElevatorControls
    // entry".
    Where(const char* first, const char* second = "", const char* third = "")
        : a(first), b(second), c(third) {}
    std::string text() const { return std::string(a) + b + c; }
    const char* a;
    const char* b;
    const char* c;
};

// One reader serves one read: the first error, the copy count, the layout caches and the maps of
// shared records last as long as it does. The read functions descend from the root, each checking
// a value's class with object() and then filling the model through the typed getters. Once set,
// error is not cleared; functions that accept null look at it to tell a null member from a missing
// one.
class GraphReader {
public:
    explicit GraphReader(std::size_t copyBudget = MaxRecordCopyBytes) : copyBudget_(copyBudget) {}

    std::string error;

    bool fail(const std::string& message) {
        // The first message wins because later ones are often its consequences: a missing member
        // is reported by member(), and the getter's "is not an Int32" that follows is dropped.
        if (error.empty()) error = message;
        return false;
    }

    // Counts what the read copies out of the graph against MaxRecordCopyBytes.
    bool spend(std::size_t bytes) {
        // The count runs over the whole read and nothing is given back. Callers spend before they
        // copy: with a budget of 100, lists of 60 and 50 bytes make 110, and the second is refused
        // before it is built.
        copied_ += bytes;
        return copied_ <= copyBudget_ || fail("the tower holds more than a tower's texts and lists");
    }

    // The object the value refers to when it is of the record's class; null
    // for a null value when that is allowed. `where` names the place in
    // messages; it is only turned into text when something is wrong.
    const Object* object(const Value& v, Record r, bool nullable, const Where& where) {
        // To the callers here a null result means a recorded error: they deal with an allowed null
        // before the call and pass nullable as false.
        if (v.isNull()) {
            if (!nullable) fail(where.text() + " is missing (null)");
            return nullptr;
        }
        const Object* o = nrbf::asObject(v);
        if (!o || !isClass(o->layout(), r)) return fail(where.text() + " is not a " + schema::className(r)), nullptr;
        return o;
    }

    // `name` is always a string literal: the member's index is kept per
    // layout and name address, so each class's members are matched by text
    // once per read instead of once per object.
    Value member(const Object& o, const char* name) {
        const std::size_t i = memberIndex(o.layout(), name);
        // The error is recorded, yet a Value still goes back to the caller. The primitive getters
        // then fail by themselves, while any function that takes null as a valid value must look
        // at error first.
        if (i == nrbf::ClassLayout::npos) fail(o.className() + " has no member " + name);
        return o.get(i);
    }

    bool int32(const Object& o, const char* name, std::int32_t& out) {
        // asInt32 answers for exactly that type, so a number stored as Int16 or Int64 is refused
        // rather than converted. `out` keeps its old value on failure; the Boolean and Single
        // getters work the same way.
        const auto v = member(o, name).asInt32();
        if (!v) return fail(o.className() + "." + name + " is not an Int32");
        out = *v;
        return true;
    }
    bool boolean(const Object& o, const char* name, bool& out) {
        const auto v = member(o, name).asBool();
        if (!v) return fail(o.className() + "." + name + " is not a Boolean");
        out = *v;
        return true;
    }
    bool single(const Object& o, const char* name, float& out) {
        const auto v = member(o, name).asSingle();
        if (!v) return fail(o.className() + "." + name + " is not a Single");
        out = *v;
        return true;
    }
    bool text(const Object& o, const char* name, std::optional<std::string>& out) {
        const Value v = member(o, name);
        // Null is a valid text here, but a missing member reads as null too; only an empty error
        // shows that the member was there.
        if (v.isNull()) return error.empty() ? (out.reset(), true) : false;
        const nrbf::StringNode* s = nrbf::asString(v);
        if (!s) return fail(o.className() + "." + name + " is not a String");
        // The text's length is charged before the string is copied, so an oversized one is refused
        // without being duplicated.
        if (!spend(s->text.size())) return false;
        out = s->text;
        return true;
    }
    bool requiredText(const Object& o, const char* name, std::string& out) {
        std::optional<std::string> t;
        if (!text(o, name, t)) return false;
        // Only null is refused; a text of length zero passes.
        if (!t) return fail(o.className() + "." + name + " is missing (null)");
        out = std::move(*t);
        return true;
    }
    // Every one of the four sides once, no other key.
    bool visibleFrom(const Object& o, const char* name, VisibleFromMap& out) {
        // Filled apart from `out`, so a map that turns out unsound leaves the caller's map as it
        // was.
        VisibleFromMap read;
        std::array<bool, VisibleFromMap::KeyCount> seen{};
        bool sound = nrbf::dotnet::readDictionaryStringBool(member(o, name), entries_);
        for (const auto& [key, value] : entries_) {
            const std::size_t i = VisibleFromMap::indexOf(key);
            // The range test must stand before seen[i], since an unknown key's index lies outside
            // the array. A key given twice is caught by seen, and entries left by a failed
            // dictionary read are not used.
            if (!sound || i >= VisibleFromMap::KeyCount || seen[i]) {
                sound = false;
                break;
            }
            seen[i] = true;
            read.setAt(i, value);
        }
        // Three different sides pass the loop without complaint; the fourth, never seen, is what
        // fails here.
        for (bool s : seen) sound = sound && s;
        if (!sound) return fail(o.className() + "." + name + " is not a map of the four sides");
        out = read;
        return true;
    }
    bool ints(const Object& o, const char* name, std::vector<std::int32_t>& out) {
        const Value v = member(o, name);
        if (v.isNull()) return error.empty() ? (out.clear(), true) : false;
        const nrbf::Array* a = nrbf::asArray(v);
        // Four bytes for each Int32, charged before the copy is made: an array of 1000 elements
        // counts 4000.
        if (a && !spend(4 * a->size())) return false;
        auto values = nrbf::dotnet::readInt32Array(v);
        if (!values) return fail(o.className() + "." + name + " is not an Int32 array");
        out = std::move(*values);
        return true;
    }
    // The items of a List member of `element` records, each read by `each`
    // into the model's items of `itemBytes` each. A null list is one .NET
    // never assigned (a field without an initialiser, such as a walk step's
    // Cover) and reads as empty, as long as the member is declared as that
    // list; its entries must be present.
    template <class F>
    bool list(const Object& o, const char* name, Record element, std::size_t itemBytes, F&& each) {
        const Value v = member(o, name);
        // This must come before declaredAsList(), which uses the member's index without testing
        // for npos. A missing member has set error by now and so does not get that far.
        if (!error.empty()) return false;
        if (v.isNull()) return declaredAsList(o, name, element) || fail(o.className() + "." + name + " is not a List");
        const auto items = nrbf::dotnet::listItems(v);
        if (!items) return fail(o.className() + "." + name + " is not a List");
        // Charged at the size of the items in the model, not in the graph: 100 entries of 16 bytes
        // count 1600 before the first one is read. What an item owns besides, such as its texts,
        // is charged where that is read.
        if (!spend(items->size() * itemBytes)) return false;
        for (std::size_t i = 0; i < items->size(); ++i) {
            // `each` has to record the error itself before answering false. Items already added
            // stay in the model's list, which is why a failed record is dropped whole.
            if (!each((*items)[i])) return false;
        }
        return true;
    }

    // Copies the numbers into the caller's own Coordinates, so identity is lost: two members that
    // refer to one node get separate copies. Where sharing matters, sharedCoordinates() is used.
    bool coordinates(const Value& v, Coordinates& out, const Where& where) {
        const Object* o = object(v, Record::Coordinates, false, where);
        return o && int32(*o, "X", out.X) && int32(*o, "Y", out.Y) && int32(*o, "Z", out.Z);
    }
    bool sharedCoordinates(const Value& v, CoordinatesRef& out, bool nullable, const Where& where);
    bool stop(const Value& v, std::shared_ptr<ElevatorStop>& out);
    bool stopList(const Value& v, ElevatorStopListRef& out);
    bool control(const Value& v, ElevatorControlRef& out, bool nullable, const Where& where);
    bool controls(const Object& o, const char* name, std::vector<ElevatorControlRef>& out);
    bool function(const Value& v, Function& out);
    bool piece(const Value& v, std::vector<ObjectToDraw>& out);
    bool field(const Value& v, Field& out);
    bool topPoints(const Object& o, const char* name, std::vector<TopPoint>& out);
    bool shortcut(const Value& v, ShortcutWay& out);
    bool longestRoad(const Value& v, LongestRoad& out);
    bool step(const Value& v, Step& out);
    bool stack(const Object& o, const char* name, std::vector<Step>& bottomToTop);
    bool mainSaveRecord(const Value& v, mainSave& out);
    std::unique_ptr<Tower> newTower(const Object& o);
    bool towerMembers(const Object& o, Tower& t);
    const nrbf::Array* gridOf(const Object& o);
    bool grid(const Object& o, Tower& t);

private:
    // The member is declared as a List of `element` records of the object's
    // own library, or carries no declared type (a stream written without
    // member types).
    bool declaredAsList(const Object& o, const char* name, Record element) {
        const nrbf::TypeInfo& declared = o.layout().members()[memberIndex(o.layout(), name)].type;
        if (declared.binary == nrbf::BinaryType::Object) return true;
        namespace dn = nrbf::dotnet;
        // The element's library is taken from the object that holds the list, not from our own
        // library name, so files that declare the same classes in another library are accepted as
        // well.
        return declared == dn::listType(dn::ElementType::ofClass(schema::className(element), o.layout().library()));
    }

    bool isClass(const nrbf::ClassLayout& layout, Record r) {
        // Remembers the last layout that matched each record, so the name is compared once for a
        // run of objects sharing a layout. A second layout of the same name merely takes its
        // place. Only the class name decides; members are checked one by one as they are read.
        const nrbf::ClassLayout*& known = classLayouts_[static_cast<std::size_t>(r)];
        if (known == &layout) return true;
        if (layout.name() != schema::className(r)) return false;
        known = &layout;
        return true;
    }

    // A direct-mapped cache of member indices by layout and name address:
    // a hit costs a multiply and two compares; a miss (or a collision) just
    // looks the name up again.
    std::size_t memberIndex(const nrbf::ClassLayout& layout, const char* name) {
        // The 64-bit constant makes the product 64 bits wide even where pointers have 32. Shifting
        // by 40 and masking with 1023 then picks bits 40 to 49 as the entry number.
        const auto mix = reinterpret_cast<std::uintptr_t>(&layout) ^ (reinterpret_cast<std::uintptr_t>(name) * 31);
        MemberCacheEntry& entry = memberCache_[(mix * 0x9E3779B97F4A7C15ull >> 40) & (kMemberCacheSize - 1)];
        // Both addresses are compared in full, so a collision costs another lookup and cannot give
        // a wrong index. The same name at two addresses just takes two entries. An npos is kept
        // like any index, so a missing member is reported each time it is asked for.
        if (entry.layout != &layout || entry.name != name) entry = {&layout, name, layout.indexOf(name)};
        return entry.index;
    }

    struct MemberCacheEntry {
        // Null marks an entry not used yet; it cannot match, as a lookup compares it with the
        // address of a real layout.
        const nrbf::ClassLayout* layout = nullptr;
        const char* name = nullptr;
        std::size_t index = 0;
    };

    std::array<const nrbf::ClassLayout*, schema::RecordCount> classLayouts_{};
    static constexpr std::size_t kMemberCacheSize = 1024;  // a power of two, so a mask picks the entry
    std::vector<MemberCacheEntry> memberCache_ = std::vector<MemberCacheEntry>(kMemberCacheSize);  // on the heap: small stacks on the web
    std::vector<std::pair<std::string_view, bool>> entries_;  // reused by every dictionary
    // These four maps lead from a graph node to the one model object made from it, so references
    // to one node come out as one shared object. An entry is added only when its object has been
    // read completely. That is enough because no record kept here leads back to one still being
    // read: controls hold stop lists, those hold stops, and stops hold coordinates.
    std::unordered_map<const nrbf::Node*, CoordinatesRef> coordinates_;
    std::unordered_map<const nrbf::Node*, std::shared_ptr<ElevatorStop>> stops_;
    std::unordered_map<const nrbf::Node*, ElevatorStopListRef> stopLists_;
    std::unordered_map<const nrbf::Node*, ElevatorControlRef> controls_;
    std::size_t copyBudget_;
    std::size_t copied_ = 0;
};

bool GraphReader::sharedCoordinates(const Value& v, CoordinatesRef& out, bool nullable, const Where& where) {
    if (!error.empty()) return false;  // a missing member reads as null
    out.reset();
    if (v.isNull() && nullable) return true;
    const auto found = coordinates_.find(v.asNode());
    // A value that refers to no node looks up nullptr, which is never stored as a key; it goes on
    // to coordinates(), which reports it.
    if (found != coordinates_.end() && v.asNode()) return (out = found->second), true;
    Coordinates c;
    if (!coordinates(v, c, where)) return false;
    out = shareCopy(c);
    coordinates_.emplace(v.asNode(), out);
    return true;
}

bool GraphReader::stop(const Value& v, std::shared_ptr<ElevatorStop>& out) {
    const auto found = stops_.find(v.asNode());
    if (found != stops_.end() && v.asNode()) return (out = found->second), true;
    const Object* o = object(v, Record::ElevatorStop, false, "an ElevatorStops entry");
    if (!o) return false;
    // The arguments are placeholders that the reads below replace. The stop reaches stops_ and
    // `out` only when all of them succeed.
    auto s = std::make_shared<ElevatorStop>(0, nullptr, false, false, std::string());
    if (!requiredText(*o, "elevatorType", s->elevatorType) || !int32(*o, "floorNr", s->floorNr) ||
        !sharedCoordinates(member(*o, "coordinates"), s->coordinates, false, "ElevatorStop.coordinates") ||
        !boolean(*o, "up", s->up) || !boolean(*o, "down", s->down))
        return false;
    stops_.emplace(v.asNode(), s);
    out = std::move(s);
    return true;
}

bool GraphReader::stopList(const Value& v, ElevatorStopListRef& out) {
    if (!error.empty()) return false;  // a missing member reads as null
    out.reset();
    // A null list stays a null reference and is not turned into an empty list, so the model keeps
    // the difference.
    if (v.isNull()) return true;
    const auto found = stopLists_.find(v.asNode());
    if (found != stopLists_.end()) return (out = found->second), true;
    const auto items = nrbf::dotnet::listItems(v);
    if (!items) return fail("ElevatorControl.ElevatorStops is not a List");
    // Reached only for a list not met before, so one shared by several controls is charged once.
    // The charge covers the pointers, not the stops they point to.
    if (!spend(items->size() * sizeof(std::shared_ptr<ElevatorStop>))) return false;
    auto list = std::make_shared<ElevatorStopList>();
    for (std::size_t i = 0; i < items->size(); ++i) {
        std::shared_ptr<ElevatorStop> s;
        if (!stop((*items)[i], s)) return false;
        list->push_back(std::move(s));
    }
    stopLists_.emplace(v.asNode(), list);
    out = std::move(list);
    return true;
}

bool GraphReader::control(const Value& v, ElevatorControlRef& out, bool nullable, const Where& where) {
    if (!error.empty()) return false;  // a missing member reads as null
    out.reset();
    if (v.isNull() && nullable) return true;
    const auto found = controls_.find(v.asNode());
    if (found != controls_.end() && v.asNode()) return (out = found->second), true;
    const Object* o = object(v, Record::ElevatorControl, false, where);
    if (!o) return false;
    // Built from placeholders, as in stop(), and shared only once every member is read. The three
    // coordinates and the stop list may be null; the numbers and flags must be there.
    auto c = std::make_shared<ElevatorControl>(0, nullptr, nullptr, 0, nullptr);
    if (!boolean(*o, "onTarget", c->onTarget) || !int32(*o, "stopY", c->stopY) || !boolean(*o, "isstopY", c->isstopY) ||
        !int32(*o, "thisNrInElevatorStops", c->thisNrInElevatorStops) ||
        !int32(*o, "defaultNrInElevatorStops", c->defaultNrInElevatorStops) ||
        !sharedCoordinates(member(*o, "nirestWaterPool"), c->nirestWaterPool, true, "") ||
        !sharedCoordinates(member(*o, "ElevatorControlCoordinates"), c->ElevatorControlCoordinates, true, "") ||
        !sharedCoordinates(member(*o, "DefaultPositionCoordinates"), c->DefaultPositionCoordinates, true, "") ||
        !stopList(member(*o, "ElevatorStops"), c->ElevatorStops))
        return false;
    controls_.emplace(v.asNode(), c);
    out = std::move(c);
    return true;
}

// Every entry goes through control(), so a control that stands in two of the tower's lists, or in
// a list and a cell's panel, stays one object. A null entry is an error here, although a cell's
// panel may be null.
bool GraphReader::controls(const Object& o, const char* name, std::vector<ElevatorControlRef>& out) {
    return list(o, name, Record::ElevatorControl, sizeof(ElevatorControlRef), [&](const Value& item) {
        ElevatorControlRef c;
        if (!control(item, c, false, Where("a ", name, " entry"))) return false;
        out.push_back(std::move(c));
        return true;
    });
}

bool GraphReader::function(const Value& v, Function& f) {
    const Object* o = object(v, Record::Function, false, "Field.SpecialFunction");
    if (!o) return false;
    // The four coordinate members must be present whatever the flag beside them says: a false
    // ShortSTARTelevator does not excuse a null ShortSTARTCoordinatesElevator. The name is passed
    // twice so that a message can read "Function.ShortENDCoordinatesPlatform".
    const auto at = [&](const char* name, Coordinates& c) { return coordinates(member(*o, name), c, Where("Function.", name)); };
    return boolean(*o, "isNearToElevatorStop", f.isNearToElevatorStop) &&
           boolean(*o, "funcRiverStart", f.funcRiverStart) && boolean(*o, "funcRiverEnd", f.funcRiverEnd) &&
           boolean(*o, "ShortSTARTelevator", f.ShortSTARTelevator) &&
           at("ShortSTARTCoordinatesElevator", f.ShortSTARTCoordinatesElevator) &&
           boolean(*o, "ShortENDelevator", f.ShortENDelevator) &&
           at("ShortENDCoordinatesElevator", f.ShortENDCoordinatesElevator) &&
           boolean(*o, "ShortSTARTplatform", f.ShortSTARTplatform) &&
           at("ShortSTARTCoordinatesPlatform", f.ShortSTARTCoordinatesPlatform) &&
           boolean(*o, "ShortENDPlatform", f.ShortENDPlatform) &&
           at("ShortENDCoordinatesPlatform", f.ShortENDCoordinatesPlatform) && boolean(*o, "isStairs", f.isStairs) &&
           boolean(*o, "drabina", f.drabina) && boolean(*o, "ElevatorRoad", f.ElevatorRoad) &&
           boolean(*o, "ElevatorStop", f.ElevatorStop) && boolean(*o, "ElevatorStopWidmo", f.ElevatorStopWidmo) &&
           boolean(*o, "SHORT", f.SHORT) && boolean(*o, "BRICK", f.BRICK) && boolean(*o, "TOP", f.TOP) &&
           boolean(*o, "END", f.END) && boolean(*o, "START", f.START);
}

bool GraphReader::piece(const Value& v, std::vector<ObjectToDraw>& out) {
    const Object* o = object(v, Record::ObjectToDraw, false, "an ObjectsToDraw entry");
    if (!o) return false;
    std::optional<std::string> parent;
    std::string name;
    // Parent may be null and then stays unset, while Name is required.
    if (!text(*o, "Parent", parent) || !requiredText(*o, "Name", name)) return false;
    const Object* r = object(member(*o, "Rotate"), Record::Vector3s, false, "ObjectToDraw.Rotate");
    float x = 0, y = 0, z = 0;
    if (!r || !single(*r, "x", x) || !single(*r, "y", y) || !single(*r, "z", z)) return false;
    // Added only after every part was read, so a faulty entry leaves no half-made piece in the
    // list.
    out.emplace_back(std::move(name), x, y, z, std::move(parent));
    return true;
}

bool GraphReader::field(const Value& v, Field& f) {
    const Object* o = object(v, Record::Field, false, "a TowerMatrix cell");
    if (!o) return false;
    // Fills the tower's cell in place, and the chain stops at the first failure with the cell
    // partly filled. ObjectsToDraw is appended to, while flower and flower2 are replaced, so a
    // cell is to be read once.
    return boolean(*o, "draw", f.draw) && control(member(*o, "ElevatorPanel"), f.ElevatorPanel, true, "Field.ElevatorPanel") &&
           control(member(*o, "HorizontalPanel"), f.HorizontalPanel, true, "Field.HorizontalPanel") &&
           list(*o, "ObjectsToDraw", Record::ObjectToDraw, sizeof(ObjectToDraw),
                [&](const Value& item) { return piece(item, f.ObjectsToDraw); }) &&
           boolean(*o, "Forbiddenzone", f.Forbiddenzone) && function(member(*o, "SpecialFunction"), f.SpecialFunction) &&
           int32(*o, "Road", f.Road) && boolean(*o, "isTransit", f.isTransit) && int32(*o, "Number", f.Number) &&
           int32(*o, "SourceNnumber", f.SourceNnumber) && int32(*o, "CorrectWay", f.CorrectWay) &&
           visibleFrom(*o, "VisibleFrom", f.VisibleFrom) && ints(*o, "flower", f.flower) && ints(*o, "flower2", f.flower2);
}

bool GraphReader::topPoints(const Object& o, const char* name, std::vector<TopPoint>& out) {
    return list(o, name, Record::TopPoint, sizeof(TopPoint), [&](const Value& item) {
        const Object* p = object(item, Record::TopPoint, false, Where("a ", name, " entry"));
        CoordinatesRef c;
        bool visited = false;
        if (!p || !sharedCoordinates(member(*p, "coordonates"), c, false, "TopPoint.coordonates") ||
            !boolean(*p, "iWasHere", visited))
            return false;
        // The flag is set on the item just added, after both members were read, so a failing entry
        // adds nothing.
        out.emplace_back(std::move(c));
        out.back().iWasHere = visited;
        return true;
    });
}

bool GraphReader::shortcut(const Value& v, ShortcutWay& s) {
    const Object* o = object(v, Record::ShortcutWay, false, "a ShortcutWays entry");
    return o && boolean(*o, "Road", s.Road) && boolean(*o, "Correct", s.Correct) && int32(*o, "WayLong", s.WayLong) &&
           coordinates(member(*o, "From"), s.From, "ShortcutWay.From") &&
           coordinates(member(*o, "To"), s.To, "ShortcutWay.To") && int32(*o, "NumFrom", s.NumFrom) &&
           int32(*o, "NumTo", s.NumTo);
}

bool GraphReader::longestRoad(const Value& v, LongestRoad& l) {
    const Object* o = object(v, Record::LongestRoad, false, "Tower.LongestRoad");
    // The LongestRoad object itself must be present, but its Where may be null and then stays a
    // null reference.
    return o && sharedCoordinates(member(*o, "Where"), l.Where, true, "LongestRoad.Where") &&
           int32(*o, "Number", l.Number);
}

bool GraphReader::step(const Value& v, Step& s) {
    const Object* o = object(v, Record::Step, false, "a stos entry");
    return o && coordinates(member(*o, "Coordinates"), s.Coordinates, "Step.Coordinates") &&
           list(*o, "Cover", Record::CoverItem, sizeof(CoverItem), [&](const Value& item) {
               const Object* c = object(item, Record::CoverItem, false, "a Step.Cover entry");
               CoverItem cover;
               if (!c || !coordinates(member(*c, "Coordinates"), cover.Coordinates, "CoverItem.Coordinates") ||
                   !requiredText(*c, "VisibleFromKey", cover.VisibleFromKey) || !requiredText(*c, "From", cover.From))
                   return false;
               // Covers are added to the step one by one, so `s` has to come in with an empty
               // list; stack() passes a new Step each time.
               s.Cover.push_back(std::move(cover));
               return true;
           });
}

bool GraphReader::stack(const Object& o, const char* name, std::vector<Step>& bottomToTop) {
    const auto items = nrbf::dotnet::stackItems(member(o, name));
    // A missing member ends here too; fail() keeps the message that member() has already recorded.
    if (!items) return fail(o.className() + "." + name + " is not a Stack");
    // Covers only the steps themselves. The covers inside each step are charged by list() as the
    // step is read.
    if (!spend(items->size() * sizeof(Step))) return false;
    for (std::size_t i = 0; i < items->size(); ++i) {
        Step s;
        if (!step((*items)[i], s)) return false;
        bottomToTop.push_back(std::move(s));
    }
    return true;
}

bool GraphReader::mainSaveRecord(const Value& v, mainSave& m) {
    const Object* o = object(v, Record::mainSave, false, "Tower.MainSave");
    return o && int32(*o, "lastAddNrEND", m.lastAddNrEND) && int32(*o, "LastHintNrEND", m.LastHintNrEND) &&
           int32(*o, "lastAddNrPOINT", m.lastAddNrPOINT) && int32(*o, "LastHintNrPOINT", m.LastHintNrPOINT) &&
           int32(*o, "lastAddNrSPECIAL", m.lastAddNrSPECIAL) && int32(*o, "LastHintNrSPECIAL", m.LastHintNrSPECIAL) &&
           int32(*o, "targetsALL", m.targetsALL) && int32(*o, "targetsVisited", m.targetsVisited) &&
           int32(*o, "specialsALL", m.specialsALL) && int32(*o, "specialsVisited", m.specialsVisited) &&
           visibleFrom(*o, "heroVisibleFrom", m.heroVisibleFrom);
}

// The tower of the record's size, once the size is one a tower can have.
std::unique_ptr<Tower> GraphReader::newTower(const Object& o) {
    std::int32_t x = 0, y = 0, z = 0, directions = 0;
    bool outerWalls = false, moreTurns = false;
    if (!int32(o, "X", x) || !int32(o, "Y", y) || !int32(o, "Z", z) || !boolean(o, "OuterWalls", outerWalls) ||
        !boolean(o, "MoreTurns", moreTurns) || !int32(o, "visibleFromDirections", directions))
        return nullptr;
    // The signs are tested first, so no negative number reaches the unsigned casts. The product is
    // formed in 64 bits because Int32 would not hold it: x = z = 50000 alone gives 2,500,000,000.
    if (x < 1 || y < 1 || z < 1 || y > MaxLevelNumber ||
        static_cast<std::uint64_t>(x) * static_cast<std::uint64_t>(y) * static_cast<std::uint64_t>(z) > MaxTowerCells)
        return fail("Tower size " + std::to_string(x) + " x " + std::to_string(y) + " x " + std::to_string(z) +
                    " is not a tower's"),
               nullptr;
    // The grid is checked before the tower's cells are made: a small file
    // can name a large grid of nulls (one run of them), never its cells.
    const nrbf::Array* cells = gridOf(o);
    if (!cells) return nullptr;
    // The dimensions run level first, then x, then z: a tower with X = 4, Y = 10 and Z = 6 needs
    // lengths of 10, 4 and 6, which makes 240 cells. grid() walks the array in this same order.
    if (cells->lengths() != std::vector<std::int32_t>{y, x, z})
        return fail("Tower.TowerMatrix does not have the tower's size"), nullptr;
    for (std::size_t i = 0; i < cells->size(); ++i)
        if (cells->get(i).isNull()) return fail("a TowerMatrix cell is missing (null)"), nullptr;
    return std::make_unique<Tower>(x, y, z, outerWalls, moreTurns, directions);
}

const nrbf::Array* GraphReader::gridOf(const Object& o) {
    // The 3 is the number of dimensions asked for. newTower() and grid() both come through here,
    // so they see the same array under the same check.
    const nrbf::Array* cells = nrbf::dotnet::readClassArray(member(o, "TowerMatrix"), 3);
    if (!cells) fail("Tower.TowerMatrix is not a three-dimensional array of cells");
    return cells;
}

// The grid's shape was checked when the tower was made.
bool GraphReader::grid(const Object& o, Tower& t) {
    const nrbf::Array* cells = gridOf(o);
    if (!cells) return false;
    // One running index works because z changes fastest, then x, then y, as in the checked
    // lengths. With X = 4 and Z = 6, the cell y = 2, x = 1, z = 3 is number (2 * 4 + 1) * 6 + 3 =
    // 57. Changing the order of the loops would put cells in the wrong places.
    std::size_t i = 0;
    for (std::int32_t y = 0; y < t.Y; ++y)
        for (std::int32_t x = 0; x < t.X; ++x)
            for (std::int32_t z = 0; z < t.Z; ++z)
                if (!field(cells->get(i++), t.TowerMatrix(y, x, z))) return false;
    return true;
}

bool GraphReader::towerMembers(const Object& o, Tower& t) {
    // Steps are gathered here first and moved onto the tower's own stack after the chain.
    std::vector<Step> steps;
    const bool ok =
        mainSaveRecord(member(o, "MainSave"), t.MainSave) &&
        sharedCoordinates(member(o, "heroPosition"), t.heroPosition, true, "Tower.heroPosition") &&
        controls(o, "DefaultElevatorStarts", t.DefaultElevatorStarts) &&
        controls(o, "StationaryElevators", t.StationaryElevators) &&
        controls(o, "HorizontalElevators", t.HorizontalElevators) && controls(o, "ElevatorControls", t.ElevatorControls) &&
        coordinates(member(o, "Start"), t.Start, "Tower.Start") && coordinates(member(o, "End"), t.End, "Tower.End") &&
        list(o, "TopList", Record::Coordinates, sizeof(CoordinatesRef),
             [&](const Value& item) {
                 // Entries come from the same map as heroPosition and the elevators' coordinates,
                 // so a point shared with them in the graph is shared in the tower too.
                 CoordinatesRef c;
                 if (!sharedCoordinates(item, c, false, "a TopList entry")) return false;
                 t.TopList.push_back(std::move(c));
                 return true;
             }) &&
        topPoints(o, "topTargetPoints", t.topTargetPoints) && topPoints(o, "topSpecialPoints", t.topSpecialPoints) &&
        list(o, "ShortcutWays", Record::ShortcutWay, sizeof(ShortcutWay),
             [&](const Value& item) {
                 ShortcutWay s;
                 if (!shortcut(item, s)) return false;
                 t.ShortcutWays.push_back(s);
                 return true;
             }) &&
        longestRoad(member(o, "LongestRoad"), t.LongestRoad) && grid(o, t) &&
        int32(o, "zone", TowerPrivateAccess::zone(t)) &&
        int32(o, "tueShortMinLength", TowerPrivateAccess::tueShortMinLength(t)) &&
        int32(o, "falseShortMinLength", TowerPrivateAccess::falseShortMinLength(t)) && stack(o, "stos", steps) &&
        boolean(o, "ifPopThenTop", TowerPrivateAccess::ifPopThenTop(t));
    // Pushed in the order read, bottom first, so with steps A, B and C the last one, C, ends on
    // top. After a failure this still pushes what was read, which does no harm as the caller drops
    // the tower.
    for (Step& s : steps) TowerPrivateAccess::stos(t).push(std::move(s));
    return ok;
}

template <class T>
RecordRead<T> failed(const std::string& error) {
    // Starts from a new result, so a partly filled record is not handed out along with the error.
    RecordRead<T> r;
    r.error = error;
    return r;
}

}  // namespace

std::size_t towerCopyBudget(std::size_t fileBytes) {
    // Capping the size at a quarter of the largest number keeps the doubling at or below half of
    // it, so adding the fixed 1 MiB cannot overflow. A file of 500,000 bytes gets 1,048,576 +
    // 1,000,000 = 2,048,576 bytes.
    const std::size_t most = std::numeric_limits<std::size_t>::max() / 4;
    return (1u << 20) + 2 * std::min(fileBytes, most);
}

RecordRead<std::unique_ptr<Tower>> readTowerRecord(const nrbf::Node* root, std::size_t copyBudget) {
    GraphReader reader(copyBudget);
    // Value::node takes a pointer to a non-const node, hence the cast; the reader only hands out
    // const objects from it. A null root becomes a null value and is reported as "the root is
    // missing (null)".
    const Object* o = reader.object(Value::node(const_cast<nrbf::Node*>(root)), Record::Tower, false, "the root");
    // Made in two stages: newTower() settles the size and the grid's shape, then towerMembers()
    // fills a tower that already has its cells. The second must not run without the first.
    std::unique_ptr<Tower> tower = o ? reader.newTower(*o) : nullptr;
    if (!tower || !reader.towerMembers(*o, *tower)) return failed<std::unique_ptr<Tower>>(reader.error);
    // Checks relations between members, so it needs the complete tower. Its text becomes the
    // error, and the tower is destroyed on that path instead of being returned.
    const std::string inconsistency = findTowerInconsistency(*tower);
    if (!inconsistency.empty()) return failed<std::unique_ptr<Tower>>(inconsistency);
    return {true, {}, std::move(tower)};
}

RecordRead<pointsSave> readPointsRecord(const nrbf::Node* root) {
    GraphReader reader;
    RecordRead<pointsSave> r;
    const Object* o = reader.object(Value::node(const_cast<nrbf::Node*>(root)), Record::pointsSave, false, "the root");
    pointsSave& p = r.record;
    // `o` is tested first, so it is not dereferenced when the root was refused. The reader here
    // uses the default copy budget, not one taken from a file's size.
    r.ok = o && reader.topPoints(*o, "topTargetPoints", p.topTargetPoints) &&
           reader.topPoints(*o, "topSpecialPoints", p.topSpecialPoints) &&
           reader.int32(*o, "targetsALL", p.targetsALL) && reader.int32(*o, "targetsVisited", p.targetsVisited) &&
           reader.int32(*o, "specialsALL", p.specialsALL) && reader.int32(*o, "specialsVisited", p.specialsVisited);
    if (!r.ok) return failed<pointsSave>(reader.error);
    return r;
}

RecordRead<heroSave> readHeroRecord(const nrbf::Node* root) {
    GraphReader reader;
    RecordRead<heroSave> r;
    const Object* o = reader.object(Value::node(const_cast<nrbf::Node*>(root)), Record::heroSave, false, "the root");
    heroSave& h = r.record;
    // The hero's position may be null and then stays a null reference; the other members are
    // required.
    r.ok = o && reader.sharedCoordinates(reader.member(*o, "hp"), h.hp, true, "heroSave.hp") &&
           reader.visibleFrom(*o, "heroVisibleFrom", h.heroVisibleFrom) &&
           reader.boolean(*o, "loadNextLevel", h.loadNextLevel) && reader.boolean(*o, "reloadLevel", h.reloadLevel) &&
           reader.boolean(*o, "newGame", h.newGame) && reader.int32(*o, "currentLevel", h.currentLevel);
    if (!r.ok) return failed<heroSave>(reader.error);
    // Done after the read, when the number is known to have come from the file. Level 1 is the
    // lowest accepted, so 0 is refused, and MaxLevelNumber itself still passes.
    if (h.currentLevel < 1 || h.currentLevel > MaxLevelNumber)
        return failed<heroSave>("heroSave.currentLevel " + std::to_string(h.currentLevel) + " is not a level");
    return r;
}

}  // namespace game
