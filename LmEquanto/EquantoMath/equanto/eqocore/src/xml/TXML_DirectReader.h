#ifndef TXML_DIRECTREADER_H
#define TXML_DIRECTREADER_H

#include "EquantoGlobal.h"

#include <QtCore/QString>

class AST_TXML_Compound;

// The tree of a plain well-formed document built in one pass over the text:
// an optional XML declaration, then one element with quoted attributes,
// elements and character data, then blanks. It builds the same tree as the
// grammar-driven parser (names, flags, texts, attribute values, lines,
// columns and positions) without its token and value stacks. Anything else
// (comments, instructions, a document type, unquoted or joined values, a
// line break other than CR LF or LF, bad markup, nesting past maxDepth) is
// left to that parser: the result is then false and *result null.
EQUANTO_EXPORT bool readXmlDirect(const QString &text, int maxDepth, AST_TXML_Compound **result);

#endif // TXML_DIRECTREADER_H
