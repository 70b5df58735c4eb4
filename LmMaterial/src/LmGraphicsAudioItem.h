#ifndef LMGRAPHICSAUDIOITEM_H
#define LMGRAPHICSAUDIOITEM_H

#include "LmGraphicsMediaItem.h"

class LmAudioPlayer;

// A sound on a board page: a control bar that folds down to its play
// button. Playback stops when another page becomes active, or past the last
// page of its spread.
class LmGraphicsAudioItem : public LmGraphicsMediaItem
{
    Q_OBJECT
public:
    enum { Type = 65543 };
    explicit LmGraphicsAudioItem(QGraphicsItem* parent = nullptr);
    ~LmGraphicsAudioItem() override;

    LmAudioPlayer* player() const;

    void playMedia() override;
    void setMediaFile(const QString& file) override;
    void stopMedia() override;
    void centerOnOrigin() override;

    QRectF boundingRect() const override;
    int type() const override;
    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    QString exportName() const override;
    void sceneVisibleChanged(bool visible) override;
    QString animationTypeName() const override;
    void animationStateChange(bool first, bool second) override;

public slots:
    void slotActiveSceneChanged(const int& iActiveIndex) override;

private:
    LmAudioPlayer* m_player = nullptr;
};

#endif // LMGRAPHICSAUDIOITEM_H
