#ifndef LMEQUANTOITEMKINDS_H
#define LMEQUANTOITEMKINDS_H

// The formula and chemistry plug-in's items in the page XML. They answer
// the formula tool's type id (LmItemKind::MathFormula); this plug-in writes
// and reads its own element in its own section.

#include "LmMathItemKinds.h"

namespace LmItemKind {
constexpr char EquantoSection[] = "equanto";
constexpr char EquantoElement[] = "math";
} // namespace LmItemKind

#endif // LMEQUANTOITEMKINDS_H
