#ifndef LMMATHITEMKINDS_H
#define LMMATHITEMKINDS_H

// The formula item's kind and its place in the page XML. Both formula
// plug-ins answer the one type id; each writes and reads its own element.

#include "LmItemKinds.h"

namespace LmItemKind {
constexpr int MathFormula = 65536 + 69;
constexpr char MathSection[] = "LmMath";
constexpr char MathElement[] = "LmMathItem";
// The flag word every formula item is made with (menu, move, remove,
// keep-ratio corners).
constexpr int MathFlags = 0x14A4;
} // namespace LmItemKind

#endif // LMMATHITEMKINDS_H
