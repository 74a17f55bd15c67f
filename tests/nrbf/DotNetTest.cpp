// The .NET collection shapes: growth rules observed in Mono's writer, the
// builders' sharing (empty arrays, comparer, strings) and the readers'
// refusal of collections in an unsound state.
#include <gtest/gtest.h>

#include "nrbf/DotNet.h"

namespace nrbf::dotnet {
namespace {

// Class element types carry this library name, and the expected type names below are built from
// the same constant, so the two cannot drift apart.
const char* const kLib = "DotNetTest, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// The pairs sit on both sides of each step: four items still fit the first block of 4, and the
// fifth doubles it to 8. Nine items therefore pass through 4 and 8 to reach 16, and an empty
// collection keeps capacity 0.
TEST(DotNetGrowth, ListAndStackCapacityFollowsAddFromEmpty) {
    // Mono: List<int>.Capacity after n Add calls.
    const std::pair<std::size_t, std::int32_t> cases[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {17, 32}, {33, 64}};
    for (const auto& [count, capacity] : cases) EXPECT_EQ(growthCapacity(count), capacity) << count;
}

// A size serves as many entries as its own value and the next entry moves on: 7 entries keep 7,
// the 8th gives 17; 17 keep 17, the 18th gives 37.
TEST(DotNetGrowth, DictionaryHashSizeFollowsDotNetsPrimes) {
    // 0..39 entries observed in Mono's files; 90 and 198 from .NET's prime table.
    const std::pair<std::size_t, std::int32_t> cases[] = {{0, 0},   {1, 3},   {3, 3},   {4, 7},   {7, 7},    {8, 17},
                                                          {17, 17}, {18, 37}, {37, 37}, {38, 89}, {90, 197}, {198, 431}};
    for (const auto& [count, hashSize] : cases) EXPECT_EQ(dictionaryHashSize(count), hashSize) << count;
}

TEST(DotNetBuilder, AListHoldsItsItemsInACapacitySizedArrayWithItsVersion) {
    Graph g;
    Builder b(g);
    const ElementType ints = ElementType::ofPrimitive(PrimitiveType::Int32);
    // No capacity or version is passed, so both are derived from the item count: five items need
    // growth step 8, and the version is 5, as if Add had run once per item.
    Object* list = b.list(ints, {Value::int32(1), Value::int32(2), Value::int32(3), Value::int32(4), Value::int32(5)});
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->className(),
              "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
              "PublicKeyToken=b77a5c561934e089]]");
    EXPECT_EQ(asArray(list->get("_items"))->size(), 8u);
    EXPECT_EQ(list->get("_size").asInt32(), 5);
    EXPECT_EQ(list->get("_version").asInt32(), 5);
    // Reading goes by _size, not by the array: five of the eight slots come back, without the
    // unused tail.
    EXPECT_EQ(readList(Value::node(list))->size(), 5u);

    // Explicit arguments win over the derived ones. One item would otherwise give capacity 4 and
    // version 1.
    Object* explicitCapacity = b.list(ints, {Value::int32(1)}, 1, 9);
    ASSERT_NE(explicitCapacity, nullptr);
    EXPECT_EQ(asArray(explicitCapacity->get("_items"))->size(), 1u);
    EXPECT_EQ(explicitCapacity->get("_version").asInt32(), 9);

    // A capacity that cannot hold the items yields no list at all; it is not raised to fit.
    EXPECT_EQ(b.list(ints, {Value::int32(1), Value::int32(2)}, 1), nullptr) << "capacity below the count";
    EXPECT_EQ(b.list(ints, {Value::boolean(true)}), nullptr) << "an item of another type";
}

TEST(DotNetBuilder, EmptyCollectionsShareTheirClassesStaticEmptyArray) {
    Graph g;
    Builder b(g);
    const ElementType item = ElementType::ofClass("Item", kLib);
    // The comparisons below are between node addresses, not contents: two separate but equally
    // empty arrays would fail the first one.
    const Node* list1 = asObject(Value::node(b.list(item, {})))->get("_items").asNode();
    const Node* list2 = asObject(Value::node(b.list(item, {})))->get("_items").asNode();
    const Node* stack = asObject(Value::node(b.stack(item, {})))->get("_array").asNode();
    const Node* other = asObject(Value::node(b.list(ElementType::ofString(), {})))->get("_items").asNode();
    EXPECT_EQ(list1, list2);
    EXPECT_NE(list1, stack) << "List<T> and Stack<T> each have their own";
    // Sharing goes by the full generic type, so a list of strings does not use the empty array of
    // a list of Item.
    EXPECT_NE(list1, other);
}

TEST(DotNetBuilder, AStackLivesInTheSystemLibraryAndReadsBottomToTop) {
    Graph g;
    Builder b(g);
    // Items are given in push order, the bottom first, and readStack returns them in that same
    // order, so index 1 of two is the top.
    Object* stack = b.stack(ElementType::ofString(), {Value::node(b.sharedString("bottom")), Value::node(b.sharedString("top"))});
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->layout().library(), kSystemLibrary);
    const auto items = readStack(Value::node(stack));
    ASSERT_TRUE(items && items->size() == 2);
    EXPECT_EQ(asString((*items)[1])->text, "top");
    EXPECT_FALSE(readList(Value::node(stack))) << "a stack is not a list";
}

