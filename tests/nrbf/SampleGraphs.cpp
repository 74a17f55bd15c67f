// Builds and checks the sample graphs shared with the .NET peer.
#include "SampleGraphs.h"

#include <gtest/gtest.h>

#include "nrbf/DotNet.h"

namespace nrbf::samples {

// Sample graphs are assembled from class layouts and objects inside a Graph the caller passes in,
// and a shapes graph that has been read back is walked and compared with the values it was built
// from. makeShapes stores some nodes in several places, and expectShapes compares node pointers
// there, so sharing is checked as well as content. Each layout is made once per make function and
// handed to the helpers that build points and items. The literals in makeShapes and expectShapes
// mirror each other: a value changed in one must change in the other.
const char* const kLibrary = "TowerPeerSamples, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

namespace {

using dotnet::ElementType;

const TypeInfo kInt32 = TypeInfo::primitiveOf(PrimitiveType::Int32);

ElementType pointType() { return ElementType::ofClass("Point", kLibrary); }
ElementType itemType() { return ElementType::ofClass("Item", kLibrary); }

const ClassLayout* pointLayout(Graph& g) {
    return g.layout("Point", kLibrary, {{"X", kInt32}, {"Y", kInt32}, {"Z", kInt32}});
}

// Every call makes a new object, so two points with equal coordinates are still two nodes. To
// share a point, store the returned pointer more than once, as makeShapes does with origin.
Object* point(Graph& g, const ClassLayout* layout, int x, int y, int z) {
    Object* p = g.object(layout);
    p->set("X", Value::int32(x));
    p->set("Y", Value::int32(y));
    p->set("Z", Value::int32(z));
    return p;
}

// The calls to item() fill this with a brace list, so the field order is the argument order there.
// where may be null: beta passes nullptr, and expectShapes wants a null member back.
struct ItemValues {
    Node* name;
    int score;
    float weight;
    double ratio;
    bool active;
    Node* where;
};

Object* item(Graph& g, const ClassLayout* layout, const ItemValues& v) {
    Object* o = g.object(layout);
    o->set("Name", Value::node(v.name));
    o->set("Score", Value::int32(v.score));
    o->set("Weight", Value::single(v.weight));
    o->set("Ratio", Value::real(v.ratio));
    o->set("Active", Value::boolean(v.active));
    o->set("Where", Value::node(v.where));
    return o;
}

// The names here must match the ones makeShapes sets and expectShapes reads. Missing and NoText
// are declared but never set by makeShapes, which is how the graph gets a null class member and a
// null string member.
const ClassLayout* shapesLayout(Graph& g) {
    const TypeInfo pointMember = TypeInfo::classIn("Point", kLibrary);
    const TypeInfo itemMember = TypeInfo::classIn("Item", kLibrary);
    const TypeInfo items = dotnet::listType(itemType());
    const TypeInfo flags = dotnet::dictionaryStringBoolType();
    const TypeInfo trail = dotnet::stackType(pointType());
    const TypeInfo numbers = dotnet::arrayType(ElementType::ofPrimitive(PrimitiveType::Int32), 1);
    return g.layout("Shapes", kLibrary,
                    {{"Origin", pointMember}, {"SameOrigin", pointMember}, {"Nested", itemMember},
                     {"Missing", itemMember}, {"Items", items}, {"Names", dotnet::listType(ElementType::ofString())},
                     {"NoItems", items}, {"NoItemsEither", items}, {"Flags", flags}, {"NoFlags", flags},
                     {"Trail", trail}, {"NoTrail", trail}, {"Numbers", numbers}, {"NoNumbers", numbers},
                     {"Grid", dotnet::arrayType(itemType(), 3)},
                     {"Single", TypeInfo::primitiveOf(PrimitiveType::Single)},
                     {"Double", TypeInfo::primitiveOf(PrimitiveType::Double)},
                     {"Yes", TypeInfo::primitiveOf(PrimitiveType::Boolean)},
                     {"No", TypeInfo::primitiveOf(PrimitiveType::Boolean)}, {"Negative", kInt32},
                     {"Text", TypeInfo::string()}, {"NoText", TypeInfo::string()}});
}

const Object* member(const Object* o, const char* name) { return asObject(o->get(name)); }

// The ASSERT returns from this helper only. After a null point the caller goes on with its next
// check.
void expectPoint(const Value& v, int x, int y, int z) {
    const Object* p = asObject(v);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->className(), "Point");
    EXPECT_EQ(p->get("X").asInt32(), x);
    EXPECT_EQ(p->get("Y").asInt32(), y);
    EXPECT_EQ(p->get("Z").asInt32(), z);
}

// The placeholder equals none of the expected strings, so a null or a node of another kind fails
// the comparison instead of being dereferenced.
std::string text(const Value& v) {
    const StringNode* s = asString(v);
    return s ? s->text : "<not a string>";
}

}  // namespace

