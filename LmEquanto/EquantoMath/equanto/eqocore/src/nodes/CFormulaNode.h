#ifndef CFORMULANODE_H
#define CFORMULANODE_H

#include "CParentNode.h"
#include "info/CNodeExInfo.h"
#include "info/n_formula_calc.h"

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

    bool setPrimitivesFrom(const QVector<CGraphPrimFormula> &list);
    double verticalCenter(const QSizeF &size) const;
    double ascentFor(const QSizeF &size) const;

    QVector<qint32> slotPrimitive;
};

#endif // CFORMULANODE_H
