#ifndef LMACTIVITIEBASEITEM_H
#define LMACTIVITIEBASEITEM_H

#include "LmGraphicsItem.h"
#include "LmItem.h"
#include "LmItemKinds.h"
#include "LmResizableGraphicsItem.h"

#include <QObject>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QSizeF>

class QPropertyAnimation;
class QSvgRenderer;
class QTimer;
class LmActivitiesBaseObject;
class LmCommonGraphicsTextItem;

// The interactive base of every item of an activity page: a sized item that
// a learner presses and drags while the activity runs, with the hooks the
// kinds fill in and the two identifiers that tie it to its activity data.
class LmActivitieBaseItem : public QObject, public QGraphicsItem, public LmItem, public LmGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem LmItem LmGraphicsItem)
    Q_PROPERTY(QSizeF sizeF READ sizeF WRITE setSizeF NOTIFY sizeFChanged)
    Q_PROPERTY(QString basePath READ basePath WRITE setBasePath NOTIFY basePathChanged)
    Q_PROPERTY(double frame READ frame WRITE setFrame NOTIFY frameChanged)
    Q_PROPERTY(QPointF itemPos READ itemPos WRITE setItemPos NOTIFY itemPosChanged)
public:
    enum { Type = LmItemKind::ActivityItem };
    // How long a dragged item must rest before it counts as settled.
    static constexpr int SettleMs = 200;

    explicit LmActivitieBaseItem(QGraphicsItem* parent = nullptr);
    ~LmActivitieBaseItem() override;

    QSizeF sizeF() const;
    void setSizeF(const QSizeF& size);
    QString basePath() const;
    void setBasePath(const QString& path);
    double frame() const;
    void setFrame(double value);
    QPointF itemPos() const;
    void setItemPos(const QPointF& pos);

    QString aId() const;
    void setAId(const QString& id);
    int aIndex() const;
    void setAIndex(int index);
    LmActivitiesBaseObject* activityObject() const;
    void setActivityObject(LmActivitiesBaseObject* object);
    QPointF originPos() const;
    bool isRunning() const;
    bool isDraggable() const;
    bool isPressed() const;
    QTimer* settleTimer() const;

    // The interaction states: fixed parts, materials learners move, items
    // edited on the page.
    void setFixedState();
    void setDragState();
    void setEditState();

    // The activity items of this page whose bounding rectangles meet probe's.
    QList<QGraphicsItem*> collidingActivityItems(QGraphicsItem* probe) const;

    // Hooks of the kinds, in this order.
    virtual void setRunning(bool running);
    virtual void resetItem();
    virtual void applyFrame(double value);
    virtual void itemPressed(QGraphicsSceneMouseEvent* event);
    virtual void itemMoved(QGraphicsSceneMouseEvent* event);
    virtual void itemReleased(QGraphicsSceneMouseEvent* event);
    virtual void setOriginPos(const QPointF& pos);
    virtual void dragSettled();

    // QGraphicsItem
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override;

    // LmItem. The bases cannot copy themselves whole (their content is the
    // kind's): deepCopy answers null, so duplicating is not offered; a kind
    // that copies overrides both.
    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    LmCoreGraphicsScene* scene() const override;
    bool supportItemAnimation() const override;

signals:
    void sizeFChanged();
    void basePathChanged();
    void frameChanged();
    void itemPosChanged();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    QSizeF m_size;
    QString m_basePath;
    double m_frame = 0.0;
    QString m_aId;
    int m_aIndex = 0;
    bool m_running = false;
    bool m_draggable = false;
    bool m_pressed = false;
    QPointF m_lastScenePos;
    QPointF m_originPos;
    QTimer* m_settle = nullptr;
    QPointer<LmActivitiesBaseObject> m_activity;
};

// A new animation of target's "frame" property (target is its parent).
QPropertyAnimation* createFrameAnimation(QObject* target, int durationMs);

// An activity item with a background picture (raster or SVG), stretched to
// the item, and a rich text laid over it whose top margin (offsetY) is given
// against the picture's natural height.
class LmActivitieBasePixmapItem : public LmActivitieBaseItem, public LmResizableGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(LmResizableGraphicsItem)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
    enum { Type = LmItemKind::ActivityPictureItem };

    explicit LmActivitieBasePixmapItem(QGraphicsItem* parent = nullptr);
    ~LmActivitieBasePixmapItem() override;

    QString text() const;
    void setText(const QString& text);
    LmCommonGraphicsTextItem* textItem() const;
    QString backgroundPath() const;
    QString resourceName() const;
    QSizeF baseSizeF() const;
    void setBaseSizeF(const QSizeF& size);
    int offsetY() const;
    void setOffsetY(int offset);
    bool isBacked() const;
    void setBacked(bool backed);
    bool hasSvgRenderer() const;
    const QPixmap& picture() const;

    virtual void exportTextXml(QDomDocument* doc, QDomElement* element);
    virtual void importTextXml(QDomElement* element);
    // Shows the picture at path; with addUndo as one undo step of the page.
    // The picture is then copied into the document's resources.
    virtual void changeItemBackground(const QString& path, bool addUndo);
    void layoutText();

    // QGraphicsItem
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override;

    // LmItem
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    QString exportName() const override;
    QMap<int, QVariant> getLmPropertys() const override;
    QVariant getLmProperty(const int& id) const override;
    void setLmProperty(const int& id, const QVariant& value) override;
    QStringList getResourceList() const override;

    // LmGraphicsItem
    void operatorItemFrameEnd(const int& n) override;

    // LmResizableGraphicsItem
    void resize(double width, double height) override;
    QSizeF size() const override;

signals:
    void textChanged();

private:
    static bool isSvgPath(const QString& path);

    QString m_text;
    LmCommonGraphicsTextItem* m_textItem = nullptr;
    QString m_backgroundPath;
    QString m_resourceName;
    QSvgRenderer* m_svg = nullptr;
    QPixmap m_picture;
    QSizeF m_baseSize;
    int m_offsetY = 0;
    bool m_backed = true;
};

#endif // LMACTIVITIEBASEITEM_H
