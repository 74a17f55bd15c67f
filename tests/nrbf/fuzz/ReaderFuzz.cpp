// libFuzzer target for the MS-NRBF reader. Any input must give a result,
// never a crash; what the reader accepts must dump, and must survive our
// writer and a second read unchanged (as JSON), or the target traps.
#include <cstddef>
#include <cstdint>
#include <string>

#include "nrbf/DotNet.h"
#include "nrbf/JsonDump.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nrbf::ReadLimits limits;  // smaller than the defaults, to stay within the fuzzer's memory
    limits.maxElements = 1u << 20;
    limits.maxGraphBytes = 64u << 20;
    nrbf::ReadResult read = nrbf::readGraph(data, size, limits);
    if (!read.ok) {
        if (read.error.empty()) __builtin_trap();
        return 0;
    }
    const nrbf::Value root = nrbf::Value::node(read.graph.root());
    (void)nrbf::dotnet::readList(root);
    (void)nrbf::dotnet::readStack(root);
    (void)nrbf::dotnet::readDictionaryStringBool(root);
    (void)nrbf::dotnet::readInt32Array(root);
    (void)nrbf::dotnet::readClassArray(root, 3);
    const std::string json = nrbf::dumpJson(read.graph);
    nrbf::WriteResult written = nrbf::writeGraph(read.graph);
    if (!written.ok) __builtin_trap();
    nrbf::ReadLimits roomy = limits;
    roomy.maxGraphBytes *= 2;  // the rewrite may spell out null runs of rank>1 arrays, never more nodes
    // and may be shorter than the input (runs of nulls where it had single
    // nulls), so the graph the input's size allowed is allowed again.
    roomy.graphBytesAllowance = nrbf::readBudget(limits, size);
    nrbf::ReadResult again = nrbf::readGraph(written.bytes, roomy);
    if (!again.ok || nrbf::dumpJson(again.graph) != json) __builtin_trap();
    return 0;
}