Node* makeShapes(Graph& g) {
    dotnet::Builder b(g);
    const ClassLayout* itemLayout = g.layout("Item", kLibrary,
                                             {{"Name", TypeInfo::string()}, {"Score", kInt32},
                                              {"Weight", TypeInfo::primitiveOf(PrimitiveType::Single)},
                                              {"Ratio", TypeInfo::primitiveOf(PrimitiveType::Double)},
                                              {"Active", TypeInfo::primitiveOf(PrimitiveType::Boolean)},
                                              {"Where", TypeInfo::classIn("Point", kLibrary)}});
    const ClassLayout* pl = pointLayout(g);
    Object* s = g.object(shapesLayout(g));
    Object* origin = point(g, pl, 1, -2, 3);
    // This one node becomes the name of first, entries 0 and 2 of Names, and Text. expectShapes
    // compares the pointers, so a second string with the same letters in any of these places would
    // fail.
    StringNode* alpha = b.sharedString("alpha");
    Object* nested = item(g, itemLayout, {g.string("nested"), -40, 0.5f, -2.25, true, point(g, pl, 0, 0, 0)});
    // origin is also the Where of this item, so the same point is reached through Origin,
    // SameOrigin, an item in a list and the middle of Trail.
    Object* first = item(g, itemLayout, {alpha, 1, 1.25f, 0.1, false, origin});
    // beta holds the extremes: the lowest Int32, a small negative float and 1e300, which is beyond
    // the range of a float and would be lost if the ratio were ever narrowed to single.
    Object* beta = item(g, itemLayout, {g.string("beta"), INT32_MIN, -3.5e-3f, 1e300, true, nullptr});
    s->set("Origin", Value::node(origin));
    s->set("SameOrigin", Value::node(origin));
    s->set("Nested", Value::node(nested));
    // The null sits between two items, so the list must come back with three entries and entry 1
    // null, not closed up to two.
    s->set("Items", Value::node(b.list(itemType(), {Value::node(first), Value::null(), Value::node(beta)})));
    // The trailing null counts as an entry, which makes five. Entry 3 has four letters outside
    // ASCII, so its byte length and its character count differ once encoded.
    s->set("Names", Value::node(b.list(ElementType::ofString(),
                                       {Value::node(alpha), Value::node(g.string("gamma")), Value::node(alpha),
                                        Value::node(g.string("Za\u017c\u00f3\u0142\u0107")), Value::null()})));
    // These are two list objects, not one stored twice, yet expectShapes requires both to hold the
    // same empty backing array.
    s->set("NoItems", Value::node(b.list(itemType(), {})));
    s->set("NoItemsEither", Value::node(b.list(itemType(), {})));
    // The order of the pairs matters: expectShapes compares them as a vector, so the same keys in
    // another order would fail.
    s->set("Flags", Value::node(b.dictionaryStringBool(
                        {{"positiveX", true}, {"negativeX", false}, {"positiveZ", true}, {"negativeZ", false}})));
    s->set("NoFlags", Value::node(b.dictionaryStringBool({})));
    // The entries are given in the order readStack must return them: (5, 6, 7) at index 0, the
    // shared origin at 1, (-8, 9, -10) at 2.
    s->set("Trail", Value::node(b.stack(pointType(), {Value::node(point(g, pl, 5, 6, 7)), Value::node(origin),
                                                      Value::node(point(g, pl, -8, 9, -10))})));
    s->set("NoTrail", Value::node(b.stack(pointType(), {})));
    s->set("Numbers", Value::node(b.int32Array({0, -1, INT32_MAX, INT32_MIN, 42})));
    s->set("NoNumbers", Value::node(b.int32Array({})));
    // Two by three by two gives 12 cells, of which three are filled below. The others are left
    // alone and must read back as null.
    Array* grid = b.classArray(itemType(), {2, 3, 2});
    grid->set(grid->flatIndex({0, 0, 0}), Value::node(first));
    grid->set(grid->flatIndex({0, 1, 1}), Value::node(item(g, itemLayout, {g.string("grid"), 7, 7.0f, 7.0, true, point(g, pl, 0, 1, 1)})));
    grid->set(grid->flatIndex({1, 2, 1}), Value::node(nested));
    s->set("Grid", Value::node(grid));
    s->set("Single", Value::single(-1.25f));
    // Too small for a float, so a detour through single precision would turn it into zero.
    s->set("Double", Value::real(1e-300));
    s->set("Yes", Value::boolean(true));
    s->set("No", Value::boolean(false));
    s->set("Negative", Value::int32(-7));
    s->set("Text", Value::node(alpha));
    return s;
}

