#ifndef LMNODEITEM_H
#define LMNODEITEM_H

#include "LmGraphicsItem.h"
#include "LmItem.h"
#include "LmItemKinds.h"

#include <QGraphicsItem>
#include <QObject>
#include <QPointer>
#include <QSizeF>

class QMimeData;
class LmNode;
class LmNodeTextEdit;

// The visible box of a topic: a rounded box with the topic text, which the
// user selects, edits in place, copies and right-clicks. A child item of its
// node; the box cannot be dragged.
class LmNodeItem : public QObject, public QGraphicsItem, public LmItem, public LmGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem LmItem LmGraphicsItem)
public:
    enum { Type = LmItemKind::MindNodeItem };

    explicit LmNodeItem(QGraphicsItem* parent = nullptr);
    ~LmNodeItem() override;

    virtual void setIsRoot(bool root);
    // The clipboard format of a copied topic of this kind; empty: none.
    virtual QString pasteMimeType() const;

    bool isRoot() const { return m_isRoot; }
    LmNodeTextEdit* textEdit() const { return m_textEdit; }
    QString text() const { return m_text; }
    // Shows text (handed to the editor when it differs) and applies the size rule.
    void setText(const QString& text);
    QString itemData() const { return m_data; }
    void setItemData(const QString& data) { m_data = data; }
    QString topic() const { return m_topic; }
    void setTopic(const QString& topic) { m_topic = topic; }
    QSizeF size() const { return m_size; }
    int direction() const { return m_direction; }
    void setDirection(int direction);
    QGraphicsItem* mindMapItem() const { return m_mindMapItem; }
    void setMindMapItem(QGraphicsItem* item) { m_mindMapItem = item; }
    LmNode* node() const;
    void setNode(LmNode* node);
    bool doubleTap() const { return m_doubleTap; }

    // The size rule: the text's box plus 44 across, at least the minimum size
    // (148 x 66 for a central topic, the default topic size otherwise), text
    // centred; then sizeChanged.
    void updateSize();

    // Whether a paste from mime may stay offered on a box: the board's copy
    // ("lm/PasteItems") lists a diagram, a topic or a box.
    static bool pasteAllowed(const QMimeData* mime);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return Type; }

    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    QString exportName() const override;
    LmCoreGraphicsScene* scene() const override;
    QMap<int, QVariant> getLmPropertys() const override;
    QVariant getLmProperty(const int& id) const override;
    void setLmProperty(const int& id, const QVariant& value) override;
    // The box's own entries (none in class): paste (offered as pasteAllowed
    // says), the insert entries and the picture export. The caller owns it.
    QMenu* getSpecailRightMenu() override;
    void exportPasteItemXml(QDomDocument* doc, QDomElement* parent, const QString& resDir) override;

    void setLmTransform(const QTransform& transform) override;
    QString animationTypeName() const override;

signals:
    void editTextChanged(const QString& oldText, const QString& text);
    void sizeChanged();
    void addRightNode();
    void sigCopy();
    void sigPaste();
    void sigCut();
    void sigDelete();
    void sigInsertSuperior();
    void sigInsertSubordinate();
    void sigInsertSibling();
    void sigExport();

protected:
    bool sceneEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void onEditorText(const QString& text);
    void onEdited(bool editing);
    void afterMenuInsert();
    bool isDefaultText(const QString& text) const;

    LmNodeTextEdit* m_textEdit = nullptr;
    QString m_data;
    QString m_topic;
    QSizeF m_size;
    QString m_text;
    bool m_isRoot = false;
    QGraphicsItem* m_mindMapItem = nullptr;
    int m_direction = 1;
    QPointF m_pressPos;
    QPointF m_pressScenePos;
    QPointF m_lastScenePos;
    bool m_pressed = false;
    qint64 m_lastTapTime = 0;
    bool m_doubleTap = false;
    QPointer<LmNode> m_node;
};

#endif // LMNODEITEM_H
