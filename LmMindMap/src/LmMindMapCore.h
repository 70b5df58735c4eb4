#ifndef LMMINDMAPCORE_H
#define LMMINDMAPCORE_H

#include "LmObjectCore.h"

#include <QObject>

class LmMindMapItem;

// The diagrams of one page: writes and reads them in the section "mindMap"
// (topmost first), pastes copied diagrams and branches, and inserts a new
// diagram of the kind the teacher picks, centred on the page origin.
class LmMindMapCore : public QObject, public LmObjectCore
{
    Q_OBJECT
public:
    explicit LmMindMapCore(QObject* parent = nullptr);
    ~LmMindMapCore() override;

    void showFrame(QGraphicsItem* item) override;
    LmGraphicsItemDelegate* getItemDelegate(QGraphicsItem* item) override;
    QString exportName() const override;
    void exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    void importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    void pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items) override;
    using LmObjectCore::pasteItem;

    // A new diagram of kind on the page, as one undo step; null when the
    // page is unknown or the kind is not drawn.
    LmMindMapItem* createMindMap(int kind);
};

#endif // LMMINDMAPCORE_H
