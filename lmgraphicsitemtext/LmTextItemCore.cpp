/*
 * Puts new text boxes on the current page and moves text boxes between the page and its XML
 * section. A press of the armed tool creates a box, and the release selects it and starts editing
 * after a short delay; createTextItemAt() creates one at a screen position without arming. Both
 * ways end in insertItem(), which sets the ink, hands the box to an undo command and remembers it
 * in m_newItem. The setters for the new item's text work on that pointer, so they have an effect
 * only while it is set.
 */
#include "LmTextItemCore.h"

#include "LmTextItem.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsView.h"
#include "LmCommonGraphicsTextItem.h"
#include "LmInkColor.h"
#include "LmInsertPlacement.h"
#include "LmMainController.h"
#include "LmPageCoreXml.h"
#include "LmQtConvert.h"

#include <QDomDocument>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTimer>

LmTextItemCore::LmTextItemCore(QObject* parent) : QObject(parent)
{
    setItemTypeList({LmTextItem::Type});
    // The same number that setStylus() tests to decide whether the cursor goes back to the arrow.
    setSurportTypeList({16});
}

LmTextItemCore::~LmTextItemCore() = default;

void LmTextItemCore::currentSceneChanged(LmCoreGraphicsScene* scene)
{
    m_pageScene = scene;
    LmObjectCore::currentSceneChanged(scene);
}

void LmTextItemCore::resetViewCursor()
{
    if (LmGraphicsView* view = LmMainController::getInstance()->mainView())
        view->viewport()->setCursor(Qt::ArrowCursor);
}

void LmTextItemCore::insertItem(LmTextItem* item)
{
    // Takes over the item: without a page or view it is deleted here, so a caller that goes on
    // using it must have checked for a view first, as createTextItemAt() does.
    LmGraphicsView* view = m_pageScene ? m_pageScene->getView() : nullptr;
    if (!view) {
        delete item;
        return;
    }
    // New text takes the page's ink, as new strokes do: black text on a dark
    // page is lost to the class. It is the text's own colour (the empty
    // box's format, which what is typed takes), so it is saved with it, and
    // "clear formats" keeps it.
    const QColor ink = lmInkColor(m_pageScene);
    if (ink != QColor(Qt::black)) {
        LmCommonGraphicsTextItem* text = item->textItem();
        text->setInitDefaultFontColor(ink.name());
        QTextCharFormat format;
        format.setForeground(QBrush(ink, Qt::SolidPattern));
        // textCursor() gives a copy, so the merged formats reach later typing only through
        // setTextCursor(). The block format is merged too because an empty box has no characters
        // to carry the colour.
        QTextCursor cursor = text->textCursor();
        cursor.mergeBlockCharFormat(format);
        cursor.mergeCharFormat(format);
        text->setTextCursor(cursor);
    }
    view->pushUndoCommand(new LmGraphicsBaseItemUndoCommand(m_pageScene, nullptr, item), true);
    m_newItem = item;
}

bool LmTextItemCore::inputDevicePress(const QPointF& pos, const double& pressure)
{
    Q_UNUSED(pressure)
    if (m_armed) {
        // With no page the press is still reported as handled, and the tool stays armed for the
        // next one.
        if (!m_pageScene)
            return true;
        auto* item = new LmTextItem(nullptr);
        // Centres the box on the press. If its bounding rectangle has its centre at (100, 50), a
        // press at (500, 300) puts the item's origin at (400, 250).
        item->setPos(pos - item->boundingRect().center());
        // A tap past the page's edge (the preparation board shows beyond it)
        // still puts the text on the page.
        LmInsertPlacement::keepOnPage(m_pageScene, item);
        insertItem(item);
        // One arming gives one box; later presses only reset the cursor.
        m_armed = false;
    }
    resetViewCursor();
    return true;
}

