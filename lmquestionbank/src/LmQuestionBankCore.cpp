/*
 * Connects question items with a page: saving, loading, frames and pasting. LmQuestionBankCore
 * holds one LmQuestionBankObject, tells it the current scene and hands the page's XML section to
 * it. That object walks the scene's items to write them, and creates new items to read them back.
 * Pasting is not done here but passed on by a signal.
 */
#include "LmQuestionBankCore.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsItemDelegate.h"
#include "LmQtConvert.h"
#include "LmQuestionBankItem.h"

#include <QDomElement>

// ---- page object

LmQuestionBankObject::LmQuestionBankObject(QObject* parent) : QObject(parent) {}

void LmQuestionBankObject::exportObjectXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!m_scene || !doc || !element)
        return;
    // Without an order argument items() lists the topmost item first, and the elements are written
    // in that order.
    for (QGraphicsItem* item : m_scene->items()) {
        // The cast below is unchecked, so this test of type() is what makes it valid.
        if (item->type() != LmQuestionBankItem::Type)
            continue;
        auto* question = static_cast<LmQuestionBankItem*>(item);
        QDomElement child;
        // The element is created under the section first; the item then fills it. If it cannot be
        // created, the item is left out.
        if (LmQtConvert::createDomElement(doc, element, child, question->exportName()))
            question->exportItemXml(doc, &child, resDir);
    }
}

void LmQuestionBankObject::importObjectXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!m_scene || !element)
        return;
    for (QDomElement child = element->firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        // Elements with another tag are skipped, so a section may hold other things as well.
        if (child.tagName() != QLatin1String(LmItemKind::QuestionBankElement))
            continue;
        auto* item = new LmQuestionBankItem;
        // The item is read before it joins the scene. Its picture names are then known when
        // addItem() triggers itemChange(), which loads the pictures.
        item->importItemXml(doc, &child, resDir);
        m_scene->addItem(item);
    }
}

// ---- core

LmQuestionBankCore::LmQuestionBankCore(QObject* parent) : QObject(parent)
{
    setSurportTypeList({3});
    setItemTypeList({LmQuestionBankItem::Type});
    // The page object is a child of the core and is deleted with it.
    m_objects << new LmQuestionBankObject(this);
}

void LmQuestionBankCore::currentSceneChanged(LmCoreGraphicsScene* scene)
{
    LmObjectCore::currentSceneChanged(scene);
    for (LmQuestionBankObject* object : qAsConst(m_objects)) {
        if (scene)
            object->setScene(scene);
    }
}

// The six input handlers answer true without looking at their arguments.
bool LmQuestionBankCore::inputDevicePress(int, const QPointF&, const double&) { return true; }
bool LmQuestionBankCore::inputDevicePress(const QPointF&, const double&) { return true; }
bool LmQuestionBankCore::inputDeviceMove(int, const QPointF&, const double&) { return true; }
bool LmQuestionBankCore::inputDeviceMove(const QPointF&, const double&) { return true; }
bool LmQuestionBankCore::inputDeviceRelease(int) { return true; }
bool LmQuestionBankCore::inputDeviceRelease() { return true; }

void LmQuestionBankCore::showFrame(QGraphicsItem* item)
{
    if (!item || item->type() != LmQuestionBankItem::Type)
        return;
    LmGraphicsItemDelegate* d = static_cast<LmQuestionBankItem*>(item)->delegate();
    if (!d)
        return;
    // The controls are created before they are shown, and the item is made visible in between.
    d->createControls();
    item->setVisible(true);
    d->showControls();
}

void LmQuestionBankCore::showFrameItems(const QList<QGraphicsItem*>&) {}

LmGraphicsItemDelegate* LmQuestionBankCore::getItemDelegate(QGraphicsItem* item)
{
    // Null for a null item, for an item of another type and for one without a delegate, so callers
    // have to test the answer.
    if (!item || item->type() != LmQuestionBankItem::Type)
        return nullptr;
    return static_cast<LmQuestionBankItem*>(item)->delegate();
}

QString LmQuestionBankCore::exportName() const
{
    return QLatin1String(LmItemKind::QuestionBankSection);
}

void LmQuestionBankCore::exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    for (LmQuestionBankObject* object : qAsConst(m_objects))
        object->exportObjectXml(doc, section, resDir);
}

void LmQuestionBankCore::importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    for (LmQuestionBankObject* object : qAsConst(m_objects))
        object->importObjectXml(doc, section, resDir);
}

void LmQuestionBankCore::pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items)
{
    // The arguments are references to the caller's objects. A directly connected receiver can
    // therefore add to items before this call returns.
    emit sigPasteItem(doc, element, items);
}
