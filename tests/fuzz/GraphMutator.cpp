// Mutating values inside a save file's records (see the header).
#include "GraphMutator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

namespace towerfuzz {
namespace {

using nrbf::Array;
using nrbf::Node;
using nrbf::NodeKind;
using nrbf::Object;
using nrbf::PrimitiveType;
using nrbf::Value;

// Reading the mutated graph stays cheap: a grid grown past this is not tried.
constexpr std::size_t kMaxCells = 20000;
// Stops repeated doubling from running away: a list of 3000 that would become 6001 items gets
// 4096.
constexpr std::size_t kMaxListLength = 4096;

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// One member of an object or one element of an array.
struct Site {
    // Borrowed from the graph, which must outlive the site. A site stores a place and not a value,
    // so get() sees changes made since it was collected.
    Node* owner = nullptr;
    std::size_t index = 0;

    Value get() const {
        if (owner->kind == NodeKind::Object) return static_cast<Object*>(owner)->get(index);
        return static_cast<Array*>(owner)->get(index);
    }
    bool set(const Value& v) const {
        if (owner->kind == NodeKind::Object) return static_cast<Object*>(owner)->set(index, v);
        return static_cast<Array*>(owner)->set(index, v);
    }
};

// Collects every place in the graph that can change, then makes random changes on request. The
// lists are filled once by the constructor and not refreshed, so each change reads its site again
// and checks that it still holds what the list promised.
class Mutation {
public:
    Mutation(nrbf::Graph& graph, std::minstd_rand& random) : graph_(graph), random_(random) { collect(); }

    // Text sites need no test of their own, because collect() puts each of them in references_
    // too.
    bool any() const { return !primitives_.empty() || !references_.empty(); }

    // One change; false when the chosen kind found nothing to change.
    bool once() {
        // Out of 20 rolls, 3 resize a list, 2 move a reference, 1 resizes the tower, 2 change a
        // text and 12 change a primitive.
        switch (pick(20)) {
        case 0: case 1: case 2: return listLength();
        case 3: case 4: return reference();
        case 5: return towerSize();
        case 6: case 7: return text();
        default: return value();
        }
    }

private:
    // Returns an index from 0 to n - 1. For n = 0 it returns 0, since n - 1 would wrap, so callers
    // must rule out an empty list before indexing with the result.
    std::size_t pick(std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }
    bool chance(int percent) { return int(pick(100)) < percent; }

    // Sites of one kind: the same member of one class, or the elements of
    // arrays of one element type. Kinds are picked evenly, so the few
    // records of a rare class (a machine's stop, the saved counters) are
    // changed as often as the thousands of cells and coordinates.
    using Kinds = std::vector<std::vector<Site>>;

    // The key that groups sites: member X of class Tower gives "Tower.X", while array elements are
    // keyed by their element type, whichever array they sit in.
    static std::string kindOf(const Node* n, std::size_t i) {
        if (n->kind == NodeKind::Object) {
            const auto* o = static_cast<const Object*>(n);
            return o->className() + "." + o->layout().members()[i].name;
        }
        const nrbf::TypeInfo& t = static_cast<const Array*>(n)->elementType();
        return "[]" + t.className + std::to_string(int(t.binary)) + "/" + std::to_string(int(t.primitive));
    }

    static void add(std::map<std::string, std::size_t>& index, Kinds& kinds, const std::string& kind,
                    const Site& site) {
        // kinds.size() is read before the new list is appended, so it is the index that list will
        // get. For a known kind emplace changes nothing and returns the existing entry.
        const auto [at, added] = index.emplace(kind, kinds.size());
        if (added) kinds.emplace_back();
        kinds[at->second].push_back(site);
    }

    // With one kind of 1 site and another of 9000, the lone site is picked half the time and each
    // of the others once in 18000.
    const Site* pickSite(const Kinds& kinds) {
        if (kinds.empty()) return nullptr;
        const std::vector<Site>& sites = kinds[pick(kinds.size())];
        return &sites[pick(sites.size())];
    }