bool LmTextItemCore::inputDeviceRelease()
{
    LmTextItem* item = m_newItem.data();
    if (!item)
        return true;
    LmMainController::getInstance()->setSelected();
    item->setSelected(true);
    if (m_pageScene)
        m_pageScene->updateSelectionFrame();
    // The pointer is read again when the timer fires, since the box may be gone by then. Clearing
    // it afterwards keeps a later release from starting the edit again.
    QTimer::singleShot(50, this, [this] {
        if (LmTextItem* it = m_newItem.data()) {
            it->beginTextEdit();
            m_newItem = nullptr;
        }
    });
    return true;
}

bool LmTextItemCore::inputDevicePress(int, const QPointF&, const double&)
{
    return true;
}

bool LmTextItemCore::inputDeviceMove(int, const QPointF&, const double&)
{
    return true;
}

bool LmTextItemCore::inputDeviceMove(const QPointF&, const double&)
{
    return true;
}

bool LmTextItemCore::inputDeviceRelease(int)
{
    return true;
}

void LmTextItemCore::showFrame(QGraphicsItem* item)
{
    // The type test is what makes the static_cast below valid, and it also lets callers pass null
    // or other kinds of item.
    if (!item || item->type() != LmTextItem::Type)
        return;
    auto* text = static_cast<LmTextItem*>(item);
    LmGraphicsItemDelegate* d = text->delegate();
    if (!d)
        return;
    d->createControls();
    text->setVisible(true);
    d->showControls();
    d->setOperationMode(1);
}

void LmTextItemCore::showFrameItems(const QList<QGraphicsItem*>& items)
{
    Q_UNUSED(items)
}

LmGraphicsItemDelegate* LmTextItemCore::getItemDelegate(QGraphicsItem* item)
{
    if (!item || item->type() != LmTextItem::Type)
        return nullptr;
    return static_cast<LmTextItem*>(item)->delegate();
}

void LmTextItemCore::setStylus(int stylus)
{
    if (stylus != 16)
        resetViewCursor();
}

void LmTextItemCore::exportScene(QList<QVariantMap>& items)
{
    Q_UNUSED(items)
}

void LmTextItemCore::importScene(const QList<QVariantMap>& items)
{
    Q_UNUSED(items)
}

QString LmTextItemCore::exportName() const
{
    return QLatin1String(LmItemKind::TextSection);
}

void LmTextItemCore::exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    LmPageCoreXml::exportItems(doc, section, resDir, LmPageCoreXml::itemsOfType(scene(), LmTextItem::Type));
}

void LmTextItemCore::importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    if (doc)
        LmPageCoreXml::importItems<LmTextItem>(scene(), doc, section, resDir, QLatin1String(LmItemKind::TextElement));
}

void LmTextItemCore::pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items)
{
    // The box is only filled and appended to the caller's list; this method neither adds it to the
    // page nor pushes an undo command.
    auto* item = new LmTextItem(nullptr);
    item->importPasteInfo(doc, element);
    items.append(item);
}

void LmTextItemCore::armTextInsert(bool on)
{
    m_armed = on;
}

void LmTextItemCore::createTextItemAt(const QPoint& globalPos)
{
    auto* item = new LmTextItem(nullptr);
    LmGraphicsView* view = m_pageScene ? m_pageScene->getView() : nullptr;
    if (!view) {
        delete item;
        return;
    }
    // The screen point goes through view coordinates to scene coordinates and becomes the box's
    // origin, not its centre as with a press.
    item->setPos(view->mapToScene(view->mapFromGlobal(globalPos)));
    LmInsertPlacement::keepOnPage(m_pageScene, item);
    insertItem(item);
    item->setSelected(true);
    m_pageScene->updateSelectionFrame();
}

void LmTextItemCore::setNewItemPlainText(const QString& text)
{
    if (LmTextItem* item = m_newItem.data())
        item->setTextPlainText(text);
}

void LmTextItemCore::setNewItemHtml(const QString& html)
{
    if (LmTextItem* item = m_newItem.data())
        item->setTextHtml(html);
}

LmTextItem* LmTextItemCore::newItem() const
{
    return m_newItem.data();
}
