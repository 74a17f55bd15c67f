// The JSON dump: identity as $id / $ref, members in order, typed
// primitives, always-valid JSON text.
#include <gtest/gtest.h>

#include "nrbf/JsonDump.h"

namespace nrbf {
namespace {

TEST(JsonDump, ShowsMembersInOrderAndASharedObjectOnceThenByReference) {
    Graph g;
    const ClassLayout* point = g.layout("P", "Lib", {{"X", TypeInfo::primitiveOf(PrimitiveType::Int32)}});
    // B is declared before A on purpose: a dump that sorted its members would fail the exact text
    // below. It also decides that B shows the object in full and A only refers to it.
    const ClassLayout* pair = g.layout("Pair", "", {{"B", TypeInfo::object()}, {"A", TypeInfo::object()},
                                                    {"S", TypeInfo::string()}, {"L", TypeInfo::object()},
                                                    {"N", TypeInfo::object()}});
    Object* p = g.object(point);
    p->set(0, Value::int32(-3));
    Object* root = g.object(pair);
    root->set("B", Value::node(p));
    root->set("A", Value::node(p));
    root->set("S", Value::node(g.string("q\"\\\n")));
    // L is declared as an object, so its Int64 is boxed and the dump must name the type; X has a
    // declared primitive type and stays a bare number.
    root->set("L", Value::int64(-5));
    Array* list = g.vector(TypeInfo::primitiveOf(PrimitiveType::Boolean), 2);
    // Only element 1 is set; element 0 shows the false a new Boolean array starts with.
    list->set(1, Value::boolean(true));
    root->set("N", Value::node(list));
    EXPECT_EQ(dumpJson(root),
              "{\"$id\": 1, \"$class\": \"Pair\",\n"
              "  \"B\": {\"$id\": 2, \"$class\": \"P\", \"$library\": \"Lib\",\n"
              "    \"X\": -3\n"
              "  },\n"
              "  \"A\": {\"$ref\": 2},\n"
              "  \"S\": \"q\\\"\\\\\\u000a\",\n"
              "  \"L\": {\"$type\": \"Int64\", \"value\": -5},\n"
              "  \"N\": {\"$id\": 3, \"$array\": \"Boolean\", \"$lengths\": [2], \"items\": [\n"
              "    false,\n"
              "    true\n"
              "  ]}\n"
              "}\n");
}

TEST(JsonDump, MalformedUtf8AndOddNumbersStillGiveValidJson) {
    Graph g;
    const ClassLayout* layout = g.layout("T", "", {{"S", TypeInfo::string()}, {"D", TypeInfo::object()}});
    Object* o = g.object(layout);
    o->set(0, Value::node(g.string(std::string("ok\xC3\xA9 bad\xFF\xC3"))));
    // JSON has no number for infinity, so the value must come out as a string.
    o->set(1, Value::real(1.0 / 0.0));
    const std::string json = dumpJson(o);
    EXPECT_NE(json.find("\"ok\xC3\xA9 bad\\ufffd\\ufffd\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"D\": \"Infinity\""), std::string::npos) << json;
    EXPECT_EQ(dumpJson(nullptr), "null\n");
}

}  // namespace
}  // namespace nrbf
