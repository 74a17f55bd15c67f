// Writer then reader: values, identity (shared nodes, cycles, forward and
// backward references), every primitive type, null runs, metadata reuse
// and graphs too deep for recursion.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "SampleGraphs.h"
#include "nrbf/JsonDump.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

namespace nrbf {
namespace {

const char* const kLib = "RoundTrip, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// The result owns the graph it read, so callers can go on using its nodes after the written bytes
// are gone. Failures are only recorded here, and tests that need a sound result check it again.
ReadResult roundTrip(const Graph& graph) {
    WriteResult written = writeGraph(graph);
    EXPECT_TRUE(written.ok) << written.error;
    ReadResult read = readGraph(written.bytes);
    EXPECT_TRUE(read.ok) << read.error;
    return read;
}

// The search resumes one byte after each match, so overlapping matches count too.
std::size_t occurrences(const std::vector<std::uint8_t>& bytes, const std::string& text) {
    std::size_t n = 0;
    auto at = bytes.begin();
    while ((at = std::search(at, bytes.end(), text.begin(), text.end())) != bytes.end()) ++n, ++at;
    return n;
}

TEST(RoundTrip, TheSampleGraphComesBackWithEveryValueAndEverySharedNode) {
    Graph graph;
    graph.setRoot(samples::makeShapes(graph));
    ReadResult read = roundTrip(graph);
    ASSERT_TRUE(read.ok);
    samples::expectShapes(read.graph.root());
    // One comparison covers ids, references, member order and lengths, since the dump numbers
    // objects as it meets them: a shared node that came back as two would shift the text.
    EXPECT_EQ(dumpJson(read.graph), dumpJson(graph));
}

TEST(RoundTrip, EveryPrimitiveTypeSurvivesAsMemberBoxedValueAndArrayElement) {
    Graph graph;
    const std::string* decimal = graph.decimalText("-12.5");
    // The values sit where a narrower or signed path would spoil them: 4000000000 does not fit
    // Int32, 18000000000000000000 does not fit Int64, 3.5e-310 is a subnormal double, and U+1F600
    // takes four bytes in UTF-8.
    const Value values[] = {Value::boolean(true),   Value::byte(250),          Value::sbyte(-100),
                            Value::int16(-30000),   Value::uint16(65000),      Value::int32(-2000000000),
                            Value::uint32(4000000000u), Value::int64(-9000000000000000000LL),
                            Value::uint64(18000000000000000000ULL), Value::single(-0.1f), Value::real(3.5e-310),
                            Value::character(U'\u00e9'), Value::character(U'\U0001F600'), Value::timeSpan(-36000000000LL),
                            Value::dateTime(0x4000000000001234ULL), Value::decimal(decimal)};
    std::vector<Member> members;
    for (std::size_t i = 0; i < std::size(values); ++i) {
        // Each value gets three members in a row, so value i owns the indexes 3i, 3i+1 and 3i+2;
        // value 2, the SByte, has 6, 7 and 8. The loops below rely on this order.
        members.push_back({"typed" + std::to_string(i), TypeInfo::primitiveOf(values[i].primitive())});
        members.push_back({"boxed" + std::to_string(i), TypeInfo::object()});
        members.push_back({"array" + std::to_string(i), TypeInfo::primitiveArray(values[i].primitive())});
    }
    Object* root = graph.object(graph.layout("AllPrimitives", kLib, members));
    for (std::size_t i = 0; i < std::size(values); ++i) {
        // Element 0 is left unset, so the last check can see that the type's zero survives too.
        Array* array = graph.vector(TypeInfo::primitiveOf(values[i].primitive()), 2);
        ASSERT_TRUE(array->set(1, values[i]));
        ASSERT_TRUE(root->set(3 * i, values[i]));
        ASSERT_TRUE(root->set(3 * i + 1, values[i]));
        ASSERT_TRUE(root->set(3 * i + 2, Value::node(array)));
    }
    graph.setRoot(root);
    ReadResult read = roundTrip(graph);
    const Object* back = asObject(Value::node(read.graph.root()));
    ASSERT_NE(back, nullptr);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(primitiveName(values[i].primitive()));
        // Equality takes in the type as well as the number for the boxed member, which has only
        // its record to say what it holds.
        EXPECT_EQ(back->get(3 * i), values[i]);
        EXPECT_EQ(back->get(3 * i + 1), values[i]);
        const Array* array = asArray(back->get(3 * i + 2));
        ASSERT_NE(array, nullptr);
        EXPECT_EQ(array->get(1), values[i]);
        EXPECT_EQ(array->get(0).primitive(), values[i].primitive()) << "a new element is that type's zero";
    }
}

TEST(RoundTrip, CyclesAndReferencesBothWaysKeepOneNodePerObject) {
    Graph graph;
    // One layout serves both objects, and Self is declared as a plain object so that a link can
    // also travel through a member without a class type.
    const ClassLayout* layout = graph.layout("Link", kLib,
                                             {{"Next", TypeInfo::classIn("Link", kLib)}, {"Self", TypeInfo::object()}});
    Object* a = graph.object(layout);
    Object* b = graph.object(layout);
    // When a is written, b has not been yet, so the reader must be able to join a link to a node
    // whose own links are still unfinished.
    a->set("Next", Value::node(b));
    b->set("Next", Value::node(a));  // back to the root: a backward reference
    // The object refers to itself before its record is complete, so its id has to be known from
    // the start of the record.
    a->set("Self", Value::node(a));
    b->set("Self", Value::node(b));
    graph.setRoot(a);
    ReadResult read = roundTrip(graph);
    Object* ra = asObject(Value::node(read.graph.root()));
    ASSERT_NE(ra, nullptr);
    Object* rb = asObject(ra->get("Next"));
    ASSERT_NE(rb, nullptr);
    EXPECT_NE(ra, rb);
    EXPECT_EQ(rb->get("Next").asNode(), ra);
    EXPECT_EQ(ra->get("Self").asNode(), ra);
    EXPECT_EQ(rb->get("Self").asNode(), rb);
    EXPECT_EQ(read.graph.nodeCount(), 2u);
}

TEST(RoundTrip, ClassMetadataIsWrittenOnceAndNullRunsAreCompressed) {
    Graph graph;
    const ClassLayout* layout = graph.layout("Cell", kLib, {{"N", TypeInfo::primitiveOf(PrimitiveType::Int32)}});
    Array* cells = graph.vector(TypeInfo::classIn("Cell", kLib), 1000);
    // The gaps differ in size: slots 1 and 2 make a run of two nulls, slots 4 to 998 a run of 995.
    // The object at 999 closes the long run, so its place depends on the run being counted
    // exactly.
    for (std::size_t i : {0u, 3u, 999u}) {
        Object* c = graph.object(layout);
        c->set(0, Value::int32(static_cast<std::int32_t>(i)));
        cells->set(i, Value::node(c));
    }
    graph.setRoot(cells);
    WriteResult written = writeGraph(graph);
    ASSERT_TRUE(written.ok);
    // The second and third cells must refer to the first one's class record. Repeating it would
    // add the name twice more and give 4.
    EXPECT_EQ(occurrences(written.bytes, "Cell"), 2u) << "one class record (and the array's type name)";
    EXPECT_LT(written.bytes.size(), 300u) << "995 nulls take three records, not 995";
    ReadResult read = readGraph(written.bytes);
    ASSERT_TRUE(read.ok) << read.error;
    const Array* back = asArray(Value::node(read.graph.root()));
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->size(), 1000u);
    for (std::size_t i = 0; i < 1000; ++i) {
        const Object* c = asObject(back->get(i));
        // Each cell holds its own index, so an object that slid along by one slot would show up
        // here.
        if (i == 0 || i == 3 || i == 999) ASSERT_TRUE(c && c->get(0).asInt32() == static_cast<std::int32_t>(i)) << i;
        else ASSERT_TRUE(back->get(i).isNull()) << i;
    }
}

