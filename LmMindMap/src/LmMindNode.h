#ifndef LMMINDNODE_H
#define LMMINDNODE_H

#include "LmNode.h"

#include <QList>
#include <QRectF>

class LmCheckDelegateButton;
class LmEdge;

// A topic of a mind map: children on the left and on the right of the
// central topic, each branch growing away from the centre (a branch keeps
// all its children on its own side). Lays its sides out as columns centred
// on the box, collapses each side, and writes the sides into the page.
class LmMindNode : public LmNode
{
    Q_OBJECT
public:
    explicit LmMindNode(QGraphicsItem* parent = nullptr);
    ~LmMindNode() override;

    void setIsRoot(bool root) override;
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
    QVector<QList<LmNode*>> childLists() const override { return {m_leftChildren, m_rightChildren}; }
    void setExpanded(bool expanded, int side) override;

    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;

    // A new child at index on side (0 left, otherwise right), laid out,
    // selected and ready for editing; one undo step when undoable.
    LmMindNode* newChildNode(double index, int side, bool undoable);
    void setIsLeftExpanded(bool expanded, bool undoable);
    void setIsRightExpanded(bool expanded, bool undoable);
    bool isLeftExpanded() const { return m_leftExpanded; }
    bool isRightExpanded() const { return m_rightExpanded; }
    void sortLeftChildren();
    void sortRightChildren();

    QList<LmNode*> leftChildren() const { return m_leftChildren; }
    QList<LmNode*> rightChildren() const { return m_rightChildren; }
    LmCheckDelegateButton* leftCollapseButton() const { return m_leftButton; }
    LmCheckDelegateButton* rightCollapseButton() const { return m_rightButton; }
    double branchGap() const { return m_branchGap; }

    // The requests of the box's buttons and menu.
    void addOnLeft();
    void addOnRight();
    void addAbove();
    void addBelow();
    void insertSubordinate();

protected:
    void appendCopiedChild(int list, LmNode* copy) override;

private:
    // A new child item of this node with its edge, hung under this node.
    LmMindNode* makeChild(LmEdge** edge);
    void readSide(QDomDocument* doc, const QDomElement& side, QList<LmNode*>& children, QList<LmEdge*>& edges,
                  const QString& resDir);
    void addBeside(double delta);
    void setSideExpanded(int side, bool expanded, bool undoable);
    QRectF sideBlock(const QList<LmNode*>& children, bool expanded) const;
    void placeSide(const QList<LmNode*>& children, bool left, const QRectF& block);
    void placeCollapseButtons();

    QList<LmNode*> m_leftChildren;
    QList<LmNode*> m_rightChildren;
    QList<LmEdge*> m_leftEdges;
    QList<LmEdge*> m_rightEdges;
    bool m_leftExpanded = true;
    bool m_rightExpanded = true;
    LmCheckDelegateButton* m_leftButton = nullptr;
    LmCheckDelegateButton* m_rightButton = nullptr;
    double m_branchGap = 20;
    QRectF m_leftBlock;
    QRectF m_rightBlock;
    QRectF m_treeRectCache;
    QRectF m_nodeRectCache;
};

#endif // LMMINDNODE_H
