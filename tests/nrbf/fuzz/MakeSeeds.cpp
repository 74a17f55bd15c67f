// Writes the fuzzer's seed corpus with our own writer: the peer's sample
// graphs, so no binary seeds are checked in. Usage: nrbf_fuzz_seeds DIR
#include <cstdio>
#include <fstream>
#include <string>

#include "../SampleGraphs.h"
#include "nrbf/Writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: nrbf_fuzz_seeds DIR\n");
        return 64;
    }
    const std::pair<const char*, nrbf::Node* (*)(nrbf::Graph&)> samples[] = {
        {"shapes", nrbf::samples::makeShapes}, {"flags", nrbf::samples::makeFlags}, {"points", nrbf::samples::makePoints}};
    for (const auto& [name, make] : samples) {
        nrbf::Graph graph;
        graph.setRoot(make(graph));
        const nrbf::WriteResult written = nrbf::writeGraph(graph);
        std::ofstream out(std::string(argv[1]) + "/" + name + ".nrbf", std::ios::binary);
        out.write(reinterpret_cast<const char*>(written.bytes.data()), static_cast<std::streamsize>(written.bytes.size()));
        if (!written.ok || !out) {
            std::fprintf(stderr, "nrbf_fuzz_seeds: cannot write %s\n", name);
            return 1;
        }
    }
    return 0;
}
