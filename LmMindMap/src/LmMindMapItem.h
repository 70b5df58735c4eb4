#ifndef LMMINDMAPITEM_H
#define LMMINDMAPITEM_H

#include "LmGraphicsItem.h"
#include "LmItem.h"
#include "LmItemKinds.h"

#include <QGraphicsItem>
#include <QObject>
#include <QPointer>
#include <QSize>

class LmNode;

// A whole diagram on the board: holds the central topic and keeps the
// diagram anchored while the tree grows and shrinks (a mind map keeps its
// central topic in place, an organisation chart its top centre, a fishbone
// its head's left edge and height).
class LmMindMapItem : public QObject, public QGraphicsItem, public LmItem, public LmGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem LmItem LmGraphicsItem)
public:
    enum { Type = LmItemKind::MindMap };

    LmMindMapItem();
    ~LmMindMapItem() override;

    // A new central topic of kind (0 mind map), centred on the page origin;
    // a new diagram (not loading) starts with its default branches. False
    // for a kind the board does not draw.
    bool createRoot(int kind, bool loading);
    void setRootNode(LmNode* node);
    LmNode* rootNode() const;
    // A copied diagram or branch as this diagram; false when refused.
    bool pasteItem(QDomDocument& doc, QDomElement& element);
    // The scene point that stays fixed while the tree changes size.
    QPointF anchor() const { return m_anchor; }
    // Why the last read refused the diagram (empty when it was read).
    QString importError() const { return m_importError; }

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
    QString animationTypeName() const override;

    // The new node of kind, without parent, or null for a kind not drawn.
    static LmNode* makeNode(int kind);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void computeAnchor();
    void applyAnchor();
    void adoptRoot(LmNode* node);

    QSize m_size;
    QPointer<LmNode> m_root;
    QPointF m_anchor;
    QString m_importError;
};

#endif // LMMINDMAPITEM_H
