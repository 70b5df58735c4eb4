#ifndef LMMATERIALCORE_H
#define LMMATERIALCORE_H

#include "LmObjectCore.h"

#include <QObject>
#include <QPointF>
#include <QSize>

class LmGraphicsImageItem;

// The material plug-in's core of one page: writes and reads the page's
// pictures, audio and video in the section "material" (topmost first),
// gives their delegates and frames, takes all pen input of its styluses and
// pastes copied pictures. The items belong to the page.
class LmMaterialCore : public QObject, public LmObjectCore
{
    Q_OBJECT
public:
    // Item types of the material items besides the picture.
    enum { VideoType = 65542, AudioType = 65543, PictureAliasType = 65570 };

    // parent: the page scene.
    explicit LmMaterialCore(QObject* parent = nullptr);
    ~LmMaterialCore() override;

    // Material item types in the order the core claims them.
    static QList<int> materialTypes();
    static bool isPictureType(int type);
    static bool isMaterialType(int type);

    bool inputDevicePress(int id, const QPointF& pos, const double& pressure) override;
    bool inputDevicePress(const QPointF& pos, const double& pressure) override;
    bool inputDeviceMove(int id, const QPointF& pos, const double& pressure) override;
    bool inputDeviceMove(const QPointF& pos, const double& pressure) override;
    bool inputDeviceRelease(int id) override;
    bool inputDeviceRelease() override;
    void showFrame(QGraphicsItem* item) override;
    void showFrameItems(const QList<QGraphicsItem*>& items) override;
    LmGraphicsItemDelegate* getItemDelegate(QGraphicsItem* item) override;
    QString exportName() const override;
    void exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    void importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    // Pasting a copied picture, in the prepare scenario only.
    void pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items) override;

    // Puts pictures from files on the page, each at size's width keeping its
    // aspect, the first at pos and each next one 20 further right and down,
    // as one undo step. A file that is no readable picture, or is too
    // large, is refused with a message and adds nothing. Answers the items added.
    QList<LmGraphicsImageItem*> insertPictures(const QStringList& files, const QPointF& pos,
                                               const QSize& size = QSize(512, 384));
};

#endif // LMMATERIALCORE_H
