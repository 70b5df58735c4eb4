/*
 * Connects mind map diagrams to a page: it shows the frames of diagrams and topic boxes, writes
 * and reads the page's diagrams, and builds new ones from pasted XML or a requested kind. It keeps
 * no list of diagrams; export and paste look at the page afresh. Reading a page adds each diagram
 * to the scene before its content is read and takes a failed one out again, while pasting and
 * creating build the diagram first and hand it on only when it has succeeded.
 */
#include "LmMindMapCore.h"

#include "LmInsertPlacement.h"
#include "LmMindMapGlobal.h"
#include "LmMindMapItem.h"
#include "LmNode.h"
#include "LmNodeItem.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsView.h"
#include "LmPageCoreXml.h"
#include "LmQtConvert.h"

#include <QDomDocument>

namespace {

// A topic is among the item types registered below but has no frame of its own here; its box has.
bool ownsFrame(const QGraphicsItem* item)
{
    return item && (item->type() == LmItemKind::MindNodeItem || item->type() == LmItemKind::MindMap);
}

// Null for an item that is not an LmGraphicsItem as well as for one without a delegate.
LmGraphicsItemDelegate* delegateOf(QGraphicsItem* item)
{
    auto* lm = dynamic_cast<LmGraphicsItem*>(item);
    return lm ? lm->delegate() : nullptr;
}

} // namespace

LmMindMapCore::LmMindMapCore(QObject* parent) : QObject(parent)
{
    setSurportTypeList({15});
    setItemTypeList({LmItemKind::MindMap, LmItemKind::MindNodeItem, LmItemKind::MindNode});
}

LmMindMapCore::~LmMindMapCore() = default;

void LmMindMapCore::showFrame(QGraphicsItem* item)
{
    if (!ownsFrame(item))
        return;
    LmGraphicsItemDelegate* dg = delegateOf(item);
    if (!dg)
        return;
    dg->createControls();
    item->setVisible(true);
    dg->showControls();
}

LmGraphicsItemDelegate* LmMindMapCore::getItemDelegate(QGraphicsItem* item)
{
    return ownsFrame(item) ? delegateOf(item) : nullptr;
}

QString LmMindMapCore::exportName() const
{
    return QString::fromLatin1(LmItemKind::MindMapSection);
}

void LmMindMapCore::exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    LmCoreGraphicsScene* page = scene();
    if (!page || !doc || !section)
        return;
    // Diagrams the page could not show go back as they came.
    LmPageCoreXml::exportItems(page, doc, section, resDir,
                               LmPageCoreXml::itemsOfType(page, LmItemKind::MindMap, Qt::DescendingOrder));
}

void LmMindMapCore::importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    LmCoreGraphicsScene* page = scene();
    if (!page || !section)
        return;
    const QString name = QString::fromLatin1(LmItemKind::MindMapElement);
    for (QDomElement e = section->firstChildElement(name); !e.isNull(); e = e.nextSiblingElement(name)) {
        auto* diagram = new LmMindMapItem;
        page->addItem(diagram);
        diagram->importItemXml(doc, &e, resDir);
        if (!diagram->importError().isEmpty()) {
            // A diagram the board cannot read is left out, not half shown,
            // and kept as it came.
            page->keepRefusedElement(section->tagName(), e, diagram->importError());
            page->removeItem(diagram, true);
        }
    }
}

void LmMindMapCore::pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items)
{
    // A copied box carries its topic as a "node" child; a copied topic or
    // diagram is read as it is.
    QDomElement content = element;
    if (element.tagName() == QLatin1String(LmItemKind::MindNodeItemElement))
        content = element.firstChildElement(QString::fromLatin1(LmItemKind::MindNodeElement));
    if (content.isNull())
        return;
    // A non-empty type marks a whole diagram; without one the content is taken as a single topic
    // with its branch.
    const bool wholeDiagram = !LmQtConvert::readDomString(content, QStringLiteral("type")).isEmpty();

    if (LmCoreGraphicsScene* page = scene()) {
        // Counts boxes and other selected items that have a delegate. One box beside an item
        // without a delegate still counts as one and receives the paste; a box beside a second
        // item with a delegate makes two, and a new diagram is built.
        int counted = 0;
        LmNodeItem* box = nullptr;
        const QList<QGraphicsItem*> selected = page->selectedItems();
        for (QGraphicsItem* item : selected) {
            if (item->type() == LmItemKind::MindNodeItem) {
                ++counted;
                box = dynamic_cast<LmNodeItem*>(item);
            } else if (delegateOf(item)) {
                ++counted;
            }
        }
        if (counted == 1 && box) {
            if (LmNode* node = box->node()) {
                // Of a whole diagram only its first topic element, with what hangs under it, goes
                // into the selected topic.
                QDomElement branch = wholeDiagram
                    ? content.firstChildElement(QString::fromLatin1(LmItemKind::MindNodeElement)) : content;
                if (!branch.isNull())
                    node->pasteIntoNode(doc, branch);
            }
            return;
        }
    }

    auto* diagram = new LmMindMapItem;
    bool ok = false;
    if (wholeDiagram) {
        diagram->importPasteInfo(doc, content);
        // A diagram read without an error but left without a root topic is refused too.
        ok = diagram->importError().isEmpty() && diagram->rootNode();
    } else {
        ok = diagram->pasteItem(doc, content);
    }
    if (!ok) {
        qCWarning(lmMindMapLog) << "pasted diagram not read:" << diagram->importError();
        // The diagram never joined the page, so it can be deleted directly.
        delete diagram;
        return;
    }
    // The diagram is only handed back in the list; it is not added to the page here.
    items.append(diagram);
}

LmMindMapItem* LmMindMapCore::createMindMap(int kind)
{
    LmCoreGraphicsScene* page = scene();
    if (!page)
        return nullptr;
    auto* diagram = new LmMindMapItem;
    if (!diagram->createRoot(kind, false)) {
        delete diagram;
        return nullptr;
    }
    LmInsertPlacement::place(page, diagram, diagram->pos());
    auto* command = new LmGraphicsBaseItemUndoCommand(page, nullptr, diagram);
    if (LmGraphicsView* view = page->getView()) {
        view->pushUndoCommand(command, true);
    } else {
        // Without a view there is no undo stack to run or own the command, so it is carried out
        // once and deleted.
        command->redo();
        delete command;
    }
    return diagram;
}
