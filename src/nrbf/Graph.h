// The in-memory object graph: strings, class objects and arrays, each a
// node whose address is its identity (a node used twice is written once),
// owned by one Graph that keeps them in arenas so a large read graph stays
// small and fast to build. Knows nothing of the wire format or of .NET's
// collection classes (see Writer, Reader, DotNet).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "nrbf/Slots.h"
#include "nrbf/Types.h"
#include "nrbf/Value.h"

namespace nrbf {

// The declared type of a member or of an array's elements.
struct TypeInfo {
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    std::string library;                            // Class only: its library name

    static TypeInfo primitiveOf(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
    static TypeInfo string() { return {BinaryType::String, PrimitiveType::None, {}, {}}; }
    static TypeInfo object() { return {BinaryType::Object, PrimitiveType::None, {}, {}}; }
    static TypeInfo systemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), {}};
    }
    static TypeInfo classIn(std::string name, std::string library) {
        return {BinaryType::Class, PrimitiveType::None, std::move(name), std::move(library)};
    }
    static TypeInfo objectArray() { return {BinaryType::ObjectArray, PrimitiveType::None, {}, {}}; }
    static TypeInfo stringArray() { return {BinaryType::StringArray, PrimitiveType::None, {}, {}}; }
    static TypeInfo primitiveArray(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}, {}}; }

    bool operator==(const TypeInfo& other) const = default;
};

struct Member {
    std::string name;
    TypeInfo type;
};

// A class's name, library and members in order: shared by all its objects.
class ClassLayout {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // An empty library means a system class (mscorlib).
    ClassLayout(std::string name, std::string library, std::vector<Member> members);

    const std::string& name() const { return name_; }
    const std::string& library() const { return library_; }
    bool isSystemClass() const { return library_.empty(); }
    const std::vector<Member>& members() const { return members_; }
    std::size_t memberCount() const { return members_.size(); }
    std::size_t indexOf(std::string_view memberName) const;  // npos when absent

    Slot slot(std::size_t i) const { return slots_[i]; }
    std::size_t offset(std::size_t i) const { return offsets_[i]; }
    std::size_t dataSize() const { return dataSize_; }

    // Same name, library and members (names and types, in order).
    bool sameShape(const ClassLayout& other) const;

    // Its number within the Graph that made it, from 1; 0 when no Graph did.
    // Lets the writer keep per-layout state in a flat table.
    std::uint32_t serial() const { return serial_; }

private:
    friend class Graph;
    std::uint32_t serial_ = 0;
    std::string name_;
    std::string library_;
    std::vector<Member> members_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> offsets_;
    std::size_t dataSize_ = 0;
};

enum class NodeKind : std::uint8_t { String, Object, Array };

struct Node {
    explicit Node(NodeKind k) : kind(k) {}
    NodeKind kind;
    // Written where it is first used instead of as a record of its own, as
    // .NET does for strings and value types (structs such as KeyValuePair).
    bool writeInline = false;
    // Its number within the Graph that made it, from 1 in order of making;
    // 0 when no Graph did. Lets the writer keep ids in a flat table instead
    // of hashing every node; it fits in what was padding.
    std::uint32_t serial = 0;
};

struct StringNode : Node {
    explicit StringNode(std::string t) : Node(NodeKind::String), text(std::move(t)) { writeInline = true; }
    std::string text;  // UTF-8
};

class Object : public Node {
public:
    Object(const ClassLayout* layout, std::uint8_t* data) : Node(NodeKind::Object), layout_(layout), data_(data) {}

    const ClassLayout& layout() const { return *layout_; }
    const std::string& className() const { return layout_->name(); }
    std::size_t memberCount() const { return layout_->memberCount(); }

    Value get(std::size_t i) const {
        if (i >= layout_->memberCount()) return {};
        return loadSlot(data_ + layout_->offset(i), layout_->slot(i));
    }
    Value get(std::string_view name) const;  // null when there is no such member
    bool has(std::string_view name) const { return layout_->indexOf(name) != ClassLayout::npos; }
    // False when there is no such member or the value does not fit its type.
    bool set(std::size_t i, const Value& v) {
        if (i >= layout_->memberCount()) return false;
        return storeSlot(data_ + layout_->offset(i), layout_->slot(i), v);
    }
    bool set(std::string_view name, const Value& v);

    // The packed storage of member i, for the reader's late reference patching.
    std::uint8_t* storage(std::size_t i) { return data_ + layout_->offset(i); }
    const std::uint8_t* storage(std::size_t i) const { return data_ + layout_->offset(i); }

private:
    const ClassLayout* layout_;
    std::uint8_t* data_;
};