TEST(RoundTrip, ChainsTooDeepForRecursionSurviveWritingReadingAndDumping) {
    // Runs the chain both ways, because inline objects and objects with records of their own are
    // written differently.
    for (bool inlineLinks : {false, true}) {
        SCOPED_TRACE(inlineLinks ? "inline links" : "separate records");
        Graph graph;
        const ClassLayout* layout = graph.layout("Link", kLib,
                                                 {{"Next", TypeInfo::classIn("Link", kLib)},
                                                  {"N", TypeInfo::primitiveOf(PrimitiveType::Int32)}});
        const int length = inlineLinks ? 5000 : 200000;
        Object* head = nullptr;
        // Built from the tail: the first link made has N equal to the length and a null Next, and
        // the last one made, with N equal to 1, becomes the root. Building needs no recursion
        // either.
        for (int i = length; i > 0; --i) {
            Object* link = graph.object(layout);
            link->writeInline = inlineLinks;
            link->set(0, Value::node(head));
            link->set(1, Value::int32(i));
            head = link;
        }
        graph.setRoot(head);
        ReadResult read = roundTrip(graph);
        int count = 0;
        // Walks by a loop, since recursion here would meet the same depth. asObject gives null for
        // the last link's null and ends it, and counting up from 1 shows that no link was lost or
        // reordered.
        for (const Object* at = asObject(Value::node(read.graph.root())); at; at = asObject(at->get(0)))
            ASSERT_EQ(at->get(1).asInt32(), ++count);
        EXPECT_EQ(count, length);
        // The last link's number is in the text only if the dump reached the deepest object.
        EXPECT_NE(dumpJson(read.graph).find("\"N\": " + std::to_string(length)), std::string::npos);
    }
}

