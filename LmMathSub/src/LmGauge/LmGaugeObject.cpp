/*
 * Turns a press, its moves and the release into work on an instrument, and saves and restores the
 * gauge items of a page. The press picks the topmost instrument nearby and lets it claim the
 * press; if it does not, a line or an arc is started, moves extend it, and the release commits it
 * or deletes it as empty. m_active, m_drawing, m_line and m_arc carry the gesture between those
 * calls, so they must come in that order. The board's tool gives way to selection at the press and
 * is put back at the release.
 */
#include "LmGaugeObject.h"

#include "LmAbstractDrawRuler.h"
#include "LmGaugeItems.h"
#include "LmGraphicsProtractor.h"
#include "LmGraphicsRuler.h"
#include "LmGraphicsSetSquare.h"
#include "LmGraphicsWCompass.h"
#include "LmMathKinds.h"
#include "LmMathSubLog.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmPageCoreXml.h"
#include "LmMainController.h"
#include "LmQtConvert.h"

#include <QDomDocument>
#include <QGraphicsSvgItem>
#include <QPainterPath>
#include <QSignalBlocker>

#include <cmath>

namespace {

constexpr double kPickRadius = 17;

LmGraphicsView* boardView()
{
    return LmMainController::getInstance()->mainView();
}

// The instrument takes the page to selection for one gesture only: the
// board is not told, so its toolbar keeps showing the tool the teacher
// chose (the pen stays the pen).
void setGestureStylus(LmGraphicsView* view, int stylus)
{
    // The blocker lasts to the end of this function and then restores the view's former signal
    // state, so nothing but this one change goes unannounced.
    const QSignalBlocker quiet(view);
    view->setStylus(stylus);
}

// Instruments are left out, so raiseOverDrawn() restacks strokes and does not push another
// instrument down.
bool isDrawnType(int type)
{
    return type == LmMathKind::GaugeLine || type == LmMathKind::GaugeArc || type == LmMathKind::GaugeProtractorLine;
}

// Qt's QGraphicsScene::addItem() is not virtual, so the type of the pointer matters: a page that
// is an LmGraphicsScene is called through that type.
void addToPage(LmCoreGraphicsScene* page, QGraphicsItem* item)
{
    if (auto* lm = qobject_cast<LmGraphicsScene*>(page))
        lm->addItem(item);
    else
        page->addItem(item);
}

} // namespace

LmGaugeObject::LmGaugeObject(QObject* parent) : LmMathObject(parent)
{
}

LmGaugeObject::~LmGaugeObject() = default;

bool LmGaugeObject::isInstrumentType(int type)
{
    return type == LmMathKind::SetSquare || type == LmMathKind::Ruler || type == LmMathKind::IsoscelesSetSquare
           || type == LmMathKind::Protractor || type == LmMathKind::Compasses;
}

bool LmGaugeObject::isGaugeType(int type)
{
    return type == LmMathKind::GaugeLine || type == LmMathKind::GaugeArc || type == LmMathKind::GaugeProtractorLine
           || isInstrumentType(type);
}

// The cast relies on type() alone, so a type number must belong to one class family; both set
// squares share LmGraphicsSetSquare. Compasses give null because they have no edge to project
// onto, and callers handle them separately.
LmAbstractDrawRuler* LmGaugeObject::drawRuler(QGraphicsItem* item)
{
    if (!item)
        return nullptr;
    switch (item->type()) {
    case LmMathKind::Ruler: return static_cast<LmGraphicsRuler*>(item);
    case LmMathKind::SetSquare:
    case LmMathKind::IsoscelesSetSquare: return static_cast<LmGraphicsSetSquare*>(item);
    case LmMathKind::Protractor: return static_cast<LmGraphicsProtractor*>(item);
    default: return nullptr;
    }
}

