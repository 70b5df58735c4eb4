#ifndef CFORMULANODE_H
#define CFORMULANODE_H

#include "CParentNode.h"
#include "info/CNodeExInfo.h"
#include "info/n_formula_calc.h"

class CPlaneText;

// A formula node made from a formula button: its children are frames (the
// slots), placed by percent rectangles, with graphic primitives around them.
class EQUANTO_EXPORT CFormulaNode : public CParentNode, public CNodeExInfo, public CFormulaExCalc
{
public:
    CFormulaNode();
    CFormulaNode(const CFormulaNode &other);
    ~CFormulaNode() override;

    using CFormulaExCalc::load;
    using CFormulaExCalc::store;
    // Parent form, link indices, identifier, primitives, slot records and the
    // slot bindings.
    void store(QDataStream &out, const CNodeCaret &caret, const CNodeMarkerList &markers) const override;
    bool load(QDataStream &in, CNodeCaret &caret, CNodeMarkerList &markers, int markerKind) override;
    bool assignFrom(const CNode &other) override;
    bool draw(CEqoDrawEngine *engine, const QPointF &origin, const QRectF &clip) override;
    void recalcSize(int propagate) override;
    void setLevel(int level) override;
    bool layoutChildren() override;
    QString typeDescription() const override;
    // MathML of the node: the template fill, the fenced bracket, the operator
    // forms and the schema of its element.
    void writeMathML(QString &out, int depth, int &written) const override;

    // Content MathML of a node that carries content meaning (by its content
    // type); the text of slot i's tokens, plain when the slot holds plain
    // tokens only, noSeparator false when a part in it asks for a separator.
    void writeContentMathML(QString &out, int depth, int &written) const;
    QString contentSlotText(int index, bool &plain, bool &noSeparator) const;
    // The quoted label of the operator of a content construct, or empty.
    QString describeMathML() const;

    bool setPrimitivesFrom(const QVector<CGraphPrimFormula> &list);
    double verticalCenter(const QSizeF &size) const;
    double ascentFor(const QSizeF &size) const;

    // With one child frame holding one line holding one node: that node.
    CNode *singleSlotNode() const;
    CFormulaNode *singleSlotFormula() const;
    CFormulaNode *singleSlotContentFormula() const;
    CPlaneText *singleSlotText() const;
    // The one line of the one frame of a content node.
    CLineNode *singleFrameContent() const;
    void propagateReadOnly();

    // Walks through content-MathML structures (the MathML reader, writer and
    // the editing core use them).
    // The one formula of the only slot of a content node, else this node.
    CFormulaNode *contentChildOrSelf();
    // contentChildOrSelf repeated while it finds a formula.
    CFormulaNode *innermostSoleContent();
    // From the formula around node's parent upward, up to stop: the last of
    // the content formulas climbed through (node when none). Token-content
    // elements met on the way are marked as content.
    static CNode *outermostApply(CNode *node, CNode *stop);
    // The same climb, ending also where the node reached is not the sole
    // formula of the formula around it.
    static CNode *outermostSoleContent(CNode *node, CNode *stop);
    // The node that spans this node's content application together with the
    // bracket pair around it (either nesting order).
    CNode *bracketOwner(CNode *stop);
    // Down through empty content frames and applications (not those of the
    // button stopId) to the innermost content formula: through the first
    // node of an application's first slot, or its last with last set.
    static CNode *innermostContentSlot(CNode *node, bool last, const QString &stopId);

    // Content brackets: adds or removes a "()" bracket formula around this
    // content operand against the operator around it (outerPrecedence -1:
    // found in the tree; side -1 first operand, 1 later, 0 unknown). Returns
    // the inner line of a bracket that is to give way to its content, else null.
    CLineNode *updateContentBrackets(int outerPrecedence, int outerAssociativity, bool allowed, int side);
    CLineNode *refreshContentBrackets();
    // Re-brackets the operands of a content application.
    void adjustFractionSlots();

    QVector<qint32> slotPrimitive;

private:
    // The content measures of a padded node: height and depth.
    void paddedContent(double &contentHeight, double &contentDepth) const;
    // The first frame's margins from the spacing attributes; may set the width.
    void applyPadding(QSizeF &size);
};

// Three nodes, each a child of a line, change places: c takes a's, a takes
// b's and b takes c's. With swapReadOnly, b and c exchange their read-only
// marks. Returns b.
EQUANTO_EXPORT CNode *rotateThreeNodes(CNode *a, CNode *b, CNode *c, bool swapReadOnly);

// A new formula node made from a formula button (a grid of cells for a table
// button); null for another kind of button or one without slots.
EQUANTO_EXPORT CFormulaNode *createFormulaFromButton(const FXmlBtn &button);
// The same, the slot frames whose entries in bareSlots are true made without
// their empty line (for a reader that fills them at once).
EQUANTO_EXPORT CFormulaNode *createFormulaFromButton(const FXmlBtn &button, const QVector<bool> &bareSlots);

#endif // CFORMULANODE_H