    // Walks the graph with an explicit stack, so deep nesting does not use up the call stack.
    // Nodes enter the seen set when pushed, so shared records are visited once and cycles end.
    void collect() {
        std::map<std::string, std::size_t> primitiveIndex, referenceIndex, textIndex;
        std::vector<Node*> open{graph_.root()};
        std::unordered_set<Node*> seen{graph_.root()};
        while (!open.empty()) {
            Node* n = open.back();
            open.pop_back();
            if (!n) continue;
            nodes_.push_back(n);
            // Stays 0 for nodes that are neither object nor array, which keeps the casts in Site
            // and kindOf valid.
            std::size_t count = 0;
            if (n->kind == NodeKind::Object) {
                auto* o = static_cast<Object*>(n);
                count = o->memberCount();
                const std::string& name = o->className();
                // Generic class names go on with their type arguments after the `1, so only the
                // prefix can be compared.
                if (startsWith(name, "System.Collections.Generic.List`1") ||
                    startsWith(name, "System.Collections.Generic.Stack`1"))
                    sequences_.push_back(o);
                if (name == "Tower" && !tower_) tower_ = o;
            } else if (n->kind == NodeKind::Array) {
                count = static_cast<Array*>(n)->size();
            }
            for (std::size_t i = 0; i < count; ++i) {
                const Site site{n, i};
                const Value v = site.get();
                const std::string kind = kindOf(n, i);
                if (v.kind() == Value::Kind::Primitive) add(primitiveIndex, primitives_, kind, site);
                else add(referenceIndex, references_, kind, site);
                if (const auto i32 = v.asInt32()) ints_.push_back(*i32);
                if (const nrbf::StringNode* s = nrbf::asString(v)) {
                    add(textIndex, texts_, kind, site);
                    strings_.push_back(s->text);
                }
                if (v.isNode() && seen.insert(v.asNode()).second) open.push_back(v.asNode());
            }
        }
    }

    std::int32_t interestingInt(std::int32_t now32) {
        const std::int64_t now = now32;  // no edge value may overflow on the way
        std::vector<std::int64_t> around{0, 1, -1, 2, now + 1, now - 1, now * 2, -now,
                                         INT32_MAX, INT32_MIN, 1 << 16, 1 << 24};
        if (tower_) {
            for (const char* size : {"X", "Y", "Z"})
                if (const auto d = tower_->get(size).asInt32()) {
                    around.push_back(*d);
                    // For a size of 3 this offers 3 and 2, the two sides of the end of a
                    // zero-based index.
                    around.push_back(std::int64_t(*d) - 1);
                }
        }
        if (!ints_.empty() && chance(30)) return ints_[pick(ints_.size())];
        // An offset from -8 to 8 replaces the whole list, so the pick below can only return this
        // value.
        if (chance(15)) around = {now + std::int64_t(pick(17)) - 8};
        // The clamp brings the 64-bit result back into range: INT32_MAX doubled is 4294967294 and
        // becomes 2147483647.
        const std::int64_t v = around[pick(around.size())];
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
    }

    // NaN makes every ordered comparison false, so a range check that only rejects "too small" and
    // "too large" lets it through.
    float interestingSingle(float now) {
        const float choices[] = {0.0f, -now, now + 90.0f, now * 1000.0f, 1e30f, -1e30f,
                                 std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::denorm_min()};
        return choices[pick(std::size(choices))];
    }

    // An integer, boolean, float or other primitive somewhere in the graph.
    bool value() {
        const Site* site = pickSite(primitives_);
        if (!site) return false;
        const Value v = site->get();
        if (v.kind() != Value::Kind::Primitive) return false;  // an earlier change of this round took it
        switch (v.primitive()) {
        case PrimitiveType::Int32: return site->set(Value::int32(interestingInt(*v.asInt32())));
        case PrimitiveType::Boolean: return site->set(Value::boolean(!*v.asBool()));
        case PrimitiveType::Single: return site->set(Value::single(interestingSingle(*v.asSingle())));
        // The remaining types keep their type and get one of their lowest eight bits flipped: 5
        // with bit 1 flipped becomes 7.
        default: return site->set(Value::bits(v.primitive(), v.rawBits() ^ (std::uint64_t(1) << pick(8))));
        }
    }

