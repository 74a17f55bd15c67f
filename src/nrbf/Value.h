// One member or element value of an object graph: null, a primitive, or a
// reference to a node of the graph. Sixteen bytes, no ownership: the nodes
// and decimal texts it points at belong to the Graph that made them.
// Must not allocate or know anything of the wire format.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "nrbf/Types.h"

namespace nrbf {

struct Node;

class Value {
public:
    enum class Kind : std::uint8_t { Null, Primitive, Node };

    Value() = default;  // null

    static Value null() { return {}; }
    static Value node(Node* target) {  // null when target is null
        Value v;
        if (target) {
            v.kind_ = Kind::Node;
            v.node_ = target;
        }
        return v;
    }
    static Value boolean(bool v) { return bits(PrimitiveType::Boolean, v ? 1 : 0); }
    static Value byte(std::uint8_t v) { return bits(PrimitiveType::Byte, v); }
    static Value sbyte(std::int8_t v) { return bits(PrimitiveType::SByte, static_cast<std::uint64_t>(v)); }
    static Value int16(std::int16_t v) { return bits(PrimitiveType::Int16, static_cast<std::uint64_t>(v)); }
    static Value uint16(std::uint16_t v) { return bits(PrimitiveType::UInt16, v); }
    static Value int32(std::int32_t v) { return bits(PrimitiveType::Int32, static_cast<std::uint64_t>(v)); }
    static Value uint32(std::uint32_t v) { return bits(PrimitiveType::UInt32, v); }
    static Value int64(std::int64_t v) { return bits(PrimitiveType::Int64, static_cast<std::uint64_t>(v)); }
    static Value uint64(std::uint64_t v) { return bits(PrimitiveType::UInt64, v); }
    static Value single(float v);
    static Value real(double v);
    static Value character(char32_t v) { return bits(PrimitiveType::Char, v); }
    static Value timeSpan(std::int64_t ticks) { return bits(PrimitiveType::TimeSpan, static_cast<std::uint64_t>(ticks)); }
    // Ticks in the low 62 bits, the DateTimeKind in the top two, as on the wire.
    static Value dateTime(std::uint64_t raw) { return bits(PrimitiveType::DateTime, raw); }
    // The decimal's text as .NET writes it ("1.5"); the Graph owns the text.
    static Value decimal(const std::string* text);
    // A primitive from its raw 64-bit pattern (sign-extended integers, IEEE bits).
    static Value bits(PrimitiveType type, std::uint64_t raw) {
        Value v;
        v.kind_ = Kind::Primitive;
        v.primitive_ = type;
        v.raw_ = raw;
        return v;
    }

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isNode() const { return kind_ == Kind::Node; }
    // PrimitiveType::None unless kind() is Primitive.
    PrimitiveType primitive() const { return primitive_; }
    Node* asNode() const { return kind_ == Kind::Node ? node_ : nullptr; }
    std::uint64_t rawBits() const { return raw_; }
    const std::string* decimalText() const;

    // Each answers only when the value has exactly that primitive type.
    std::optional<bool> asBool() const {
        if (primitive_ != PrimitiveType::Boolean) return std::nullopt;
        return raw_ != 0;
    }
    std::optional<std::int32_t> asInt32() const {
        if (primitive_ != PrimitiveType::Int32) return std::nullopt;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(raw_));
    }
    std::optional<std::int64_t> asInt64() const;
    std::optional<float> asSingle() const;
    std::optional<double> asDouble() const;

    // Same kind, same type and same bits (or same node).
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    Kind kind_ = Kind::Null;
    PrimitiveType primitive_ = PrimitiveType::None;
    union {
        std::uint64_t raw_ = 0;
        Node* node_;
        const std::string* text_;
    };
};

}  // namespace nrbf
