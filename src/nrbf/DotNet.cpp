// .NET collection shapes as BinaryFormatter writes them; see DotNet.h.
#include "nrbf/DotNet.h"

#include <algorithm>

namespace nrbf::dotnet {

// Translates between plain C++ values and the object graph that stands for .NET lists, stacks,
// string-to-bool dictionaries and arrays. The shape functions fix each class's name, library and
// member order; Builder turns them into layouts, caches those, and fills objects by member index,
// so shapes and index numbers must change together. The readers go the other way: they recognise a
// collection by its class name, look members up by name and check sizes and types before handing
// anything out. Builder and readers share the name constants, so what one writes the other
// recognises.
const char* const kMscorlib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const char* const kSystemLibrary = "System, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

namespace {

// Ends in the opening brackets that genericName closes. The same text recognises a list of
// whatever element type when reading, as only the start of the class name is compared.
const std::string kListPrefix = "System.Collections.Generic.List`1[[";
const std::string kStackPrefix = "System.Collections.Generic.Stack`1[[";
const std::string kDictionaryName = "System.Collections.Generic.Dictionary`2[[System.String, " + std::string(kMscorlib) +
                                    "],[System.Boolean, " + std::string(kMscorlib) + "]]";
const std::string kPairName = "System.Collections.Generic.KeyValuePair`2[[System.String, " + std::string(kMscorlib) +
                              "],[System.Boolean, " + std::string(kMscorlib) + "]]";
const std::string kComparerName =
    "System.Collections.Generic.GenericEqualityComparer`1[[System.String, " + std::string(kMscorlib) + "]]";

// .NET's HashHelpers.primes: the bucket counts a Dictionary grows through.
const std::int32_t kPrimes[] = {
    3, 7, 11, 17, 23, 29, 37, 47, 59, 71, 89, 107, 131, 163, 197, 239, 293, 353, 431, 521, 631, 761, 919, 1103,
    1327, 1597, 1931, 2333, 2801, 3371, 4049, 4861, 5839, 7013, 8419, 10103, 12143, 14591, 17519, 21023, 25229,
    30293, 36353, 43627, 52361, 62851, 75431, 90523, 108631, 130363, 156437, 187751, 225307, 270371, 324449,
    389357, 467237, 560689, 672827, 807403, 968897, 1162687, 1395263, 1674319, 2009191, 2411033, 2893249,
    3471899, 4166287, 4999559, 5999471, 7199369};

// Trial division by odd numbers up to the square root. Expects n of at least 2; nextPrime asks
// only about numbers beyond its table. The 64-bit d keeps d * d from overflowing.
bool isPrime(std::int64_t n) {
    if (n % 2 == 0) return n == 2;
    for (std::int64_t d = 3; d * d <= n; d += 2)
        if (n % d == 0) return false;
    return true;
}

// HashHelpers.GetPrime: the first table prime >= min, past the table the
// first odd prime >= min whose predecessor is no multiple of 101.
std::int64_t nextPrime(std::int64_t min) {
    // The table is ascending, so the first hit is the smallest: 6 gives 7, and 14 gives 17.
    for (std::int32_t p : kPrimes)
        if (p >= min) return p;
    // Setting the low bit starts at an odd number, and steps of 2 stay on odd ones.
    for (std::int64_t n = min | 1; n < 0x7FFFFFFF; n += 2)
        if (isPrime(n) && (n - 1) % 101 != 0) return n;
    // Reached only when no candidate below 0x7FFFFFFF fits; the request itself is then the answer.
    return min;
}

std::int32_t clampInt32(std::size_t n) {
    // Counts are size_t here but Int32 in the records, so a larger one stops at the Int32 maximum
    // instead of turning negative.
    return n > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<std::int32_t>(n);
}

std::string genericName(const std::string& prefix, const ElementType& element) {
    return prefix + element.qualifiedName + "]]";
}

bool startsWith(const std::string& text, const std::string& prefix) {
    // A text shorter than the prefix compares unequal, so no length check is needed first.
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::string rankSuffix(std::size_t rank) {
    // Starts as commas only, one more than the rank, then both ends become brackets. Rank 1 makes
    // two characters, which end up as "[]".
    std::string suffix(rank > 0 ? rank + 1 : 2, ',');  // "[,,]" for rank 3
    suffix.front() = '[';
    suffix.back() = ']';
    return suffix;
}

// The items of a List or Stack: the first _size elements of its array.
std::optional<SequenceItems> sequenceItems(const Value& value, const std::string& prefix, const char* arrayMember) {
    const Object* o = asObject(value);
    // The object must be known to exist before its members are asked for below.
    if (!o || !startsWith(o->className(), prefix)) return std::nullopt;
    const Array* items = asArray(o->get(arrayMember));
    const std::optional<std::int32_t> size = o->get("_size").asInt32();
    // The negative test stands before the cast, which would turn -1 into a huge count. A size
    // below the array's length is normal: the rest is spare capacity and is not shown to the
    // caller.
    if (!items || items->rank() != 1 || !size || *size < 0 || static_cast<std::size_t>(*size) > items->size())
        return std::nullopt;
    // Only a pointer to the array is kept, so the view must not outlive the graph.
    return SequenceItems(items, static_cast<std::size_t>(*size));
}

std::optional<std::vector<Value>> copyItems(const std::optional<SequenceItems>& items) {
    if (!items) return std::nullopt;
    std::vector<Value> out;
    out.reserve(items->size());
    for (std::size_t i = 0; i < items->size(); ++i) out.push_back((*items)[i]);
    return out;
}

// Collections hold a handful of keys: pairwise below this, sorted above.
constexpr std::size_t kPairwiseKeyLimit = 16;

template <class T>
bool hasRepeated(const std::vector<T>& items) {
    // At the limit of 16 items this is at most 120 comparisons, with no allocation.
    if (items.size() <= kPairwiseKeyLimit) {
        for (std::size_t i = 0; i < items.size(); ++i)
            for (std::size_t j = i + 1; j < items.size(); ++j)
                if (items[i] == items[j]) return true;
        return false;
    }
    // Sorts a copy, because the caller still needs the items in their own order. Equal items end
    // up side by side, where adjacent_find sees them.
    std::vector<T> sorted = items;
    std::sort(sorted.begin(), sorted.end(), std::less<T>());  // a total order, pointers included
    return std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
}

template <class Key>
bool hasRepeatedKey(const std::vector<std::pair<Key, bool>>& entries) {
    if (entries.size() <= kPairwiseKeyLimit) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            for (std::size_t j = i + 1; j < entries.size(); ++j)
                if (entries[i].first == entries[j].first) return true;
        return false;
    }
    // Views suffice, as the entries outlive this call; sorting them leaves the entries in place
    // and copies no key text.
    std::vector<std::string_view> keys;
    keys.reserve(entries.size());
    for (const auto& e : entries) keys.emplace_back(e.first);
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
}

}  // namespace

ElementType ElementType::ofClass(const std::string& name, const std::string& library) {
    // The qualified name joins class and library with a comma, the form that genericName puts
    // between the double brackets of a collection's class name.
    return {TypeInfo::classIn(name, library), name + ", " + library};
}

ElementType ElementType::ofString() {
    return {TypeInfo::string(), std::string("System.String, ") + kMscorlib};
}

ElementType ElementType::ofPrimitive(PrimitiveType primitive) {
    return {TypeInfo::primitiveOf(primitive), std::string("System.") + primitiveName(primitive) + ", " + kMscorlib};
}

std::int32_t growthCapacity(std::size_t count) {
    // A collection that never received an item has no room yet; the first item makes room for 4.
    if (count == 0) return 0;
    std::size_t capacity = 4;
    while (capacity < count) capacity *= 2;
    // Five items give 8, nine give 16. Doubling can pass the Int32 range, for example to 2^31 for
    // counts above 2^30, hence the clamp.
    return clampInt32(capacity);
}

std::int32_t dictionaryHashSize(std::size_t count) {
    // Four entries overflow the first 3 buckets, so the size becomes the first prime from 6 on,
    // which is 7; eight entries go on to 17. Exactly 3 entries still fit in 3, as the loop asks
    // for strictly more.
    if (count == 0) return 0;
    std::int64_t size = 3;  // the first insert makes GetPrime(0) buckets
    while (static_cast<std::int64_t>(count) > size) size = nextPrime(2 * size);
    return static_cast<std::int32_t>(size);
}

TypeInfo listType(const ElementType& element) { return TypeInfo::systemClass(genericName(kListPrefix, element)); }

TypeInfo stackType(const ElementType& element) {
    // Unlike List, Stack lives outside mscorlib, so its type has to carry a library name.
    return TypeInfo::classIn(genericName(kStackPrefix, element), kSystemLibrary);
}

TypeInfo dictionaryStringBoolType() { return TypeInfo::systemClass(kDictionaryName); }

TypeInfo arrayType(const ElementType& element, std::size_t rank) {
    const TypeInfo& t = element.type;
    // Rank-1 arrays of primitives, strings and objects have type codes of their own. The other
    // cases below are described by an array class name.
    if (rank == 1 && t.binary == BinaryType::Primitive) return TypeInfo::primitiveArray(t.primitive);
    if (rank == 1 && t.binary == BinaryType::String) return TypeInfo::stringArray();
    if (rank == 1 && t.binary == BinaryType::Object) return TypeInfo::objectArray();
    // A class "Inner" at rank 3 becomes "Inner[,,]" in the library of Inner itself.
    if (t.binary == BinaryType::Class) return TypeInfo::classIn(t.className + rankSuffix(rank), t.library);
    return TypeInfo::systemClass(t.className + rankSuffix(rank));
}

ClassShape listShape(const ElementType& element) {
    // Builder::sequence fills these members by position: items at 0, size at 1, version at 2. Keep
    // the order in step with it.
    return {genericName(kListPrefix, element), "",
            {{"_items", arrayType(element, 1)},
             {"_size", TypeInfo::primitiveOf(PrimitiveType::Int32)},
             {"_version", TypeInfo::primitiveOf(PrimitiveType::Int32)}}};
}

ClassShape stackShape(const ElementType& element) {
    // Same order and types as in listShape, with only the array's name differing, which lets one
    // sequence function build both collections.
    return {genericName(kStackPrefix, element), kSystemLibrary,
            {{"_array", arrayType(element, 1)},
             {"_size", TypeInfo::primitiveOf(PrimitiveType::Int32)},
             {"_version", TypeInfo::primitiveOf(PrimitiveType::Int32)}}};
}

ClassShape dictionaryStringBoolShape(bool withPairs) {
    const TypeInfo int32 = TypeInfo::primitiveOf(PrimitiveType::Int32);
    ClassShape shape{kDictionaryName, "",
                     {{"Version", int32}, {"Comparer", TypeInfo::systemClass(kComparerName)}, {"HashSize", int32}}};
    // Comes last, so leaving it out does not move the other members: 0 to 2 mean the same in both
    // shapes, and 3 exists only with pairs.
    if (withPairs) shape.members.push_back({"KeyValuePairs", TypeInfo::systemClass(kPairName + "[]")});
    return shape;
}

ClassShape stringBoolPairShape() {
    return {kPairName, "", {{"key", TypeInfo::string()}, {"value", TypeInfo::primitiveOf(PrimitiveType::Boolean)}}};
}

ClassShape stringComparerShape() { return {kComparerName, "", {}}; }

TypeInfo stringBoolPairType() { return TypeInfo::systemClass(kPairName); }

// ---- Builder ---------------------------------------------------------------

StringNode* Builder::sharedString(std::string_view text) {
    // The map compares string views directly, so a hit allocates nothing.
    auto found = strings_.find(text);
    if (found != strings_.end()) return found->second;
    StringNode* node = graph_.string(std::string(text));
    strings_.emplace(std::string(text), node);
    return node;
}

const ClassLayout* Builder::layoutFor(const std::string& name, const std::string& library, std::vector<Member> members) {
    // Keyed by the member names too: one class may be written in two shapes.
    std::string key = library + "\n" + name;
    // This tells the empty dictionary's layout from the filled one, which share name and library.
    // The key must be complete before the members are moved into the graph below.
    for (const Member& m : members) key += "\n" + m.name;
    auto found = layouts_.find(key);
    if (found != layouts_.end()) return found->second;
    const ClassLayout* layout = graph_.layout(name, library, std::move(members));
    layouts_.emplace(std::move(key), layout);
    return layout;
}

Builder::SequenceClass& Builder::sequenceClass(std::map<std::string, SequenceClass, std::less<>>& known,
                                               const ElementType& element, ClassShape (*shapeOf)(const ElementType&)) {
    // The shape, and with it the long class name, is built only on a miss.
    auto found = known.find(element.qualifiedName);
    if (found != known.end()) return found->second;
    ClassShape shape = shapeOf(element);
    SequenceClass kind;
    kind.layout = layoutFor(shape.name, shape.library, std::move(shape.members));
    // Returns a reference into the map, since sequence() stores the shared empty array there.
    // Later insertions into a std::map do not move its elements.
    return known.emplace(element.qualifiedName, kind).first->second;
}

Object* Builder::sequence(SequenceClass& kind, const ElementType& element, const std::vector<Value>& items,
                          std::optional<std::int32_t> capacity, std::optional<std::int32_t> version) {
    const std::int32_t cap = capacity.value_or(growthCapacity(items.size()));
    // An explicit capacity may exceed the item count but not fall below it; as above, the sign is
    // tested before the cast.
    if (cap < 0 || static_cast<std::size_t>(cap) < items.size()) return nullptr;
    // A new collection's empty array is one static array per class and
    // element type, so every empty one refers to the same array.
    Array* array = cap == 0 ? kind.emptyItems : nullptr;
    if (!array) {
        array = graph_.vector(element.type, cap);
        if (!array) return nullptr;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!array->set(i, items[i])) return nullptr;
        // Decided by capacity, not by item count: an empty list with capacity 4 gets its own
        // array, since its length differs from the shared one.
        if (cap == 0) kind.emptyItems = array;
    }
    Object* o = graph_.object(kind.layout);
    o->set(0, Value::node(array));
    o->set(1, Value::int32(clampInt32(items.size())));
    // Defaults to the item count, as if each Add or Push had raised the version by one.
    o->set(2, Value::int32(version.value_or(clampInt32(items.size()))));
    return o;
}

