#ifndef LMGRAPHICSMEDIAITEM_H
#define LMGRAPHICSMEDIAITEM_H

#include "LmGraphicsItem.h"
#include "LmItem.h"

#include <QGraphicsProxyWidget>
#include <QPointF>

class LmMediaDelegate;

// Base of the audio and video items: a proxy of the item's player widget
// with what a board item needs around it. A drag of the item is one undo
// step; a page export into PDF shows the widget's current look; playback
// stops when the item leaves its page.
class LmGraphicsMediaItem : public QGraphicsProxyWidget, public LmItem, public LmGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(LmItem LmGraphicsItem)
public:
    // The item's handles are an LmMediaDelegate with the flag word
    // delegateFlags; the subclass then hands its player widget to setWidget.
    explicit LmGraphicsMediaItem(int delegateFlags, QGraphicsItem* parent = nullptr);
    ~LmGraphicsMediaItem() override;

    virtual void playMedia() = 0;
    // Hands file to the document's resources; once it is there, keeps its
    // name in fileName() and loads it into the player widget.
    virtual void setMediaFile(const QString& file) = 0;
    virtual void stopMedia() = 0;
    virtual void centerOnOrigin() = 0;
    // Gets ready to paint; true when finishPaint must undo something afterwards.
    virtual bool prepareForPaint();
    virtual void finishPaint();

    // The media file's name in the document's resource folder.
    QString fileName() const;
    // Full path of a resource name; empty for a name that is not one plain
    // file name (refused with a log line).
    QString getFilePath(const QString& name) const;

    // The next mouse release deselects the item, or selects another one.
    void setDeselectOnRelease(bool on);
    bool deselectOnRelease() const;
    void setSelectOnRelease(QGraphicsItem* item);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // The item's page (null outside a board page).
    LmCoreGraphicsScene* scene() const override;

signals:
    // The delegate recorded a resize of the item.
    void sizeChanged();

protected:
    void setFileName(const QString& name);

    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    friend class LmMediaDelegate;
    QString m_fileName;
    QPointF m_pressScenePos;
    QPointF m_pressItemPos;
    bool m_deselectOnRelease = false;
    QGraphicsItem* m_selectOnRelease = nullptr;
};

#endif // LMGRAPHICSMEDIAITEM_H
