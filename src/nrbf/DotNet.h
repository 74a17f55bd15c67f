// Builds and reads the .NET collections the way .NET's BinaryFormatter
// writes them (observed with Mono 6.8, which writes what .NET Framework 4.x
// does), so callers never repeat this knowledge: List<T>, Stack<T>,
// Dictionary<string, bool>, int[] and rectangular arrays of a class.
// Knows the collection classes' private member names; knows no game record.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "nrbf/Graph.h"

namespace nrbf::dotnet {

extern const char* const kMscorlib;       // the library of system classes
extern const char* const kSystemLibrary;  // where Stack<T> lives

// What a generic collection holds: the member type of one element and the
// element type's assembly-qualified name, used inside generic class names.
struct ElementType {
    TypeInfo type;
    std::string qualifiedName;  // "Inner, probe, Version=0.0.0.0, ..."

    static ElementType ofClass(const std::string& name, const std::string& library);
    static ElementType ofString();
    static ElementType ofPrimitive(PrimitiveType primitive);  // Int32, Boolean, ...
};

// Capacity of a List<T> or Stack<T> after `count` Add or Push calls on a new
// one: 0, then 4, doubling whenever it is full.
std::int32_t growthCapacity(std::size_t count);
// Dictionary's bucket count ("HashSize") after `count` inserts into a new one.
std::int32_t dictionaryHashSize(std::size_t count);

// Member types to declare a member holding one of these collections.
TypeInfo listType(const ElementType& element);
TypeInfo stackType(const ElementType& element);
TypeInfo dictionaryStringBoolType();
TypeInfo arrayType(const ElementType& element, std::size_t rank);  // int[], Inner[], Inner[,,]

// The class of a collection as .NET writes it, for writers and readers that
// work without a graph: its name, its library (empty for mscorlib) and its
// members in order. The Builder makes its layouts from these.
struct ClassShape {
    std::string name;
    std::string library;
    std::vector<Member> members;
};
ClassShape listShape(const ElementType& element);
ClassShape stackShape(const ElementType& element);
// An empty dictionary is written without its pairs member.
ClassShape dictionaryStringBoolShape(bool withPairs);
ClassShape stringBoolPairShape();
ClassShape stringComparerShape();
// The element type of a dictionary's array of pairs.
TypeInfo stringBoolPairType();

// Makes the collection objects of one graph. Keeps one layout per class,
// one shared empty item array per collection and element type (as .NET's
// static empty arrays) and the single string comparer that dictionaries share.
class Builder {
public:
    explicit Builder(Graph& graph) : graph_(graph) {}

    Graph& graph() { return graph_; }

    // One node per text within this builder, as C# literals are interned, so
    // a repeated string is written once and referenced afterwards.
    StringNode* sharedString(std::string_view text);

    // Capacity and version default to those of a new collection filled by
    // Add / Push. Null when the items do not fit the element type or the
    // capacity is smaller than the item count.
    Object* list(const ElementType& element, const std::vector<Value>& items,
                 std::optional<std::int32_t> capacity = std::nullopt, std::optional<std::int32_t> version = std::nullopt);
    // Items from the bottom of the stack to its top (the order of Push calls).
    Object* stack(const ElementType& element, const std::vector<Value>& bottomToTop,
                  std::optional<std::int32_t> capacity = std::nullopt, std::optional<std::int32_t> version = std::nullopt);
    // Entries in insertion order; null when a key repeats.
    Object* dictionaryStringBool(const std::vector<std::pair<std::string, bool>>& entries,
                                 std::optional<std::int32_t> version = std::nullopt);
    Array* int32Array(const std::vector<std::int32_t>& values);
    // A rectangular array of class objects (all null at first), indexed in
    // the order of `lengths`, the last index fastest.
    Array* classArray(const ElementType& element, const std::vector<std::int32_t>& lengths);

private:
    // What every List<T> (or Stack<T>) of one element type shares: its
    // layout and its static empty array. Made once per element type, so a
    // collection costs no type-name text.
    struct SequenceClass {
        const ClassLayout* layout = nullptr;
        Array* emptyItems = nullptr;
    };
    // The layouts of Dictionary<string, bool> and its pairs, made once.
    struct DictionaryClasses {
        const ClassLayout* empty = nullptr;
        const ClassLayout* filled = nullptr;
        const ClassLayout* pair = nullptr;
        TypeInfo pairType;
    };

    SequenceClass& sequenceClass(std::map<std::string, SequenceClass, std::less<>>& known, const ElementType& element,
                                 ClassShape (*shapeOf)(const ElementType&));
    Object* sequence(SequenceClass& kind, const ElementType& element, const std::vector<Value>& items,
                     std::optional<std::int32_t> capacity, std::optional<std::int32_t> version);
    const ClassLayout* layoutFor(const std::string& name, const std::string& library, std::vector<Member> members);
    const DictionaryClasses& dictionaryClasses();
    // sharedString for the key at one position of a dictionary.
    StringNode* keyString(std::size_t position, const std::string& key);
    Object* stringComparer();

    Graph& graph_;
    std::map<std::string, StringNode*, std::less<>> strings_;
    // The previous dictionary's keys: dictionaries of one kind repeat them.
    std::vector<std::pair<std::string, StringNode*>> lastKeys_;
    std::vector<StringNode*> keyNodes_;  // one dictionary's keys, reused
    std::map<std::string, const ClassLayout*> layouts_;
    // Keyed by the element type's qualified name.
    std::map<std::string, SequenceClass, std::less<>> lists_, stacks_;
    std::optional<DictionaryClasses> dictionaries_;
    Object* comparer_ = nullptr;
};

// Readers answer nullopt (or null) when the value is not that collection
// in a sound state: wrong class, missing members, a size beyond its array.
std::optional<std::vector<Value>> readList(const Value& value);
std::optional<std::vector<Value>> readStack(const Value& value);  // bottom to top
std::optional<std::vector<std::pair<std::string, bool>>> readDictionaryStringBool(const Value& value);

// The same checks without copying: the items stay in the graph.
class SequenceItems {
public:
    SequenceItems(const Array* items, std::size_t size) : items_(items), size_(size) {}
    std::size_t size() const { return size_; }
    Value operator[](std::size_t i) const { return i < size_ ? items_->get(i) : Value{}; }

private:
    const Array* items_;
    std::size_t size_;
};
std::optional<SequenceItems> listItems(const Value& value);
std::optional<SequenceItems> stackItems(const Value& value);  // bottom to top
// Fills `out` (cleared first; its storage reused) with views of the keys,
// which live as long as the graph. False in the cases above.
bool readDictionaryStringBool(const Value& value, std::vector<std::pair<std::string_view, bool>>& out);
std::optional<std::vector<std::int32_t>> readInt32Array(const Value& value);
// The array when it is rectangular (or rank 1) of that rank with
// class-typed elements every one of which is null or an object.
Array* readClassArray(const Value& value, std::size_t rank);

}  // namespace nrbf::dotnet