Object* Builder::list(const ElementType& element, const std::vector<Value>& items, std::optional<std::int32_t> capacity,
                      std::optional<std::int32_t> version) {
    return sequence(sequenceClass(lists_, element, listShape), element, items, capacity, version);
}

Object* Builder::stack(const ElementType& element, const std::vector<Value>& bottomToTop,
                       std::optional<std::int32_t> capacity, std::optional<std::int32_t> version) {
    // The array holds the bottom item first, so pushing order is array order and nothing is
    // reversed.
    return sequence(sequenceClass(stacks_, element, stackShape), element, bottomToTop, capacity, version);
}

Object* Builder::stringComparer() {
    // Made on first use and then shared, so the dictionaries of this builder refer to one comparer
    // object.
    if (!comparer_) {
        ClassShape shape = stringComparerShape();
        comparer_ = graph_.object(layoutFor(shape.name, shape.library, std::move(shape.members)));
    }
    return comparer_;
}

StringNode* Builder::keyString(std::size_t position, const std::string& key) {
    // When the previous dictionary had the same key at this position, one text comparison replaces
    // the map lookup.
    if (position < lastKeys_.size() && lastKeys_[position].first == key) return lastKeys_[position].second;
    StringNode* node = sharedString(key);
    // Positions come in ascending order from 0, so this adds a single slot, filled on the next
    // line. A skipped position would keep an empty text with a null node, which an empty key would
    // then match.
    if (position >= lastKeys_.size()) lastKeys_.resize(position + 1);
    lastKeys_[position] = {key, node};
    return node;
}

