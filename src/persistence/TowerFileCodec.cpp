// The tower file's bytes both ways (see the header).
#include "persistence/TowerFileCodec.h"

#include "nrbf/Reader.h"
#include "persistence/TowerConsistency.h"
#include "persistence/TowerStreamReader.h"
#include "persistence/TowerStreamWriter.h"

namespace game {

// Encodes a tower with the stream writer, and decodes one by trying the stream reader first and
// the object graph second.
nrbf::WriteResult encodeTowerFile(const Tower& tower) { return writeTowerStream(tower); }

RecordRead<std::unique_ptr<Tower>> decodeTowerFile(const std::vector<std::uint8_t>& bytes, TowerReadPath* path) {
    TowerStreamRead streamed = readTowerStream(bytes.data(), bytes.size());
    RecordRead<std::unique_ptr<Tower>> read;
    if (streamed.tower) {
        if (path) *path = TowerReadPath::Stream;
        // A tower the stream reader delivers is judged here once: failing the checks is the final
        // answer and does not lead to the graph path.
        read.error = findTowerInconsistency(*streamed.tower);
        read.ok = read.error.empty();
        if (read.ok) read.record = std::move(streamed.tower);
        return read;
    }
    if (path) *path = TowerReadPath::Graph;
    nrbf::ReadResult graph = nrbf::readGraph(bytes);
    // The graph reader's message is reported; the stream reader's is dropped.
    if (!graph.ok) {
        read.error = graph.error;
        return read;
    }
    return readTowerRecord(graph.graph.root(), towerCopyBudget(bytes.size()));
}

}  // namespace game
