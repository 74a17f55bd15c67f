// A readable JSON view of any object graph, for tools: each class object
// and array shows "$id" where it is first met and {"$ref": id} wherever it
// is met again; members in their order; strings as JSON strings. Works
// without recursion, so any depth of graph is safe. Never used to read back.
#pragma once

#include <string>

#include "nrbf/Graph.h"

namespace nrbf {

std::string dumpJson(const Node* root);
inline std::string dumpJson(const Graph& graph) { return dumpJson(graph.root()); }

}  // namespace nrbf
