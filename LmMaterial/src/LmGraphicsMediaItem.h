#ifndef LMGRAPHICSMEDIAITEM_H
#define LMGRAPHICSMEDIAITEM_H

#include "LmGraphicsItem.h"
#include "LmItem.h"

#include <QGraphicsProxyWidget>
#include <QPointF>

#include <functional>

class LmMediaDelegate;
class LmMediaPlayerBase;
class QDomDocument;
class QDomElement;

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

    // Playback properties: 30000 play type (0 once, 1 loop), 30001 spread
    // page (0 off, else the last page, from 1, playback may go on to),
    // 30002 autoplay. Other ids: invalid, ignored.
    enum PlaybackProperty { PropertyPlayType = 30000, PropertySpreadPage = 30001, PropertyAutoPlay = 30002 };
    QMap<int, QVariant> getLmPropertys() const override;
    QVariant getLmProperty(const int& id) const override;
    void setLmProperty(const int& id, const QVariant& value) override;
    QStringList getResourceList() const override;
    int playType() const;
    int spreadPage() const;
    bool autoPlay() const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // The item's page (null outside a board page).
    LmCoreGraphicsScene* scene() const override;

signals:
    // The delegate recorded a resize of the item.
    void sizeChanged();

public slots:
    // The main view's active page is now the one at iActiveIndex (from 0).
    virtual void slotActiveSceneChanged(const int& iActiveIndex);

protected:
    void setFileName(const QString& name);
    // The embedded player widget (null for a widget of another kind).
    LmMediaPlayerBase* playerWidget() const;
    // For the subclass's destructor: stops the item's media, takes the
    // player widget out of the item and lets it go later.
    void releasePlayerWidget();
    // Hands file to the document's resources; loaded(name) runs once it is
    // there (never when the resource manager does not answer).
    void insertMediaFile(const QString& file, std::function<void(const QString& name)> loaded);
    // The item's position so that the widget's centre is the origin.
    void centerWidgetOnOrigin();
    // Index of the item's page in the main view's page list; -1 off them.
    int pageIndex() const;
    // Play type, autoplay and spread page as the children "PlayType",
    // "autoPlay" and "SpreadPage"; a missing child reads as 0 or false.
    void exportPlayback(QDomDocument* doc, QDomElement* element) const;
    void importPlayback(QDomElement* element);
    // The media name of a page or pasted element: one plain file name, else
    // none (logged).
    static QString storedName(const QString& name);
    // Copies the playback properties into target.
    void copyPlayback(LmGraphicsMediaItem* target) const;

    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    friend class LmMediaDelegate;
    QString m_fileName;
    int m_playType = 0;
    int m_spreadPage = 0;
    bool m_autoPlay = false;
    QPointF m_pressScenePos;
    QPointF m_pressItemPos;
    bool m_deselectOnRelease = false;
    QGraphicsItem* m_selectOnRelease = nullptr;
};

#endif // LMGRAPHICSMEDIAITEM_H
