/*
 * Joins the item families of a mathematics page to the page itself. Input, pen settings, scene
 * changes, import and export are passed to every family object in the order of m_objects, and each
 * family acts on what concerns it. LmMathObject supplies do-nothing defaults, so a family
 * overrides only what it needs. The core itself prepares the controls of selected items, holds one
 * shared frame for multiple selections, and creates and fills pasted items. Families keep a plain
 * pointer to the current scene, which currentSceneChanged must refresh.
 */
#include "LmMathCore.h"

#include "LmGauge/LmGaugeItems.h"
#include "LmGauge/LmGaugeObject.h"
#include "LmMathGraphicsItem.h"
#include "LmMathKinds.h"
#include "LmMathParameterUndoCommand.h"
#include "LmMathSubLog.h"
#include "LmSolidFigureItems.h"
#include "LmPlaneFigure/LmPlaneFigureItemDelegate.h"
#include "LmPlaneFigure/LmPlaneFigureItems.h"
#include "LmPlaneFigure/LmPlaneFigureObject.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsItemDelegate.h"
#include "LmItemKinds.h"
#include "LmPageCoreXml.h"

#include <QDomDocument>

// ------------------------------------------------------------------ LmMathObject

LmMathObject::LmMathObject(QObject* parent) : QObject(parent)
{
}

LmMathObject::~LmMathObject() = default;

// The pointer defaults report true without doing anything. LmMathCore does not look at these
// results, so returning false from an override would not stop the other families from getting the
// event.
bool LmMathObject::inputDevicePress(const QPointF&, const double&)
{
    return true;
}

bool LmMathObject::inputDeviceMove(const QPointF&, const double&)
{
    return true;
}

bool LmMathObject::inputDeviceRelease()
{
    return true;
}

void LmMathObject::exportScene(QList<QVariantMap>&, const QString&)
{
}

void LmMathObject::importScene(const QList<QVariantMap>&, const QString&)
{
}

void LmMathObject::exportSceneXml(QDomDocument*, QDomElement*, const QString&)
{
}

void LmMathObject::importSceneXml(QDomDocument*, QDomElement*, const QString&)
{
}

void LmMathObject::setPenColor(QColor)
{
}

void LmMathObject::setPenWidth(int)
{
}

void LmMathObject::setEraseWidth(int)
{
}

// The lower limit is excluded and the upper one included; a null item gives false.
bool LmMathObject::isMathItem(const QGraphicsItem* item)
{
    return item && item->type() > LmMathKind::RangeLow && item->type() <= LmMathKind::RangeHigh;
}

// -------------------------------------------------------------------- LmMathCore

LmMathCore::LmMathCore(QObject* parent) : QObject(parent)
{
    // The page hands a press to this core before the pen's and the text
    // tool's: an instrument under the press takes it from them.
    setProperty("inputCoreFirst", true);
    setSurportTypeList({0, 1, 2, 3, 16});
    setItemTypeList({65600, 65601, 65602, 65606, 65607, 65608, 65609, 65610, 65611, 65612, 65613, 65614, 65615,
                     65616, 65617, 65802});
    // Instruments and what is drawn along them; solids; plane figures (the
    // order of the page section).
    m_objects << new LmGaugeObject(this) << new LmSolidFigureObject(this) << new LmPlaneFigureObject(this);
}

LmMathCore::~LmMathCore() = default;

// Unlike the pen setters, setDrawType is not virtual: each family just stores the type and reads
// it back through drawType().
void LmMathCore::setDrawType(int type)
{
    for (LmMathObject* object : qAsConst(m_objects))
        object->setDrawType(type);
}

void LmMathCore::setPenColor(QColor color)
{
    for (LmMathObject* object : qAsConst(m_objects))
        object->setPenColor(color);
}

void LmMathCore::setPenWidth(int width)
{
    for (LmMathObject* object : qAsConst(m_objects))
        object->setPenWidth(width);
}

void LmMathCore::setEraseWidth(int width)
{
    for (LmMathObject* object : qAsConst(m_objects))
        object->setEraseWidth(width);
}

