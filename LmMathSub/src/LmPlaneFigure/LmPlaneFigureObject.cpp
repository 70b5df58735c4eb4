/*
 * Draws a line segment from a pointer drag, and writes and reads the plane figures of a scene as
 * XML. Press creates the segment and keeps it in m_line, move feeds it the pointer position, and
 * release finishes it and empties m_line, so a move or release without a preceding press changes
 * nothing. Export and import share the scene instead: one collects the figures by type range, the
 * other rebuilds them from element names, and both depend on the same top-first order.
 */
#include "LmPlaneFigureObject.h"

#include "LmMathKinds.h"
#include "LmPlaneFigureItems.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmGraphicsCoreGlobal.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmPageCoreXml.h"
#include "LmQtConvert.h"

#include <QDomDocument>

LmPlaneFigureObject::LmPlaneFigureObject(QObject* parent) : LmMathObject(parent)
{
}

LmPlaneFigureObject::~LmPlaneFigureObject() = default;

LmPlaneFigureLineGraphicsItem* LmPlaneFigureObject::lineUnderWay() const
{
    // Null when no drag is under way or when m_line holds another kind of object; move and release
    // both test for this.
    return qobject_cast<LmPlaneFigureLineGraphicsItem*>(m_line.data());
}

bool LmPlaneFigureObject::inputDevicePress(const QPointF& pos, const double& pressure)
{
    Q_UNUSED(pressure)
    if (drawType() != kLineDrawType)
        return true;
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    LmGraphicsScene* page = view ? view->lmScene() : nullptr;
    if (!page)
        return true;
    auto* line = new LmPlaneFigureLineGraphicsItem(nullptr);
    line->initFigure();
    // From here on move and release find the segment through m_line; a press that returned earlier
    // leaves m_line as it was.
    m_line = line;
    page->getView()->pushUndoCommand(new LmGraphicsBaseItemUndoCommand(page, nullptr, line), true);
    line->setPos(pos);
    return true;
}

bool LmPlaneFigureObject::inputDeviceMove(const QPointF& pos, const double& pressure)
{
    Q_UNUSED(pressure)
    LmPlaneFigureLineGraphicsItem* line = lineUnderWay();
    if (drawType() == kLineDrawType && line)
        line->setParameter(QStringLiteral("endPos"), pos);
    return true;
}

bool LmPlaneFigureObject::inputDeviceRelease()
{
    LmPlaneFigureLineGraphicsItem* line = lineUnderWay();
    if (drawType() != kLineDrawType || !line)
        return true;
    LmMainController* c = LmMainController::getInstance();
    c->setSelected();
    line->setParameter(QStringLiteral("createFinished"), true);
    // The local pointer still serves the steps below, while further moves find no segment until
    // the next press.
    m_line = nullptr;
    setDrawType(0);
    // One drag draws one segment; the page goes back to selection, so the
    // new segment's handles take the next drag.
    if (LmGraphicsView* view = c->mainView()) {
        // Only the text stylus is switched to selection; another stylus stays in force.
        if (view->getStylus() == LmStylusText)
            view->setStylus(LmStylusSelect);
    }
    auto* page = dynamic_cast<LmGraphicsScene*>(line->QGraphicsItem::scene());
    // The old selection goes first, so that the new segment ends up selected alone; the frame is
    // updated last because it has to follow that selection.
    if (page)
        page->clearSelection();
    line->setSelected(true);
    if (page)
        page->updateSelectionFrame();
    return true;
}

void LmPlaneFigureObject::exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    if (!scene() || !doc || !section)
        return;
    // Filled in the order of items(), which is topmost first; import counts on this order when it
    // reads the section backwards.
    QList<LmItem*> figures;
    for (QGraphicsItem* item : scene()->items()) {
        // Both ends belong to the range: a segment has 65606 and a polygon 65615, so 65605 and
        // 65616 are passed over.
        if (item->type() < LmMathKind::PlaneFirst || item->type() > LmMathKind::PlaneLast)
            continue;
        if (auto* lm = dynamic_cast<LmItem*>(item))
            figures << lm;
    }
    // A figure that showed a default in place of what it read writes that
    // back while it keeps it.
    LmPageCoreXml::exportItems(doc, section, resDir, figures);
}

void LmPlaneFigureObject::importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    if (!scene() || !section)
        return;
    // The section lists the items top first (as the page exports them): read
    // from the bottom up, so that items of equal z stack again as they did.
    for (QDomNode n = section->lastChild(); !n.isNull(); n = n.previousSibling()) {
        QDomElement element = n.toElement();
        if (element.isNull())
            continue;
        // An element name that is no plane figure gives 0, which matches no case below, so the
        // element is skipped and the loop goes on.
        const int type = lmPlaneFigureType(element.tagName());
        LmPlaneFigureGraphicsItem* item = nullptr;
        switch (type) {
        case LmPlaneFigureLineGraphicsItem::Type: item = new LmPlaneFigureLineGraphicsItem(nullptr); break;
        case LmPlaneFigureAngleGraphicsItem::Type: item = new LmPlaneFigureAngleGraphicsItem(nullptr); break;
        case LmPlaneFigureArcGraphicsItem::Type: item = new LmPlaneFigureArcGraphicsItem(nullptr); break;
        case LmPlaneFigureCircularGraphicsItem::Type: item = new LmPlaneFigureCircularGraphicsItem(nullptr); break;
        case LmPlaneFigureTriangleGraphicsItem::Type: item = new LmPlaneFigureTriangleGraphicsItem(nullptr); break;
        case LmPlaneFigureSquareGraphicsItem::Type: item = new LmPlaneFigureSquareGraphicsItem(nullptr); break;
        case LmPlaneFigureParallelogramGraphicsItem::Type:
            item = new LmPlaneFigureParallelogramGraphicsItem(nullptr);
            break;
        case LmPlaneFigureDiamondGraphicsItem::Type: item = new LmPlaneFigureDiamondGraphicsItem(nullptr); break;
        case LmPlaneFigureTrapezoidGraphicsItem::Type: item = new LmPlaneFigureTrapezoidGraphicsItem(nullptr); break;
        case LmPlaneFigurePolygonGraphicsItem::Type: item = new LmPlaneFigurePolygonGraphicsItem(nullptr); break;
        default: break;
        }
        if (!item)
            continue;
        item->importItemXml(doc, &element, resDir);
        // QGraphicsScene::addItem is not virtual, so an addItem declared by the page class is
        // reached only through a pointer of that class; other scenes take the plain call.
        if (auto* page = dynamic_cast<LmGraphicsScene*>(scene()))
            page->addItem(item);
        else
            scene()->addItem(item);
        LmPageCoreXml::noteRead(item, resDir);
    }
}
