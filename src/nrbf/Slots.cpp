// Slot kinds and sizes of member and element declarations; no graph or wire
// logic. Loading and storing values are inline in the header.
#include "nrbf/Slots.h"

#include "nrbf/Graph.h"

namespace nrbf {

const std::string* zeroDecimalText() {
    static const std::string zero = "0";
    return &zero;
}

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

}  // namespace nrbf
