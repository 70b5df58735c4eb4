#ifndef LMORGANIZATIONNODE_H
#define LMORGANIZATIONNODE_H

#include "LmNode.h"

#include <QList>
#include <QRectF>

class LmCheckDelegateButton;
class LmEdge;

// A topic of an organisation chart: its children stand in one row below its
// box, joined to it by elbow lines; the chart grows downwards. One collapse
// button hides the row.
class LmOrganizationNode : public LmNode
{
    Q_OBJECT
public:
    explicit LmOrganizationNode(QGraphicsItem* parent = nullptr);
    ~LmOrganizationNode() override;

    void setDirection(const int& direction) override;
    QRectF treeRect() const override;
    QRectF nodeRect() const override;
    void updateNodes() override;
    void removeChild(LmNode* child) override;
    void addChild(LmNode* child) override;
    void insertSuperior(LmNode* child) override;
    void initDefaultChildren() override;
    void adoptChild(LmNode* child) override;
    LmNode* createNode() override;
    QVector<QList<LmNode*>> childLists() const override { return {m_children}; }
    void setExpanded(bool expanded, int side) override;

    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;

    // A new last child, not laid out and not recorded.
    LmOrganizationNode* appendChildNode();
    // A new child at index (between two siblings: a fraction), laid out,
    // recorded as one undo step, selected and ready for editing.
    LmOrganizationNode* insertChildNodeAt(double index);
    void setIsExpanded(bool expanded, bool undoable);
    bool isExpanded() const { return m_expanded; }
    void sortChildren();

    QList<LmNode*> children() const { return m_children; }
    QList<LmEdge*> childEdges() const { return m_childEdges; }
    LmCheckDelegateButton* collapseButton() const { return m_collapseButton; }

    // The requests of the box's buttons and menu.
    void addChildBelow();
    void insertBefore();
    void insertAfter();

protected:
    void appendCopiedChild(int list, LmNode* copy) override;

private:
    // A new child item of this node with its edge, hung under this node.
    LmOrganizationNode* makeChild();
    void placeCollapseButton();

    LmCheckDelegateButton* m_collapseButton = nullptr;
    bool m_expanded = true;
    QList<LmNode*> m_children;
    QList<LmEdge*> m_childEdges;
    QRectF m_treeRectCache;
    QRectF m_nodeRectCache;
    // The children row as the last layout measured it: the sum of the shown
    // children's widths with their gaps, and the tallest of them.
    qreal m_rowWidth = 0;
    qreal m_rowHeight = 10;
};

#endif // LMORGANIZATIONNODE_H