// The writer keeps ids by each graph's own node and layout numbers; nodes
// of a second graph carry the same numbers and must still be told apart.
TEST(RoundTrip, NodesAndClassesBorrowedFromAnotherGraphKeepTheirOwnIdentity) {
    // Both graphs must outlive the write, as mine will point at nodes that theirs owns.
    Graph mine, theirs;
    const ClassLayout* holder = mine.layout("Holder", kLib,
                                            {{"first", TypeInfo::object()}, {"second", TypeInfo::object()},
                                             {"third", TypeInfo::object()}, {"again", TypeInfo::object()}});
    // The order of creation matters. The root is the first node of one graph and the borrowed
    // object the first of the other, and each string comes second, so the numbers pair up across
    // the graphs.
    Object* root = mine.object(holder);
    StringNode* ours = mine.string("ours");
    Object* other = theirs.object(theirs.layout("Other", kLib, {{"n", TypeInfo::primitiveOf(PrimitiveType::Int32)}}));
    other->set(0, Value::int32(7));
    StringNode* borrowed = theirs.string("borrowed");
    // Fatal on purpose: if numbering changed and nothing collided, the rest would pass without
    // testing anything.
    ASSERT_EQ(root->serial, other->serial) << "the case needs numbers that collide";
    ASSERT_EQ(holder->serial(), other->layout().serial());
    root->set(0, Value::node(ours));
    root->set(1, Value::node(other));
    root->set(2, Value::node(borrowed));
    // Used again after the borrowed string has been written, so a lookup by number alone could
    // give back the wrong string here.
    root->set(3, Value::node(ours));
    mine.setRoot(root);

    ReadResult read = roundTrip(mine);
    ASSERT_TRUE(read.ok);
    const Object* back = asObject(Value::node(read.graph.root()));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(asString(back->get("first")), nullptr);
    EXPECT_EQ(asString(back->get("first"))->text, "ours");
    const Object* otherBack = asObject(back->get("second"));
    ASSERT_NE(otherBack, nullptr);
    // Holder and Other share a layout number, so a writer that went by it alone would take the
    // second class as already described.
    EXPECT_EQ(otherBack->className(), "Other");
    EXPECT_EQ(otherBack->get("n").asInt32(), 7);
    ASSERT_NE(asString(back->get("third")), nullptr);
    EXPECT_EQ(asString(back->get("third"))->text, "borrowed");
    EXPECT_EQ(back->get("again").asNode(), back->get("first").asNode()) << "a node used twice is still one node";
}

// With nothing to start from, the writer reports failure in its result and gives a reason.
TEST(RoundTrip, AGraphWithoutRootIsRefused) {
    Graph graph;
    const WriteResult written = writeGraph(graph);
    EXPECT_FALSE(written.ok);
    EXPECT_FALSE(written.error.empty());
}

}  // namespace
}  // namespace nrbf