void LmGaugeObject::pickInstrument(const QPoint& p)
{
    // Cleared first, so that a search without a hit, or without a scene, leaves no instrument from
    // an earlier gesture behind.
    m_active = nullptr;
    m_activeObject = nullptr;
    if (!scene())
        return;
    QPainterPath area;
    area.addEllipse(QPointF(p), kPickRadius, kPickRadius);
    const QList<QGraphicsItem*> items = scene()->items(area, Qt::IntersectsItemShape, Qt::DescendingOrder);
    // The list runs from the top down and other items are passed over, so an instrument is still
    // found under a line that covers it.
    for (QGraphicsItem* item : items) {
        QGraphicsItem* candidate = item;
        // The pictures of the protractor and the compasses stand for them.
        if (item->type() == QGraphicsSvgItem::Type && item->parentItem()
            && (item->parentItem()->type() == LmMathKind::Protractor
                || item->parentItem()->type() == LmMathKind::Compasses))
            candidate = item->parentItem();
        if (isInstrumentType(candidate->type())) {
            m_active = candidate;
            // m_active is a raw pointer; this QPointer beside it turns null when the object is
            // destroyed, which is how the release notices. It works only while instruments are
            // also QObjects.
            m_activeObject = dynamic_cast<QObject*>(candidate);
            return;
        }
    }
}

// Returns false for a press that arrives while another is still held, so the running gesture keeps
// its instrument and stroke. A press away from the instruments returns true and counts as held
// until the release.
bool LmGaugeObject::inputDevicePress(const QPointF& pos, const double& pressure)
{
    Q_UNUSED(pressure)
    if (m_pressed)
        return false;
    pickInstrument(pos.toPoint());
    m_pressed = true;
    m_current = pos;
    if (!m_active)
        return true;
    if (LmGraphicsView* view = boardView()) {
        // -1 stands for nothing saved. A tool already saved is kept, because reading the view
        // again could store the selection tool in its place.
        if (savedStylus() == -1)
            setSavedStylus(view->getStylus());
        setGestureStylus(view, LmStylusSelect);
    }
    // An instrument that claims the press uses it for itself, such as for a button; an unclaimed
    // press means drawing along it.
    if (LmAbstractDrawRuler* ruler = drawRuler(m_active))
        m_drawing = !ruler->claimPress(pos);
    else if (m_active->type() == LmMathKind::Compasses)
        m_drawing = !static_cast<LmGraphicsWCompass*>(m_active)->claimPress(pos);
    if (!m_drawing)
        raiseOverDrawn(pos);
    // The protractor is left out because it makes its rays and arc itself, in finishDrawing() at
    // the release.
    if (m_drawing && m_active->type() != LmMathKind::Protractor)
        startLine(pos, kEdgeWidth);
    return true;
}

void LmGaugeObject::raiseOverDrawn(const QPointF& pos)
{
    // The press may have been picked up to 17 units beside the instrument. Then the exact point
    // does not reach it, and the stacking stays as it is.
    if (!m_active || !scene())
        return;
    // What lies over the instrument at the press, down to the instrument.
    QList<QGraphicsItem*> over;
    bool reached = false;
    const QList<QGraphicsItem*> items = scene()->items(pos, Qt::IntersectsItemShape, Qt::DescendingOrder);
    for (QGraphicsItem* item : items) {
        QGraphicsItem* top = item->topLevelItem();
        if (top == m_active) {
            reached = true;
            break;
        }
        if (isDrawnType(top->type()) && !over.contains(top))
            over << top;
    }
    if (!reached || over.isEmpty())
        return;
    // Lines and arcs drawn along an instrument go beneath it, so its
    // buttons and body take the press rather than a line over them.
    for (QGraphicsItem* drawn : qAsConst(over)) {
        if (drawn->zValue() > m_active->zValue())
            m_active->setZValue(drawn->zValue());
    }
    for (QGraphicsItem* drawn : qAsConst(over)) {
        if (drawn->zValue() == m_active->zValue())
            drawn->stackBefore(m_active);
    }
}

void LmGaugeObject::startLine(const QPointF& pos, double width)
{
    // The arc takes radius, centre and start angle from the compasses once, here; later moves
    // change its span alone.
    if (m_active && m_active->type() == LmMathKind::Compasses && scene()) {
        auto* compasses = static_cast<LmGraphicsWCompass*>(m_active);
        auto* arc = new LmGaugeCompassDraw(nullptr);
        arc->setParameter(QStringLiteral("penColor"), m_penColor);
        arc->setParameter(QStringLiteral("penWidth"), m_penWidth);
        arc->setRadius(compasses->arcRadius());
        arc->setCenterPoint(compasses->needleScenePos());
        arc->setStartAngle(compasses->arcStartAngle());
        arc->setAcceptedMouseButtons(Qt::NoButton);
        addToPage(scene(), arc);
        m_arc = arc;
        return;
    }
    LmAbstractDrawRuler* ruler = drawRuler(m_active);
    if (!ruler || !scene())
        return;
    // The projected start becomes the item's position, and moveLine() measures the length from
    // there.
    const QPointF start = ruler->projectOntoEdge(pos, width);
    auto* line = new LmGaugeLineItem(nullptr);
    line->prepareNew();
    line->setParameter(QStringLiteral("penColor"), m_penColor);
    line->setParameter(QStringLiteral("penWidth"), m_penWidth);
    line->setPos(start);
    // Until the release the line is the stroke's, not an item to press:
    // the page's own press would otherwise find the new line under the
    // pointer and drag it away along with its end.
    line->setAcceptedMouseButtons(Qt::NoButton);
    addToPage(scene(), line);
    m_line = line;
}

