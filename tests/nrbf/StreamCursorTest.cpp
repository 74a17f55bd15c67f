// The cursor over a stream that comes in pieces reads exactly what the
// cursor over the same bytes in memory reads, wherever the chunks and the
// source's pieces break the values (the classic fault of a chunked parser),
// keeps a marked span to read again under the same bound in both, holds no
// more than a chunk (or one long read) at a time, and tells a source that
// gave out from the end of the stream. Also the paged table of ids a
// reader keeps.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "PieceSource.h"
#include "nrbf/IdPages.h"
#include "nrbf/StreamCursor.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes sampleBytes(std::size_t n) {
    std::mt19937 random(7);
    Bytes bytes(n);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

// One line per step of a fixed random walk over every kind of read: what
// it answered, what it read and where the cursor stands after it.
std::vector<std::string> walk(nrbf::StreamCursor& in) {
    std::mt19937 random(11);
    std::vector<std::string> trace;
    bool marked = false;
    for (int step = 0; step < 600; ++step) {
        std::string line;
        bool ok = false;
        switch (random() % 9) {
        case 0:
        case 1: {
            std::uint8_t v = 0;
            ok = in.u8(v);
            line = "u8 " + std::to_string(v);
            break;
        }
        case 2: {
            std::int32_t v = 0;
            ok = in.i32(v);
            line = "i32 " + std::to_string(v);
            break;
        }
        case 3: {
            std::uint32_t v = 0;
            ok = in.length7(v);
            line = "length7 " + std::to_string(v);
            break;
        }
        case 4: {
            const std::size_t n = random() % 300;
            const std::uint8_t* at = nullptr;
            ok = in.view(n, at);
            line = "view " + std::to_string(n) + (ok ? " " + std::string(reinterpret_cast<const char*>(at), n) : "");
            break;
        }
        case 5: {
            std::string into(random() % 700, '\0');
            ok = in.copy(into.data(), into.size());
            line = "copy " + std::to_string(into.size()) + (ok ? " " + into : "");
            break;
        }
        case 6: {
            const std::size_t n = random() % 400;
            ok = in.skip(n);
            line = "skip " + std::to_string(n);
            break;
        }
        case 7:
            in.mark(random() % 200);
            marked = ok = true;
            line = "mark";
            break;
        default:
            if (marked) in.rewind();
            ok = marked;
            marked = false;
            line = "rewind";
            break;
        }
        trace.push_back(line + (ok ? " ok" : " failed") + " at " + std::to_string(in.position()) +
                        (in.markOverrun() ? " overrun" : ""));
    }
    return trace;
}

TEST(StreamCursor, ReadsInPiecesWhatItReadsInMemory) {
    const Bytes bytes = sampleBytes(20000);
    nrbf::StreamCursor whole(bytes.data(), bytes.size());
    const std::vector<std::string> expected = walk(whole);
    ASSERT_TRUE(whole.atEnd()) << "the walk must run past the end";
    for (std::size_t chunk : {1u, 2u, 3u, 7u, 64u, 4096u, 1u << 20}) {
        for (std::size_t piece : {1u, 5u, 1u << 30}) {
            testsupport::PieceSource source(bytes, piece);
            nrbf::StreamCursor pieces(source, chunk);
            const std::vector<std::string> trace = walk(pieces);
            ASSERT_EQ(trace.size(), expected.size());
            for (std::size_t i = 0; i < trace.size(); ++i)
                ASSERT_EQ(trace[i], expected[i]) << "step " << i << ", chunk " << chunk << ", piece " << piece;
            EXPECT_FALSE(pieces.sourceFailed());
            // Never more than a chunk, or one long read with its marked span.
            EXPECT_LE(pieces.heldBytes(), std::max<std::size_t>(std::min(chunk, bytes.size()), 700 + 200));
        }
    }
}

TEST(StreamCursor, ASourceThatGivesOutFailsTheReadsPastIt) {
    const Bytes bytes = sampleBytes(5000);
    for (std::size_t chunk : {1u, 7u, 4096u}) {
        testsupport::PieceSource source(bytes, 100, 3001);
        nrbf::StreamCursor in(source, chunk);
        ASSERT_TRUE(in.skip(2999));
        std::uint8_t b = 0;
        EXPECT_TRUE(in.u8(b));
        EXPECT_EQ(b, bytes[2999]);
        EXPECT_TRUE(in.u8(b));
        EXPECT_FALSE(in.sourceFailed());
        std::int32_t v = 0;
        EXPECT_FALSE(in.i32(v)) << "chunk " << chunk;
        EXPECT_TRUE(in.sourceFailed());
        EXPECT_EQ(in.position(), 3001u);
        EXPECT_FALSE(in.atEnd());
    }
}

TEST(StreamCursor, ReadsALargeFileInFewCallsAndLittleMemory) {
    const Bytes bytes = sampleBytes(3u << 20);
    testsupport::PieceSource source(bytes, 1u << 30);
    nrbf::StreamCursor in(source);
    std::uint8_t last = 0;
    while (in.left() > 1) ASSERT_TRUE(in.skip(in.left() - 1 > 1000 ? 1000 : in.left() - 1));
    ASSERT_TRUE(in.u8(last));
    EXPECT_EQ(last, bytes.back());
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(in.heldBytes(), nrbf::StreamCursor::DefaultChunkBytes);
    EXPECT_LE(source.calls(), bytes.size() / nrbf::StreamCursor::DefaultChunkBytes + 1);
}

}  // namespace

// Pages made as ids come; a settled page let go but for what it keeps,
// found by its place.
TEST(IdPages, APageGoesOnceSettledKeepingWhatItIsAskedTo) {
    using Pages = nrbf::IdPages<int>;
    Pages ids(5000);
    const std::size_t first = Pages::PageEntries;  // the second page: the first also holds id 0
    EXPECT_EQ(ids.find(first + 3), nullptr);
    ids.make(first + 3) = 7;
    ids.make(first + 700) = 9;
    EXPECT_EQ(*ids.find(first + 3), 7);
    EXPECT_EQ(*ids.find(first + 4), 0) << "a page's other entries are value-initialised";
    for (std::size_t i = 0; i + 1 < Pages::PageEntries; ++i) EXPECT_FALSE(ids.settle(first + i));
    EXPECT_FALSE(ids.released(first));
    EXPECT_TRUE(ids.settle(first + Pages::PageEntries - 1)) << "the page's last entry settles it";
    ids.release(first, {{3, 7}, {700, 9}});
    EXPECT_TRUE(ids.released(first + 500));
    EXPECT_EQ(ids.find(first + 3), nullptr);
    ASSERT_NE(ids.kept(first + 3), nullptr);
    EXPECT_EQ(*ids.kept(first + 3), 7);
    EXPECT_EQ(*ids.kept(first + 700), 9);
    EXPECT_EQ(ids.kept(first + 4), nullptr);
    EXPECT_EQ(ids.kept(first + 701), nullptr);
    EXPECT_FALSE(ids.released(3 * Pages::PageEntries)) << "other pages are untouched";
}