const Builder::DictionaryClasses& Builder::dictionaryClasses() {
    // The optional is filled once and not reset, so the returned reference stays good for the
    // builder's lifetime.
    if (dictionaries_) return *dictionaries_;
    const auto layoutOf = [this](ClassShape shape) {
        return layoutFor(shape.name, shape.library, std::move(shape.members));
    };
    DictionaryClasses classes;
    // An empty dictionary writes no pairs at all, so its class record differs.
    classes.empty = layoutOf(dictionaryStringBoolShape(false));
    classes.filled = layoutOf(dictionaryStringBoolShape(true));
    classes.pair = layoutOf(stringBoolPairShape());
    classes.pairType = stringBoolPairType();
    return dictionaries_.emplace(std::move(classes));
}

Object* Builder::dictionaryStringBool(const std::vector<std::pair<std::string, bool>>& entries,
                                      std::optional<std::int32_t> version) {
    // Keys are interned first: equal texts are then the same node, so the
    // check for a repeated key compares pointers instead of texts.
    keyNodes_.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) keyNodes_.push_back(keyString(i, entries[i].first));
    // Checked before an object is made, so a refused dictionary adds at most its key strings to
    // the graph.
    if (hasRepeated(keyNodes_)) return nullptr;
    const DictionaryClasses& classes = dictionaryClasses();
    Object* dictionary = graph_.object(entries.empty() ? classes.empty : classes.filled);
    dictionary->set(0, Value::int32(version.value_or(clampInt32(entries.size()))));
    dictionary->set(1, Value::node(stringComparer()));
    // Four entries give version 4 by default, hash size 7 and an array of four pairs.
    dictionary->set(2, Value::int32(dictionaryHashSize(entries.size())));
    // Must return here: the empty layout has no member 3 to hold pairs.
    if (entries.empty()) return dictionary;
    Array* pairs = graph_.vector(classes.pairType, clampInt32(entries.size()));
    if (!pairs) return nullptr;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Object* pair = graph_.object(classes.pair);
        pair->writeInline = true;  // a struct: written in place, with a negative id
        pair->set(0, Value::node(keyNodes_[i]));
        pair->set(1, Value::boolean(entries[i].second));
        pairs->set(i, Value::node(pair));
    }
    dictionary->set(3, Value::node(pairs));
    return dictionary;
}

