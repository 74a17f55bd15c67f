// Writes the load-path fuzzer's seed corpus into DIR: real levels' save
// files from the game's own writer (several levels and random seeds, a
// hero file asking for the next level, a tower or a hero file alone) and
// the files a level leaves after some play by the automatic player, so no
// binary seeds are checked in. Usage: load_path_fuzz_seeds DIR
#include <cstdio>
#include <fstream>
#include <string>

#include "LoadPathGame.h"
#include "SeedLevels.h"

namespace {

bool writeSeed(const std::string& dir, const std::string& name, const towerfuzz::SaveFileSet& files) {
    const towerfuzz::Bytes bytes = towerfuzz::pack(files);
    std::ofstream out(dir + "/" + name + ".seed", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::fprintf(stderr, "load_path_fuzz_seeds: cannot write %s\n", name.c_str());
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: load_path_fuzz_seeds DIR\n");
        return 64;
    }
    const std::string dir = argv[1];
    const std::string scratch = dir + "/.scratch";
    using towerfuzz::newLevelFiles;
    bool ok = true;
    const struct { int level; int seed; } levels[] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {6, 1}, {1, 2}, {3, 2}};
    for (const auto& l : levels) {
        const std::string name = "level" + std::to_string(l.level) + "-seed" + std::to_string(l.seed);
        ok = writeSeed(dir, name, newLevelFiles(l.level, l.seed, scratch)) && ok;
    }
    ok = writeSeed(dir, "level2-next-due", newLevelFiles(2, 3, scratch, true)) && ok;
    towerfuzz::SaveFileSet towerOnly = newLevelFiles(3, 4, scratch);
    towerOnly.points().reset();
    towerOnly.hero().reset();
    ok = writeSeed(dir, "level3-tower-only", towerOnly) && ok;
    towerfuzz::SaveFileSet heroOnly = newLevelFiles(5, 4, scratch);
    heroOnly.tower().reset();
    heroOnly.points().reset();
    ok = writeSeed(dir, "level5-hero-only", heroOnly) && ok;
    // Mid-level: points visited, the hero elsewhere, the counters moved on.
    towerfuzz::LoadPathGame& game = towerfuzz::LoadPathGame::shared();
    for (const auto& l : {levels[1], levels[3]}) {
        const towerfuzz::LoadPathOutcome played = game.play(newLevelFiles(l.level, l.seed, scratch), 900);
        for (const std::string& v : played.violations) std::fprintf(stderr, "load_path_fuzz_seeds: %s\n", v.c_str());
        ok = played.violations.empty() && ok;
        ok = writeSeed(dir, "level" + std::to_string(l.level) + "-played", towerfuzz::readFolder(game.folder())) && ok;
    }
    return ok ? 0 : 1;
}
