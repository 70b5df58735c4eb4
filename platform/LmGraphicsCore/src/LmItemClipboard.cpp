/*
 * Moves board items between a page and the system clipboard as UTF-8 XML under one MIME format. A
 * caller takes the list from copyableSelection and hands it to copy or cut; cut is a copy followed
 * by removal through an undo command. paste checks for the format, lets the page rebuild the items
 * and selects the result. Nothing is remembered between calls apart from the clipboard itself.
 */
#include "LmItemClipboard.h"

#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmItem.h"
#include "LmItemKinds.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsItem>
#include <QMimeData>
#include <QSet>

const QString& LmItemClipboard::mimeType()
{
    static const QString type = QStringLiteral("lm/PasteItems");
    return type;
}

QList<QGraphicsItem*> LmItemClipboard::copyableSelection(const LmGraphicsScene* page)
{
    QList<QGraphicsItem*> items;
    if (!page)
        return items;
    const QList<QGraphicsItem*> selected = page->selectedItems();
    for (QGraphicsItem* item : selected) {
        // An item with no LmDataCanCopy value counts as copyable; only a set value that converts
        // to false keeps it out.
        const QVariant canCopy = item->data(LmDataCanCopy);
        if (item->parentItem() || !LmCoreGraphicsScene::isBoardItem(item) || !dynamic_cast<LmItem*>(item)
            || (canCopy.isValid() && !canCopy.toBool()))
            continue;
        items.append(item);
    }
    // Pasted in the order they stand on the page.
    std::stable_sort(items.begin(), items.end(),
                     [](QGraphicsItem* a, QGraphicsItem* b) { return a->zValue() < b->zValue(); });
    return items;
}

bool LmItemClipboard::copy(LmGraphicsScene* page, const QList<QGraphicsItem*>& items, const QStringList& alsoAs)
{
    // The clipboard needs a QApplication, so a process with only a core application gets false
    // here.
    if (!page || items.isEmpty() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QString xml = page->copyItemsXml(items);
    auto* mime = new QMimeData;
    const QByteArray data = xml.toUtf8();
    mime->setData(mimeType(), data);
    for (const QString& format : alsoAs)
        if (!format.isEmpty())
            mime->setData(format, data);
    // The clipboard takes ownership of the mime object, so it is not deleted here.
    QApplication::clipboard()->setMimeData(mime);
    return true;
}

bool LmItemClipboard::cut(LmGraphicsScene* page, const QList<QGraphicsItem*>& items)
{
    // Copying first means that a failed copy leaves the page as it was.
    if (!copy(page, items))
        return false;
    const QSet<QGraphicsItem*> removed(items.begin(), items.end());
    auto* command = new LmGraphicsBaseItemUndoCommand(page, removed, QSet<QGraphicsItem*>());
    if (LmGraphicsView* view = page->getView()) {
        view->pushUndoCommand(command, true);
    } else {
        // Without a view there is nowhere to push the command, so it runs once and is deleted, and
        // this cut cannot be undone.
        command->redo();
        delete command;
    }
    return true;
}

bool LmItemClipboard::holdsItems(const QMimeData* mime)
{
    return mime && mime->hasFormat(mimeType());
}

QList<QGraphicsItem*> LmItemClipboard::paste(LmGraphicsScene* page, const QMimeData* mime, const QPointF& offset)
{
    if (!page || !holdsItems(mime))
        return {};
    const QList<QGraphicsItem*> pasted =
        page->pasteItemsXml(QString::fromUtf8(mime->data(mimeType())), offset, true);
    // An empty result keeps the user's current selection.
    if (!pasted.isEmpty()) {
        page->clearSelection();
        for (QGraphicsItem* item : pasted)
            if (item->scene() == page)
                item->setSelected(true);
    }
    return pasted;
}
