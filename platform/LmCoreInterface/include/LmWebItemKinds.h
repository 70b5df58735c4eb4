#ifndef LMWEBITEMKINDS_H
#define LMWEBITEMKINDS_H

// Item kinds of web content: the web sketchpad card and the document card.
// They join the registry of LmItemKinds.h, which most of the tree includes,
// at its next whole rebuild.

#include "LmItemKinds.h"

namespace LmItemKind {
constexpr int WebSketchpad = 65621;
constexpr int DocumentCard = 65623;
constexpr char WebSketchpadSection[] = "LmWebSketchpad";
constexpr char DocumentSection[] = "document";
constexpr char WebSketchpadElement[] = "LmWebSketchpadItem";
constexpr char DocumentElement[] = "DocumentItem";
} // namespace LmItemKind

#endif // LMWEBITEMKINDS_H
