// The C++ twins of the peer's sample graphs (peer/Samples.cs): built with
// our builder for the .NET side to read, and checked value by value after
// reading what either side wrote. Keep in step with Samples.cs.
#pragma once

#include <string>

#include "nrbf/Graph.h"

namespace nrbf::samples {

extern const char* const kLibrary;  // the peer's binder maps it onto its assembly

Node* makeShapes(Graph& graph);
Node* makeFlags(Graph& graph);
Node* makePoints(Graph& graph);

// GoogleTest expectations on every value of a read "shapes" graph.
void expectShapes(const Node* root);

}  // namespace nrbf::samples
