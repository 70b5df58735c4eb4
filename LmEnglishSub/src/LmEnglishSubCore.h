#ifndef LMENGLISHSUBCORE_H
#define LMENGLISHSUBCORE_H

#include "LmObjectCore.h"

#include <QObject>
#include <QVector>

class QGraphicsScene;

// Writes and reads the four-line cards of one page.
class LmEnglishObject : public QObject
{
    Q_OBJECT
public:
    explicit LmEnglishObject(QObject* parent = nullptr);

    // Topmost card first.
    virtual void exportItems(QDomDocument* doc, QDomElement* section, const QString& resDir);
    // Every "LmGraphicsFourLineItem" child in document order; other nodes
    // are skipped.
    virtual void importItems(QDomDocument* doc, QDomElement* section, const QString& resDir);
    void setScene(QGraphicsScene* scene);
    QGraphicsScene* scene() const { return m_scene; }

private:
    QGraphicsScene* m_scene = nullptr;
};

// The English subject's part of one page: the section "LmEnglishSub", the
// frames of its cards, and pasted cards handed to the plug-in.
class LmEnglishSubCore : public QObject, public LmObjectCore
{
    Q_OBJECT
public:
    explicit LmEnglishSubCore(QObject* parent = nullptr);
    ~LmEnglishSubCore() override;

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
    void pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items) override;

    const QVector<LmEnglishObject*>& objects() const { return m_objects; }

signals:
    void sigPasteItem(QDomDocument& doc, QDomElement& ele, QList<QGraphicsItem*>& items);

private:
    QVector<LmEnglishObject*> m_objects;
};

#endif // LMENGLISHSUBCORE_H
