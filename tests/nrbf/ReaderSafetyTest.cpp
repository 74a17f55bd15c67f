// The reader against damaged and hostile streams: every fault is a result
// with a message that says what is wrong, never a crash, an exception or a
// read past the end (the test build runs under ASan and UBSan).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SampleGraphs.h"
#include "nrbf/ByteSink.h"
#include "nrbf/JsonDump.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

namespace nrbf {
namespace {

// Hand-made streams, record by record.
class Stream {
public:
    // Writes the 17-byte header: record type 0, root id, header id -1, then major version 1 and
    // minor version 0. The major version starts at offset 9, which is the byte the unsupported
    // version case changes.
    explicit Stream(std::int32_t root = 1) { u8(0).i32(root).i32(-1).i32(1).i32(0); }
    // Takes an int so that record types, type codes and characters can be written without a cast
    // at each call; only the low eight bits reach the stream.
    Stream& u8(int v) { sink_.u8(static_cast<std::uint8_t>(v)); return *this; }
    Stream& i32(std::int32_t v) { sink_.i32(v); return *this; }
    // Writes a length that matches the text. Cases that need a false or malformed length write its
    // bytes with u8 instead.
    Stream& str(const std::string& s) { sink_.length7(static_cast<std::uint32_t>(s.size())); sink_.raw(s); return *this; }
    Stream& library(std::int32_t id) { return u8(12).i32(id).str("Lib"); }
    // A class of one member of the given binary type (no additional info).
    Stream& classOf(std::int32_t id, int binaryType) { return u8(4).i32(id).str("C").i32(1).str("m").u8(binaryType); }
    // Record type 11 is MessageEnd. It is a separate call so that a case can leave it out or put
    // bytes after it.
    Stream& end() { return u8(11); }
    std::vector<std::uint8_t> bytes() { return sink_.bytes(); }

private:
    ByteSink sink_;
};

struct HostileCase {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* message;  // a part of the expected error
};

// Each array's one element is the next array record written inline, and a null closes the
// innermost. Depth 2 gives array 1 holding array 2 holding null. Array 1 is the outermost and also
// the root that the header names.
std::vector<std::uint8_t> deepArrays(int depth) {
    Stream s;
    for (int i = 1; i <= depth; ++i) s.u8(16).i32(i).i32(1);  // ArraySingleObject of one element
    s.u8(10);
    return s.end().bytes();
}

// Each stream is meant to carry one fault, and its message part tells that fault from its
// neighbours. A member count of 4000 is within the limit but runs out of bytes, while 1000000 is
// refused by the limit itself. Likewise a string of length 100 runs past the end, while a length
// above the limit is refused as such.
std::vector<HostileCase> hostileCases() {
    // String lengths are stored seven bits to a byte, lowest first, with the top bit meaning that
    // more follow. FF FF FF FF 07 is therefore 0x7FFFFFFF, well formed but too long, while a fifth
    // byte of FF asks for a sixth and is malformed. The rank-3 case multiplies three lengths of
    // 100000 to 10^15, which does not fit 32 bits, so the product has to be checked without
    // wrapping.
    return {
        {"empty input", {}, "does not start with a SerializedStreamHeader"},
        {"header only", Stream().bytes(), "ends inside a record"},
        {"unsupported version", [] { Stream s(1); auto b = s.bytes(); b[9] = 2; return b; }(), "unsupported format version 2.0"},
        {"no root object", Stream().end().bytes(), "root id 1 names no object"},
        {"duplicate id", Stream().u8(6).i32(1).str("a").u8(6).i32(1).str("b").end().bytes(), "object id 1 is defined twice"},
        {"object id 0", Stream(0).u8(6).i32(0).str("a").end().bytes(), "object id 0 is not allowed"},
        {"dangling reference", Stream().classOf(1, 2).u8(9).i32(9).end().bytes(), "names object id 9, which the stream never defines"},
        {"reference to a library", Stream().library(2).classOf(1, 2).u8(9).i32(2).end().bytes(), "never defines"},
        {"unknown record type", Stream().u8(0x30).end().bytes(), "record type 48 cannot stand here"},
        {"method call record", Stream().u8(21).end().bytes(), "record type 21 cannot stand here"},
        {"null at the top level", Stream().u8(10).end().bytes(), "record type 10 cannot stand here"},
        {"string over the limit", Stream().u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x07).end().bytes(), "exceeds the limit"},
        {"string past the end", Stream().u8(6).i32(1).u8(100).u8('a').end().bytes(), "ends inside a record"},
        {"malformed string length", Stream().u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).bytes(), "malformed"},
        {"primitive array past the end", Stream().u8(15).i32(1).i32(1000000).u8(8).i32(5).end().bytes(), "ends inside a record"},
        {"array over the element limit", Stream().u8(16).i32(1).i32(0x7FFFFFFF).u8(14).i32(0x7FFFFFFF).end().bytes(), "more elements than the limit"},
        {"negative array length", Stream().u8(16).i32(1).i32(-1).end().bytes(), "negative array length"},
        {"null run overruns the array", Stream().u8(16).i32(1).i32(2).u8(13).u8(3).end().bytes(), "run of nulls overruns the array"},
        {"empty null run", Stream().u8(16).i32(1).i32(2).u8(14).i32(0).end().bytes(), "empty or negative run of nulls"},
        {"rank 0", Stream().u8(7).i32(1).u8(2).i32(0).end().bytes(), "array rank 0 is out of range"},
        {"rank 40", Stream().u8(7).i32(1).u8(2).i32(40).end().bytes(), "array rank 40 is out of range"},
        {"jagged of rank 2", Stream().u8(7).i32(1).u8(1).i32(2).end().bytes(), "must have rank 1"},
        {"rank-3 element product over the limit",
         Stream().u8(7).i32(1).u8(2).i32(3).i32(100000).i32(100000).i32(100000).u8(2).end().bytes(), "more elements than the limit"},
        {"metadata never defined", Stream().u8(1).i32(1).i32(5).end().bytes(), "no earlier class record defines"},
        {"metadata of itself", Stream().u8(1).i32(1).i32(1).end().bytes(), "no earlier class record defines"},
        {"value-less primitive type", Stream().classOf(1, 0).u8(17).end().bytes(), "value-less primitive type 17"},
        {"unknown binary type", Stream().classOf(1, 9).end().bytes(), "unknown binary type 9"},
        {"library used before defined", Stream().u8(5).i32(1).str("C").i32(0).i32(7).end().bytes(), "library id 7 is used before"},
        {"duplicate library", Stream().library(2).library(2).end().bytes(), "library id 2 is defined twice"},
        {"member count beyond the bytes", Stream().u8(4).i32(1).str("C").i32(4000).end().bytes(), "ends inside a record"},
        {"member count over the limit", Stream().u8(4).i32(1).str("C").i32(1000000).end().bytes(), "member count 1000000 exceeds the limit"},
        {"boxed primitive in a string member", Stream().classOf(1, 1).u8(8).u8(8).i32(5).end().bytes(), "boxed primitive stands where an object was declared"},
        {"run of nulls for a member", Stream().classOf(1, 2).u8(13).u8(2).end().bytes(), "run of nulls stands for a class member"},
        {"invalid UTF-8 Char", Stream().classOf(1, 0).u8(3).u8(0xFF).end().bytes(), "not valid UTF-8"},
        {"records nested too deep", deepArrays(200), "nested deeper than the limit"},
        {"bytes after the end", Stream().u8(6).i32(1).str("a").end().u8(0).bytes(), "bytes follow the end of the message"},
        {"end inside a value", Stream().classOf(1, 2).end().bytes(), "record type 11 cannot stand here"},
    };
}

