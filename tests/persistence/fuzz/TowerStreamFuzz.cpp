// libFuzzer target for the tower file's streaming reader against the graph
// path it stands in for. Any input gives an answer, never a crash; a tower
// the streaming reader takes, the graph path takes too, the very same one
// with the same consistency verdict, or the target traps (the graph path
// may take more: layouts the streaming reader leaves to it). Seeds: small
// tower files of our writer (tower_stream_fuzz_seeds).
#include <cstddef>
#include <cstdint>

#include "TowerCompare.h"
#include "nrbf/Reader.h"
#include "persistence/RecordReader.h"
#include "persistence/TowerConsistency.h"
#include "persistence/TowerStreamReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nrbf::ReadLimits limits;  // smaller than the defaults, to stay within the fuzzer's memory
    limits.maxElements = 1u << 20;
    limits.maxGraphBytes = 64u << 20;
    const game::TowerStreamRead streamed = game::readTowerStream(data, size, limits);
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
