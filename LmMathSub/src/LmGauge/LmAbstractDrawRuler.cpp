/*
 * Holds the work that drawing instruments share: turning, labels, icons, gesture state, removal
 * and page XML. A subclass supplies its graphics item through instrumentItem(), and the helpers
 * act on that item or on one passed in. A turn runs from dragStep, which measures the step, to
 * turnAbout, which applies it and adds it to m_angle, and shownAngle makes a readable number of
 * that sum. LmGaugeItemDelegate handles removal by way of the delegate and clears the frame before
 * the instrument.
 */
#include "LmAbstractDrawRuler.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsDelegateFrame.h"
#include "LmGraphicsItem.h"
#include "LmGraphicsScene.h"
#include "LmItem.h"

#include <QDomDocument>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSvgItem>
#include <QGraphicsTextItem>
#include <QLineF>
#include <QTransform>

#include <cmath>

LmAbstractDrawRuler::LmAbstractDrawRuler() : QObject(nullptr)
{
}

LmAbstractDrawRuler::~LmAbstractDrawRuler() = default;

// The three input handlers do nothing by default, so an instrument overrides only those it needs.
void LmAbstractDrawRuler::pressInput(const QPointF&, double)
{
}

void LmAbstractDrawRuler::moveInput(const QPointF&, double)
{
}

void LmAbstractDrawRuler::releaseInput()
{
}

void LmAbstractDrawRuler::showLength(double value)
{
    // A value of 2500 shows as "2.50cm".
    setLabelText(QString::number(value / 1000, 'f', 2) + QStringLiteral("cm"));
}

void LmAbstractDrawRuler::finishDrawing(QPointF point)
{
    QGraphicsItem* item = instrumentItem();
    if (!item)
        return;
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseRelease);
    event.setButton(Qt::LeftButton);
    event.setScenePos(point);
    // Sent straight to the item, the event skips the scene's own mapping, so the item position
    // must be filled in here.
    event.setPos(item->mapFromScene(point));
    event.setAccepted(false);
    QGraphicsScene* page = item->scene();
    if (page)
        page->sendEvent(item, &event);
}

QFont LmAbstractDrawRuler::scaleFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    return font;
}

int LmAbstractDrawRuler::shownAngle(double angle)
{
    // Converting an infinity or NaN to int is undefined, hence the early 0.
    if (!std::isfinite(angle))
        return 0;
    // The part of a whole turn, as a signed remainder of the accumulated
    // angle (exact for whole degrees).
    const double f = std::fmod(angle, 360.0);
    // 270 gives 180 - 90 = 90, while 30 takes the line below and gives -30. Fractions are cut, not
    // rounded: 30.7 also gives -30.
    if (f > 180.0)
        return int(180.0 - std::trunc(f - 180.0));
    return int(std::trunc(-f));
}

void LmAbstractDrawRuler::initInstrumentItem(QGraphicsItem* item)
{
    // Without ItemSendsGeometryChanges Qt would not report position changes to the item's
    // itemChange.
    item->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable
                   | QGraphicsItem::ItemSendsGeometryChanges);
    item->setAcceptHoverEvents(true);
    m_closeIcon = addIcon(QStringLiteral(":/LmGauge/res/imgs/close.svg"), item);
}

QGraphicsSvgItem* LmAbstractDrawRuler::addIcon(const QString& file, QGraphicsItem* parent, bool visible)
{
    auto* icon = new QGraphicsSvgItem(file, parent);
    icon->setVisible(visible);
    // The scale is read once, at creation; a later change of m_buttonScale does not reach existing
    // icons.
    icon->setScale(m_buttonScale);
    return icon;
}

void LmAbstractDrawRuler::addLengthLabel(QGraphicsItem* parent)
{
    m_label = new QGraphicsTextItem(parent);
    QFont font = m_label->font();
    font.setPixelSize(28);
    m_label->setFont(font);
    m_label->setDefaultTextColor(QColor(QStringLiteral("#DE6F6F")));
    m_label->setVisible(true);
}