    // A string member or element takes a new text of its own (strings are
    // shared nodes, so the others keep theirs).
    bool text() {
        const Site* chosen = pickSite(texts_);
        if (!chosen) return false;
        const Site& site = *chosen;
        const nrbf::StringNode* now = nrbf::asString(site.get());
        if (!now) return false;  // an earlier change of this round took its string
        std::string t = now->text;
        switch (pick(6)) {
        case 0: t = strings_[pick(strings_.size())]; break;
        case 1: t.clear(); break;
        // The new length runs from 0 to the full size, so "abc" may keep 0, 1, 2 or 3 characters.
        case 2: t = t.substr(0, pick(t.size() + 1)); break;
        case 3: t.push_back(char(pick(256))); break;
        case 4: if (!t.empty()) t[pick(t.size())] ^= char(1 << pick(8)); break;
        default: t = t + t; break;
        }
        // Bounds the doubling above: 200 characters become 400 and are cut to 256.
        if (t.size() > 256) t.resize(256);
        return site.set(Value::node(graph_.string(std::move(t))));
    }

    // A reference points at another record of the same class, any node, or null.
    bool reference() {
        // A pick may hold no usable value or find no candidate, so the search gives up after eight
        // tries.
        for (int tries = 0; tries < 8; ++tries) {
            const Site* chosen = pickSite(references_);
            if (!chosen) return false;
            const Site& site = *chosen;
            const Value v = site.get();
            if (!v.isNode() && !v.isNull()) continue;
            if (chance(20)) return site.set(Value::null());
            std::vector<Node*> same;
            // Null when the site holds null, a string or an array; then no class is required and
            // the whole node list qualifies, apart from inline objects.
            const Object* was = nrbf::asObject(v);
            for (Node* n : nodes_) {
                if (n->writeInline && n->kind == NodeKind::Object) continue;  // value types are never shared
                // The 10 percent is rolled for each node: beside 50 records of the right class,
                // 1000 others add about 100 candidates.
                if (!was || chance(10) ||
                    (n->kind == NodeKind::Object && static_cast<Object*>(n)->className() == was->className()))
                    same.push_back(n);
            }
            if (same.empty()) continue;
            return site.set(Value::node(same[pick(same.size())]));
        }
        return false;
    }

    // A list or stack gets shorter or longer (new items repeat its own).
    bool listLength() {
        if (sequences_.empty()) return false;
        Object* list = sequences_[pick(sequences_.size())];
        // The .NET List keeps its elements in _items and Stack in _array; both count them in
        // _size.
        const char* itemsName = list->has("_items") ? "_items" : "_array";
        Array* items = nrbf::asArray(list->get(itemsName));
        const auto size = list->get("_size").asInt32();
        if (!items || !size || items->rank() != 1) return false;
        // A negative size, from the file or an earlier change, counts as empty.
        const std::size_t n = std::max<std::int64_t>(*size, 0);
        // For n = 3 the candidates are 0, 2, 4, 7 and a random length from 0 to 9.
        const std::size_t lengths[] = {0, n > 0 ? n - 1 : 0, n + 1, n * 2 + 1, pick(2 * n + 4)};
        const std::size_t length = std::min(lengths[pick(std::size(lengths))], kMaxListLength);
        Array* grown = graph_.array(items->elementType(), {std::int32_t(length)});
        if (!grown) return false;
        for (std::size_t i = 0; i < length; ++i) {
            // _size may claim more than the array holds, so both limit what is copied: a size of 5
            // over 4 slots uses 4.
            const std::size_t used = std::min<std::size_t>(n, items->size());
            grown->set(i, i < used ? items->get(i) : used > 0 ? items->get(pick(used)) : Value::null());
        }
        const bool keepSize = chance(10);  // now and then a size that disagrees with its array
        return list->set(itemsName, Value::node(grown)) &&
               (keepSize || list->set("_size", Value::int32(std::int32_t(length))));
    }

