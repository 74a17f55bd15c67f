// Model records to object graphs (see the header). Members are filled in
// the order of GameSchema, which is the order of the records.
#include "persistence/RecordWriter.h"

#include <array>
#include <unordered_map>

#include "nrbf/DotNet.h"
#include "persistence/GameSchema.h"

namespace game {
namespace {

using nrbf::Value;
using schema::Record;

// Walks the model depth first: a record's method opens an object with start(), converts the nested
// records while filling it, and hands back a Value holding the node. Records held by value get a
// fresh node at each use, while those held by shared pointer go through once(). A builder serves
// one graph, because layouts_ and shared_ hold pointers and values that belong to that graph.
class GraphBuilder {
public:
    explicit GraphBuilder(nrbf::Graph& graph) : graph_(graph), collections_(graph) {}

    Value tower(const Tower& t);
    Value points(const pointsSave& p);
    Value hero(const heroSave& h);

private:
    // Sets the members of a new object one after another, in schema order.
    struct Filler {
        // Members are set by position alone, so the chain of << must follow schema::members(r) for
        // that record exactly. Swapping two values of the same type would still compile and would
        // put each under the other's name. The count lives in the Filler, so a copy taken midway
        // would go on from its own position into the same object.
        nrbf::Object* object;
        std::size_t next = 0;
        Filler& operator<<(const Value& v) {
            object->set(next++, v);
            return *this;
        }
    };

    Filler start(Record r);
    Value text(const std::string& s) { return Value::node(collections_.sharedString(s)); }
    Value visibleFrom(const VisibleFromMap& m) { return Value::node(collections_.dictionaryStringBool(m.toEntries())); }
    // An empty vector is written as null, not as an empty array, so the graph does not tell the
    // two apart.
    Value ints(const std::vector<std::int32_t>& v) { return v.empty() ? Value::null() : Value::node(collections_.int32Array(v)); }
    template <class T, class F>
    Value listOf(Record r, const std::vector<T>& items, F&& each);

    Value coordinates(const Coordinates& c);
    Value sharedCoordinates(const CoordinatesRef& c);
    Value stop(const std::shared_ptr<ElevatorStop>& s);
    Value stopList(const ElevatorStopListRef& list);
    Value control(const ElevatorControlRef& c);
    Value function(const Function& f);
    Value field(const Field& f);
    Value piece(const ObjectToDraw& o);
    Value topPoint(const TopPoint& p);
    Value shortcut(const ShortcutWay& s);
    Value longestRoad(const LongestRoad& l);
    Value step(const Step& s);
    Value coverItem(const CoverItem& c);
    Value mainSaveRecord(const mainSave& m);
    Value grid(const Tower& t);
    Value stack(const Tower& t);

    // One node per shared model record, so a second use refers to the first.
    template <class T, class F>
    Value once(const std::shared_ptr<T>& record, F&& make);

