// Our writer and reader against .NET's own BinaryFormatter (Mono), both
// ways, on the sample graphs of peer/Samples.cs. The peer compares values,
// so a misspelt member or a wrong count fails, not only a thrown exception.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "SampleGraphs.h"
#include "nrbf/DotNet.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

namespace {

namespace fs = std::filesystem;

using testsupport::ProgramRun;

// Binary mode matters: a text stream may translate line-feed bytes on some platforms and so alter
// the records.
void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Gives each test a directory of its own and the calls to the peer program. The read and write
// helpers both go through peer(), which starts one process per call and waits for its exit code
// and output.
class MonoPeer : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string mono = TOWER_MONO;
        const std::string peer = TOWER_PEER_EXE;
        // Skipping returns from here before dir_ is set, so the test body does not run and
        // TearDown finds an empty path and removes nothing.
        if (mono.empty() || peer.empty() || !fs::exists(peer))
            GTEST_SKIP() << "Mono (mcs and mono) is not installed: the .NET peer tests cannot run; scripts/setup installs mono-mcs";
        // The process id and the test name keep test programs that run at the same time out of
        // each other's files.
        dir_ = fs::temp_directory_path() / ("nrbf_peer_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // With an error code passed in, a failed removal does not throw and cannot turn a passing
        // test into a failing one.
        std::error_code ignored;
        if (!dir_.empty()) fs::remove_all(dir_, ignored);
    }

    // The verbs used are "read", "write" and "print"; only the last goes without a file, so an
    // empty path adds no argument.
    ProgramRun peer(const std::string& verb, const std::string& sample, const fs::path& file = {}) {
        std::vector<std::string> args = {TOWER_MONO, TOWER_PEER_EXE, verb, sample};
        if (!file.empty()) args.push_back(file.string());
        return testsupport::runProgram(args);
    }

    // Our bytes for a sample, as the .NET side reads them back.
    ProgramRun dotNetReads(const std::string& sample, const std::vector<std::uint8_t>& bytes) {
        const fs::path file = dir_ / (sample + ".ours");
        writeFile(file, bytes);
        return peer("read", sample, file);
    }

    std::vector<std::uint8_t> dotNetWrites(const std::string& sample) {
        const fs::path file = dir_ / (sample + ".theirs");
        // EXPECT, not ASSERT, because gtest's fatal assertions return without a value and cannot
        // stand in a function that returns one.
        EXPECT_EQ(peer("write", sample, file).exitCode, 0);
        return testsupport::readBytes(file.string());
    }

    fs::path dir_;
};

// The graph lives only for this call; what leaves it is the finished byte vector. The root must be
// set before writing, since a graph without one is refused.
std::vector<std::uint8_t> ourBytes(nrbf::Node* (*make)(nrbf::Graph&)) {
    nrbf::Graph graph;
    graph.setRoot(make(graph));
    nrbf::WriteResult written = nrbf::writeGraph(graph);
    EXPECT_TRUE(written.ok) << written.error;
    return written.bytes;
}

TEST_F(MonoPeer, DotNetReadsEverySampleWeWriteWithTheSameValues) {
    const std::pair<const char*, nrbf::Node* (*)(nrbf::Graph&)> samples[] = {
        {"shapes", nrbf::samples::makeShapes}, {"flags", nrbf::samples::makeFlags}, {"points", nrbf::samples::makePoints}};
    for (const auto& [name, make] : samples) {
        // The exit code gives the peer's own comparison of values. The text is then held against
        // what the peer prints for its own sample, which also covers sharing and capacities.
        const ProgramRun read = dotNetReads(name, ourBytes(make));
        EXPECT_EQ(read.exitCode, 0) << name << ": the peer found other values:\n" << read.out;
        EXPECT_EQ(read.out, peer("print", name).out) << name;
    }
}

TEST_F(MonoPeer, TheCanonicalTextShowsSharingCapacityAndGridPlaces) {
    // In this text # numbers an object where it first appears and @ refers back to one. Capacities
    // follow the growth rule: 3 items in 4 slots, 5 names in 8. The 2x3x2 grid has 12 elements in
    // row order, so [11] is the corner at 1,2,1.
    const std::string text = dotNetReads("shapes", ourBytes(nrbf::samples::makeShapes)).out;
    for (const char* line : {"  SameOrigin = @2\n", "  Items = #5 List<Item> count=3 capacity=4\n",
                             "  Names = #8 List<String> count=5 capacity=8\n", "    [2] = \"alpha\"\n",
                             "  Flags = #11 Dictionary<String,Boolean> count=4\n", "    [\"negativeZ\"] = false\n",
                             "  Grid = #19 Item[,,] lengths=2x3x2\n", "    [0] = @6\n", "    [11] = @3\n",
                             "  Double = 1E-300d\n", "  Negative = -7\n", "  NoText = null\n"})
        EXPECT_NE(text.find(line), std::string::npos) << "missing line: " << line << "in\n" << text;
}

TEST_F(MonoPeer, AMisspeltMemberIsCaughtByComparingValues) {
    nrbf::Graph graph;
    const nrbf::TypeInfo int32 = nrbf::TypeInfo::primitiveOf(nrbf::PrimitiveType::Int32);
    nrbf::dotnet::Builder builder(graph);
    // Class name, library, member count and member types are kept plausible; the name Yy carries
    // the mistake.
    const nrbf::ClassLayout* wrong =
        graph.layout("Point", nrbf::samples::kLibrary, {{"X", int32}, {"Yy", int32}, {"Z", int32}});
    std::vector<nrbf::Value> points;
    for (int i = 0; i < 5; ++i) {
        nrbf::Object* p = graph.object(wrong);
        p->set(0, nrbf::Value::int32(i));
        p->set(1, nrbf::Value::int32(-i));
        p->set(2, nrbf::Value::int32(i * i));
        points.push_back(nrbf::Value::node(p));
    }
    graph.setRoot(builder.list(nrbf::dotnet::ElementType::ofClass("Point", nrbf::samples::kLibrary), points));
    // Exactly 1 is expected, so a peer that ended with some other code would not count as having
    // caught the mistake.
    EXPECT_EQ(dotNetReads("points", nrbf::writeGraph(graph).bytes).exitCode, 1);
}

TEST_F(MonoPeer, WeReadEverySampleDotNetWrites) {
    // The shapes are checked value by value; the two samples after them only have to be accepted.
    nrbf::ReadResult shapes = nrbf::readGraph(dotNetWrites("shapes"));
    ASSERT_TRUE(shapes.ok) << shapes.error;
    nrbf::samples::expectShapes(shapes.graph.root());
    for (const char* name : {"flags", "points"}) {
        nrbf::ReadResult read = nrbf::readGraph(dotNetWrites(name));
        EXPECT_TRUE(read.ok) << name << ": " << read.error;
    }
}

// Where our writer follows .NET exactly, the bytes are the same.
TEST_F(MonoPeer, ADictionaryIsWrittenByteForByteAsDotNetWritesIt) {
    EXPECT_EQ(ourBytes(nrbf::samples::makeFlags), dotNetWrites("flags"));
}

}  // namespace
