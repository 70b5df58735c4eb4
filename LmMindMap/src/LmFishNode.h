#ifndef LMFISHNODE_H
#define LMFISHNODE_H

#include "LmNode.h"

#include <QList>
#include <QRectF>

class LmCheckDelegateButton;
class LmFishEdge;

// A topic of a fishbone diagram. The head (root) sits at the left end of a
// horizontal spine; main bones stand above and below the spine, sub-bones
// climb along the main bones, deeper topics form small lists. A node keeps
// its children above (top) or below (bottom) the spine; a branch keeps all
// of them on its own side. One collapse button hides them.
class LmFishNode : public LmNode
{
    Q_OBJECT
public:
    // Length of the arrowhead at the spine's end: the height of an
    // equilateral triangle of side 16.
    static constexpr qreal SpineArrowLength = 13.856406460551018;

    explicit LmFishNode(QGraphicsItem* parent = nullptr);
    ~LmFishNode() override;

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
    void becomeRoot() override;
    QVector<QList<LmNode*>> childLists() const override { return {m_topChildren, m_bottomChildren}; }
    void setHierarchy(int hierarchy) override;
    void setExpanded(bool expanded, int side) override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;

    // A new child on side (2 above, otherwise below), laid out; selected
    // later and recorded as one undo step when asked.
    LmFishNode* newChildNode(int direction, bool select, bool undoable);
    void setIsExpanded(bool expanded, bool undoable);
    bool isExpanded() const { return m_expanded; }

    QList<LmNode*> topChildren() const { return m_topChildren; }
    QList<LmNode*> bottomChildren() const { return m_bottomChildren; }
    QList<LmFishEdge*> topEdges() const { return m_topEdges; }
    QList<LmFishEdge*> bottomEdges() const { return m_bottomEdges; }
    LmCheckDelegateButton* collapseButton() const { return m_collapseButton; }
    bool nextRootSideTop() const { return m_nextRootSideTop; }
    QRectF topBlock() const { return m_topBlock; }
    QRectF bottomBlock() const { return m_bottomBlock; }

    // The requests of the box's button and menu.
    void addBone();
    void addSibling();

protected:
    void appendCopiedChild(int list, LmNode* copy) override;

private:
    // A new child item of this node with its bone, not yet on a side.
    LmFishNode* makeChild(int direction, LmFishEdge** edge);
    void putOnSide(LmNode* child, int direction);
    QRectF block(const QList<LmNode*>& children) const;
    void placeCollapseButton();
    void layOutRoot(bool top);
    void layOutMainBone(bool top);
    void layOutSubBone(bool top);
    void layOutList(const QList<LmNode*>& children);

    QList<LmNode*> m_topChildren;
    QList<LmNode*> m_bottomChildren;
    QList<LmFishEdge*> m_topEdges;
    QList<LmFishEdge*> m_bottomEdges;
    bool m_expanded = true;
    LmCheckDelegateButton* m_collapseButton = nullptr;
    bool m_nextRootSideTop = true;
    QRectF m_treeRectCache;
    QRectF m_nodeRectCache;
    QRectF m_topBlock;
    QRectF m_bottomBlock;
};

#endif // LMFISHNODE_H
