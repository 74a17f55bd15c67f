// Test support: a stream's bytes handed to a reader in pieces of at most a
// given size, as a file read in chunks hands them, and optionally giving
// out after some bytes, as a read error or a file cut short while read.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "nrbf/StreamCursor.h"

namespace testsupport {

class PieceSource final : public nrbf::ByteSource {
public:
    PieceSource(const std::vector<std::uint8_t>& bytes, std::size_t piece,
                std::size_t givesOutAt = std::numeric_limits<std::size_t>::max())
        : bytes_(bytes), piece_(piece), givesOutAt_(givesOutAt) {}

    std::size_t size() const override { return bytes_.size(); }
    std::size_t read(std::uint8_t* into, std::size_t most) override {
        ++calls_;
        const std::size_t end = std::min(bytes_.size(), givesOutAt_);
        const std::size_t n = std::min({most, piece_, end - std::min(end, at_)});
        if (n > 0) std::memcpy(into, bytes_.data() + at_, n);
        at_ += n;
        return n;
    }
    std::size_t calls() const { return calls_; }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t piece_;
    std::size_t givesOutAt_;
    std::size_t at_ = 0;
    std::size_t calls_ = 0;
};

}  // namespace testsupport