// The base class is told first, then each family. A family that missed this call would go on
// working with the previous page's scene.
void LmMathCore::currentSceneChanged(LmCoreGraphicsScene* scene)
{
    LmObjectCore::currentSceneChanged(scene);
    for (LmMathObject* object : qAsConst(m_objects))
        object->setScene(scene);
}

// Every family gets the press, even if an earlier one has used it. The real pressure is dropped
// and 1.0 passed on, so nothing drawn by the families varies with pressure; moves work the same
// way.
bool LmMathCore::inputDevicePress(const QPointF& pos, const double& pressure)
{
    Q_UNUSED(pressure)
    for (LmMathObject* object : qAsConst(m_objects))
        object->inputDevicePress(pos, 1.0);
    return true;
}

bool LmMathCore::inputDeviceMove(const QPointF& pos, const double& pressure)
{
    Q_UNUSED(pressure)
    for (LmMathObject* object : qAsConst(m_objects))
        object->inputDeviceMove(pos, 1.0);
    return true;
}

bool LmMathCore::inputDeviceRelease()
{
    for (LmMathObject* object : qAsConst(m_objects))
        object->inputDeviceRelease();
    return true;
}

// Prepares the selection controls of a single item. Three groups are told apart by type: solids,
// plane figures, and lines or arcs drawn along instruments. Types outside these groups, and items
// without a delegate, are left alone. In each group the controls are created and the mode set
// before they are shown.
void LmMathCore::showFrame(QGraphicsItem* item)
{
    if (!item)
        return;
    const int type = item->type();
    // The range test relies on the solid types being numbered without other kinds between Cone and
    // Cylinder. An item that passes it but is no solid is dropped by the cast below.
    if (type >= LmMathKind::Cone && type <= LmMathKind::Cylinder) {
        auto* solid = dynamic_cast<LmSolidFigureGraphicsItem*>(item);
        if (!solid || !solid->delegate())
            return;
        LmGraphicsItemDelegate* dg = solid->delegate();
        dg->createControls();
        dg->setOperationMode(1);
        dg->showControls();
        solid->updateFrame();
        return;
    }
    LmMathGraphicsItem* math = LmMathGraphicsItem::fromItem(item);
    if (!math || !math->delegate())
        return;
    LmGraphicsItemDelegate* dg = math->delegate();
    if (type >= LmMathKind::PlaneFirst && type <= LmMathKind::PlaneLast) {
        dg->createControls();
        // The first plane type loses its painted frame and keeps its operation mode; the other
        // plane types are put in mode 1. GaugeLine further down gets both: no frame and mode 1.
        if (type == LmMathKind::PlaneFirst)
            dg->setIsPaintFrame(false);
        else
            dg->setOperationMode(1);
        dg->showControls();
        // Segments and arcs show their handles whenever they are selected.
        auto* figure = dynamic_cast<LmPlaneFigureGraphicsItem*>(item);
        auto* planeDelegate = qobject_cast<LmPlaneFigureItemDelegate*>(dg);
        // Handles need two things: the figure's parameter must be true and the item must not carry
        // the LmDataNoHandles mark. A figure that does not know the key returns an invalid
        // QVariant, which reads as false.
        if (figure && planeDelegate && figure->parameter(QStringLiteral("showHandleBySelect")).toBool()
            && !item->data(LmDataNoHandles).toBool())
            planeDelegate->setHandles(figure->createHandles());
        return;
    }
    if (type == LmMathKind::GaugeLine || type == LmMathKind::GaugeArc || type == LmMathKind::GaugeProtractorLine) {
        dg->createControls();
        dg->setOperationMode(1);
        if (type == LmMathKind::GaugeLine)
            dg->setIsPaintFrame(false);
        dg->showControls();
        math->updateFrame();
    }
}

void LmMathCore::showFrameItems(const QList<QGraphicsItem*>& items)
{
    LmCoreGraphicsScene* page = scene();
    if (!page)
        return;
    // The frame is made on first use and reused. Once added, it belongs to the scene and is
    // deleted with it; the QPointer then turns null and the next call makes a new one.
    if (!m_frame)
        m_frame = new LmMathSelectFrame;
    m_frame->setItems(items);
    // addItem takes the frame out of any scene it was in, so the one frame follows the user from
    // page to page.
    if (m_frame->scene() != page)
        page->addItem(m_frame);
    m_frame->setVisible(true);
    m_frame->setEnclosedItems(items);
}

