// Writes the seeds of tower_stream_fuzz into the folder given: the tower
// files of a tower just made and of played levels 1 to 3, by our writer.
#include <cstdio>
#include <fstream>
#include <string>

#include "SavedLevel.h"
#include "persistence/TowerStreamWriter.h"

namespace {

bool save(const std::string& path, const game::Tower& tower) {
    const nrbf::WriteResult bytes = game::writeTowerStream(tower);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.bytes.data()), static_cast<std::streamsize>(bytes.bytes.size()));
    return bytes.ok && static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tower_stream_fuzz_seeds FOLDER\n");
        return 64;
    }
    const std::string folder = argv[1];
    bool ok = save(folder + "/new.dat", game::Tower(2, 2, 1, true, false, 2));
    for (std::int32_t level = 1; level <= 3; ++level)
        ok = save(folder + "/level-" + std::to_string(level) + ".dat", *game::testing::savedLevel(level, 1)) && ok;
    return ok ? 0 : 1;
}