void LmAbstractDrawRuler::turnAbout(QGraphicsItem* item, const QPointF& centre, double step)
{
    // A NaN or infinite step would spoil both the transform and the running angle for good.
    if (!std::isfinite(step))
        return;
    const double before = m_angle;
    QTransform t;
    // The shifts around the rotation keep the centre fixed; rotate alone would turn about the
    // item's origin.
    t.translate(centre.x(), centre.y());
    t.rotate(step);
    t.translate(-centre.x(), -centre.y());
    // The true combines the step with the present transform instead of replacing it, so earlier
    // turns are kept.
    item->setTransform(t, true);
    m_angle = before + step;
}

double LmAbstractDrawRuler::dragStep(const QPointF& centre, const QPointF& pos, const QPointF& lastPos)
{
    // angleTo counts counter-clockwise, so measuring from the new line to the old makes a
    // clockwise drag positive. From right of the centre to straight below it gives 90; 10 degrees
    // the other way gives 350, not -10.
    return QLineF(centre, pos).angleTo(QLineF(centre, lastPos));
}

void LmAbstractDrawRuler::setLabelText(const QString& text)
{
    // The label exists only after addLengthLabel.
    if (m_label)
        m_label->setPlainText(text);
    if (QGraphicsItem* item = instrumentItem())
        item->update();
}

bool LmAbstractDrawRuler::closeGesture()
{
    // Reads and clears in one go: the first call after openGesture returns true, the next one
    // false.
    const bool open = m_gestureOpen;
    m_gestureOpen = false;
    return open;
}

void LmAbstractDrawRuler::removeFromPage(QGraphicsItem* item)
{
    item->hide();
    auto* page = qobject_cast<LmGraphicsScene*>(item->scene());
    if (page)
        page->removeItem(item, false);
    else if (item->scene())
        item->scene()->removeItem(item);
    // Nothing keeps an instrument once it is off its page.
    deleteLater();
}

void LmAbstractDrawRuler::exportInstrument(QGraphicsItem* item, QDomDocument* doc, QDomElement* element,
                                           const QString& resDir, const QString& infoName,
                                           const QList<QPair<QString, QString>>& attributes)
{
    auto* graphics = dynamic_cast<LmGraphicsItem*>(item);
    auto* lm = dynamic_cast<LmItem*>(item);
    if (!doc || !element || !graphics || !lm)
        return;
    graphics->exportBaseXml(doc, element, resDir);
    QDomElement info = doc->createElement(infoName);
    for (const auto& a : attributes)
        info.setAttribute(a.first, a.second);
    element->appendChild(info);
    // The qualified call bypasses virtual dispatch, so an override of exportItemXml in the item is
    // not entered from here.
    lm->LmItem::exportItemXml(doc, element, resDir);
}

QDomElement LmAbstractDrawRuler::importInstrumentBase(QGraphicsItem* item, QDomDocument* doc, QDomElement* element,
                                                      const QString& infoName)
{
    auto* graphics = dynamic_cast<LmGraphicsItem*>(item);
    if (!element || !graphics)
        return QDomElement();
    graphics->importBaseXml(doc, element);
    // A missing child gives a null element, which the caller can test with isNull().
    return element->namedItem(infoName).toElement();
}

void LmAbstractDrawRuler::importInstrumentItemPart(QGraphicsItem* item, QDomDocument* doc, QDomElement* element,
                                                   const QString& resDir)
{
    if (auto* lm = dynamic_cast<LmItem*>(item))
        lm->LmItem::importItemXml(doc, element, resDir);
}

// ----------------------------------------------------------- LmGaugeItemDelegate

LmGaugeItemDelegate::LmGaugeItemDelegate(QGraphicsItem* item, QObject* parent, int flags)
    : LmGraphicsItemDelegate(item, parent, flags)
{
}

void LmGaugeItemDelegate::remove(bool undo, bool isClear)
{
    QGraphicsItem* item = delegated();
    // Off an LmGraphicsScene nothing happens at all, the base removal included.
    auto* page = item ? qobject_cast<LmGraphicsScene*>(item->scene()) : nullptr;
    if (!page)
        return;
    if (LmGraphicsDelegateFrame* f = frame()) {
        // The frame is removed only when it lies on the same page as the instrument.
        if (f->scene() == page)
            page->removeItem(f, false);
    }
    removeItem();
    // The base removal takes the instrument off the page: as an undo step,
    // or for good (the instrument is deleted, not left without an owner).
    LmGraphicsItemDelegate::remove(undo, isClear);
}
