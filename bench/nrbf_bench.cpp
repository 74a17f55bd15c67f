// Writing and reading a graph shaped like a level-1000 tower file: a
// rank-3 array of 1000 x 7 x 7 = 49,000 cell objects, each with a nested
// flags object (bools and four small position objects), a four-entry
// Dictionary<string, bool>, a list of strings and several ints and bools.
// Figures go to docs/PERFORMANCE.md. Reports the file size and the read
// graph's heap use (glibc's allocator statistics).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>
#include <vector>

#include "nrbf/DotNet.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

namespace {

using nrbf::TypeInfo;
using nrbf::Value;

// Builds a synthetic tower graph in memory and times turning it into bytes and back. buildTower
// declares the class layouts, fills a grid of cells and makes the grid the graph's root. The write
// benchmark builds its own graph before the timed loop, while the read benchmark takes its input
// from towerBytes, which keeps one encoded copy for the whole process. Cell contents follow from
// the cell's index alone, so the graph has the same content on each run.
const char* const kLib = "BenchTower, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

struct TowerShape {
    nrbf::Graph graph;
};

std::vector<nrbf::Member> boolMembers(const char* prefix, int count) {
    std::vector<nrbf::Member> members;
    for (int i = 0; i < count; ++i)
        members.push_back({prefix + std::to_string(i), TypeInfo::primitiveOf(nrbf::PrimitiveType::Boolean)});
    return members;
}

void buildTower(nrbf::Graph& g, int floors) {
    nrbf::dotnet::Builder b(g);
    const TypeInfo int32 = TypeInfo::primitiveOf(nrbf::PrimitiveType::Int32);
    const TypeInfo boolean = TypeInfo::primitiveOf(nrbf::PrimitiveType::Boolean);
    const auto position = g.layout("Position", kLib, {{"X", int32}, {"Y", int32}, {"Z", int32}});
    // The order fixes the slots used below: the bools take 0 to 17 and the four positions 18 to
    // 21. Changing the count here means changing both slot loops too.
    std::vector<nrbf::Member> flagMembers = boolMembers("flag", 18);
    for (const char* name : {"A", "B", "C", "D"}) flagMembers.push_back({name, TypeInfo::classIn("Position", kLib)});
    const auto flags = g.layout("Flags", kLib, flagMembers);
    const auto strings = nrbf::dotnet::ElementType::ofString();
    const auto cell = g.layout(
        "Cell", kLib,
        {{"draw", boolean}, {"Flags", TypeInfo::classIn("Flags", kLib)}, {"Pieces", nrbf::dotnet::listType(strings)},
         {"Road", int32}, {"isTransit", boolean}, {"Number", int32}, {"Source", int32}, {"CorrectWay", int32},
         {"VisibleFrom", nrbf::dotnet::dictionaryStringBoolType()}});
    const auto cellType = nrbf::dotnet::ElementType::ofClass("Cell", kLib);
    nrbf::Array* grid = b.classArray(cellType, {floors, 7, 7});
    // `i` is the flat index over all three ranks; 1000 floors give 1000 * 7 * 7 = 49,000 cells.
    for (std::size_t i = 0; i < grid->size(); ++i) {
        nrbf::Object* f = g.object(flags);
        // Exactly one bool is true in each flags object: cell 40 sets slot 40 % 18 = 4.
        for (std::size_t k = 0; k < 18; ++k) f->set(k, Value::boolean(k == i % 18));
        for (std::size_t k = 18; k < 22; ++k) {
            // A new position object is made for each slot, so the reader and writer meet four
            // separate nodes per cell instead of one shared node.
            nrbf::Object* p = g.object(position);
            p->set(0, Value::int32(static_cast<std::int32_t>(i % 7)));
            f->set(k, Value::node(p));
        }
        nrbf::Object* c = g.object(cell);
        c->set("draw", Value::boolean(true));
        c->set("Flags", Value::node(f));
        std::vector<Value> pieces;
        // Cells 0, 3, 6 and so on get one piece and the others an empty list, so both list shapes
        // are covered.
        if (i % 3 == 0) pieces.push_back(Value::node(b.sharedString("Stairs")));
        c->set("Pieces", Value::node(b.list(strings, pieces)));
        c->set("Road", Value::int32(static_cast<std::int32_t>(i % 2)));
        c->set("Number", Value::int32(static_cast<std::int32_t>(i)));
        c->set("Source", Value::int32(-1));
        // negativeX is false in one cell out of five (0, 5, 10 and so on); the other three entries
        // are true throughout.
        c->set("VisibleFrom", Value::node(b.dictionaryStringBool(
                                  {{"positiveX", true}, {"negativeX", i % 5 != 0}, {"positiveZ", true}, {"negativeZ", true}})));
        grid->set(i, Value::node(c));
    }
    g.setRoot(grid);
}

// The static is filled on the first call and reused later, as the benchmark library may call a
// benchmark function several times. The graph is local to the lambda, so it is freed and only the
// bytes stay on the heap.
const std::vector<std::uint8_t>& towerBytes() {
    static const std::vector<std::uint8_t> bytes = [] {
        nrbf::Graph g;
        buildTower(g, 1000);
        return nrbf::writeGraph(g).bytes;
    }();
    return bytes;
}

void BM_WriteTowerShaped(benchmark::State& state) {
    nrbf::Graph g;
    buildTower(g, 1000);
    std::size_t size = 0;
    for (auto _ : state) {
        nrbf::WriteResult written = nrbf::writeGraph(g);
        size = written.bytes.size();
        benchmark::DoNotOptimize(written.bytes.data());
    }
    state.counters["file_MB"] = static_cast<double>(size) / 1e6;
    // Total bytes over all iterations, from which the library works out a rate; `size` is that of
    // the last write.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_WriteTowerShaped)->Unit(benchmark::kMillisecond);

void BM_ReadTowerShaped(benchmark::State& state) {
    // Fetched before the loop, so building and encoding the tower is not timed.
    const std::vector<std::uint8_t>& bytes = towerBytes();
    double heapMB = 0;
    std::size_t nodes = 0;
    for (auto _ : state) {
        // The allocator's bytes in use are taken before and after the read while `read` is still
        // alive, so the difference is what the result holds. `read` dies at the end of each
        // iteration, so the next one starts without it; the counter shows the last iteration.
        const std::size_t before = mallinfo2().uordblks;
        nrbf::ReadResult read = nrbf::readGraph(bytes);
        heapMB = static_cast<double>(mallinfo2().uordblks - before) / 1e6;
        nodes = read.graph.nodeCount();
        if (!read.ok) state.SkipWithError(read.error.c_str());
        benchmark::DoNotOptimize(read.graph.root());
    }
    state.counters["graph_heap_MB"] = heapMB;
    state.counters["nodes"] = static_cast<double>(nodes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadTowerShaped)->Unit(benchmark::kMillisecond);

}  // namespace
