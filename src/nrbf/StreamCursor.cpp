// The cursor's refills (see the header).
#include "nrbf/StreamCursor.h"

#include <algorithm>

namespace nrbf {

StreamCursor::StreamCursor(const std::uint8_t* data, std::size_t size)
    : buffer_(data), cur_(data), end_(data + size), size_(size), filled_(data + size) {}

StreamCursor::StreamCursor(ByteSource& source, std::size_t chunkBytes)
    : source_(&source), chunk_(std::max<std::size_t>(chunkBytes, 1)), size_(source.size()) {}

bool StreamCursor::need(std::size_t n) {
    const std::size_t at = position();
    if (n > size_ - at) return false;
    // This is tested before the source is looked at, so a span in memory stops at the mark's bound
    // too. Running out of stream is told apart above and leaves markOverrun_ alone.
    if (marked_ && n > markEnd_ - at) {
        markOverrun_ = true;
        return false;
    }
    if (source_ == nullptr) return false;
    // What is kept (from the cursor, or from the mark) moves to the front,
    // into a larger buffer when it would not fit beside `n` bytes more, then
    // the source fills the room behind it.
    const std::size_t keepFrom = marked_ ? markAt_ : at;
    const std::uint8_t* keep = buffer_ + (keepFrom - base_);
    const auto kept = static_cast<std::size_t>(filled_ - keep);
    // Counted from the first kept byte, so marked bytes behind the cursor stay: with the mark at
    // 100, the cursor at 106 and n = 4, want is 10.
    const std::size_t want = at - keepFrom + n;
    if (want > capacity_) {
        const std::size_t capacity = std::max(want, std::min(chunk_, size_));
        std::unique_ptr<std::uint8_t[]> larger(new std::uint8_t[capacity]);  // not zero-filled: the source fills it
        if (kept > 0) std::memcpy(larger.get(), keep, kept);
        storage_ = std::move(larger);
        capacity_ = capacity;
    } else if (kept > 0 && keep != storage_.get()) {
        std::memmove(storage_.get(), keep, kept);
    }
    // The kept bytes now start the buffer, so base_, buffer_ and cur_ change together and
    // position() still answers `at`, even when the source fails below.
    base_ = keepFrom;
    buffer_ = storage_.get();
    cur_ = buffer_ + (at - keepFrom);
    std::size_t have = kept;
    while (have < want) {
        // Not zero while have < want, as want fits both the capacity and the stream's length from
        // keepFrom; so a read of 0 bytes means the source gave out.
        const std::size_t room = std::min(capacity_ - have, size_ - keepFrom - have);
        const std::size_t got = source_->read(storage_.get() + have, room);
        if (got == 0 || got > room) {
            sourceFailed_ = true;
            end_ = filled_ = buffer_ + have;
            return false;
        }
        have += got;
    }
    end_ = filled_ = buffer_ + have;
    if (marked_ && markEnd_ - base_ < have) end_ = buffer_ + (markEnd_ - base_);
    return true;
}

void StreamCursor::mark(std::size_t mostBytes) {
    marked_ = true;
    markOverrun_ = false;
    markAt_ = position();
    markEnd_ = markAt_ + std::min(mostBytes, size_ - markAt_);
    end_ = filled_;  // a mark made again moves its bound
    if (static_cast<std::size_t>(end_ - cur_) > markEnd_ - markAt_) end_ = cur_ + (markEnd_ - markAt_);
}

void StreamCursor::rewind() {
    // need() keeps everything from markAt_ on while marked, so this offset still lies in the
    // buffer.
    cur_ = buffer_ + (markAt_ - base_);
    end_ = filled_;
    marked_ = false;
}

bool StreamCursor::copy(void* into, std::size_t n) {
    // A count past the stream's end is refused before anything moves. A mark's bound or a failing
    // source can still stop the loop after part was copied and the cursor advanced.
    if (n > left()) return false;
    auto* out = static_cast<std::uint8_t*>(into);
    while (n > 0) {
        if (cur_ == end_ && !need(1)) return false;
        const std::size_t part = std::min(n, static_cast<std::size_t>(end_ - cur_));
        std::memcpy(out, cur_, part);
        out += part;
        cur_ += part;
        n -= part;
    }
    return true;
}

bool StreamCursor::skip(std::size_t n) {
    if (n > left()) return false;
    while (n > 0) {
        if (cur_ == end_ && !need(1)) return false;
        const std::size_t part = std::min(n, static_cast<std::size_t>(end_ - cur_));
        cur_ += part;
        n -= part;
    }
    return true;
}

}  // namespace nrbf
