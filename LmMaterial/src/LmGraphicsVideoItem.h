#ifndef LMGRAPHICSVIDEOITEM_H
#define LMGRAPHICSVIDEOITEM_H

#include "LmGraphicsMediaItem.h"
#include "LmResizableGraphicsItem.h"

class LmVideoPlayer;

// A video on a board page: a resizable cover picture that plays in place,
// with a tool bar while the item is visible. Playback stops when the page
// is left, or past the last page of its spread.
class LmGraphicsVideoItem : public LmGraphicsMediaItem, public LmResizableGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(LmResizableGraphicsItem)
public:
    enum { Type = 65542 };
    explicit LmGraphicsVideoItem(QGraphicsItem* parent = nullptr);
    ~LmGraphicsVideoItem() override;

    LmVideoPlayer* player() const;

    void playMedia() override;
    void setMediaFile(const QString& file) override;
    void stopMedia() override;
    void centerOnOrigin() override;
    bool prepareForPaint() override;
    void finishPaint() override;

    int type() const override;
    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    QString exportName() const override;
    void sceneVisibleChanged(bool visible) override;
    QString animationTypeName() const override;
    void animationStateChange(bool first, bool second) override;
    void resize(double w, double h) override;
    QSizeF size() const override;

signals:
    // The player widget knows the video's cover, size and length.
    void loaded();

public slots:
    void slotActiveSceneChanged(const int& iActiveIndex) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    LmVideoPlayer* m_player = nullptr;
};

#endif // LMGRAPHICSVIDEOITEM_H