TEST(DotNetBuilder, DictionariesShareOneComparerAndAnEmptyOneHasNoPairs) {
    Graph g;
    Builder b(g);
    Object* full = b.dictionaryStringBool({{"a", true}, {"b", false}});
    Object* empty = b.dictionaryStringBool({});
    ASSERT_TRUE(full && empty);
    EXPECT_EQ(full->get("Comparer").asNode(), empty->get("Comparer").asNode());
    EXPECT_TRUE(full->has("KeyValuePairs"));
    EXPECT_FALSE(empty->has("KeyValuePairs"));
    // Without KeyValuePairs the members left are Version, Comparer and HashSize.
    EXPECT_EQ(empty->memberCount(), 3u);
    // Two entries fall in the first step of the prime table, so the hash size is 3, while the
    // version counts the two insertions.
    EXPECT_EQ(full->get("HashSize").asInt32(), 3);
    EXPECT_EQ(full->get("Version").asInt32(), 2);
    const Object* pair = asObject(asArray(full->get("KeyValuePairs"))->get(0));
    EXPECT_TRUE(pair->writeInline) << "KeyValuePair is a struct";
    EXPECT_EQ(b.dictionaryStringBool({{"a", true}, {"a", false}}), nullptr) << "a repeated key";
    // Many keys are checked by sorting rather than pairwise.
    std::vector<std::pair<std::string, bool>> many;
    // Forty keys in numeric order are not in text order: "key10" sorts before "key2". Reading back
    // must give the order of insertion, so a check that sorted the pairs themselves would fail the
    // comparison below.
    for (int i = 0; i < 40; ++i) many.emplace_back("key" + std::to_string(i), i % 2 == 0);
    ASSERT_NE(b.dictionaryStringBool(many), nullptr);
    EXPECT_EQ(readDictionaryStringBool(Value::node(b.dictionaryStringBool(many))), many);
    // The last key becomes "key0", 39 places from its twin, so comparing neighbours in the given
    // order would miss it.
    many.back().first = many.front().first;
    EXPECT_EQ(b.dictionaryStringBool(many), nullptr) << "a repeated key among many";
    EXPECT_EQ(readDictionaryStringBool(Value::node(full)), (std::vector<std::pair<std::string, bool>>{{"a", true}, {"b", false}}));
}

TEST(DotNetReaders, RefuseCollectionsInAnUnsoundState) {
    Graph g;
    Builder b(g);
    Object* list = b.list(ElementType::ofString(), {Value::node(g.string("x"))});
    // One item gave an array of 4 slots, so a size of 5 points one past its end.
    list->set("_size", Value::int32(5));
    EXPECT_FALSE(readList(Value::node(list))) << "size beyond the array";
    list->set("_size", Value::int32(-1));
    EXPECT_FALSE(readList(Value::node(list))) << "negative size";

    Object* dict = b.dictionaryStringBool({{"a", true}, {"b", true}});
    // The pair is edited in place inside the dictionary's array, which gets past the builder's own
    // check for repeated keys and leaves the reader to find them.
    Object* second = asObject(asArray(dict->get("KeyValuePairs"))->get(1));
    second->set("key", Value::node(g.string("a")));
    EXPECT_FALSE(readDictionaryStringBool(Value::node(dict))) << "a repeated key";
    second->set("key", Value::null());
    EXPECT_FALSE(readDictionaryStringBool(Value::node(dict))) << "a null key";

    // An array of strings is refused although it is an array, and so is a null.
    EXPECT_FALSE(readInt32Array(Value::node(g.vector(TypeInfo::string(), 2))));
    EXPECT_FALSE(readInt32Array(Value::null()));
    Array* cube = b.classArray(ElementType::ofClass("Item", kLib), {2, 2, 2});
    // The reader hands back the very array it checked, not a copy, and accepts elements that are
    // still null. The rank must match exactly, as the next line shows.
    EXPECT_EQ(readClassArray(Value::node(cube), 3), cube);
    EXPECT_EQ(readClassArray(Value::node(cube), 2), nullptr);
    // One element of the wrong kind is enough to refuse the whole array.
    cube->set(0, Value::node(g.string("not an object")));
    EXPECT_EQ(readClassArray(Value::node(cube), 3), nullptr);
}

TEST(DotNetTypes, MemberTypesNameTheCollectionClasses) {
    const ElementType item = ElementType::ofClass("Item", kLib);
    // The brackets hold one comma fewer than the rank, so rank 3 gives two and rank 1 none.
    EXPECT_EQ(arrayType(item, 3), TypeInfo::classIn("Item[,,]", kLib));
    EXPECT_EQ(arrayType(item, 1), TypeInfo::classIn("Item[]", kLib));
    // One-dimensional arrays of primitives and of strings have type codes of their own in the
    // format and carry no class name.
    EXPECT_EQ(arrayType(ElementType::ofPrimitive(PrimitiveType::Int32), 1), TypeInfo::primitiveArray(PrimitiveType::Int32));
    EXPECT_EQ(arrayType(ElementType::ofString(), 1), TypeInfo::stringArray());
    // Stack lives outside the core library, so its member type must name a library; List is a
    // system class and needs none.
    EXPECT_EQ(stackType(item).binary, BinaryType::Class);
    EXPECT_EQ(listType(item).binary, BinaryType::SystemClass);
    EXPECT_EQ(listType(item).className,
              std::string("System.Collections.Generic.List`1[[Item, ") + kLib + "]]");
}

}  // namespace
}  // namespace nrbf::dotnet
