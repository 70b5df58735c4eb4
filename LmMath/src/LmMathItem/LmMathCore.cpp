/*
 * Acts as the page's formula core for the board and leaves the drawing work to its SVG handler.
 * The base class and the handler each hold the scene, and both are set in currentSceneChanged,
 * which has to run before formulas are inserted, saved or loaded. Since two plug-ins share one
 * item type id, saving, loading and pasting compare the element name of the style to keep to this
 * core's own kind.
 */
#include "LmMathCore.h"

#include "LmCoreGraphicsScene.h"
#include "LmHandleMathSvg.h"
#include "LmMathItem.h"
#include "LmMathLog.h"
#include "LmPageCoreXml.h"
#include "LmQtConvert.h"

#include <QDomElement>

LmMathCore::LmMathCore(QObject* parent) : LmMathCore(parent, LmMathCoreStyle::formula()) {}

// The handler is a child of the core and lives as long as it does; its edit signal is passed on
// unchanged.
LmMathCore::LmMathCore(QObject* parent, const LmMathCoreStyle& style)
    : QObject(parent), m_handler(new LmHandleMathSvg(this, style))
{
    connect(m_handler, &LmHandleMathSvg::editMathMl, this, &LmMathCore::editMathMl);
    setItemTypeList({LmItemKind::MathFormula});
}

LmMathCore::~LmMathCore() = default;

LmMathItem* LmMathCore::insertMathSvg(const QString& mathMl, const QString& planText, const QColor& color)
{
    return m_handler->insertMathSvg(mathMl, planText, color);
}

int LmMathCore::replaceMathSvg(const QUuid& uuid, const QString& mathMl, const QString& planText, const QColor& color)
{
    return m_handler->replaceMathSvg(uuid, mathMl, planText, color);
}

EquantoRenderer* LmMathCore::renderer()
{
    return m_handler->renderer();
}

void LmMathCore::currentSceneChanged(LmCoreGraphicsScene* scene)
{
    // The base goes first and then the handler, with the same scene: scene() serves saving and
    // loading here, the handler's own pointer serves inserting and replacing.
    LmObjectCore::currentSceneChanged(scene);
    m_handler->setScene(scene);
}

void LmMathCore::remoteData(const QString&, int, const QJsonObject&) {}

void LmMathCore::showFrame(QGraphicsItem* item)
{
    m_handler->showFrame(item);
}

void LmMathCore::showFrameItems(const QList<QGraphicsItem*>&) {}

LmGraphicsItemDelegate* LmMathCore::getItemDelegate(QGraphicsItem* item)
{
    return m_handler->getItemDelegate(item);
}

void LmMathCore::setStylus(int stylus)
{
    m_handler->setStylus(stylus);
}

// Formulas are not put into the map form; exportSceneXml writes them.
void LmMathCore::exportScene(QList<QVariantMap>&) {}

void LmMathCore::importScene(const QList<QVariantMap>&) {}

QString LmMathCore::exportName() const
{
    // The name of the whole section; the name of a single formula's element is kept apart in the
    // style.
    return m_handler->style().section;
}

QList<LmMathItem*> LmMathCore::ownItems() const
{
    QList<LmMathItem*> list;
    const QString element = m_handler->style().element;
    for (LmItem* item : LmPageCoreXml::itemsOfType(scene(), LmItemKind::MathFormula, Qt::DescendingOrder)) {
        auto* math = dynamic_cast<LmMathItem*>(item);
        // The type id alone would also let in the other plug-in's items, which would then be saved
        // twice, once by each core.
        if (math && math->exportName() == element)
            list << math;
    }
    return list;
}

void LmMathCore::exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    QList<LmItem*> items;
    for (LmMathItem* item : ownItems())
        items << item;
    LmPageCoreXml::exportItems(doc, section, resDir, items);
}

void LmMathCore::importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    LmCoreGraphicsScene* page = scene();
    if (!page)
        return;
    const LmMathCoreStyle& style = m_handler->style();
    for (QDomElement& element : LmPageCoreXml::elements(section, style.element)) {
        LmMathItem* item = style.makeItem();
        // The item is filled and connected before it joins the page. It is added directly, with no
        // undo command made here, unlike an inserted formula.
        item->importItemXml(doc, &element, resDir);
        m_handler->connectSvgItem(item);
        page->addItem(item);
    }
}

// Makes an item from the pasted element and appends it to the caller's list; it is not put on the
// page here.
void LmMathCore::pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items)
{
    const LmMathCoreStyle& style = m_handler->style();
    if (element.isNull())
        return;
    if (element.tagName() != style.element) {
        // The board core asks one core for every item of the shared type
        // id: the other formula plug-in's element goes to its core, so the
        // item keeps its kind.
        LmCoreGraphicsScene* page = scene();
        if (m_forwarding || !page)
            return;
        // Keeps two cores from passing an element back and forth. With an element neither knows, A
        // sets its flag and asks B, B sets its own and asks A, and A returns at once because its
        // flag is still set.
        m_forwarding = true;
        for (LmObjectCore* other : page->objectCores()) {
            if (other != this && other->ownsItemType(LmItemKind::MathFormula))
                other->pasteItem(doc, element, items);
        }
        m_forwarding = false;
        return;
    }
    LmMathItem* item = style.makeItem();
    item->importPasteInfo(doc, element);
    m_handler->connectSvgItem(item);
    items.append(item);
}

QStringList LmMathCore::getResourcesList()
{
    QStringList names;
    for (LmMathItem* item : ownItems())
        names << item->getResourceList();
    // An empty name stands for no file and must not reach the list of resources.
    names.removeAll(QString());
    return names;
}
