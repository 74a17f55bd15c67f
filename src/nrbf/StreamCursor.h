// A bounded little-endian cursor, as ByteCursor, over a stream whose bytes
// come in pieces from a ByteSource (a file read as it is parsed) or lie in
// memory whole. From a source it holds one chunk at a time, more only while
// one read needs more bytes side by side (a long string) or while a marked
// span is kept to be read again. Every read checks the bytes left in the
// whole stream first and reports failure instead of reading past the end;
// a source that gives out early (a read error, a file cut short) is a
// failure too. Knows no records.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "nrbf/Length7.h"

static_assert(std::endian::native == std::endian::little, "the cursor copies little-endian values as they are");

namespace nrbf {

// Where a stream's bytes come from: its length known before it is read,
// then the bytes in order, in pieces.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::size_t size() const = 0;
    // Up to `most` of the next bytes into `into`, answering how many; 0
    // once all are given, or on a failure.
    virtual std::size_t read(std::uint8_t* into, std::size_t most) = 0;
};

class StreamCursor {
public:
    // The reads a cursor over a source makes: 256 KiB, so a file costs a
    // few hundred calls and little memory.
    static constexpr std::size_t DefaultChunkBytes = 256u << 10;

    // Over bytes in memory, with no copy of them.
    StreamCursor(const std::uint8_t* data, std::size_t size);
    // Over a source, read `chunkBytes` at a time (at least one byte).
    explicit StreamCursor(ByteSource& source, std::size_t chunkBytes = DefaultChunkBytes);
    StreamCursor(StreamCursor&&) noexcept = default;
    StreamCursor& operator=(StreamCursor&&) noexcept = default;

    std::size_t size() const { return size_; }
    std::size_t position() const { return base_ + static_cast<std::size_t>(cur_ - buffer_); }
    std::size_t left() const { return size_ - position(); }
    bool atEnd() const { return position() == size_; }
    // Whether a source gave out before the stream's end.
    bool sourceFailed() const { return sourceFailed_; }
    // The most bytes held at once so far.
    std::size_t heldBytes() const { return capacity_; }

    bool u8(std::uint8_t& out) {
        if (cur_ == end_ && !need(1)) return false;
        out = *cur_++;
        return true;
    }

    bool i32(std::int32_t& out) {
        if (end_ - cur_ < 4 && !need(4)) return false;
        std::memcpy(&out, cur_, 4);
        cur_ += 4;
        return true;
    }

    // The 7-bit encoded length of a LengthPrefixedString.
    bool length7(std::uint32_t& out) { return readLength7(*this, out); }

    // The next `n` bytes side by side, valid until the next read.
    bool view(std::size_t n, const std::uint8_t*& at) {
        if (static_cast<std::size_t>(end_ - cur_) < n && !need(n)) return false;
        at = cur_;
        cur_ += n;
        return true;
    }

    // The next `n` bytes copied out, a chunk at a time.
    bool copy(void* into, std::size_t n);
    bool skip(std::size_t n);

    // Keeps the bytes from here on, so that rewind() may come back here and
    // read them again. No more than `mostBytes` are kept: a read that would
    // pass them fails (then markOverrun() says so), from a source and in
    // memory alike.
    void mark(std::size_t mostBytes);
    void rewind();
    bool markOverrun() const { return markOverrun_; }

private:
    // Makes `n` bytes lie side by side at the cursor, reading on from the
    // source; false when the stream has fewer left.
    bool need(std::size_t n);

    ByteSource* source_ = nullptr;
    std::unique_ptr<std::uint8_t[]> storage_;
    std::size_t capacity_ = 0;
    std::size_t chunk_ = 0;
    const std::uint8_t* buffer_ = nullptr;  // the stream's bytes from base_ on
    const std::uint8_t* cur_ = nullptr;
    const std::uint8_t* end_ = nullptr;
    std::size_t base_ = 0;
    std::size_t size_ = 0;
    // While marked, end_ stops at the mark's bound and filled_ is where the
    // bytes held end.
    const std::uint8_t* filled_ = nullptr;
    std::size_t markAt_ = 0;
    std::size_t markEnd_ = 0;
    bool marked_ = false;
    bool markOverrun_ = false;
    bool sourceFailed_ = false;
};

}  // namespace nrbf
