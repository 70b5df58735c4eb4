#ifndef LMMATHCORE_H
#define LMMATHCORE_H

#include "LmObjectCore.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>

class LmCoreGraphicsScene;
class LmMathSelectFrame;
class LmMathSubImpl;
class QGraphicsItem;

// Base of the item-family objects of a mathematics page: pointer input,
// the family's part of the page section and the pen settings.
class LmMathObject : public QObject
{
    Q_OBJECT
public:
    explicit LmMathObject(QObject* parent = nullptr);
    ~LmMathObject() override;

    virtual bool inputDevicePress(const QPointF& pos, const double& pressure);
    virtual bool inputDeviceMove(const QPointF& pos, const double& pressure);
    virtual bool inputDeviceRelease();
    virtual void exportScene(QList<QVariantMap>& items, const QString& path);
    virtual void importScene(const QList<QVariantMap>& items, const QString& path);
    virtual void exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir);
    virtual void importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir);
    virtual void setPenColor(QColor color);
    virtual void setPenWidth(int width);
    virtual void setEraseWidth(int width);

    void setDrawType(int type) { m_drawType = type; }
    int drawType() const { return m_drawType; }
    LmCoreGraphicsScene* scene() const { return m_scene; }
    void setScene(LmCoreGraphicsScene* scene) { m_scene = scene; }
    int savedStylus() const { return m_savedStylus; }
    void setSavedStylus(int stylus) { m_savedStylus = stylus; }

    // Any board item type of the plug-in's range (65536, 70000].
    static bool isMathItem(const QGraphicsItem* item);

private:
    int m_savedStylus = -1;
    int m_drawType = -1;
    LmCoreGraphicsScene* m_scene = nullptr;
};

// The mathematics part of one page: its section "LmMathSub", its item
// families (instruments and what is drawn along them, solids, plane
// figures), the controls of its selected items and pasted items.
class LmMathCore : public QObject, public LmObjectCore
{
    Q_OBJECT
public:
    explicit LmMathCore(QObject* parent = nullptr);
    ~LmMathCore() override;

    void setPlugin(LmMathSubImpl* plugin) { m_plugin = plugin; }
    LmMathSubImpl* plugin() const { return m_plugin; }
    const QList<LmMathObject*>& objects() const { return m_objects; }
    LmMathSelectFrame* selectFrame() const;

    void setDrawType(int type);
    void setPenColor(QColor color);
    void setPenWidth(int width);
    void setEraseWidth(int width);

    void currentSceneChanged(LmCoreGraphicsScene* scene) override;
    bool inputDevicePress(const QPointF& pos, const double& pressure) override;
    bool inputDeviceMove(const QPointF& pos, const double& pressure) override;
    bool inputDeviceRelease() override;
    void showFrame(QGraphicsItem* item) override;
    void showFrameItems(const QList<QGraphicsItem*>& items) override;
    void hideFrameItems() override;
    bool isMainShowFrames() const override;
    LmGraphicsItemDelegate* getItemDelegate(QGraphicsItem* item) override;
    void exportScene(QList<QVariantMap>& items) override;
    void importScene(const QList<QVariantMap>& items) override;
    QString exportName() const override;
    void exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    void importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    void pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items) override;
    using LmObjectCore::pasteItem;

    // A new item of a type of this core with its standard set-up, or null
    // for types whose class this plug-in does not have.
    static QGraphicsItem* createItem(int type);

private:
    QList<LmMathObject*> m_objects;
    QPointer<LmMathSelectFrame> m_frame;
    LmMathSubImpl* m_plugin = nullptr;
};

#endif // LMMATHCORE_H
