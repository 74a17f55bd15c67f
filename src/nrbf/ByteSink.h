// An append-only little-endian byte buffer for the writer: whole values are
// copied in at once (the host is little-endian, as the packed slots already
// require), never byte by byte. Knows no records.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

static_assert(std::endian::native == std::endian::little, "the sink copies little-endian values as they are");

namespace nrbf {

class ByteSink {
public:
    void reserve(std::size_t bytes) { bytes_.reserve(bytes); }

    void u8(std::uint8_t v) { bytes_.push_back(v); }

    // The low `width` bytes (1, 2, 4 or 8) of v.
    void fixed(std::size_t width, std::uint64_t v) { put(&v, width); }

    void i32(std::int32_t v) { put(&v, sizeof v); }

    void length7(std::uint32_t v) {
        while (v >= 0x80) {
            bytes_.push_back(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        bytes_.push_back(static_cast<std::uint8_t>(v));
    }

    void raw(std::string_view s) { put(s.data(), s.size()); }

    std::vector<std::uint8_t>& bytes() { return bytes_; }

private:
    void put(const void* from, std::size_t n) {
        const auto* p = static_cast<const std::uint8_t*>(from);
        bytes_.insert(bytes_.end(), p, p + n);
    }

    std::vector<std::uint8_t> bytes_;
};

}  // namespace nrbf
