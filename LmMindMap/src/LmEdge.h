#ifndef LMEDGE_H
#define LMEDGE_H

#include "LmGraphicsItem.h"
#include "LmItem.h"
#include "LmItemKinds.h"

#include <QGraphicsItem>
#include <QObject>
#include <QPainterPath>
#include <QPointer>
#include <QSize>

class LmNode;

// The branch from a parent topic to one child topic: a child item of the
// parent node whose rectangle spans the gap between the two boxes, drawn as a
// curve, a straight line or (top-down charts) an elbow.
class LmEdge : public QObject, public QGraphicsItem, public LmItem, public LmGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem LmItem LmGraphicsItem)
public:
    enum { Type = LmItemKind::MindEdge };

    explicit LmEdge(QGraphicsItem* parent = nullptr);
    ~LmEdge() override;

    // Rebuilds the path from the rectangle, the direction and the flags.
    virtual void updatePath();

    void setDirection(const int& direction);
    int direction() const { return m_direction; }
    void setHierarchy(int hierarchy);
    int hierarchy() const { return m_hierarchy; }
    // The child lies above the parent; clears straight.
    void setUpward(bool upward);
    bool upward() const { return m_upward; }
    // The child lies level with the parent.
    void setStraight(bool straight);
    bool straight() const { return m_straight; }
    // In an elbow, the child lies left of the parent.
    void setLeftward(bool leftward);
    bool leftward() const { return m_leftward; }
    void setEdgeSize(const QSize& size);
    void setEdgeSize(int width, int height);
    QSize edgeSize() const { return m_size; }
    void setPath(const QPainterPath& path);
    QPainterPath path() const { return m_path; }

    void setStartNode(LmNode* node);
    LmNode* startNode() const;
    // Makes this branch the node's edge and lays it under the node.
    void setEndNode(LmNode* node);
    LmNode* endNode() const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return Type; }

    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    QString exportName() const override;
    LmCoreGraphicsScene* scene() const override;

protected:
    // Replaces the path without a repaint (for a rebuild inside paint).
    void storePath(const QPainterPath& path) { m_path = path; }

private:
    QPointer<LmNode> m_startNode;
    QPointer<LmNode> m_endNode;
    int m_direction = 1;
    QSize m_size;
    bool m_upward = false;
    bool m_straight = false;
    bool m_leftward = false;
    int m_hierarchy = 0;
    QPainterPath m_path;
};

#endif // LMEDGE_H
