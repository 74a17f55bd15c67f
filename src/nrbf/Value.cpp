// Construction and typed access of graph values; no graph or wire logic.
#include "nrbf/Value.h"

namespace nrbf {

// Packs floating-point and decimal values into the tagged union and reads typed values back out.
// Floats travel as their exact bit patterns, and each reader checks the type tag first because the
// tag alone tells which union member is live.
Value Value::single(float v) {
    std::uint32_t raw = 0;
    std::memcpy(&raw, &v, sizeof raw);
    return bits(PrimitiveType::Single, raw);
}

Value Value::real(double v) {
    std::uint64_t raw = 0;
    std::memcpy(&raw, &v, sizeof raw);
    return bits(PrimitiveType::Double, raw);
}

Value Value::decimal(const std::string* text) {
    Value v;
    if (text) {
        // Tagged only when there is a text, so a null pointer yields a null Value and equality can
        // dereference text_.
        v.kind_ = Kind::Primitive;
        v.primitive_ = PrimitiveType::Decimal;
        v.text_ = text;
    }
    return v;
}

const std::string* Value::decimalText() const {
    return primitive_ == PrimitiveType::Decimal ? text_ : nullptr;
}

std::optional<std::int64_t> Value::asInt64() const {
    if (primitive_ != PrimitiveType::Int64) return std::nullopt;
    return static_cast<std::int64_t>(raw_);
}

std::optional<float> Value::asSingle() const {
    if (primitive_ != PrimitiveType::Single) return std::nullopt;
    const auto raw = static_cast<std::uint32_t>(raw_);
    float f = 0;
    std::memcpy(&f, &raw, sizeof f);
    return f;
}

std::optional<double> Value::asDouble() const {
    if (primitive_ != PrimitiveType::Double) return std::nullopt;
    double d = 0;
    std::memcpy(&d, &raw_, sizeof d);
    return d;
}

bool Value::operator==(const Value& other) const {
    if (kind_ != other.kind_ || primitive_ != other.primitive_) return false;
    if (kind_ == Kind::Null) return true;
    if (kind_ == Kind::Node) return node_ == other.node_;
    // Compared by content, not address: "1.5" and "1.50" differ.
    if (primitive_ == PrimitiveType::Decimal) return *text_ == *other.text_;
    // Bitwise, so 0.0 and -0.0 differ while a NaN equals its own pattern.
    return raw_ == other.raw_;
}

}  // namespace nrbf
