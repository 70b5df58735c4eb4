/*
 * Declares one object that Qt's scene, the page's XML code, the property panel and the resize
 * handles each reach through a base class of their own. Formatting goes in and out as values
 * looked up by a property id, so a panel needs no knowledge of this class. The text itself lives
 * in the inner item that textItem() returns, while position and selection belong to the outer box.
 */
#ifndef LMTEXTITEM_H
#define LMTEXTITEM_H

#include "LmGraphicsItem.h"
#include "LmItem.h"
#include "LmResizableGraphicsItem.h"

#include <QGraphicsItem>
#include <QObject>

class LmCommonGraphicsTextItem;

// The text box of the board: a resizable frame with handles around one
// rich-text item, which holds, formats and stores the text.
class LmTextItem : public QObject, public QGraphicsItem, public LmItem, public LmGraphicsItem, public LmResizableGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem LmItem LmGraphicsItem LmResizableGraphicsItem)
public:
    // Gives text boxes a kind of their own. The text core compares type() with it before a
    // static_cast, so type() must report this same value.
    enum { Type = LmItemKind::Text };

    explicit LmTextItem(QGraphicsItem* parent = nullptr);
    ~LmTextItem() override;

    // QGraphicsItem
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override;

    // LmItem
    void setUuid(const QUuid& uuid) override;
    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    QString exportName() const override;
    LmCoreGraphicsScene* scene() const override;
    QMap<int, QVariant> getLmPropertys() const override;
    // Besides single formats, the panel asks here for LmPropertyTypeTextState, before and after a
    // change, and gives both answers to its undo command.
    QVariant getLmProperty(const int& id) const override;
    void setLmProperty(const int& id, const QVariant& value) override;

    // LmGraphicsItem
    QString animationTypeName() const override;
    void sceneVisibleChanged(bool visible) override;
    void operatorItemFrameBegin(const int& n) override;
    void operatorItemFrameEnd(const int& n) override;
    void showMaskLayer(const bool& show, const bool& keepPaths, const bool& selfOnly) override;
    void addMaskPath(const QPainterPath& path, const bool& reveal) override;
    void setMaskClipPath(const QPainterPath& path) override;
    void showMaskTip(const bool& show) override;

    // LmResizableGraphicsItem
    void resize(double w, double h) override;
    QSizeF size() const override;

    // The text core calls this a short while after the release that follows an insertion, once the
    // box is selected.
    void beginTextEdit();
    void setTextHtml(const QString& html);
    void setTextPlainText(const QString& text);

    LmCommonGraphicsTextItem* textItem() const { return m_textItem; }
    bool isEditing() const;
    int clickCount() const { return m_clickCount; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    // textItem() returns this pointer as it stands, and the text core uses the result without a
    // null test when it colours a new box.
    LmCommonGraphicsTextItem* m_textItem = nullptr;
    bool m_prepareMode = false;
    int m_clickCount = 0;
    QPointF m_pressPos;
};

#endif // LMTEXTITEM_H
