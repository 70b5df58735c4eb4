#ifndef LMTEXTITEMCORE_H
#define LMTEXTITEMCORE_H

#include "LmObjectCore.h"

#include <QObject>
#include <QPointer>

class LmTextItem;

// The text tool's core of one board page: creates text boxes where the armed
// tool presses or where text is pasted, and writes and reads the page's text
// boxes in the page section "LmTextItem".
class LmTextItemCore : public QObject, public LmObjectCore
{
    Q_OBJECT
public:
    explicit LmTextItemCore(QObject* parent = nullptr);
    ~LmTextItemCore() override;

    void currentSceneChanged(LmCoreGraphicsScene* scene) override;
    bool inputDevicePress(const QPointF& pos, const double& pressure) override;
    bool inputDeviceRelease() override;
    bool inputDevicePress(int id, const QPointF& pos, const double& pressure) override;
    bool inputDeviceMove(int id, const QPointF& pos, const double& pressure) override;
    bool inputDeviceMove(const QPointF& pos, const double& pressure) override;
    bool inputDeviceRelease(int id) override;
    void showFrame(QGraphicsItem* item) override;
    void showFrameItems(const QList<QGraphicsItem*>& items) override;
    LmGraphicsItemDelegate* getItemDelegate(QGraphicsItem* item) override;
    void setStylus(int stylus) override;
    void exportScene(QList<QVariantMap>& items) override;
    void importScene(const QList<QVariantMap>& items) override;
    QString exportName() const override;
    void exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    void importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    void pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items) override;
    using LmObjectCore::pasteItem;

    void armTextInsert(bool on);
    bool isArmed() const { return m_armed; }
    void createTextItemAt(const QPoint& globalPos);
    void setNewItemPlainText(const QString& text);
    void setNewItemHtml(const QString& html);
    LmTextItem* newItem() const;

private:
    void insertItem(LmTextItem* item);
    void resetViewCursor();

    QPointer<LmCoreGraphicsScene> m_pageScene;
    // Guarded: the item may be undone (and deleted with its command) or
    // removed before its delayed edit start.
    QPointer<LmTextItem> m_newItem;
    bool m_armed = false;
};

#endif // LMTEXTITEMCORE_H
