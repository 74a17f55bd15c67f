// libFuzzer target of the game's whole load path: each input is a data
// folder's three save files (see SaveFileSet), played through the level
// start and a few frames of the automatic player (LoadPathGame). Any input
// must leave a standing level with every unusable file reported and set
// aside, or the target traps. The custom mutator changes values inside the
// files' records (GraphMutator) most of the time and bytes otherwise, and
// sometimes drops a file; the cross-over takes each file from either parent.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>

#include "GraphMutator.h"
#include "LoadPathGame.h"
#include "SaveFileSet.h"

using towerfuzz::Bytes;
using towerfuzz::SaveFileSet;

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

// Room a byte mutation may add to one file.
constexpr std::size_t kByteSlack = 64;

std::size_t output(const SaveFileSet& set, std::uint8_t* data, std::size_t maxSize) {
    const Bytes packed = towerfuzz::pack(set);
    if (packed.size() > maxSize) return 0;
    std::memcpy(data, packed.data(), packed.size());
    return packed.size();
}

void mutateBytes(Bytes& file, std::size_t room) {
    const std::size_t size = file.size();
    file.resize(size + std::min(room, kByteSlack));
    file.resize(LLVMFuzzerMutate(file.data(), size, file.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static towerfuzz::LoadPathGame& game = towerfuzz::LoadPathGame::shared();
    const towerfuzz::LoadPathOutcome outcome = game.play(towerfuzz::unpack(data, size));
    if (outcome.skipped) return -1;  // not worth keeping in the corpus
    if (!outcome.violations.empty()) {
        for (const std::string& v : outcome.violations) std::fprintf(stderr, "load path: %s\n", v.c_str());
        __builtin_trap();
    }
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    std::minstd_rand random(seed);
    SaveFileSet set = towerfuzz::unpack(data, size);
    std::vector<std::size_t> present;
    for (std::size_t i = 0; i < SaveFileSet::Count; ++i)
        if (set.files[i]) present.push_back(i);
    if (present.empty()) return LLVMFuzzerMutate(data, size, maxSize);
    Bytes& file = *set.files[present[random() % present.size()]];
    const std::size_t others = towerfuzz::packedSize(set) - file.size();
    const std::size_t room = maxSize > others + file.size() ? maxSize - others - file.size() : 0;
    const unsigned roll = random() % 20;
    if (roll == 0 && present.size() > 1) {
        set.files[present[random() % present.size()]].reset();
    } else if (roll < 5) {
        mutateBytes(file, room);
    } else if (auto mutated = towerfuzz::mutateGraph(file, random, file.size() + room)) {
        file = std::move(*mutated);
    } else {
        mutateBytes(file, room);
    }
    const std::size_t written = output(set, data, maxSize);
    return written > 0 ? written : LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" std::size_t LLVMFuzzerCustomCrossOver(const std::uint8_t* data1, std::size_t size1,
                                                 const std::uint8_t* data2, std::size_t size2, std::uint8_t* out,
                                                 std::size_t maxOutSize, unsigned int seed) {
    std::minstd_rand random(seed);
    const SaveFileSet first = towerfuzz::unpack(data1, size1);
    const SaveFileSet second = towerfuzz::unpack(data2, size2);
    SaveFileSet child;
    for (std::size_t i = 0; i < SaveFileSet::Count; ++i)
        child.files[i] = (random() & 1) ? first.files[i] : second.files[i];
    return output(child, out, maxOutSize);
}