    // The tower grows or shrinks by a floor, a row or a column, its grid
    // with it; new cells repeat the nearest old one.
    bool towerSize() {
        if (!tower_) return false;
        Array* grid = nrbf::asArray(tower_->get("TowerMatrix"));
        if (!grid || grid->rank() != 3) return false;
        std::vector<std::int32_t> old = grid->lengths();  // y, x, z
        std::vector<std::int32_t> lengths = old;
        const std::size_t axis = pick(3);
        // Moves one axis by 1 or 2 either way but never below 1: 2 less 2 gives 1, not 0.
        lengths[axis] = std::max(1, lengths[axis] + (chance(50) ? 1 : -1) * std::int32_t(1 + pick(2)));
        const std::size_t cells = std::size_t(lengths[0]) * std::size_t(lengths[1]) * std::size_t(lengths[2]);
        // An empty old axis has no nearest cell: old - 1 would be -1 and the index below would
        // wrap.
        if (cells > kMaxCells || old[0] < 1 || old[1] < 1 || old[2] < 1) return false;
        Array* resized = graph_.array(grid->elementType(), lengths, grid->shape(), grid->lowerBounds());
        if (!resized) return false;
        std::size_t at = 0;
        for (std::int32_t y = 0; y < lengths[0]; ++y)
            for (std::int32_t x = 0; x < lengths[1]; ++x)
                for (std::int32_t z = 0; z < lengths[2]; ++z) {
                    // Row-major index of the nearest old cell. With old lengths 3, 4, 5, new cell
                    // (3, 1, 2) reads y = 2: (2 * 4 + 1) * 5 + 2 = 47.
                    const std::size_t from = (std::size_t(std::min(y, old[0] - 1)) * std::size_t(old[1]) +
                                              std::size_t(std::min(x, old[1] - 1))) * std::size_t(old[2]) +
                                             std::size_t(std::min(z, old[2] - 1));
                    resized->set(at++, grid->get(from));
                }
        // Must follow the grid's axis order y, x, z, because axis indexes both.
        const char* names[] = {"Y", "X", "Z"};
        const bool sizeToo = !chance(10);  // now and then a grid that disagrees with the size
        return tower_->set("TowerMatrix", Value::node(resized)) &&
               (!sizeToo || tower_->set(names[axis], Value::int32(lengths[axis])));
    }

    nrbf::Graph& graph_;
    std::minstd_rand& random_;
    std::vector<Node*> nodes_;
    Kinds primitives_;
    Kinds references_;
    Kinds texts_;
    // Filled once per site, so a text used in many places is drawn more often.
    std::vector<std::string> strings_;
    std::vector<std::int32_t> ints_;
    std::vector<Object*> sequences_;
    Object* tower_ = nullptr;
};

}  // namespace

std::optional<Bytes> mutateGraph(const Bytes& file, std::minstd_rand& random, std::size_t maxBytes) {
    nrbf::ReadLimits limits;
    // 64 MiB, a bound on the memory one input's graph may take.
    limits.maxGraphBytes = 64u << 20;
    nrbf::ReadResult read = nrbf::readGraph(file, limits);
    if (!read.ok || !read.graph.root()) return std::nullopt;
    Mutation mutation(read.graph, random);
    if (!mutation.any()) return std::nullopt;
    // One change three times out of four, otherwise three.
    const int changes = 1 + int(std::uniform_int_distribution<int>(0, 3)(random) == 0) * 2;
    bool changed = false;
    // once() stands left of the || so that it runs every round; the other way round, the first
    // success would skip the rest.
    for (int i = 0; i < changes; ++i) changed = mutation.once() || changed;
    if (!changed) return std::nullopt;
    nrbf::WriteResult written = nrbf::writeGraph(read.graph);
    if (!written.ok || written.bytes.size() > maxBytes) return std::nullopt;
    // A member of a local is not moved implicitly on return, so without std::move the bytes would
    // be copied.
    return std::move(written.bytes);
}

}  // namespace towerfuzz
