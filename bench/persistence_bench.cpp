// Writing and reading the tower file for generated, decoded levels 10, 100
// and 1000 through the game's own path (the streaming writer and reader,
// with the crash-safe write and every check), the two together, and the
// general graph path they stand in for; then each step alone, and the read
// as a stream in chunks of several sizes against the whole-file read it
// replaced. Figures go to docs/PERFORMANCE.md; reports the file size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>

#include "construction/CellDecoding.h"
#include "generator/GenerationLoop.h"
#include "model/RandomSource.h"
#include "fileio/AtomicFile.h"
#include "fileio/FileReader.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
#include "persistence/FileSource.h"
#include "persistence/RecordReader.h"
#include "persistence/RecordWriter.h"
#include "persistence/SaveFiles.h"
#include "persistence/TowerFileCodec.h"
#include "persistence/TowerStreamReader.h"

namespace {

// Each tower is built once per floor count and kept in a function-local static map, so only the
// first caller of a size pays for generation and decoding. The floor count doubles as the seed:
// level(100) runs on seed 100 and gives the same input on every run. The benchmarks call this
// before their timing loop, which keeps that first build out of the figures. Nothing erases an
// entry, so the returned reference stays good for later benchmarks.
const game::Tower& level(std::int32_t floors) {
    static std::map<std::int32_t, std::unique_ptr<game::Tower>> levels;
    // For a new floor count operator[] inserts a null pointer. Binding it by reference lets the
    // block below fill the map's own slot.
    auto& tower = levels[floors];
    if (!tower) {
        // The scope lasts to the end of the block, so decoding runs inside it as well as
        // generation.
        game::RandomSourceScope scope(std::make_unique<game::Pcg32Random>(static_cast<std::uint64_t>(floors)));
        tower = game::generateLevel(floors);
        game::decodeWhatToDraw(*tower, game::setLists());
    }
    return *tower;
}

// Only builds the path and creates nothing on disk. Benchmarks of one size share a folder (100
// floors gives tower_persistence_bench_100), so each one that reads writes its own file first and
// relies on nothing left by an earlier one.
game::SaveFolder benchFolder(std::int32_t floors) {
    const auto dir = std::filesystem::temp_directory_path() / ("tower_persistence_bench_" + std::to_string(floors));
    return game::SaveFolder{dir.string()};
}

// Encodes in memory without touching the disk, which gives the single-step benchmarks their input.
std::vector<std::uint8_t> towerBytes(std::int32_t floors) { return game::encodeTowerFile(level(floors)).bytes; }

// ---- the game's path ------------------------------------------------------

void BM_WriteTowerFile(benchmark::State& state) {
    const auto floors = static_cast<std::int32_t>(state.range(0));
    const game::Tower& tower = level(floors);
    const game::SaveFolder folder = benchFolder(floors);
    for (auto _ : state) {
        const game::SaveReport report = game::writeTowerFile(folder, tower);
        if (!report.ok) state.SkipWithError(report.errors.front().c_str());
    }
    // Read after the loop because the file exists only once an iteration has written it. The unit
    // is decimal megabytes: 2,500,000 bytes show as 2.5.
    state.counters["file_MB"] =
        static_cast<double>(std::filesystem::file_size(folder.path(game::TowerFileName))) / 1e6;
}
BENCHMARK(BM_WriteTowerFile)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ReadTowerFile(benchmark::State& state) {
    const auto floors = static_cast<std::int32_t>(state.range(0));
    const game::SaveFolder folder = benchFolder(floors);
    // Written once ahead of the loop, so only the reads are timed.
    game::writeTowerFile(folder, level(floors));
    for (auto _ : state) {
        auto read = game::readTowerFile(folder);
        if (!read.loaded()) state.SkipWithError("the tower file did not read back");
        benchmark::DoNotOptimize(read.record.get());
    }
    // Removal waits until the loop is over, since every iteration reads the same file again.
    std::filesystem::remove_all(folder.directory);
}
BENCHMARK(BM_ReadTowerFile)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The target: a level start's write of the tower file and a later start's
// read of it, the sync included.
void BM_WriteAndReadTowerFile(benchmark::State& state) {
    const auto floors = static_cast<std::int32_t>(state.range(0));
    const game::Tower& tower = level(floors);
    const game::SaveFolder folder = benchFolder(floors);
    for (auto _ : state) {
        // From the second iteration on the write replaces the file of the one before, so the
        // figure is mostly that of overwriting an existing save.
        const game::SaveReport report = game::writeTowerFile(folder, tower);
        auto read = game::readTowerFile(folder);
        if (!report.ok || !read.loaded()) state.SkipWithError("the tower file did not go there and back");
        benchmark::DoNotOptimize(read.record.get());
    }
    std::filesystem::remove_all(folder.directory);
}
BENCHMARK(BM_WriteAndReadTowerFile)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// ---- the stream against the whole file -------------------------------------

using game::FileSource;

// The level-1000 file read as a stream in chunks of the given KiB, with the
// head check and the consistency check, as readTowerFile reads it.
void BM_ReadTowerFileInChunks(benchmark::State& state) {
    // The level is fixed at 1000 here; the benchmark's argument is the chunk size, not a floor
    // count.
    const game::SaveFolder folder = benchFolder(1000);
    game::writeTowerFile(folder, level(1000));
    fileio::ReadOptions options;
    options.headBytes = game::TowerFileHeadBytes;
    options.vetHead = game::checkTowerFileHead;
    // Shifting by 10 turns KiB into bytes: 64 becomes 65,536 and 1024 becomes 1,048,576.
    const auto chunk = static_cast<std::size_t>(state.range(0)) << 10;
    for (auto _ : state) {
        // Reader and source are made anew in each iteration, so every pass starts at the beginning
        // of the file and the cost of opening it is part of the figure.
        fileio::FileReader file(folder.path(game::TowerFileName), game::MaxTowerFileBytes, options);
        FileSource source(file);
        auto read = game::decodeTowerStream(source, chunk);
        // Two outcomes are tested: no result at all, and a result that is present but not ok. The
        // order matters, because the second test dereferences the first.
        if (!read || !read->ok) state.SkipWithError("the tower file did not read back");
        benchmark::DoNotOptimize(read);
    }
    std::filesystem::remove_all(folder.directory);
}
BENCHMARK(BM_ReadTowerFileInChunks)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

// As the game read the file before: whole into memory, then the same reader.
void BM_ReadTowerFileWhole(benchmark::State& state) {
    const auto floors = static_cast<std::int32_t>(state.range(0));
    const game::SaveFolder folder = benchFolder(floors);
    game::writeTowerFile(folder, level(floors));
    // The same head check and size limit as in the chunked benchmark, so at level 1000 the two
    // differ in how the bytes arrive and not in what is checked up front.
    fileio::ReadOptions options;
    options.headBytes = game::TowerFileHeadBytes;
    options.vetHead = game::checkTowerFileHead;
    for (auto _ : state) {
        const fileio::ReadResult file =
            fileio::readWholeFile(folder.path(game::TowerFileName), game::MaxTowerFileBytes, options);
        auto read = game::decodeTowerFile(file.bytes);
        if (!read.ok) state.SkipWithError(read.error.c_str());
        benchmark::DoNotOptimize(read.record.get());
    }
    std::filesystem::remove_all(folder.directory);
}
BENCHMARK(BM_ReadTowerFileWhole)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// ---- the graph path, as the game wrote and read the file before -----------

void BM_GraphWriteTowerFile(benchmark::State& state) {
    const auto floors = static_cast<std::int32_t>(state.range(0));
    const game::Tower& tower = level(floors);
    const game::SaveFolder folder = benchFolder(floors);
    // This benchmark calls writeFileAtomically itself instead of going through writeTowerFile, so
    // it makes the folder first.
    std::filesystem::create_directories(folder.directory);
    for (auto _ : state) {
        // Building the graph is inside the timing, so one iteration covers what
        // BM_PhaseRecordsToGraph, BM_PhaseGraphToBytes and BM_PhaseSafeFileWrite measure apart.
        const nrbf::WriteResult bytes = nrbf::writeGraph(game::towerGraph(tower));
        // The || stops at a failed encoding, so the file is written only from a complete result.
        if (!bytes.ok || !fileio::writeFileAtomically(folder.path(game::TowerFileName), bytes.bytes).ok)
            state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_GraphWriteTowerFile)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_GraphReadTowerFile(benchmark::State& state) {
    const auto floors = static_cast<std::int32_t>(state.range(0));
    const game::SaveFolder folder = benchFolder(floors);
    // The file comes from the game's own writer, so this benchmark and BM_ReadTowerFile read the
    // same tower from the same kind of file.
    game::writeTowerFile(folder, level(floors));
    for (auto _ : state) {
        const fileio::ReadResult file = fileio::readWholeFile(folder.path(game::TowerFileName), game::MaxTowerFileBytes);
        const nrbf::ReadResult graph = nrbf::readGraph(file.bytes);
        // The record is read from the root of a graph owned by this iteration's result, so that
        // result has to stay alive until the call returns.
        auto record = game::readTowerRecord(graph.graph.root());
        if (!record.ok) state.SkipWithError(record.error.c_str());
        benchmark::DoNotOptimize(record.record.get());
    }
    std::filesystem::remove_all(folder.directory);
}
BENCHMARK(BM_GraphReadTowerFile)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// ---- each step alone ------------------------------------------------------

void BM_PhaseTowerToBytes(benchmark::State& state) {
    const game::Tower& tower = level(static_cast<std::int32_t>(state.range(0)));
    // The encoded temporary lives until the end of the full expression, so the pointer is still
    // valid when DoNotOptimize takes it.
    for (auto _ : state) benchmark::DoNotOptimize(game::encodeTowerFile(tower).bytes.data());
}
BENCHMARK(BM_PhaseTowerToBytes)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// With the consistency check, as a load runs it.
void BM_PhaseBytesToTower(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = towerBytes(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        // Starts as Graph on purpose: the test below passes only if decodeTowerFile itself sets
        // Stream. A read that took the graph path would otherwise be timed as a streaming one.
        game::TowerReadPath path = game::TowerReadPath::Graph;
        auto read = game::decodeTowerFile(bytes, &path);
        if (!read.ok || path != game::TowerReadPath::Stream) state.SkipWithError("not read by the streaming reader");
        benchmark::DoNotOptimize(read.record.get());
    }
}
BENCHMARK(BM_PhaseBytesToTower)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PhaseSafeFileWrite(benchmark::State& state) {
    const auto floors = static_cast<std::int32_t>(state.range(0));
    // Encoded before the loop, which leaves only the atomic file write in the figure.
    const std::vector<std::uint8_t> bytes = towerBytes(floors);
    const game::SaveFolder folder = benchFolder(floors);
    std::filesystem::create_directories(folder.directory);
    for (auto _ : state) {
        if (!fileio::writeFileAtomically(folder.path(game::TowerFileName), bytes).ok) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_PhaseSafeFileWrite)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PhaseWholeFileRead(benchmark::State& state) {
    const auto floors = static_cast<std::int32_t>(state.range(0));
    const game::SaveFolder folder = benchFolder(floors);
    game::writeTowerFile(folder, level(floors));
    for (auto _ : state) {
        // No ReadOptions are passed, so this times the plain read without the tower file's head
        // check.
        const fileio::ReadResult file = fileio::readWholeFile(folder.path(game::TowerFileName), game::MaxTowerFileBytes);
        benchmark::DoNotOptimize(file.bytes.data());
    }
    std::filesystem::remove_all(folder.directory);
}
BENCHMARK(BM_PhaseWholeFileRead)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PhaseRecordsToGraph(benchmark::State& state) {
    const game::Tower& tower = level(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(game::towerGraph(tower).root());
}
BENCHMARK(BM_PhaseRecordsToGraph)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PhaseGraphToBytes(benchmark::State& state) {
    // Built once outside the loop, so only the serialising of a finished graph is timed.
    const nrbf::Graph graph = game::towerGraph(level(static_cast<std::int32_t>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(nrbf::writeGraph(graph).bytes.data());
}
BENCHMARK(BM_PhaseGraphToBytes)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PhaseBytesToGraph(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = towerBytes(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        // The graph is local to the iteration, so freeing it counts in the time along with
        // building it.
        nrbf::ReadResult read = nrbf::readGraph(bytes);
        if (!read.ok) state.SkipWithError(read.error.c_str());
        benchmark::DoNotOptimize(read.graph.root());
    }
}
BENCHMARK(BM_PhaseBytesToGraph)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PhaseGraphToRecords(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = towerBytes(static_cast<std::int32_t>(state.range(0)));
    // Parsed once and kept for the whole loop, because every iteration reads its records from this
    // graph's root.
    const nrbf::ReadResult read = nrbf::readGraph(bytes);
    for (auto _ : state) {
        auto record = game::readTowerRecord(read.graph.root());
        if (!record.ok) state.SkipWithError(record.error.c_str());
        benchmark::DoNotOptimize(record.record.get());
    }
}
BENCHMARK(BM_PhaseGraphToRecords)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