void LmMathCore::hideFrameItems()
{
    if (m_frame)
        m_frame->hideFrameItems();
}

bool LmMathCore::isMainShowFrames() const
{
    return false;
}

LmGraphicsItemDelegate* LmMathCore::getItemDelegate(QGraphicsItem* item)
{
    LmMathGraphicsItem* math = LmMathGraphicsItem::fromItem(item);
    return math ? math->delegate() : nullptr;
}

void LmMathCore::exportScene(QList<QVariantMap>& items)
{
    for (LmMathObject* object : qAsConst(m_objects))
        object->exportScene(items, QString());
}

void LmMathCore::importScene(const QList<QVariantMap>& items)
{
    for (LmMathObject* object : qAsConst(m_objects))
        object->importScene(items, QString());
}

QString LmMathCore::exportName() const
{
    return QString::fromLatin1(LmMathKind::Section);
}

void LmMathCore::exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    // The families write first and the kept items follow, so the section's order is that of
    // m_objects with the kept items at its end.
    for (LmMathObject* object : qAsConst(m_objects))
        object->exportSceneXml(doc, section, resDir);
    // Items refused on read go back as they came.
    LmPageCoreXml::exportKept(scene(), doc, section);
}

void LmMathCore::importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    for (LmMathObject* object : qAsConst(m_objects))
        object->importSceneXml(doc, section, resDir);
}

// The item returned has no parent and no scene, so it belongs to the caller. Solids and gauge
// items get prepareNew() here; every other type goes to lmCreatePlaneFigure, whose result may be
// null and must be checked.
QGraphicsItem* LmMathCore::createItem(int type)
{
    switch (type) {
    case LmMathKind::Cone: {
        auto* item = new LmConusGraphicsItem(nullptr);
        item->prepareNew();
        return item;
    }
    case LmMathKind::Cube: {
        auto* item = new LmCubeGraphicsItem(nullptr);
        item->prepareNew();
        return item;
    }
    case LmMathKind::Cylinder: {
        auto* item = new LmCylinderGraphicsItem(nullptr);
        item->prepareNew();
        return item;
    }
    case LmMathKind::GaugeLine: {
        auto* item = new LmGaugeLineItem(nullptr);
        item->prepareNew();
        return item;
    }
    case LmMathKind::GaugeArc: {
        auto* item = new LmGaugeCompassDraw(nullptr);
        item->prepareNew();
        return item;
    }
    case LmMathKind::GaugeProtractorLine: {
        auto* item = new LmGaugeProtractorLineItem(nullptr);
        item->prepareNew();
        return item;
    }
    default:
        return lmCreatePlaneFigure(type);
    }
}

// Turns one copied element into an item and appends it to the list. It does not add the item to a
// scene; that is left to the caller. Without a plug-in, or with a type this core does not own, the
// list stays unchanged.
void LmMathCore::pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items)
{
    if (!m_plugin || element.isNull())
        return;
    // The type stands in a child element "itemType"; the board's own copy
    // form carries it as an attribute.
    QString text = element.firstChildElement(QStringLiteral("itemType")).text().trimmed();
    if (text.isEmpty())
        text = element.attribute(QStringLiteral("itemType"));
    // Missing or non-numeric text converts to 0, which then has to pass the same ownership test as
    // any other type.
    const int type = text.toInt();
    if (!ownsItemType(type))
        return;
    QGraphicsItem* item = createItem(type);
    if (!item) {
        qCDebug(lmMathLog) << "paste: items of type" << type << "are not made here yet";
        return;
    }
    // The item exists with its standard set-up before the pasted data is read, so the import works
    // on a complete item.
    if (auto* lm = dynamic_cast<LmItem*>(item))
        lm->importPasteInfo(doc, element);
    items << item;
}

// Null until showFrameItems has run with a scene, and null again after the frame was deleted with
// its scene.
LmMathSelectFrame* LmMathCore::selectFrame() const
{
    return m_frame.data();
}