TEST(ReaderSafety, EachHostileStreamIsRefusedWithAMessageSayingWhy) {
    for (const HostileCase& c : hostileCases()) {
        const ReadResult read = readGraph(c.bytes);
        EXPECT_FALSE(read.ok) << c.what;
        EXPECT_NE(read.error.find(c.message), std::string::npos) << c.what << ": got \"" << read.error << "\"";
        // rfind with position 0 can match only at the start, so this is a prefix test: 0 when the
        // message begins with the place, npos otherwise.
        EXPECT_EQ(read.error.rfind("at byte ", 0), 0u) << c.what << ": the message names the place";
    }
}

TEST(ReaderSafety, TheHandMadeStreamsAreSoundOnceTheFaultIsRemoved) {
    // Guards the table above: its streams fail for their fault, not by accident.
    EXPECT_TRUE(readGraph(Stream().u8(6).i32(1).str("a").end().bytes()).ok);
    // The member refers to the object that contains it, so a cycle is valid; the dangling case
    // differs only in naming id 9.
    EXPECT_TRUE(readGraph(Stream().classOf(1, 2).u8(9).i32(1).end().bytes()).ok);
    // A run of 3 fills the 3 elements exactly, where the overrun case puts 3 into 2.
    EXPECT_TRUE(readGraph(Stream().u8(16).i32(1).i32(3).u8(13).u8(3).end().bytes()).ok);
    // Together with the refused depth of 200, this places the nesting limit between the two.
    EXPECT_TRUE(readGraph(deepArrays(100)).ok);
}

