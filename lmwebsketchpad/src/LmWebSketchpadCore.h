/*
 * Adapts the web sketchpad item type to the LmObjectCore interface, one object for each scene. The
 * owner connects sigPasteItem after making it, since pasteItem makes no item itself and relies on
 * a slot to fill the list.
 */
#ifndef LMWEBSKETCHPADCORE_H
#define LMWEBSKETCHPADCORE_H

#include "LmObjectCore.h"

#include <QDomDocument>
#include <QDomElement>
#include <QObject>

// The web sketchpads of one page: writes and reads them in the section
// "LmWebSketchpad", shows their frames and hands pasted elements to the
// plug-in (sigPasteItem).
class LmWebSketchpadCore : public QObject, public LmObjectCore
{
    Q_OBJECT
public:
    explicit LmWebSketchpadCore(QObject* parent = nullptr);
    ~LmWebSketchpadCore() override;

    bool inputDevicePress(int id, const QPointF& pos, const double& pressure) override;
    bool inputDevicePress(const QPointF& pos, const double& pressure) override;
    bool inputDeviceMove(int id, const QPointF& pos, const double& pressure) override;
    bool inputDeviceMove(const QPointF& pos, const double& pressure) override;
    bool inputDeviceRelease(int id) override;
    bool inputDeviceRelease() override;
    void showFrame(QGraphicsItem* item) override;
    void showFrameItems(const QList<QGraphicsItem*>& items) override;
    void exportScene(QList<QVariantMap>& items) override;
    void importScene(const QList<QVariantMap>& items) override;
    // Null for a null item and for an item of another type.
    LmGraphicsItemDelegate* getItemDelegate(QGraphicsItem* item) override;
    QString exportName() const override;
    void exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    void importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    // Overriding one pasteItem hides the base's other overloads, so the using declaration brings
    // them back.
    void pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items) override;
    using LmObjectCore::pasteItem;

signals:
    // Slots fill items through the reference, so the connection must be direct; a queued one
    // cannot carry these non-const references.
    void sigPasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items);
};

#endif // LMWEBSKETCHPADCORE_H
