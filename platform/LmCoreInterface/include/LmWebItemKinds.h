#ifndef LMWEBITEMKINDS_H
#define LMWEBITEMKINDS_H

// Item kinds of web content: the web sketchpad card, the document card and
// the question of the question bank.
// They join the registry of LmItemKinds.h, which most of the tree includes,
// at its next whole rebuild.

#include "LmItemKinds.h"

namespace LmItemKind {
constexpr int WebSketchpad = 65621;
constexpr int DocumentCard = 65623;
constexpr int QuestionBank = 65619;
constexpr char WebSketchpadSection[] = "LmWebSketchpad";
constexpr char DocumentSection[] = "document";
constexpr char WebSketchpadElement[] = "LmWebSketchpadItem";
constexpr char DocumentElement[] = "DocumentItem";
constexpr char QuestionBankSection[] = "QuestionBank";
constexpr char QuestionBankElement[] = "LmQuestionBankItem";
} // namespace LmItemKind

#endif // LMWEBITEMKINDS_H