// The limits are reset to their defaults between the parts, so each refusal comes from the one
// limit just lowered.
TEST(ReaderSafety, LimitsBoundStringsElementsAndMemory) {
    ReadLimits small;
    small.maxStringBytes = 3;
    EXPECT_FALSE(readGraph(Stream().u8(6).i32(1).str("abcd").end().bytes(), small).ok);
    small = ReadLimits{};
    small.maxElements = 10;
    // The run of 11 nulls fills the array exactly, which leaves the limit of 10 elements as the
    // only reason to refuse it.
    EXPECT_FALSE(readGraph(Stream().u8(16).i32(1).i32(11).u8(13).u8(11).end().bytes(), small).ok);
    small = ReadLimits{};
    small.maxGraphBytes = 64 * 1024;
    // The same stream is read under three budgets. At 16 bytes an entry its million nulls need
    // about 16 MB: too much for 64 KiB and for the default allowance of 1 MiB, but within the 32
    // MiB set last.
    const auto many = Stream().u8(16).i32(1).i32(1000000).u8(14).i32(1000000).end().bytes();
    const ReadResult read = readGraph(many, small);
    EXPECT_FALSE(read.ok);
    EXPECT_NE(read.error.find("memory limit"), std::string::npos) << read.error;
    EXPECT_FALSE(readGraph(many).ok) << "a file of 25 bytes holds no million entries by default";
    small = ReadLimits{};
    small.graphBytesAllowance = 32u << 20;
    EXPECT_TRUE(readGraph(many, small).ok) << "a million nulls are fine within a larger allowance";
}

// Writes the sample graph with the project's own writer, giving the two tests below a sound stream
// to damage.
std::vector<std::uint8_t> sampleBytes() {
    Graph graph;
    graph.setRoot(samples::makeShapes(graph));
    return writeGraph(graph).bytes;
}

TEST(ReaderSafety, EveryTruncationOfASoundStreamIsRefused) {
    const std::vector<std::uint8_t> bytes = sampleBytes();
    // Without this check a reader that refused the whole sample would pass the loop below for the
    // wrong reason.
    ASSERT_TRUE(readGraph(bytes).ok);
    // The longest prefix lacks only the closing MessageEnd byte, so the reader may not accept a
    // stream merely because its root object is complete.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const ReadResult read = readGraph(bytes.data(), n);
        ASSERT_FALSE(read.ok) << "prefix " << n;
        ASSERT_FALSE(read.error.empty()) << "prefix " << n;
    }
}

TEST(ReaderSafety, EveryCorruptedByteGivesAResultAndNeverACrash) {
    const std::vector<std::uint8_t> bytes = sampleBytes();
    std::size_t refused = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        // 0xFF inverts the whole byte and 0x01 changes it to a neighbouring value. A record type
        // of 16 becomes 239, which is unknown, or 17, which is another array type and leads the
        // reader further in.
        for (std::uint8_t flip : {0xFF, 0x01}) {
            std::vector<std::uint8_t> damaged = bytes;
            damaged[at] ^= flip;
            // Either verdict is accepted, since a change inside a value such as a string's text
            // can leave the stream well formed.
            const ReadResult read = readGraph(damaged);
            if (read.ok) dumpJson(read.graph);  // what is accepted must be walkable
            else ++refused;
        }
    }
    // Shows that the damage was noticed at least somewhere; the exact number depends on the
    // sample's layout and is left open.
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace nrbf
