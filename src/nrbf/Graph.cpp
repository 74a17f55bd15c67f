// Node storage and member / element access of the object graph; no wire
// format here.
#include "nrbf/Graph.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <new>
#include <type_traits>
#include <tuple>

namespace nrbf {
namespace {

// Hands out pointers to strings, objects, arrays, layouts and types that stay put while the graph
// grows. Variable-sized data (an object with its members, an array's elements) is cut from raw
// chunks by allocate(), while the rest sits in deques, whose push_back leaves existing elements
// where they are. A layout comes first, since object() sizes its block from it and keeps a pointer
// to it. The makers charge bytesUsed_ as they go, in step with the static cost functions, and
// number nodes and layouts from two separate counters.
constexpr std::size_t kChunkSize = 64 * 1024;

// Rounds up to a multiple of a, which must not be zero: alignUp(13, 8) is 20 / 8 * 8 = 16.
std::size_t alignUp(std::size_t n, std::size_t a) { return (n + a - 1) / a * a; }

// Each block of the chunks counts at its aligned size.
std::size_t blockSize(std::size_t size) { return alignUp(std::max<std::size_t>(size, 1), 8); }

}  // namespace

// ---- ClassLayout ---------------------------------------------------------

ClassLayout::ClassLayout(std::string name, std::string library, std::vector<Member> members)
    : name_(std::move(name)), library_(std::move(library)), members_(std::move(members)) {
    // Members keep their declared order, each aligned to its own size. Slots of 1, 8 and 2 bytes
    // land at offsets 0, 8 and 16 and end at 18, so dataSize_ becomes 24.
    std::size_t at = 0;
    for (const Member& m : members_) {
        const Slot s = slotFor(m.type);
        const std::size_t size = slotSize(s);
        at = alignUp(at, size);
        slots_.push_back(s);
        offsets_.push_back(static_cast<std::uint32_t>(at));
        at += size;
    }
    dataSize_ = alignUp(at, 8);
}

// A linear search; if a name occurs twice, the first member wins.
std::size_t ClassLayout::indexOf(std::string_view memberName) const {
    for (std::size_t i = 0; i < members_.size(); ++i)
        if (members_[i].name == memberName) return i;
    return npos;
}

bool ClassLayout::sameShape(const ClassLayout& other) const {
    if (name_ != other.name_ || library_ != other.library_ || members_.size() != other.members_.size())
        return false;
    for (std::size_t i = 0; i < members_.size(); ++i)
        if (members_[i].name != other.members_[i].name || !(members_[i].type == other.members_[i].type))
            return false;
    return true;
}

// ---- Object ----------------------------------------------------------------

Value Object::get(std::string_view name) const { return get(layout_->indexOf(name)); }

// An unknown name becomes npos, which the indexed overload rejects as out of range, so no separate
// check is needed.
bool Object::set(std::string_view name, const Value& v) { return set(layout_->indexOf(name), v); }

// ---- Array -----------------------------------------------------------------

Array::Array(const TypeInfo* element, BinaryArrayType shape, std::vector<std::int32_t> lengths,
             std::vector<std::int32_t> lowerBounds, std::size_t count, std::uint8_t* data)
    : Node(NodeKind::Array), element_(element), shape_(shape), slot_(slotFor(*element)),
      stride_(slotSize(slot_)), lengths_(std::move(lengths)), lowerBounds_(std::move(lowerBounds)),
      count_(count), data_(data) {}

std::size_t Array::flatIndex(const std::vector<std::int32_t>& indices) const {
    if (indices.size() != lengths_.size()) return npos;
    std::size_t flat = 0;
    for (std::size_t d = 0; d < indices.size(); ++d) {
        if (indices[d] < 0 || indices[d] >= lengths_[d]) return npos;
        // Horner's scheme over the lengths: for lengths 2, 3, 4 and indices 1, 2, 3, flat goes 1,
        // 5, 23, the last of 24 elements. Lower bounds play no part.
        flat = flat * static_cast<std::size_t>(lengths_[d]) + static_cast<std::size_t>(indices[d]);
    }
    return flat;
}

const StringNode* asString(const Value& v) {
    Node* n = v.asNode();
    return n && n->kind == NodeKind::String ? static_cast<const StringNode*>(n) : nullptr;
}

Object* asObject(const Value& v) {
    Node* n = v.asNode();
    return n && n->kind == NodeKind::Object ? static_cast<Object*>(n) : nullptr;
}

Array* asArray(const Value& v) {
    Node* n = v.asNode();
    return n && n->kind == NodeKind::Array ? static_cast<Array*>(n) : nullptr;
}

// ---- Graph -----------------------------------------------------------------

struct Graph::Arena {
    // Growing this vector moves the owning pointers, not the blocks they own, so addresses inside
    // chunks hold.
    std::vector<std::unique_ptr<std::uint8_t[]>> chunks;
    // The unused tail of the current shared chunk, with `left` counting its bytes.
    std::uint8_t* cursor = nullptr;
    std::size_t left = 0;
    std::deque<ClassLayout> layouts;
    std::deque<StringNode> strings;
    std::size_t objectCount = 0;  // objects live in the chunks, each before its member storage
    std::deque<Array> arrays;
    std::deque<TypeInfo> types;
    std::deque<std::string> decimals;
    // Keyed by views of the stored types' own texts, so a lookup copies nothing.
    std::map<std::tuple<BinaryType, PrimitiveType, std::string_view, std::string_view>, const TypeInfo*> typeIndex;
    // The types interned last: a graph's arrays use a few types over and
    // over, and an equality test fails fast where the map compares texts.
    std::array<const TypeInfo*, 4> recentTypes{};
    std::size_t nextRecent = 0;
};

// These are defined here because Arena is incomplete in the header. A move hands over the pointer
// to the Arena, which itself stays where it is.
Graph::Graph() : arena_(std::make_unique<Arena>()) {}
Graph::Graph(Graph&&) noexcept = default;
Graph& Graph::operator=(Graph&&) noexcept = default;
Graph::~Graph() = default;

// Text of up to 15 bytes is counted as fitting inside the node; 16 bytes add 17, one for the
// terminator.
std::size_t Graph::stringCost(std::size_t length) { return sizeof(StringNode) + (length > 15 ? length + 1 : 0); }

// Must mirror the size object() passes to allocate(), which charges the rounded block.
std::size_t Graph::objectCost(const ClassLayout& layout) { return blockSize(sizeof(Object) + layout.dataSize()); }

std::size_t Graph::layoutCost(std::size_t nameLength, std::size_t memberCount) {
    return sizeof(ClassLayout) + nameLength + memberCount * (sizeof(Member) + 16);
}

std::size_t Graph::arrayCost(Slot element, std::size_t count, std::size_t bounds) {
    const std::size_t stride = slotSize(element);
    const std::size_t most = std::numeric_limits<std::size_t>::max() / 2;
    // Dividing first avoids overflow in count * stride. The answer is half the range rather than
    // its maximum, which leaves a caller room to add it to a running total without wrapping.
    if (count > most / stride) return most;
    return sizeof(Array) + 4 * bounds + blockSize(count * stride);
}

std::size_t Graph::typeCost(const TypeInfo& type) { return sizeof(TypeInfo) + type.className.size() + type.library.size(); }

// Returns zeroed storage, since make_unique value-initializes the array. Sizes are rounded to
// multiples of 8, so blocks cut one after another stay 8-aligned; a size of 0 still takes 8 bytes.
std::uint8_t* Graph::allocate(std::size_t size) {
    size = blockSize(size);
    bytesUsed_ += size;
    // Above 16384 bytes; the cursor is left alone, so the current chunk's tail remains usable for
    // later small blocks.
    if (size > kChunkSize / 4) {  // big blocks get a chunk of their own
        arena_->chunks.push_back(std::make_unique<std::uint8_t[]>(size));
        return arena_->chunks.back().get();
    }
    // The old chunk's remaining tail is abandoned, and bytesUsed_ does not count it.
    if (size > arena_->left) {
        arena_->chunks.push_back(std::make_unique<std::uint8_t[]>(kChunkSize));
        arena_->cursor = arena_->chunks.back().get();
        arena_->left = kChunkSize;
    }
    std::uint8_t* at = arena_->cursor;
    arena_->cursor += size;
    arena_->left -= size;
    return at;
}

const TypeInfo* Graph::internType(const TypeInfo& type) {
    for (const TypeInfo* recent : arena_->recentTypes)
        if (recent && *recent == type) return recent;
    const TypeInfo* stored = findOrAddType(type);
    // Reached on a miss alone, so the four entries stay distinct; the one that entered earliest is
    // replaced.
    arena_->recentTypes[arena_->nextRecent++ % arena_->recentTypes.size()] = stored;
    return stored;
}

const TypeInfo* Graph::findOrAddType(const TypeInfo& type) {
    const auto keyOf = [](const TypeInfo& t) {
        return std::make_tuple(t.binary, t.primitive, std::string_view(t.className), std::string_view(t.library));
    };
    auto found = arena_->typeIndex.find(keyOf(type));
    if (found != arena_->typeIndex.end()) return found->second;
    arena_->types.push_back(type);
    bytesUsed_ += typeCost(type);
    const TypeInfo* stored = &arena_->types.back();
    // The key is built again from the stored copy, because views into the caller's `type` could
    // dangle once it is gone.
    arena_->typeIndex.emplace(keyOf(*stored), stored);
    return stored;
}

const ClassLayout* Graph::layout(std::string name, std::string library, std::vector<Member> members) {
    // Charged before the moves below, which may empty name and members. Equal shapes are not
    // merged: a second call makes another layout with its own serial.
    bytesUsed_ += layoutCost(name.size(), members.size());
    arena_->layouts.emplace_back(std::move(name), std::move(library), std::move(members));
    arena_->layouts.back().serial_ = take(nextLayoutSerial_);
    return &arena_->layouts.back();
}

StringNode* Graph::string(std::string text) {
    bytesUsed_ += stringCost(text.size());
    arena_->strings.emplace_back(std::move(text));
    arena_->strings.back().serial = take(nextNodeSerial_);
    return &arena_->strings.back();
}

Object* Graph::object(const ClassLayout* layout) {
    // The object and its members side by side, so reading one touches one
    // place in memory; objects hold only pointers, so nothing needs destroying.
    static_assert(std::is_trivially_destructible_v<Object> && sizeof(Object) % 8 == 0);
    // The size assertion above keeps the member storage, which starts right after the Object,
    // 8-aligned too.
    std::uint8_t* at = allocate(sizeof(Object) + layout->dataSize());
    auto* object = new (at) Object(layout, at + sizeof(Object));
    object->serial = take(nextNodeSerial_);
    ++arena_->objectCount;
    return object;
}

Array* Graph::array(const TypeInfo& element, std::vector<std::int32_t> lengths, BinaryArrayType shape,
                    std::vector<std::int32_t> lowerBounds) {
    // Refusals come before anything is charged or allocated.
    if (lengths.empty() || (!lowerBounds.empty() && lowerBounds.size() != lengths.size())) return nullptr;
    const std::size_t stride = slotSize(slotFor(element));
    std::size_t count = 1;
    for (std::int32_t len : lengths) {
        if (len < 0) return nullptr;
        const auto n = static_cast<std::size_t>(len);
        // Keeps count * n * stride within range; n is tested first to avoid dividing by zero. With
        // 8-byte elements and a 64-bit size_t, two lengths of 2147483647 are refused. A zero
        // length makes count 0, and later lengths then pass, but an overflow before the zero is
        // still refused.
        if (n != 0 && count > std::numeric_limits<std::size_t>::max() / stride / n) return nullptr;
        count *= n;
    }
    // The element block is charged by allocate() and a new element type by findOrAddType(), so
    // together they match arrayCost() plus typeCost().
    bytesUsed_ += sizeof(Array) + 4 * (lengths.size() + lowerBounds.size());
    std::uint8_t* data = allocate(count * stride);
    arena_->arrays.emplace_back(internType(element), shape, std::move(lengths), std::move(lowerBounds), count, data);
    arena_->arrays.back().serial = take(nextNodeSerial_);
    return &arena_->arrays.back();
}

// The text is not a node: it gets no serial and is left out of nodeCount(). The pointer stays
// valid as more texts are added.
const std::string* Graph::decimalText(std::string text) {
    bytesUsed_ += sizeof(std::string) + text.size();
    arena_->decimals.push_back(std::move(text));
    return &arena_->decimals.back();
}

std::size_t Graph::nodeCount() const {
    return arena_->strings.size() + arena_->objectCount + arena_->arrays.size();
}

}  // namespace nrbf
