// Packed storage of member and element values; no graph or wire logic.
#include "nrbf/Slots.h"

#include <bit>
#include <string>

#include "nrbf/Graph.h"

static_assert(std::endian::native == std::endian::little,
              "packed slots copy little-endian bytes as they are");

namespace nrbf {
namespace {

const std::string kZeroDecimal = "0";

std::size_t primitiveSlotSize(PrimitiveType type) {
    if (type == PrimitiveType::Char) return 4;
    if (type == PrimitiveType::Decimal) return sizeof(const std::string*);
    return wireSize(type);
}

// Widens stored bits back to the canonical form Value keeps: signed types
// sign-extended, the rest zero-extended.
std::uint64_t widen(std::uint64_t raw, PrimitiveType type) {
    switch (type) {
    case PrimitiveType::SByte: return static_cast<std::uint64_t>(static_cast<std::int8_t>(raw));
    case PrimitiveType::Int16: return static_cast<std::uint64_t>(static_cast<std::int16_t>(raw));
    case PrimitiveType::Int32: return static_cast<std::uint64_t>(static_cast<std::int32_t>(raw));
    default: return raw;
    }
}

}  // namespace

Slot slotFor(const TypeInfo& type) {
    if (type.binary == BinaryType::Primitive && isValuePrimitive(type.primitive))
        return {SlotKind::Primitive, type.primitive};
    if (type.binary == BinaryType::Object) return {SlotKind::Any, PrimitiveType::None};
    return {SlotKind::Reference, PrimitiveType::None};
}

std::size_t slotSize(Slot slot) {
    switch (slot.kind) {
    case SlotKind::Primitive: return primitiveSlotSize(slot.primitive);
    case SlotKind::Reference: return sizeof(Node*);
    case SlotKind::Any: return sizeof(Value);
    }
    return sizeof(Value);
}

Value loadSlot(const std::uint8_t* at, Slot slot) {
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
        return Value::decimal(text ? text : &kZeroDecimal);
    }
    std::uint64_t raw = 0;
    std::memcpy(&raw, at, primitiveSlotSize(slot.primitive));  // little-endian hosts only
    return Value::bits(slot.primitive, widen(raw, slot.primitive));
}

bool storeSlot(std::uint8_t* at, Slot slot, const Value& value) {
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
    std::memcpy(at, &raw, primitiveSlotSize(slot.primitive));
    return true;
}

}  // namespace nrbf
