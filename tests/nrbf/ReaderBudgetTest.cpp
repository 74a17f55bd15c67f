// What a read may allocate, measured by the counting operator new: a
// stream that claims more entries than its size allows is refused before
// they are made, a stream that spends its budget record by record is
// stopped at it, and records that each stand for their own entries, the
// widest of them included, are read within it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "SampleGraphs.h"
#include "nrbf/ByteSink.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

namespace nrbf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Hand-made streams, record by record; the root is object 1.
class Stream {
public:
    Stream() { u8(0).i32(1).i32(-1).i32(1).i32(0); }
    Stream& u8(int v) { sink_.u8(static_cast<std::uint8_t>(v)); return *this; }
    Stream& i32(std::int32_t v) { sink_.i32(v); return *this; }
    Stream& str(const std::string& s) { sink_.length7(static_cast<std::uint32_t>(s.size())); sink_.raw(s); return *this; }
    Stream& end() { return u8(11); }
    Bytes bytes() { return sink_.bytes(); }

private:
    ByteSink sink_;
};

constexpr std::int32_t kClaim = 32 << 20;  // entries: the element limit, as in the hostile hero file

// What reading the bytes allocates at its peak, and whether it read them.
struct Measured {
    bool ok = false;
    std::string error;
    std::size_t peak = 0;
};

Measured measure(const Bytes& bytes) {
    Measured m;
    testsupport::AllocationPeak peak;
    {
        const ReadResult read = readGraph(bytes);
        m.ok = read.ok;
        m.error = read.error;
    }
    m.peak = peak.bytes();
    return m;
}

std::size_t budgetOf(const Bytes& bytes) { return readBudget(ReadLimits{}, bytes.size()); }

TEST(ReadBudget, IsSixteenBytesAByteOfInputAndAMebibyteWithinTheGraphLimit) {
    const ReadLimits limits;
    EXPECT_EQ(readBudget(limits, 0), 1u << 20);
    EXPECT_EQ(readBudget(limits, 1927), 16u * 1927 + (1u << 20));
    EXPECT_EQ(readBudget(limits, 100u << 20), limits.maxGraphBytes);
    EXPECT_EQ(readBudget(limits, static_cast<std::size_t>(-1)), limits.maxGraphBytes);
    ReadLimits tight;
    tight.graphBytesPerInputByte = 2;
    tight.graphBytesAllowance = 100;
    tight.maxGraphBytes = 1000;
    EXPECT_EQ(readBudget(tight, 400), 900u);
    EXPECT_EQ(readBudget(tight, 451), 1000u);
    tight.graphBytesAllowance = 5000;
    EXPECT_EQ(readBudget(tight, 0), 1000u);
}

// Each claims some 32 million entries in a few bytes; the first is the size
// of a hero file.
std::vector<std::pair<const char*, Bytes>> claims() {
    const auto padded = [] {
        Stream s;
        s.u8(6).i32(2).str(std::string(1850, 'p'));
        return s;
    };
    return {
        {"an object array of nulls in 1.9 KB", padded().u8(16).i32(1).i32(kClaim).u8(14).i32(kClaim).end().bytes()},
        {"a string array of nulls", Stream().u8(17).i32(1).i32(kClaim).u8(14).i32(kClaim).end().bytes()},
        {"a rank-3 array of class references",
         Stream().u8(12).i32(5).str("Lib").u8(7).i32(1).u8(2).i32(3).i32(320).i32(320).i32(320)
             .u8(4).str("C").i32(5).u8(14).i32(320 * 320 * 320).end().bytes()},
        {"an offset array of objects",
         Stream().u8(7).i32(1).u8(3).i32(1).i32(kClaim).i32(-3).u8(2).u8(14).i32(kClaim).end().bytes()},
        {"an Int32 array", Stream().u8(15).i32(1).i32(kClaim).u8(8).i32(7).end().bytes()},
        {"a Boolean array", Stream().u8(15).i32(1).i32(kClaim).u8(1).u8(1).end().bytes()},
    };
}

TEST(ReadBudget, AStreamClaimingMillionsOfEntriesIsRefusedBeforeTheyAreMade) {
    for (const auto& [what, bytes] : claims()) {
        const Measured m = measure(bytes);
        EXPECT_FALSE(m.ok) << what;
        EXPECT_TRUE(m.error.find("memory limit") != std::string::npos ||
                    m.error.find("ends inside a record") != std::string::npos)
            << what << ": " << m.error;
        // The entries alone would be over 100 MB.
        EXPECT_LE(m.peak, budgetOf(bytes)) << what;
    }
}

// `arrays` object arrays of 255 nulls, eleven bytes each in the stream and
// 4 KB each in the graph; the last is the root.
Bytes nullArrays(std::int32_t arrays) {
    Stream s;
    for (std::int32_t id = arrays; id >= 1; --id) s.u8(16).i32(id).i32(255).u8(13).u8(255);
    return s.end().bytes();
}

TEST(ReadBudget, RecordsSpendingTheBudgetOneByOneAreStoppedAtIt) {
    const Bytes many = nullArrays(20000);  // 84 MB of entries in 220 KB
    const Measured m = measure(many);
    EXPECT_FALSE(m.ok);
    EXPECT_NE(m.error.find("memory limit"), std::string::npos) << m.error;
    // The graph within its budget (the arena's last 64 KiB chunk counted as
    // far as it is filled), and beside it the reader's id table: eight
    // bytes for each of these eleven-byte records.
    EXPECT_LE(m.peak, budgetOf(many) + (64u << 10) + many.size());

    const Bytes few = nullArrays(200);  // the spare capacity of a small file's lists
    const Measured read = measure(few);
    EXPECT_TRUE(read.ok) << read.error;
    EXPECT_LE(read.peak, budgetOf(few));
}

// `objects` objects of one class of 1024 members declared Object, each
// member a one-byte null: 16 bytes of graph for each byte of stream, the
// widest a record that stands for itself spreads.
Bytes nullMembers(std::int32_t objects) {
    Stream s;
    s.u8(4).i32(1).str("C").i32(1024);
    for (int i = 0; i < 1024; ++i) s.str("m" + std::to_string(i));
    for (int i = 0; i < 1024; ++i) s.u8(2);
    for (int i = 0; i < 1024; ++i) s.u8(10);
    for (std::int32_t id = 2; id <= objects; ++id) {
        s.u8(1).i32(id).i32(1);
        for (int i = 0; i < 1024; ++i) s.u8(10);
    }
    return s.end().bytes();
}

TEST(ReadBudget, RecordsThatStandForTheirOwnEntriesAreReadWithinIt) {
    const Bytes wide = nullMembers(600);  // 10 MB of graph in 620 KB
    const Measured m = measure(wide);
    EXPECT_TRUE(m.ok) << m.error;
    EXPECT_LE(m.peak, budgetOf(wide));

    Graph graph;
    graph.setRoot(samples::makeShapes(graph));
    const Bytes shapes = writeGraph(graph).bytes;
    const Measured sample = measure(shapes);
    EXPECT_TRUE(sample.ok) << sample.error;
    EXPECT_LE(sample.peak, budgetOf(shapes));
}

}  // namespace
}  // namespace nrbf
