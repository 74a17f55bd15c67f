// How one member or array element is kept in a node's packed storage: a
// primitive at its own size, a node reference as a pointer, or a whole
// Value where the declaration allows anything. Keeps a read graph small.
// Loading and storing are inline: the writer and reader do one per value.
// Must not know records, streams or graphs.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "nrbf/Types.h"
#include "nrbf/Value.h"

static_assert(std::endian::native == std::endian::little, "packed slots copy little-endian bytes as they are");

namespace nrbf {

struct TypeInfo;

enum class SlotKind : std::uint8_t {
    Primitive,  // the declared primitive type, nothing else
    Reference,  // null or a node
    Any,        // null, any primitive or a node (members declared Object)
};

struct Slot {
    SlotKind kind = SlotKind::Any;
    PrimitiveType primitive = PrimitiveType::None;  // for Primitive slots
};

Slot slotFor(const TypeInfo& type);
std::size_t slotSize(Slot slot);  // also its alignment

// The text a Decimal slot that was never set reads as.
const std::string* zeroDecimalText();

// Bytes a primitive takes in a slot: its wire size, a code point for Char,
// a text pointer for Decimal.
inline std::size_t primitiveSlotSize(PrimitiveType type) {
    if (type == PrimitiveType::Char) return 4;
    if (type == PrimitiveType::Decimal) return sizeof(const std::string*);
    return wireSize(type);
}

// Widens stored bits back to the canonical form Value keeps: signed types
// sign-extended, the rest zero-extended.
inline std::uint64_t widenStoredBits(std::uint64_t raw, PrimitiveType type) {
    switch (type) {
    case PrimitiveType::SByte: return static_cast<std::uint64_t>(static_cast<std::int8_t>(raw));
    case PrimitiveType::Int16: return static_cast<std::uint64_t>(static_cast<std::int16_t>(raw));
    case PrimitiveType::Int32: return static_cast<std::uint64_t>(static_cast<std::int32_t>(raw));
    default: return raw;
    }
}

// memcpy of 1, 2, 4 or 8 bytes with the size known at each call, so each
// is a single load and store rather than a library call.
inline void copyWidth(void* to, const void* from, std::size_t width) {
    switch (width) {
    case 1: std::memcpy(to, from, 1); break;
    case 2: std::memcpy(to, from, 2); break;
    case 4: std::memcpy(to, from, 4); break;
    case 8: std::memcpy(to, from, 8); break;
    default: std::memcpy(to, from, width); break;
    }
}

// The 1, 2, 4 or 8 bytes at `at` as a zero-extended number, read through a
// value of that width: a narrow copy into a wide zeroed variable would make
// the processor wait for the stores to drain before the wide load.
inline std::uint64_t loadBits(const std::uint8_t* at, std::size_t width) {
    switch (width) {
    case 1: return *at;
    case 2: { std::uint16_t v; std::memcpy(&v, at, 2); return v; }
    case 4: { std::uint32_t v; std::memcpy(&v, at, 4); return v; }
    case 8: { std::uint64_t v; std::memcpy(&v, at, 8); return v; }
    default: { std::uint64_t v = 0; std::memcpy(&v, at, width); return v; }
    }
}

inline Value loadSlot(const std::uint8_t* at, Slot slot) {
    if (slot.kind == SlotKind::Any) {
        Value v;
        std::memcpy(static_cast<void*>(&v), at, sizeof v);
        return v;
    }
    if (slot.kind == SlotKind::Reference) {
        Node* node = nullptr;
        std::memcpy(&node, at, sizeof node);
        return Value::node(node);
    }
    if (slot.primitive == PrimitiveType::Decimal) {
        const std::string* text = nullptr;
        std::memcpy(&text, at, sizeof text);
        return Value::decimal(text ? text : zeroDecimalText());
    }
    const std::uint64_t raw = loadBits(at, primitiveSlotSize(slot.primitive));
    return Value::bits(slot.primitive, widenStoredBits(raw, slot.primitive));
}

// False, leaving the storage as it was, when the value does not fit the slot.
inline bool storeSlot(std::uint8_t* at, Slot slot, const Value& value) {
    switch (slot.kind) {
    case SlotKind::Any:
        std::memcpy(at, static_cast<const void*>(&value), sizeof value);
        return true;
    case SlotKind::Reference: {
        if (!value.isNull() && !value.isNode()) return false;
        Node* node = value.asNode();
        std::memcpy(at, &node, sizeof node);
        return true;
    }
    case SlotKind::Primitive:
        break;
    }
    if (value.primitive() != slot.primitive) return false;
    if (slot.primitive == PrimitiveType::Decimal) {
        const std::string* text = value.decimalText();
        std::memcpy(at, &text, sizeof text);
        return true;
    }
    const std::uint64_t raw = value.rawBits();
    copyWidth(at, &raw, primitiveSlotSize(slot.primitive));
    return true;
}

}  // namespace nrbf
