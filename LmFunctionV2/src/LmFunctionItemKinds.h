#ifndef LMFUNCTIONITEMKINDS_H
#define LMFUNCTIONITEMKINDS_H

// The function graph's kind and its place in the page XML.

#include "LmItemKinds.h"

namespace LmItemKind {
constexpr int FunctionGraph = 65618;
constexpr char FunctionSection[] = "LmFunction";
constexpr char FunctionElement[] = "functionItem";
// The flag word every function item's delegate is made with.
constexpr int FunctionFlags = 0x14A0;
} // namespace LmItemKind

namespace LmFunctionList {
// Members of one entry of a function list.
constexpr char Name[] = "functionName";
constexpr char MathMl[] = "functionMathML";
constexpr char Color[] = "plotColor";
// A graph shows at most this many functions.
constexpr int MaxFunctions = 6;
// Function graphs a page shows (setting "document" / "maxFunctionGraphsPerPage");
// the rest of a page's graphs are kept unread and written back.
constexpr char MaxGraphsKey[] = "maxFunctionGraphsPerPage";
constexpr int DefaultMaxGraphs = 50;
} // namespace LmFunctionList

#endif // LMFUNCTIONITEMKINDS_H
