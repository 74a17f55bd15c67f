// The 7-bit encoded length of a LengthPrefixedString, shared by the cursors:
// at most five bytes, the fifth holding only three bits, so the value fits
// in 31 bits. `Cursor` gives bytes by `bool u8(std::uint8_t&)`.
#pragma once

#include <cstdint>

namespace nrbf {

template <class Cursor>
bool readLength7(Cursor& cursor, std::uint32_t& out) {
    out = 0;
    for (int i = 0; i < 5; ++i) {
        std::uint8_t b = 0;
        if (!cursor.u8(b)) return false;
        if (i == 4 && (b & 0xF8) != 0) return false;
        out |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0) return true;
    }
    return false;
}

}  // namespace nrbf
