#ifndef MATHMLREADERINTERNAL_H
#define MATHMLREADERINTERNAL_H

// What the readers of one reading share: the reading's bounds, button
// lookups and the marks they set on XML elements. Not exported.

#include "MathMLReader.h"

#include <QString>

class CParentNode;
class FXmlBtn;

namespace MathMLReading {

// Marks of the XML elements that the readers set and test.
enum : quint32 {
    TAG_READ_WHEN_EMPTY = 0x20000000,
    TAG_FLATTEN_ROW = 0x40000000,
    TAG_KEEP_AS_ROW = 0x80000000
};

const MathMLReadLimits &limits();
// The button whose MathML name is elementName; null when none.
const FXmlBtn *buttonForElement(const QString &elementName);
// The first button of an identifier; null when none.
const FXmlBtn *buttonForId(const QString &id);
// A formula button of an identifier; null when none or another kind.
const FXmlBtn *formulaButtonForId(const QString &id);
// The level of the frame around parent (0 when none).
int frameLevel(CParentNode *parent);

} // namespace MathMLReading

#endif // MATHMLREADERINTERNAL_H
