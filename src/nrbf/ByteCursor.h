// A bounded little-endian cursor over a byte buffer: every read checks the
// bytes left first and reports failure instead of reading past the end.
// Knows no records; keeps no copy of the buffer.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "nrbf/Length7.h"

static_assert(std::endian::native == std::endian::little, "the cursor copies little-endian values as they are");

namespace nrbf {

class ByteCursor {
public:
    ByteCursor(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t position() const { return pos_; }
    std::size_t left() const { return size_ - pos_; }
    bool atEnd() const { return pos_ == size_; }

    bool u8(std::uint8_t& out) {
        if (left() < 1) return false;
        out = data_[pos_++];
        return true;
    }

    // 1, 2, 4 or 8 bytes into the low bits of out.
    bool fixed(std::size_t width, std::uint64_t& out) {
        if (left() < width) return false;
        switch (width) {  // through a value of that width: one load, no wait on a narrow store
        case 1: out = data_[pos_]; break;
        case 2: { std::uint16_t v; std::memcpy(&v, data_ + pos_, 2); out = v; break; }
        case 4: { std::uint32_t v; std::memcpy(&v, data_ + pos_, 4); out = v; break; }
        case 8: std::memcpy(&out, data_ + pos_, 8); break;
        default: out = 0; std::memcpy(&out, data_ + pos_, width); break;
        }
        pos_ += width;
        return true;
    }

    bool i32(std::int32_t& out) {
        std::uint64_t raw = 0;
        if (!fixed(4, raw)) return false;
        out = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
        return true;
    }

    // The 7-bit encoded length of a LengthPrefixedString.
    bool length7(std::uint32_t& out) { return readLength7(*this, out); }

    bool bytes(std::size_t n, std::string& out) {
        if (left() < n) return false;
        out.assign(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return true;
    }

    bool skip(std::size_t n) {
        if (left() < n) return false;
        pos_ += n;
        return true;
    }

    const std::uint8_t* here() const { return data_ + pos_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace nrbf
