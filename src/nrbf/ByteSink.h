// An append-only little-endian byte buffer for the writer: whole values are
// copied in at once (the host is little-endian, as the packed slots already
// require), never byte by byte, into room made in large steps. Knows no
// records.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

static_assert(std::endian::native == std::endian::little, "the sink copies little-endian values as they are");

namespace nrbf {

class ByteSink {
public:
    void reserve(std::size_t bytes) { bytes_.reserve(bytes); }

    void u8(std::uint8_t v) { *room(1) = v; }

    // The low `width` bytes (1, 2, 4 or 8) of v.
    void fixed(std::size_t width, std::uint64_t v) {
        switch (width) {  // constant sizes, so each copy is one store
        case 1: u8(static_cast<std::uint8_t>(v)); break;
        case 2: std::memcpy(room(2), &v, 2); break;
        case 4: std::memcpy(room(4), &v, 4); break;
        default: std::memcpy(room(8), &v, 8); break;
        }
    }

    void i32(std::int32_t v) { std::memcpy(room(4), &v, 4); }

    void length7(std::uint32_t v) {
        while (v >= 0x80) {
            u8(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        u8(static_cast<std::uint8_t>(v));
    }

    void raw(std::string_view s) {
        if (!s.empty()) std::memcpy(room(s.size()), s.data(), s.size());
    }

    // A copy of the bytes written so far.
    std::vector<std::uint8_t> bytes() const {
        return {bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(used_)};
    }

    // The bytes written so far, without a copy; the sink starts empty again.
    std::vector<std::uint8_t> take() {
        bytes_.resize(used_);
        used_ = 0;
        return std::move(bytes_);
    }

private:
    // Room for n more bytes at the end; the buffer grows by doubling, within
    // what reserve() set aside without moving.
    std::uint8_t* room(std::size_t n) {
        if (bytes_.size() - used_ < n) bytes_.resize(std::max({2 * bytes_.size(), used_ + n, kFirstSize}));
        std::uint8_t* at = bytes_.data() + used_;
        used_ += n;
        return at;
    }

    static constexpr std::size_t kFirstSize = 64 * 1024;
    std::vector<std::uint8_t> bytes_;  // sized to its room; the first used_ bytes are written
    std::size_t used_ = 0;
};

}  // namespace nrbf