Array* Builder::int32Array(const std::vector<std::int32_t>& values) {
    Array* array = graph_.vector(TypeInfo::primitiveOf(PrimitiveType::Int32), clampInt32(values.size()));
    if (!array) return nullptr;
    for (std::size_t i = 0; i < values.size(); ++i) array->set(i, Value::int32(values[i]));
    return array;
}

Array* Builder::classArray(const ElementType& element, const std::vector<std::int32_t>& lengths) {
    // One length makes a plain vector; {4, 3, 2} makes a rectangular array of rank 3.
    const BinaryArrayType shape = lengths.size() == 1 ? BinaryArrayType::Single : BinaryArrayType::Rectangular;
    return graph_.array(element.type, lengths, shape);
}

// ---- readers ---------------------------------------------------------------

std::optional<SequenceItems> listItems(const Value& value) { return sequenceItems(value, kListPrefix, "_items"); }

std::optional<SequenceItems> stackItems(const Value& value) { return sequenceItems(value, kStackPrefix, "_array"); }

std::optional<std::vector<Value>> readList(const Value& value) { return copyItems(listItems(value)); }

std::optional<std::vector<Value>> readStack(const Value& value) { return copyItems(stackItems(value)); }

bool readDictionaryStringBool(const Value& value, std::vector<std::pair<std::string_view, bool>>& out) {
    out.clear();
    const Object* o = asObject(value);
    // Compares the whole name, unlike the list and stack readers, because the key and value types
    // are fixed.
    if (!o || o->className() != kDictionaryName) return false;
    const std::size_t pairsAt = o->layout().indexOf("KeyValuePairs");
    if (pairsAt == ClassLayout::npos) return true;  // how an empty dictionary is written
    const Array* pairs = asArray(o->get(pairsAt));
    if (!pairs || pairs->rank() != 1) return false;
    // The pairs share one layout as a rule: its members are found once.
    const ClassLayout* known = nullptr;
    std::size_t keyAt = 0, valueAt = 0;
    for (std::size_t i = 0; i < pairs->size(); ++i) {
        const Object* pair = asObject(pairs->get(i));
        if (!pair) return false;
        // Layouts are compared by address. A pair with another layout triggers a new lookup, so
        // mixed layouts still read correctly, only slower.
        if (&pair->layout() != known) {
            known = &pair->layout();
            keyAt = known->indexOf("key");
            valueAt = known->indexOf("value");
        }
        const StringNode* key = asString(pair->get(keyAt));
        const std::optional<bool> flag = pair->get(valueAt).asBool();
        // One bad pair fails the whole read. The pairs before it are already in out, so a caller
        // must ignore out after false.
        if (!key || !flag) return false;
        // Stores a view of the node's text, not a copy.
        out.emplace_back(key->text, *flag);
    }
    // A repeated key also fails the read, matching the builder, which refuses to make such a
    // dictionary.
    return !hasRepeatedKey(out);
}

