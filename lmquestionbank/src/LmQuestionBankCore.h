/*
 * Declares the two halves of question item support on a page. LmQuestionBankCore answers the calls
 * of the LmObjectCore interface, and LmQuestionBankObject does the XML work on the scene it was
 * given. The scene has to be set, through currentSceneChanged() or setScene(), before anything can
 * be written or read.
 */
#ifndef LMQUESTIONBANKCORE_H
#define LMQUESTIONBANKCORE_H

#include "LmObjectCore.h"

#include <QList>
#include <QObject>
#include <QVector>

class QDomDocument;
class QDomElement;
class QGraphicsItem;

// Writes and reads the question items of one page (section "QuestionBank").
class LmQuestionBankObject : public QObject
{
    Q_OBJECT
public:
    explicit LmQuestionBankObject(QObject* parent = nullptr);

    // The scene is only referred to, not owned. While it is null, export and import return without
    // doing anything.
    void setScene(LmCoreGraphicsScene* scene) { m_scene = scene; }
    LmCoreGraphicsScene* scene() const { return m_scene; }

    // Topmost first.
    virtual void exportObjectXml(QDomDocument* doc, QDomElement* element, const QString& resDir);
    // Adds the items it reads to the scene; those already there stay.
    virtual void importObjectXml(QDomDocument* doc, QDomElement* element, const QString& resDir);

private:
    LmCoreGraphicsScene* m_scene = nullptr;
};

// The question items' core of one page: delegates and frames, the page
// section, and pastes handed on to the plug-in (sigPasteItem).
class LmQuestionBankCore : public QObject, public LmObjectCore
{
    Q_OBJECT
public:
    explicit LmQuestionBankCore(QObject* parent = nullptr);

    // The object made in the constructor; value(0) would answer null for an empty list.
    LmQuestionBankObject* pageObject() const { return m_objects.value(0); }

    void currentSceneChanged(LmCoreGraphicsScene* scene) override;
    // Input is not evaluated: the press, move and release overrides just answer true.
    bool inputDevicePress(int id, const QPointF& pos, const double& pressure) override;
    bool inputDevicePress(const QPointF& pos, const double& pressure) override;
    bool inputDeviceMove(int id, const QPointF& pos, const double& pressure) override;
    bool inputDeviceMove(const QPointF& pos, const double& pressure) override;
    bool inputDeviceRelease(int id) override;
    bool inputDeviceRelease() override;
    void showFrame(QGraphicsItem* item) override;
    // Does nothing; frames are shown for single items through showFrame().
    void showFrameItems(const QList<QGraphicsItem*>& items) override;
    LmGraphicsItemDelegate* getItemDelegate(QGraphicsItem* item) override;
    QString exportName() const override;
    void exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    void importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    void pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items) override;

signals:
    // Carries references, so it suits direct connections: the receiver works on the caller's own
    // document and list.
    void sigPasteItem(QDomDocument& doc, QDomElement& ele, QList<QGraphicsItem*>& items);

private:
    // Filled in the constructor with one object, whose parent is the core.
    QVector<LmQuestionBankObject*> m_objects;
};

#endif // LMQUESTIONBANKCORE_H
