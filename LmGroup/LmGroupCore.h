#ifndef LMGROUPCORE_H
#define LMGROUPCORE_H

#include "LmObjectCore.h"

#include <QObject>

class LmGroupImpl;
class LmGroupItem;
class LmCoreGraphicsScene;

// Per-page core of the grouping plug-in: writes and reads the page's group
// items in the section "group" (read after every other section), shows their
// frames and pastes them.
class LmGroupCore : public QObject, public LmObjectCore
{
    Q_OBJECT
public:
    LmGroupCore(LmCoreGraphicsScene* scene, LmGroupImpl* impl);
    ~LmGroupCore() override;

    LmGroupImpl* impl() const { return m_impl; }

    void showFrame(QGraphicsItem* item) override;
    LmGraphicsItemDelegate* getItemDelegate(QGraphicsItem* item) override;
    QString exportName() const override;
    void exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    void importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    void pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items) override;
    using LmObjectCore::pasteItem;

private:
    // A group's frame offers to dissolve it.
    void addUngroupButton(LmGroupItem* group);

    LmGroupImpl* m_impl = nullptr;
};

#endif // LMGROUPCORE_H