std::optional<std::vector<std::pair<std::string, bool>>> readDictionaryStringBool(const Value& value) {
    std::vector<std::pair<std::string_view, bool>> views;
    if (!readDictionaryStringBool(value, views)) return std::nullopt;
    // Copies the keys, so this result may outlive the graph.
    std::vector<std::pair<std::string, bool>> entries;
    entries.reserve(views.size());
    for (const auto& [key, flag] : views) entries.emplace_back(std::string(key), flag);
    return entries;
}

std::optional<std::vector<std::int32_t>> readInt32Array(const Value& value) {
    const Array* a = asArray(value);
    if (!a || a->rank() != 1 || a->elementType().binary != BinaryType::Primitive ||
        a->elementType().primitive != PrimitiveType::Int32)
        return std::nullopt;
    std::vector<std::int32_t> out(a->size());
    // Dereferenced without a test: the element type check above is what lets each item be taken as
    // an Int32.
    for (std::size_t i = 0; i < a->size(); ++i) out[i] = *a->get(i).asInt32();
    return out;
}

Array* readClassArray(const Value& value, std::size_t rank) {
    Array* a = asArray(value);
    // An array that carries lower bounds is refused, so callers can index from 0.
    if (!a || a->rank() != rank || !a->lowerBounds().empty()) return nullptr;
    const BinaryType element = a->elementType().binary;
    if (element != BinaryType::Class && element != BinaryType::SystemClass) return nullptr;
    for (std::size_t i = 0; i < a->size(); ++i) {
        const Value v = a->get(i);
        // Null cells are fine, as classArray starts with nothing else; a non-null item that is no
        // object fails the whole array.
        if (!v.isNull() && !asObject(v)) return nullptr;
    }
    // This is the graph's own array, not a copy, so changes made through it change the graph.
    return a;
}

}  // namespace nrbf::dotnet