bool LmGaugeObject::inputDeviceMove(const QPointF& pos, const double& pressure)
{
    Q_UNUSED(pressure)
    m_current = pos;
    if (m_active && m_drawing && m_active->type() != LmMathKind::Protractor)
        moveLine(pos, kEdgeWidth);
    return true;
}

void LmGaugeObject::moveLine(const QPointF& pos, double width)
{
    if (m_active && m_active->type() == LmMathKind::Compasses) {
        auto* compasses = static_cast<LmGraphicsWCompass*>(m_active);
        if (compasses->isDrawing() && m_arc)
            m_arc->setSpanAngle(compasses->arcSweep());
        return;
    }
    LmAbstractDrawRuler* ruler = drawRuler(m_active);
    if (!ruler || !m_line)
        return;
    const QPointF end = ruler->projectOntoEdge(pos, width);
    const QPointF origin = m_line->pos();
    // Both distances drop their fractions before the length is taken: 30.7 and 40.2 become 30 and
    // 40, which gives 50.
    const int dx = int(qAbs(end.x() - origin.x()));
    const int dy = int(qAbs(end.y() - origin.y()));
    const double length = std::sqrt(double(dx * dx + dy * dy));
    m_line->setParameter(QStringLiteral("endPos"), QVariant(end));
    // A tenth of kPixelsPerCentimetre is one millimetre, so the value passed on is in hundredths
    // of a millimetre.
    const int value = int((length + 3.0) / (LmAbstractDrawRuler::kPixelsPerCentimetre / 10.0) * 100.0);
    ruler->showLength(value);
}

// Returns true when the instrument had claimed the press itself, and false otherwise, also after a
// line or arc was committed.
bool LmGaugeObject::inputDeviceRelease()
{
    // The instrument may have left the page during the gesture.
    if (m_active && !m_activeObject)
        m_active = nullptr;
    if (m_active) {
        if (savedStylus() >= 0) {
            if (LmGraphicsView* view = boardView())
                setGestureStylus(view, savedStylus());
            setSavedStylus(-1);
        }
        // A closing protractor takes itself off the page in this call, so m_active is not
        // dereferenced after it.
        if (LmAbstractDrawRuler* ruler = drawRuler(m_active))
            ruler->finishDrawing(m_current);
        if (!m_drawing) {
            m_pressed = false;
            m_active = nullptr;
            return true;
        }
    }
    // Reached even if the instrument vanished during the gesture, so a stroke begun along it is
    // still committed or deleted.
    if (LmGaugeLineItem* line = m_line) {
        m_line = nullptr;
        auto* page = dynamic_cast<LmCoreGraphicsScene*>(line->QGraphicsItem::scene());
        if (line->length() <= 0 || !page) {
            // A stroke that never left its start draws nothing: no line
            // nobody sees, no undo step for it.
            if (page)
                page->removeItem(line, false);
            delete line;
        } else {
            line->setAcceptedMouseButtons(Qt::AllButtons);
            // On a page without a view the line stays, but no undo step is recorded.
            if (LmGraphicsView* view = page->getView())
                view->pushUndoCommand(new LmGraphicsBaseItemUndoCommand(page, nullptr, line), true);
            line->setParameter(QStringLiteral("createFinished"), true);
        }
    }
    if (LmGaugeCompassDraw* arc = m_arc) {
        m_arc = nullptr;
        auto* page = dynamic_cast<LmCoreGraphicsScene*>(arc->QGraphicsItem::scene());
        // No points means the compasses never swept an arc; it is dropped like a line of no
        // length, and taken off the page before it is deleted.
        if (arc->arcPoints().isEmpty() || !page) {
            if (page)
                page->removeItem(arc, false);
            delete arc;
        } else {
            arc->setAcceptedMouseButtons(Qt::AllButtons);
            if (LmGraphicsView* view = page->getView())
                view->pushUndoCommand(new LmGraphicsBaseItemUndoCommand(page, nullptr, arc), true);
        }
    }
    m_active = nullptr;
    m_pressed = false;
    return false;
}

