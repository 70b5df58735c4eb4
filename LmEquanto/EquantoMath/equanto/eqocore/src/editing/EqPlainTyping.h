#ifndef EQPLAINTYPING_H
#define EQPLAINTYPING_H

#include "EqNodePosition.h"
#include "LAuto.h"

#include <QString>

class CNodeInfo;
class CNodeExInfo;
class CPlaneText;

// Cuts a text into runs of letters (and "_"), of digits and of other
// characters; the run's acceptance value names its kind: 'a', '1' or '.'.
class EQUANTO_EXPORT LFInsertStyle : public LAuto
{
public:
    LFInsertStyle();
    ~LFInsertStyle() override;
    void step() override;
    int charClass(QChar c) override;
    // Back to the start before the next run.
    void reset();

    QString lexeme;
};

// Attribute bit of an insertion: the text goes in whole, as one new token.
enum : int { EQ_INSERT_VERBATIM = 0x1 };

// Whether token can take a text of style (size 0: any size) without changing
// its look.
EQUANTO_EXPORT bool tokenMatchesStyle(const CPlaneText &token, double size, int style);
// The token that receives text at the caret (the caret's token, a neighbour
// or a new one); style -1 chooses it by the first character. info and exInfo
// (may be null) go with a new token; info's verbatim bit inserts the text as
// a new token whatever its neighbours. Null when the caret is in no line.
EQUANTO_EXPORT CPlaneText *insertTokenText(NodePosition &caret, const QString &text, int style, double size,
                                           const CNodeInfo *info, const CNodeExInfo *exInfo, int remeasure);
EQUANTO_EXPORT CPlaneText *insertCharAt(NodePosition &caret, QChar c, int style, double size);
// A typed non-alphanumeric character: the matching toolbar symbol when there
// is one, else the character.
EQUANTO_EXPORT CPlaneText *insertTypedSymbol(NodePosition &caret, QChar c, double size);
// Typing one character: a selection is deleted first. 0 when the character
// went in, -1 when the caret is in no line.
EQUANTO_EXPORT int typePlainChar(QChar c, NodePosition &caret, NodeRange &selection);
// Inserts a text: lines break at LF, CR LF and lone CR; each line is cut into
// runs of one kind. The last token made, null when none.
EQUANTO_EXPORT CNode *insertTextAt(NodePosition &caret, const QString &text, int style, double size,
                                   const CNodeInfo *info);

#endif // EQPLAINTYPING_H