class Array : public Node {
public:
    Array(const TypeInfo* element, BinaryArrayType shape, std::vector<std::int32_t> lengths,
          std::vector<std::int32_t> lowerBounds, std::size_t count, std::uint8_t* data);

    const TypeInfo& elementType() const { return *element_; }
    BinaryArrayType shape() const { return shape_; }
    std::size_t rank() const { return lengths_.size(); }
    const std::vector<std::int32_t>& lengths() const { return lengths_; }
    const std::vector<std::int32_t>& lowerBounds() const { return lowerBounds_; }  // empty: all 0
    std::size_t size() const { return count_; }

    // Elements in index order, the last index fastest.
    Value get(std::size_t flatIndex) const {
        if (flatIndex >= count_) return {};
        return loadSlot(data_ + flatIndex * stride_, slot_);
    }
    bool set(std::size_t flatIndex, const Value& v) {
        if (flatIndex >= count_) return false;
        return storeSlot(data_ + flatIndex * stride_, slot_, v);
    }
    // The flat index of zero-based indices, or npos when out of range.
    std::size_t flatIndex(const std::vector<std::int32_t>& indices) const;

    // A rank-1 array with no lower bounds, which the wire format may write
    // as one of its compact single-array records.
    bool isSimpleVector() const { return lengths_.size() == 1 && lowerBounds_.empty() && shape_ == BinaryArrayType::Single; }

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    Slot slot() const { return slot_; }
    // The packed storage of one element, for the reader's late reference patching.
    std::uint8_t* storage(std::size_t flatIndex) { return data_ + flatIndex * stride_; }

private:
    const TypeInfo* element_;
    BinaryArrayType shape_;
    Slot slot_;
    std::size_t stride_;
    std::vector<std::int32_t> lengths_;
    std::vector<std::int32_t> lowerBounds_;
    std::size_t count_;
    std::uint8_t* data_;
};

// Null unless the value refers to a node of that kind.
const StringNode* asString(const Value& v);
Object* asObject(const Value& v);
Array* asArray(const Value& v);

// Owns every node, layout and type of one graph. Move-only; node addresses
// stay valid for the Graph's lifetime, moves included.
class Graph {
public:
    Graph();
    Graph(Graph&&) noexcept;
    Graph& operator=(Graph&&) noexcept;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;
    ~Graph();

    const ClassLayout* layout(std::string name, std::string library, std::vector<Member> members);
    StringNode* string(std::string text);
    Object* object(const ClassLayout* layout);
    // Null when a length is negative or the element count overflows.
    Array* array(const TypeInfo& element, std::vector<std::int32_t> lengths,
                 BinaryArrayType shape = BinaryArrayType::Single, std::vector<std::int32_t> lowerBounds = {});
    Array* vector(const TypeInfo& element, std::int32_t length) { return array(element, {length}); }
    const std::string* decimalText(std::string text);

    Node* root() const { return root_; }
    void setRoot(Node* node) { root_ = node; }

    // What the nodes hold, roughly: the reader's memory budget.
    std::size_t bytesUsed() const { return bytesUsed_; }

    // What making each kind of node adds to bytesUsed(), so that a reader
    // can refuse a node before making it, and a reader that makes no graph
    // can count what a graph of the same stream would hold. `bounds` is the
    // number of lengths and lower bounds of an array.
    static std::size_t stringCost(std::size_t length);
    static std::size_t objectCost(const ClassLayout& layout);
    static std::size_t layoutCost(std::size_t nameLength, std::size_t memberCount);
    static std::size_t arrayCost(Slot element, std::size_t count, std::size_t bounds);
    static std::size_t typeCost(const TypeInfo& type);  // once for each distinct type of array elements

    std::size_t nodeCount() const;

private:
    std::uint8_t* allocate(std::size_t size);
    const TypeInfo* internType(const TypeInfo& type);
    const TypeInfo* findOrAddType(const TypeInfo& type);
    // 0 once the numbers run out; nodes and layouts are numbered apart.
    static std::uint32_t take(std::uint32_t& counter) { return counter ? counter++ : 0; }

    struct Arena;
    std::unique_ptr<Arena> arena_;
    Node* root_ = nullptr;
    std::size_t bytesUsed_ = 0;
    std::uint32_t nextNodeSerial_ = 1;
    std::uint32_t nextLayoutSerial_ = 1;
};

}  // namespace nrbf
