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

    QVector<qint32> slotPrimitive;

private:
    // The content measures of a padded node: height and depth.
    void paddedContent(double &contentHeight, double &contentDepth) const;
    // The first frame's margins from the spacing attributes; may set the width.
    void applyPadding(QSizeF &size);
};

// A new formula node made from a formula button (a grid of cells for a table
// button); null for another kind of button or one without slots.
EQUANTO_EXPORT CFormulaNode *createFormulaFromButton(const FXmlBtn &button);

#endif // CFORMULANODE_H
