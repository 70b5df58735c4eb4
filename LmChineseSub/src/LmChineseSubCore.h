/*
 * Declares the page-level entry of the subject and the helpers that store its items.
 * LmChineseSubCore takes scene changes, pointer input and XML requests through the LmObjectCore
 * interface, while LmHanziObject and LmPinyinObject each handle one item kind through the same
 * pair of virtual calls. The core holds its helpers in one list of base pointers, so code that
 * walks the list needs no knowledge of the kinds behind it.
 */
#pragma once

#include "LmChineseGlobal.h"
#include "LmObjectCore.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QGraphicsScene;

// Writes and reads one kind of the subject's items in the page section.
class LMCHINESE_EXPORT LmChineseObject : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Null before a scene is set and again once the scene is destroyed, since m_scene is a guarded
    // pointer; test the result before use.
    QGraphicsScene* scene() const { return m_scene; }
    void setScene(QGraphicsScene* scene);
    virtual void exportSceneItems(QDomDocument* doc, QDomElement* section, const QString& resDir);
    virtual void importSceneItems(QDomDocument* doc, QDomElement* section, const QString& resDir);

private:
    QPointer<QGraphicsScene> m_scene;
};

// The character items of a page.
class LMCHINESE_EXPORT LmHanziObject : public LmChineseObject
{
    Q_OBJECT
public:
    using LmChineseObject::LmChineseObject;
    void exportSceneItems(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    void importSceneItems(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
};

// The pinyin items of a page.
class LMCHINESE_EXPORT LmPinyinObject : public LmChineseObject
{
    Q_OBJECT
public:
    using LmChineseObject::LmChineseObject;
    void exportSceneItems(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    void importSceneItems(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
};

// The Chinese subject's core of one page: its item types, their frames and
// the page section "LmChineseSub".
class LMCHINESE_EXPORT LmChineseSubCore : public QObject, public LmObjectCore
{
    Q_OBJECT
public:
    explicit LmChineseSubCore(QObject* parent = nullptr);
    ~LmChineseSubCore() override;

    void currentSceneChanged(LmCoreGraphicsScene* scene) override;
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
    // Overriding one overload hides the base's other pasteItem overloads by name; the
    // using-declaration below makes them callable on this class again.
    void pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items) override;
    using LmObjectCore::pasteItem;

    // Returns a copy of the list but the same objects: altering the list leaves the core's own
    // untouched, altering an object does not.
    QList<LmChineseObject*> exporters() const { return m_exporters; }

signals:
    // Receivers work on the caller's document, element and list through plain references, so the
    // connection has to be direct; a queued one cannot carry such arguments.
    void sigPasteItem(QDomDocument& doc, QDomElement& ele, QList<QGraphicsItem*>& items);

private:
    QList<LmChineseObject*> m_exporters;
};
