// Sizes and names of the MS-NRBF primitive types; no I/O.
#include "nrbf/Types.h"

namespace nrbf {

// Answers two questions about a primitive type: whether it is a plain value, and what its name is.
// Both are pure switches over the enum, so they keep no state and can be called in any order.
bool isValuePrimitive(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::None:
    case PrimitiveType::Null:
    case PrimitiveType::String:
        return false;
    default:
        // Char and Decimal are named here so that they pass even where wireSize gives 0; the
        // writer encodes them with a length that varies.
        return wireSize(type) != 0 || type == PrimitiveType::Char || type == PrimitiveType::Decimal;
    }
}

const char* primitiveName(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::Char: return "Char";
    case PrimitiveType::Decimal: return "Decimal";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::UInt64: return "UInt64";
    case PrimitiveType::Null: return "Null";
    case PrimitiveType::String: return "String";
    case PrimitiveType::None: break;
    }
    // None breaks out to here, and a number outside the enum ends here too.
    return "None";
}

}  // namespace nrbf
