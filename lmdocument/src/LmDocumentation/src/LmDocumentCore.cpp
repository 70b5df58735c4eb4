/*
 * Writes a page's document cards to XML, reads them back and creates pasted ones. Imported and
 * pasted cards take the same path: filled from XML, then handed to the plugin through connectCard.
 * Import adds them to the page itself, while paste only returns them to its caller.
 */
#include "LmDocumentCore.h"

#include "LmDocumentItem.h"
#include "LmGraphicsItemDelegate.h"
#include "LmPageCoreXml.h"

LmDocumentCore::LmDocumentCore(QObject* parent) : QObject(parent)
{
    setItemTypeList({LmItemKind::DocumentCard});
}

LmDocumentCore::~LmDocumentCore() = default;

void LmDocumentCore::connectCard(LmDocumentItem* item)
{
    // Without a plugin the card is still created, just not connected.
    if (m_plugin)
        m_plugin->connectItem(item);
}

void LmDocumentCore::showFrame(QGraphicsItem* item)
{
    // The type test is what makes the static_cast below valid.
    if (!item || item->type() != LmItemKind::DocumentCard)
        return;
    LmGraphicsItemDelegate* delegate = static_cast<LmDocumentItem*>(item)->delegate();
    if (!delegate)
        return;
    // Controls have to exist before showControls can show them.
    delegate->createControls();
    item->setVisible(true);
    delegate->showControls();
}

LmGraphicsItemDelegate* LmDocumentCore::getItemDelegate(QGraphicsItem* item)
{
    if (!item || item->type() != LmItemKind::DocumentCard)
        return nullptr;
    return static_cast<LmDocumentItem*>(item)->delegate();
}

QString LmDocumentCore::exportName() const
{
    return QLatin1String(LmItemKind::DocumentSection);
}

void LmDocumentCore::exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    // Descending order puts the topmost card first, which importSceneXml relies on when it reads
    // backwards.
    LmPageCoreXml::exportItems(doc, section, resDir,
                               LmPageCoreXml::itemsOfType(scene(), LmItemKind::DocumentCard, Qt::DescendingOrder));
}

void LmDocumentCore::importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    LmCoreGraphicsScene* page = scene();
    if (!page)
        return;
    // Cards are written topmost first and share one z value: read from the
    // last, each lands above the one before, as the page was.
    QList<QDomElement> cards = LmPageCoreXml::elements(section, QLatin1String(LmItemKind::DocumentElement), -1);
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
        auto* item = new LmDocumentItem;
        item->importItemXml(doc, &*it, resDir);
        connectCard(item);
        page->addItem(item);
    }
}

void LmDocumentCore::pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& pasted)
{
    if (element.isNull())
        return;
    auto* item = new LmDocumentItem(nullptr);
    item->importPasteInfo(doc, element);
    connectCard(item);
    // Appended to the list only; adding the card to a scene is left to the caller.
    pasted.append(item);
}