// Here the dictionary is itself the root, where in makeShapes it is a member of an object.
Node* makeFlags(Graph& g) {
    dotnet::Builder b(g);
    return b.dictionaryStringBool({{"positiveX", true}, {"negativeX", true}, {"positiveZ", false}, {"negativeZ", true}});
}

Node* makePoints(Graph& g) {
    dotnet::Builder b(g);
    const ClassLayout* pl = pointLayout(g);
    std::vector<Value> points;
    // Gives (0, 0, 0), (1, -1, 1), (2, -2, 4), (3, -3, 9) and (4, -4, 16).
    for (int i = 0; i < 5; ++i) points.push_back(Value::node(point(g, pl, i, -i, i * i)));
    return b.list(pointType(), points);
}

void expectShapes(const Node* root) {
    // Value::node is given a non-const pointer here, hence the cast; the checks below only read
    // the graph.
    const Object* s = asObject(Value::node(const_cast<Node*>(root)));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->className(), "Shapes");
    expectPoint(s->get("Origin"), 1, -2, 3);
    EXPECT_EQ(s->get("SameOrigin").asNode(), s->get("Origin").asNode()) << "a shared record must stay shared";
    EXPECT_TRUE(s->get("Missing").isNull());
    EXPECT_TRUE(s->get("NoText").isNull());

    const Object* nested = member(s, "Nested");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(text(nested->get("Name")), "nested");
    EXPECT_EQ(nested->get("Score").asInt32(), -40);
    EXPECT_EQ(nested->get("Weight").asSingle(), 0.5f);
    EXPECT_EQ(nested->get("Ratio").asDouble(), -2.25);
    EXPECT_EQ(nested->get("Active").asBool(), true);
    expectPoint(nested->get("Where"), 0, 0, 0);

    // The result is tested before its size, so a member that is not a readable list fails here and
    // is not dereferenced.
    const auto items = dotnet::readList(s->get("Items"));
    ASSERT_TRUE(items && items->size() == 3);
    const Object* first = asObject((*items)[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->get("Where").asNode(), s->get("Origin").asNode());
    EXPECT_TRUE((*items)[1].isNull());
    const Object* beta = asObject((*items)[2]);
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(beta->get("Score").asInt32(), INT32_MIN);
    EXPECT_EQ(beta->get("Weight").asSingle(), -3.5e-3f);
    EXPECT_EQ(beta->get("Ratio").asDouble(), 1e300);
    EXPECT_TRUE(beta->get("Where").isNull());

    const auto names = dotnet::readList(s->get("Names"));
    ASSERT_TRUE(names && names->size() == 5);
    EXPECT_EQ(text((*names)[0]), "alpha");
    EXPECT_EQ(text((*names)[1]), "gamma");
    EXPECT_EQ((*names)[2].asNode(), (*names)[0].asNode()) << "one string instance, written once";
    EXPECT_EQ(text((*names)[3]), "Za\u017c\u00f3\u0142\u0107");
    EXPECT_TRUE((*names)[4].isNull());
    // The sharing must hold across different holders too: a plain string member and an item inside
    // another list point at the string that Names holds.
    EXPECT_EQ(s->get("Text").asNode(), (*names)[0].asNode());
    EXPECT_EQ(first->get("Name").asNode(), (*names)[0].asNode());

    const auto noItems = dotnet::readList(s->get("NoItems"));
    ASSERT_TRUE(noItems && noItems->empty());
    EXPECT_EQ(asObject(s->get("NoItems"))->get("_items").asNode(),
              asObject(s->get("NoItemsEither"))->get("_items").asNode())
        << "empty lists of one element type share one empty array";

    const auto flags = dotnet::readDictionaryStringBool(s->get("Flags"));
    const std::vector<std::pair<std::string, bool>> expectedFlags = {
        {"positiveX", true}, {"negativeX", false}, {"positiveZ", true}, {"negativeZ", false}};
    ASSERT_TRUE(flags);
    EXPECT_EQ(*flags, expectedFlags);
    const auto noFlags = dotnet::readDictionaryStringBool(s->get("NoFlags"));
    ASSERT_TRUE(noFlags);
    EXPECT_TRUE(noFlags->empty());

    const auto trail = dotnet::readStack(s->get("Trail"));
    ASSERT_TRUE(trail && trail->size() == 3);
    expectPoint((*trail)[0], 5, 6, 7);
    EXPECT_EQ((*trail)[1].asNode(), s->get("Origin").asNode());
    expectPoint((*trail)[2], -8, 9, -10);
    const auto noTrail = dotnet::readStack(s->get("NoTrail"));
    ASSERT_TRUE(noTrail && noTrail->empty());

    EXPECT_EQ(dotnet::readInt32Array(s->get("Numbers")), (std::vector<std::int32_t>{0, -1, INT32_MAX, INT32_MIN, 42}));
    EXPECT_EQ(dotnet::readInt32Array(s->get("NoNumbers")), std::vector<std::int32_t>{});

    Array* grid = dotnet::readClassArray(s->get("Grid"), 3);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->lengths(), (std::vector<std::int32_t>{2, 3, 2}));
    // Every cell is visited, not just the three filled ones. An item that landed in the wrong cell
    // fails twice: its own cell lacks it, and the cell it went to is not null.
    for (std::size_t i = 0; i < grid->size(); ++i) {
        const Value cell = grid->get(i);
        // first is entry 0 of Items and nested is the Nested member, so these two cells must hold
        // the very same nodes, not equal copies.
        if (i == grid->flatIndex({0, 0, 0})) EXPECT_EQ(cell.asNode(), first);
        else if (i == grid->flatIndex({1, 2, 1})) EXPECT_EQ(cell.asNode(), nested);
        else if (i == grid->flatIndex({0, 1, 1})) {
            const Object* g = asObject(cell);
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(text(g->get("Name")), "grid");
            expectPoint(g->get("Where"), 0, 1, 1);
        } else EXPECT_TRUE(cell.isNull()) << "cell " << i;
    }

    EXPECT_EQ(s->get("Single").asSingle(), -1.25f);
    EXPECT_EQ(s->get("Double").asDouble(), 1e-300);
    EXPECT_EQ(s->get("Yes").asBool(), true);
    EXPECT_EQ(s->get("No").asBool(), false);
    EXPECT_EQ(s->get("Negative").asInt32(), -7);
}

}  // namespace nrbf::samples
