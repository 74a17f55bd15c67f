// How one member or array element is kept in a node's packed storage: a
// primitive at its own size, a node reference as a pointer, or a whole
// Value where the declaration allows anything. Keeps a read graph small.
// Must not know records, streams or graphs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "nrbf/Types.h"
#include "nrbf/Value.h"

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

Value loadSlot(const std::uint8_t* at, Slot slot);
// False, leaving the storage as it was, when the value does not fit the slot.
bool storeSlot(std::uint8_t* at, Slot slot, const Value& value);

}  // namespace nrbf
