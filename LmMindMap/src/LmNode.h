#ifndef LMNODE_H
#define LMNODE_H

#include "LmGraphicsItem.h"
#include "LmItem.h"
#include "LmItemKinds.h"

#include <QGraphicsItem>
#include <QObject>
#include <QPointer>
#include <QVector>

class QDomDocument;
class QDomElement;
class LmEdge;
class LmNodeItem;

// One topic of a diagram in the tree: the invisible element that owns the
// topic's children, the branch leading into it and its box (LmNodeItem).
// A child node is a QObject child and a child item of its parent node; the
// root is a child item of its diagram's container. Removing a node from the
// tree only hides it, so that undo can bring it back. The diagram kinds
// derive from it and lay their subtrees out.
class LmNode : public QObject, public QGraphicsItem, public LmItem, public LmGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem LmItem LmGraphicsItem)
public:
    enum { Type = LmItemKind::MindNode };

    explicit LmNode(QGraphicsItem* parent = nullptr);
    ~LmNode() override;

    // --- what the kinds lay out
    // The container of the diagram (a board item); stored in the node's box
    // and handed down the subtree.
    virtual void setMindMapItem(QGraphicsItem* item);
    virtual void setIsRoot(bool root);
    virtual void setDirection(const int& direction);
    // The rectangle of the whole subtree in node coordinates; the box inside it.
    virtual QRectF treeRect() const;
    virtual QRectF nodeRect() const;
    virtual void updateNodes();
    virtual void removeChild(LmNode* child);
    virtual void addChild(LmNode* child);
    virtual void insertSuperior(LmNode* child);
    // child moves under newParent, which takes its place under this node.
    virtual void insertParent(LmNode* child, LmNode* newParent, bool undoable);
    virtual void removeInsertedParent(LmNode* child, LmNode* inserted);
    virtual void initDefaultChildren();
    virtual void adoptChild(LmNode* child);
    // A new empty node of the same kind, without parent.
    virtual LmNode* createNode();
    virtual void becomeRoot();
    // The box and the shown subtrees below it; hits outside them fall through.
    virtual QPainterPath treeShape() const;
    // The children in the lists the kind keeps them in: one per side, in order.
    virtual QVector<QList<LmNode*>> childLists() const { return {}; }
    virtual void setHierarchy(int hierarchy);
    virtual void setExpanded(bool expanded, int side);

    // --- fields
    int hierarchy() const { return m_hierarchy; }
    double index() const { return m_index; }
    void setIndex(double index);
    void setIndex(int index);
    QString topic() const { return m_topic; }
    void setTopic(const QString& topic) { m_topic = topic; }
    bool isRoot() const { return m_isRoot; }
    int direction() const { return m_direction; }
    int nodeType() const { return m_nodeType; }
    void setNodeType(const int& type) { m_nodeType = type; }
    LmNode* parentNode() const;
    void setParentNode(LmNode* parent);
    LmEdge* edge() const;
    void setEdge(LmEdge* edge);
    LmNodeItem* nodeItem() const;
    // Links node and box both ways and connects the box's requests.
    void setNodeItem(LmNodeItem* item);
    QGraphicsItem* mindMapItem() const;

    // --- tree editing
    // child hangs under parent (null: under nothing).
    static void attachToParent(LmNode* child, LmNode* parent);
    // Reads a copied topic (with its subtree) and adopts it as a child; false
    // when the element is refused (nesting too deep).
    bool pasteIntoNode(QDomDocument& doc, QDomElement& element);
    // Takes this node (a branch) out of its parent as one undo step.
    void removeNode();
    // Puts this node's box, with the whole branch, on the clipboard.
    bool copyBranch();
    void setText(const QString& text);
    void pushExpandUndo(bool expanded, int side);
    void pushAddUndo(LmNode* added);
    void enableTextEdit();
    void selectLater();

    // Why the last importItemXml read nothing (empty when it read the element).
    QString importError() const { return m_importError; }

    // --- QGraphicsItem
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return Type; }

    // --- LmItem
    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    QString exportName() const override;
    LmCoreGraphicsScene* scene() const override;

    // The "Export" entry of a box: asks where and saves a picture of the
    // whole diagram (PNG, or SVG for a name ending in ".svg" in any case);
    // a picture that cannot be written is reported with a toast. Through
    // the file-dialog service when there is one, else through the board's
    // save dialog starting in the folder last chosen ("mind"/"dir").
    void exportDiagram();
    // The topic whose picture a box's export shows: its diagram's central
    // topic.
    LmNode* exportRoot();

signals:
    void sizeChanged();

public slots:
    void slotUpdateNodes();
    // This node and everything below it as a picture: a PNG (or the format
    // the suffix names) with a transparent background at the screen's pixel
    // ratio, or an SVG drawing. False when the file cannot be written; a
    // file that was there stays as it was then.
    bool exportPixmap(const QString& file);
    bool exportSvg(const QString& file);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    // Reads the first "nodeItem" and "edge" children into the box and edge.
    void importParts(QDomDocument* doc, QDomElement* element, const QString& resDir);
    // Refuses an element whose topics nest deeper than the board reads when
    // this node would hang at depth; says why in importError.
    bool acceptNesting(const QDomElement& element, int depth);
    // Takes copy, already hung under this node, as the last child of the
    // list numbered like childLists(), with its edge.
    virtual void appendCopiedChild(int list, LmNode* copy);

    int m_hierarchy = 0;
    double m_index = 0;
    int m_intIndex = 0;
    QString m_topic;
    bool m_isRoot = false;
    int m_direction = 3;
    int m_nodeType = 1;
    QPointer<LmNode> m_parentNode;
    QPointer<LmEdge> m_edge;
    QPointer<LmNodeItem> m_nodeItem;
    QString m_importError;
    // While a node reads its element the sizes its children report wait:
    // the node lays itself out once when it has read them all (a layout per
    // child read would make n siblings cost n squared).
    bool m_reading = false;
};

#endif // LMNODE_H
