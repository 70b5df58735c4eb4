/*
 * Declares the object that answers the framework's calls for the tables of a single page. Loading,
 * saving and selection reach it through the overridden methods, while a paste leaves it again as a
 * signal.
 */
#ifndef LMTABLECORE_H
#define LMTABLECORE_H

#include "LmObjectCore.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QObject>

class QGraphicsItem;

// The tables of one page: written and read in the section "LmTable"
// (topmost first); pasted elements go to the plug-in object.
class LmTableCore : public QObject, public LmObjectCore
{
    Q_OBJECT
public:
    // The plug-in object passes the page's scene as parent, so the core ends with its page and can
    // be found again among the scene's direct children.
    explicit LmTableCore(QObject* parent = nullptr);
    ~LmTableCore() override;

    bool inputDevicePress(int id, const QPointF& pos, const double& pressure) override;
    bool inputDevicePress(const QPointF& pos, const double& pressure) override;
    bool inputDeviceMove(int id, const QPointF& pos, const double& pressure) override;
    bool inputDeviceMove(const QPointF& pos, const double& pressure) override;
    bool inputDeviceRelease(int id) override;
    bool inputDeviceRelease() override;
    void showFrame(QGraphicsItem* item) override;
    void showFrameItems(const QList<QGraphicsItem*>& items) override;
    LmGraphicsItemDelegate* getItemDelegate(QGraphicsItem* item) override;
    void exportScene(QList<QVariantMap>& items) override;
    void importScene(const QList<QVariantMap>& items) override;
    QString exportName() const override;
    void exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    void importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    // Overriding one pasteItem() would hide the base class's other overloads, so they are brought
    // back below.
    void pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items) override;
    using LmObjectCore::pasteItem;

signals:
    // All arguments are references that the receiver reads or fills during the call, so it must be
    // connected directly; a queued call would come too late.
    void sigPasteItem(QDomDocument& doc, QDomElement& ele, QList<QGraphicsItem*>& items);
};

#endif // LMTABLECORE_H
