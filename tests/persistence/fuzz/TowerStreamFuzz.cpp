// libFuzzer target for the tower file's streaming reader against the graph
// path it stands in for. Any input gives an answer, never a crash; a tower
// the streaming reader takes, the graph path takes too, the very same one
// with the same consistency verdict, or the target traps (the graph path
// may take more: layouts the streaming reader leaves to it). Read again in
// chunks (a size from the input's last byte), the stream reader answers as
// it did with the bytes whole: the same tower, or the same reason. Seeds:
// small tower files of our writer (tower_stream_fuzz_seeds).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "PieceSource.h"
#include "TowerCompare.h"
#include "nrbf/Reader.h"
#include "persistence/RecordReader.h"
#include "persistence/TowerConsistency.h"
#include "persistence/TowerStreamReader.h"

namespace {

// The stream read in chunks of 1 to 64 bytes, and in pieces of the source
// smaller still, must answer as the whole read.
void readAlikeInChunks(const std::uint8_t* data, std::size_t size, const nrbf::ReadLimits& limits,
                       const game::TowerStreamRead& whole) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    const std::size_t chunk = size == 0 ? 1 : 1 + data[size - 1] % 64;
    testsupport::PieceSource source(bytes, 1 + chunk / 3);
    const game::TowerStreamRead chunked = game::readTowerStream(source, limits, chunk);
    if (static_cast<bool>(chunked.tower) != static_cast<bool>(whole.tower) || chunked.unexpected != whole.unexpected)
        __builtin_trap();
    game::testing::TowerCompare compare;
    if (whole.tower && !compare.towers(*whole.tower, *chunked.tower)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nrbf::ReadLimits limits;  // smaller than the defaults, to stay within the fuzzer's memory
    limits.maxElements = 1u << 20;
    limits.maxGraphBytes = 64u << 20;
    const game::TowerStreamRead streamed = game::readTowerStream(data, size, limits);
    readAlikeInChunks(data, size, limits, streamed);
    if (!streamed.tower) {
        if (streamed.unexpected.empty()) __builtin_trap();
        return 0;
    }
    const nrbf::ReadResult graph = nrbf::readGraph(data, size, limits);
    if (!graph.ok) __builtin_trap();
    const auto record = game::readTowerRecord(graph.graph.root(), game::towerCopyBudget(size));
    const std::string inconsistency = game::findTowerInconsistency(*streamed.tower);
    if (!inconsistency.empty()) {
        if (record.ok || record.error != inconsistency) __builtin_trap();
        return 0;
    }
    if (!record.ok) __builtin_trap();
    game::testing::TowerCompare compare;
    if (!compare.towers(*record.record, *streamed.tower)) __builtin_trap();
    return 0;
}