    nrbf::Graph& graph_;
    nrbf::dotnet::Builder collections_;
    // Indexed by the enum's value and sized from heroSave, so heroSave has to stay the last
    // enumerator; one placed after it would index past the end.
    std::array<const nrbf::ClassLayout*, static_cast<std::size_t>(Record::heroSave) + 1> layouts_{};
    // Keyed by the address of the model record with its type dropped. That holds only while the
    // records stay alive and unmoved, which they do here since the builder lives for one call on a
    // const record.
    std::unordered_map<const void*, Value> shared_;
};

GraphBuilder::Filler GraphBuilder::start(Record r) {
    // A reference into the cache, so the assignment below fills the slot and later objects of this
    // class reuse the same layout.
    const nrbf::ClassLayout*& layout = layouts_[static_cast<std::size_t>(r)];
    if (!layout) layout = graph_.layout(schema::className(r), schema::kGameLibrary, schema::members(r));
    return Filler{graph_.object(layout)};
}

// An empty vector gives an empty list node, never null. An item that converts to null keeps its
// place, so the list has as many entries as the vector.
template <class T, class F>
Value GraphBuilder::listOf(Record r, const std::vector<T>& items, F&& each) {
    std::vector<Value> values;
    values.reserve(items.size());
    for (const T& item : items) values.push_back(each(item));
    return Value::node(collections_.list(schema::element(r), values));
}

// With three stops holding the same coordinates pointer, the first call builds the node and the
// other two return the stored Value. A null pointer becomes a null value and is not remembered.
template <class T, class F>
Value GraphBuilder::once(const std::shared_ptr<T>& record, F&& make) {
    if (!record) return Value::null();
    const auto found = shared_.find(record.get());
    if (found != shared_.end()) return found->second;
    const Value made = make(*record);
    // The record is entered only after make returns, so the records must not form a cycle: one
    // that reached itself would recurse without end. make may also add nested records to shared_,
    // which can invalidate found, hence the fresh insertion.
    shared_.emplace(record.get(), made);
    return made;
}

Value GraphBuilder::coordinates(const Coordinates& c) {
    Filler f = start(Record::Coordinates);
    f << Value::int32(c.X) << Value::int32(c.Y) << Value::int32(c.Z);
    return Value::node(f.object);
}

Value GraphBuilder::sharedCoordinates(const CoordinatesRef& c) {
    return once(c, [&](const Coordinates& value) { return coordinates(value); });
}

Value GraphBuilder::stop(const std::shared_ptr<ElevatorStop>& s) {
    return once(s, [&](const ElevatorStop& value) {
        Filler f = start(Record::ElevatorStop);
        f << text(value.elevatorType) << Value::int32(value.floorNr) << sharedCoordinates(value.coordinates)
          << Value::boolean(value.up) << Value::boolean(value.down);
        return Value::node(f.object);
    });
}

Value GraphBuilder::stopList(const ElevatorStopListRef& list) {
    // The list itself is shared, not just its stops, so two controls pointing at one list still do
    // so in the graph. An unset list stays null, while a list without stops becomes an empty list
    // node.
    return once(list, [&](const ElevatorStopList& stops) {
        return listOf(Record::ElevatorStop, stops, [&](const std::shared_ptr<ElevatorStop>& s) { return stop(s); });
    });
}

Value GraphBuilder::control(const ElevatorControlRef& c) {
    return once(c, [&](const ElevatorControl& m) {
        Filler f = start(Record::ElevatorControl);
        f << Value::boolean(m.onTarget) << Value::int32(m.stopY) << Value::boolean(m.isstopY)
          << Value::int32(m.thisNrInElevatorStops) << Value::int32(m.defaultNrInElevatorStops)
          << sharedCoordinates(m.nirestWaterPool) << sharedCoordinates(m.ElevatorControlCoordinates)
          << sharedCoordinates(m.DefaultPositionCoordinates) << stopList(m.ElevatorStops);
        return Value::node(f.object);
    });
}

Value GraphBuilder::function(const Function& s) {
    Filler f = start(Record::Function);
    // Four of the flags are each followed directly by their coordinates, which shifts the
    // positions after them: three flags and four pairs fill 0 to 10, so isStairs lands at 11.
    f << Value::boolean(s.isNearToElevatorStop) << Value::boolean(s.funcRiverStart) << Value::boolean(s.funcRiverEnd)
      << Value::boolean(s.ShortSTARTelevator) << coordinates(s.ShortSTARTCoordinatesElevator)
      << Value::boolean(s.ShortENDelevator) << coordinates(s.ShortENDCoordinatesElevator)
      << Value::boolean(s.ShortSTARTplatform) << coordinates(s.ShortSTARTCoordinatesPlatform)
      << Value::boolean(s.ShortENDPlatform) << coordinates(s.ShortENDCoordinatesPlatform)
      << Value::boolean(s.isStairs) << Value::boolean(s.drabina) << Value::boolean(s.ElevatorRoad)
      << Value::boolean(s.ElevatorStop) << Value::boolean(s.ElevatorStopWidmo) << Value::boolean(s.SHORT)
      << Value::boolean(s.BRICK) << Value::boolean(s.TOP) << Value::boolean(s.END) << Value::boolean(s.START);
    return Value::node(f.object);
}

Value GraphBuilder::piece(const ObjectToDraw& o) {
    // A second Filler with its own count, so filling the rotation does not disturb the positions
    // of the piece that holds it.
    Filler rotate = start(Record::Vector3s);
    rotate << Value::single(o.Rotate.x) << Value::single(o.Rotate.y) << Value::single(o.Rotate.z);
    Filler f = start(Record::ObjectToDraw);
    // An absent Parent is written as null, whereas one that is present but empty is still written
    // as a string.
    f << (o.Parent ? text(*o.Parent) : Value::null()) << text(o.Name) << Value::node(rotate.object);
    return Value::node(f.object);
}

Value GraphBuilder::field(const Field& c) {
    Filler f = start(Record::Field);
    f << Value::boolean(c.draw) << control(c.ElevatorPanel) << control(c.HorizontalPanel)
      << listOf(Record::ObjectToDraw, c.ObjectsToDraw, [&](const ObjectToDraw& o) { return piece(o); })
      << Value::boolean(c.Forbiddenzone) << function(c.SpecialFunction) << Value::int32(c.Road)
      << Value::boolean(c.isTransit) << Value::int32(c.Number) << Value::int32(c.SourceNnumber)
      << Value::int32(c.CorrectWay) << visibleFrom(c.VisibleFrom) << ints(c.flower) << ints(c.flower2);
    return Value::node(f.object);
}

Value GraphBuilder::topPoint(const TopPoint& p) {
    Filler f = start(Record::TopPoint);
    f << sharedCoordinates(p.coordonates) << Value::boolean(p.iWasHere);
    return Value::node(f.object);
}

Value GraphBuilder::shortcut(const ShortcutWay& s) {
    Filler f = start(Record::ShortcutWay);
    f << Value::boolean(s.Road) << Value::boolean(s.Correct) << Value::int32(s.WayLong) << coordinates(s.From)
      << coordinates(s.To) << Value::int32(s.NumFrom) << Value::int32(s.NumTo);
    return Value::node(f.object);
}

Value GraphBuilder::longestRoad(const LongestRoad& l) {
    Filler f = start(Record::LongestRoad);
    f << sharedCoordinates(l.Where) << Value::int32(l.Number);
    return Value::node(f.object);
}

Value GraphBuilder::coverItem(const CoverItem& c) {
    Filler f = start(Record::CoverItem);
    f << coordinates(c.Coordinates) << text(c.VisibleFromKey) << text(c.From);
    return Value::node(f.object);
}

Value GraphBuilder::step(const Step& s) {
    Filler f = start(Record::Step);
    f << coordinates(s.Coordinates)
      << listOf(Record::CoverItem, s.Cover, [&](const CoverItem& c) { return coverItem(c); });
    return Value::node(f.object);
}

Value GraphBuilder::mainSaveRecord(const mainSave& m) {
    Filler f = start(Record::mainSave);
    // A braced list is walked in the order written, so these ten numbers take positions 0 to 9 and
    // the dictionary after the loop takes 10.
    for (std::int32_t v : {m.lastAddNrEND, m.LastHintNrEND, m.lastAddNrPOINT, m.LastHintNrPOINT, m.lastAddNrSPECIAL,
                           m.LastHintNrSPECIAL, m.targetsALL, m.targetsVisited, m.specialsALL, m.specialsVisited})
        f << Value::int32(v);
    f << visibleFrom(m.heroVisibleFrom);
    return Value::node(f.object);
}

Value GraphBuilder::grid(const Tower& t) {
    nrbf::Array* cells = collections_.classArray(schema::element(Record::Field), {t.Y, t.X, t.Z});
    // Cells are numbered with z running fastest, then x, then y, matching the dimensions Y, X, Z
    // given above: the index is (y * X + x) * Z + z. With X = 3 and Z = 2, cell y = 1, x = 2, z =
    // 1 is number 11. Changing the loop nesting without the dimensions would move cells.
    std::size_t i = 0;
    for (std::int32_t y = 0; y < t.Y; ++y)
        for (std::int32_t x = 0; x < t.X; ++x)
            for (std::int32_t z = 0; z < t.Z; ++z) cells->set(i++, field(t.TowerMatrix(y, x, z)));
    return Value::node(cells);
}

Value GraphBuilder::stack(const Tower& t) {
    // A stack shows only its top, so reading it means popping. auto takes a copy, which leaves the
    // tower's own stack untouched.
    auto copy = TowerPrivateAccess::stos(t);
    std::vector<Value> topToBottom;
    for (; !copy.empty(); copy.pop()) topToBottom.push_back(step(copy.top()));
    // The steps were gathered top first and are passed on reversed: pushed as A, B, C they are
    // popped as C, B, A and handed over as A, B, C.
    return Value::node(collections_.stack(schema::element(Record::Step), {topToBottom.rbegin(), topToBottom.rend()}));
}

Value GraphBuilder::tower(const Tower& t) {
    const auto controls = [&](const std::vector<ElevatorControlRef>& list) {
        return listOf(Record::ElevatorControl, list, [&](const ElevatorControlRef& c) { return control(c); });
    };
    const auto pointList = [&](const std::vector<TopPoint>& list) {
        return listOf(Record::TopPoint, list, [&](const TopPoint& p) { return topPoint(p); });
    };
    Filler f = start(Record::Tower);
    // The sizes go out as X, Z, Y, unlike the grid's Y, X, Z. Chained << evaluates left to right,
    // so a control found in one of the lists already has its node when grid() meets it again as a
    // field's panel.
    f << mainSaveRecord(t.MainSave) << sharedCoordinates(t.heroPosition) << controls(t.DefaultElevatorStarts)
      << controls(t.StationaryElevators) << controls(t.HorizontalElevators) << controls(t.ElevatorControls)
      << Value::boolean(t.OuterWalls) << Value::int32(t.X) << Value::int32(t.Z) << Value::int32(t.Y)
      << coordinates(t.Start) << coordinates(t.End)
      << listOf(Record::Coordinates, t.TopList, [&](const CoordinatesRef& c) { return sharedCoordinates(c); })
      << pointList(t.topTargetPoints) << pointList(t.topSpecialPoints)
      << listOf(Record::ShortcutWay, t.ShortcutWays, [&](const ShortcutWay& s) { return shortcut(s); })
      << longestRoad(t.LongestRoad) << Value::boolean(t.MoreTurns) << Value::int32(t.visibleFromDirections)
      << grid(t) << Value::int32(TowerPrivateAccess::zone(t)) << Value::int32(TowerPrivateAccess::tueShortMinLength(t))
      << Value::int32(TowerPrivateAccess::falseShortMinLength(t)) << stack(t)
      << Value::boolean(TowerPrivateAccess::ifPopThenTop(t));
    return Value::node(f.object);
}

Value GraphBuilder::points(const pointsSave& p) {
    const auto pointList = [&](const std::vector<TopPoint>& list) {
        return listOf(Record::TopPoint, list, [&](const TopPoint& point) { return topPoint(point); });
    };
    Filler f = start(Record::pointsSave);
    f << pointList(p.topTargetPoints) << pointList(p.topSpecialPoints) << Value::int32(p.targetsALL)
      << Value::int32(p.targetsVisited) << Value::int32(p.specialsALL) << Value::int32(p.specialsVisited);
    return Value::node(f.object);
}

Value GraphBuilder::hero(const heroSave& h) {
    Filler f = start(Record::heroSave);
    f << sharedCoordinates(h.hp) << visibleFrom(h.heroVisibleFrom) << Value::boolean(h.loadNextLevel)
      << Value::boolean(h.reloadLevel) << Value::boolean(h.newGame) << Value::int32(h.currentLevel);
    return Value::node(f.object);
}

// Here Record is the model type and hides the enum of that name. The builder keeps a reference to
// the local graph, so it must be declared after it and is done before the graph is returned. A new
// builder per call means nodes are never shared between two graphs.
template <class Record, class Make>
nrbf::Graph graphOf(const Record& record, Make make) {
    nrbf::Graph graph;
    GraphBuilder builder(graph);
    graph.setRoot((builder.*make)(record).asNode());
    return graph;
}

}  // namespace

nrbf::Graph towerGraph(const Tower& tower) { return graphOf(tower, &GraphBuilder::tower); }
nrbf::Graph pointsGraph(const pointsSave& points) { return graphOf(points, &GraphBuilder::points); }
nrbf::Graph heroGraph(const heroSave& hero) { return graphOf(hero, &GraphBuilder::hero); }

}  // namespace game
