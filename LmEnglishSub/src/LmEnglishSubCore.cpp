/*
 * Saves, loads and frames the four-line cards of one page, and passes pasted ones on.
 * LmEnglishSubCore hands its scene to its LmEnglishObject, which picks the page's items by type
 * for export and has cards built from the section on import. The scene has to be set first:
 * without one, export and import return without doing anything. Pasting is left to whoever listens
 * to sigPasteItem.
 */
#include "LmEnglishSubCore.h"

#include "LmGraphicsFourLineItem.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsItemDelegate.h"
#include "LmPageCoreXml.h"

#include <QDomDocument>

namespace {

constexpr int kStylus = 3;

} // namespace

LmEnglishObject::LmEnglishObject(QObject* parent) : QObject(parent)
{
}

void LmEnglishObject::setScene(QGraphicsScene* scene)
{
    // A null scene is ignored, so the object keeps the page it had.
    if (scene)
        m_scene = scene;
}

void LmEnglishObject::exportItems(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    if (!m_scene || !doc || !section)
        return;
    LmPageCoreXml::exportItems(doc, section, resDir,
                               LmPageCoreXml::itemsOfType(m_scene, LmGraphicsFourLineItem::Type, Qt::DescendingOrder));
}

void LmEnglishObject::importItems(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    // Gives null for a missing scene and for one of another class, and nothing is imported then.
    auto* page = qobject_cast<LmCoreGraphicsScene*>(m_scene);
    if (!page || !section)
        return;
    LmPageCoreXml::importItems<LmGraphicsFourLineItem>(page, doc, section, resDir,
                                                       QString::fromLatin1(LmEnglishKind::FourLineElement));
}

LmEnglishSubCore::LmEnglishSubCore(QObject* parent) : QObject(parent)
{
    setSurportTypeList({kStylus});
    setItemTypeList({LmGraphicsFourLineItem::Type});
    // The core is the parent and deletes the object, so the vector does not own it.
    m_objects << new LmEnglishObject(this);
}

LmEnglishSubCore::~LmEnglishSubCore() = default;

void LmEnglishSubCore::currentSceneChanged(LmCoreGraphicsScene* scene)
{
    LmObjectCore::currentSceneChanged(scene);
    for (LmEnglishObject* object : qAsConst(m_objects))
        object->setScene(scene);
}

// The core shares the selection stylus with the page: pointer input under
// it is the page's (selecting, moving, the cards' own presses), so the core
// takes none of it. Answering true would swallow every press on the page.
bool LmEnglishSubCore::inputDevicePress(int, const QPointF&, const double&)
{
    return false;
}

bool LmEnglishSubCore::inputDevicePress(const QPointF&, const double&)
{
    return false;
}

bool LmEnglishSubCore::inputDeviceMove(int, const QPointF&, const double&)
{
    return false;
}

bool LmEnglishSubCore::inputDeviceMove(const QPointF&, const double&)
{
    return false;
}

bool LmEnglishSubCore::inputDeviceRelease(int)
{
    return false;
}

bool LmEnglishSubCore::inputDeviceRelease()
{
    return false;
}

void LmEnglishSubCore::showFrame(QGraphicsItem* item)
{
    // The type test is what makes the static_cast below valid.
    if (!item || item->type() != LmGraphicsFourLineItem::Type)
        return;
    auto* card = static_cast<LmGraphicsFourLineItem*>(item);
    if (LmGraphicsItemDelegate* delegate = card->delegate()) {
        delegate->createControls();
        card->setVisible(true);
        delegate->showControls();
    }
}

void LmEnglishSubCore::showFrameItems(const QList<QGraphicsItem*>&)
{
}

LmGraphicsItemDelegate* LmEnglishSubCore::getItemDelegate(QGraphicsItem* item)
{
    // Null stands for an item that is not a four-line card, so the caller has to test the result.
    if (!item || item->type() != LmGraphicsFourLineItem::Type)
        return nullptr;
    return static_cast<LmGraphicsFourLineItem*>(item)->delegate();
}

QString LmEnglishSubCore::exportName() const
{
    return QString::fromLatin1(LmEnglishKind::FourLineSection);
}

void LmEnglishSubCore::exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    for (LmEnglishObject* object : qAsConst(m_objects))
        object->exportItems(doc, section, resDir);
}

void LmEnglishSubCore::importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    for (LmEnglishObject* object : qAsConst(m_objects))
        object->importItems(doc, section, resDir);
}

void LmEnglishSubCore::pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items)
{
    // The arguments are references, so the listener has to be connected directly to add its cards
    // to items before this returns.
    if (!element.isNull())
        emit sigPasteItem(doc, element, items);
}
