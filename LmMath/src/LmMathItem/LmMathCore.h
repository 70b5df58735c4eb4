#ifndef LMMATHCORE_H
#define LMMATHCORE_H

#include "LmObjectCore.h"

#include <QColor>
#include <QObject>
#include <QUuid>

class EquantoRenderer;
class LmHandleMathSvg;
class LmMathItem;
struct LmMathCoreStyle;

// The formulas of one page: places and replaces them through its SVG
// handler, writes and reads them in the section "LmMath" and pastes them.
// The other formula plug-in's items share the type id; this core writes,
// reads and pastes only formula items of its own element. The other plug-in's
// core is this one with that plug-in's style.
class LmMathCore : public QObject, public LmObjectCore
{
    Q_OBJECT
public:
    explicit LmMathCore(QObject* parent = nullptr);
    ~LmMathCore() override;

    LmMathItem* insertMathSvg(const QString& mathMl, const QString& planText, const QColor& color);
    int replaceMathSvg(const QUuid& uuid, const QString& mathMl, const QString& planText, const QColor& color);
    EquantoRenderer* renderer();
    LmHandleMathSvg* handler() const { return m_handler; }

    void currentSceneChanged(LmCoreGraphicsScene* scene) override;
    void remoteData(const QString& id, int type, const QJsonObject& data) override;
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
    QStringList getResourcesList() override;

signals:
    void editMathMl(const QUuid& uuid, const QString& mathMl, const QColor& mathColor);

protected:
    LmMathCore(QObject* parent, const LmMathCoreStyle& style);
    QList<LmMathItem*> ownItems() const;

private:

    LmHandleMathSvg* m_handler = nullptr;
    // A paste handed to the other formula core, which may hand it back.
    bool m_forwarding = false;
};

#endif // LMMATHCORE_H