void LmGaugeObject::setPenColor(QColor color)
{
    // Kept for strokes still to come; those already drawn keep their colour. Protractors hold a
    // colour of their own for what they draw, so each one on the page is told.
    m_penColor = color;
    if (!scene())
        return;
    for (QGraphicsItem* item : scene()->items())
        if (item->type() == LmMathKind::Protractor)
            static_cast<LmGraphicsProtractor*>(item)->setLineColor(color);
}

void LmGaugeObject::setPenWidth(int width)
{
    m_penWidth = width;
    if (!scene())
        return;
    for (QGraphicsItem* item : scene()->items())
        if (item->type() == LmMathKind::Protractor)
            static_cast<LmGraphicsProtractor*>(item)->setLineWidth(width);
}

void LmGaugeObject::exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    if (!scene() || !doc || !section)
        return;
    QList<LmItem*> instruments;
    // Child items such as button pictures are in this list too; the type check drops them.
    for (QGraphicsItem* item : scene()->items(Qt::DescendingOrder)) {
        if (!isGaugeType(item->type()))
            continue;
        if (auto* lm = dynamic_cast<LmItem*>(item))
            instruments << lm;
    }
    // An instrument that showed a default in place of what it read writes
    // that back while it keeps it.
    LmPageCoreXml::exportItems(doc, section, resDir, instruments);
}

void LmGaugeObject::importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    if (!scene() || !section)
        return;
    // The section lists the items top first (as the page exports them): read
    // from the bottom up, so that items of equal z stack again as they did.
    for (QDomNode n = section->lastChild(); !n.isNull(); n = n.previousSibling()) {
        // Nodes that are not elements, such as text or comments, convert to a null element and are
        // skipped, as are unknown tags below.
        QDomElement element = n.toElement();
        if (element.isNull())
            continue;
        const QString tag = element.tagName();
        QGraphicsItem* item = nullptr;
        if (tag == QLatin1String("gaugeLineItem")) {
            item = new LmGaugeLineItem(nullptr);
        } else if (tag == QLatin1String("gaugeSectorItem")) {
            item = new LmGaugeCompassDraw(nullptr);
        } else if (tag == QLatin1String("gaugeProtractorLineItem")) {
            item = new LmGaugeProtractorLineItem(nullptr);
        } else if (tag == QLatin1String("gaugeRuler")) {
            item = new LmGraphicsRuler;
        } else if (tag == QLatin1String("gaugeTriangle")) {
            item = new LmGraphicsTriangle;
        } else if (tag == QLatin1String("gaugeIsoscelesTriangle")) {
            item = new LmGraphicsIsoscelesTriangle;
        } else if (tag == QLatin1String("gaugeWCompass")) {
            item = new LmGraphicsWCompass(nullptr);
        } else if (tag == QLatin1String("gaugeProtractor")) {
            auto* protractor = new LmGraphicsProtractor;
            // Given before the item is read, so that rays and arcs drawn from a loaded protractor
            // use the current pen.
            protractor->setLineColor(m_penColor);
            protractor->setLineWidth(m_penWidth);
            item = protractor;
        } else {
            continue;
        }
        auto* lm = dynamic_cast<LmItem*>(item);
        // The item is read before it joins the scene, so a refused arc can simply be deleted and
        // is never on the page.
        lm->importItemXml(doc, &element, resDir);
        auto* arc = dynamic_cast<LmGaugeCompassDraw*>(item);
        if (arc && !arc->isUsable()) {
            // The page keeps the refused element together with its section's tag and a reason, so
            // the data is not dropped silently.
            if (auto* page = dynamic_cast<LmCoreGraphicsScene*>(scene()))
                page->keepRefusedElement(section->tagName(), element,
                                         tr("An arc of the compasses holds values no arc can take."));
            delete item;
            continue;
        }
        addToPage(scene(), item);
        LmPageCoreXml::noteRead(lm, resDir);
    }
}
