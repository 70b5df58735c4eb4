/*
 * Builds, places and paints the helper items that show effect numbers and names beside a board
 * item. NumberName passes content to its two marker items, positions them from the board item's
 * bounding rectangle and shows them by making them its children. The shown flags set in attach()
 * also decide who deletes a marker, so visibility has to go through attach(). Content comes before
 * showing: a name tag without text is not shown, and a later setName() does not bring it up.
 */
#include "EffectMarkers.h"

#include "ItemEffectData.h"
#include "LmGraphicsItem.h"
#include "LmItem.h"
#include "LmItemKinds.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QPainter>
#include <QSvgRenderer>

namespace {

constexpr qreal MarkerGap = 6;
constexpr qreal TagPadding = 12;
const QColor BorderColour(0xD5, 0xD5, 0xD5);
const QColor SelectedFill(0xDE, 0x6F, 0x6F);
const QColor TextColour(0x33, 0x33, 0x33);
const QSizeF IconSize(10, 12);

QPen borderPen(const QColor& colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QFont markerFont()
{
    QFont font = QApplication::font();
    font.setPixelSize(12);
    return font;
}

// The trigger icon, read once for the life of the process.
QSvgRenderer* triggerIcon()
{
    static QSvgRenderer* renderer = new QSvgRenderer(QStringLiteral(":/images/trigger.svg"));
    return renderer;
}

// Without a pen the bounding rectangle of a rect item equals its rect, with no extra margin for an
// outline. The paint methods set their own pens and brushes.
void markAsHelper(QAbstractGraphicsShapeItem* item)
{
    item->setData(LmDataHelperItem, true);
    item->setPen(Qt::NoPen);
    item->setBrush(Qt::NoBrush);
}

} // namespace

ItemNumber::ItemNumber()
{
    markAsHelper(this);
}

void ItemNumber::setNumbers(const QVector<QPair<QString, int>>& numbers)
{
    m_numbers = numbers;
    m_rects.clear();
    QRectF label(0, 0, LabelWidth, LabelHeight);
    QRectF total;
    // Labels are stacked with a step of 15 + 3: three of them have their tops at 0, 18 and 36, and
    // the total rect is 27 x 51. An empty list leaves a null rect.
    for (const auto& pair : numbers) {
        total = total.isNull() ? label : total.united(label);
        m_rects.insert(pair.first, label);
        label.moveTop(label.bottom() + LabelGap);
    }
    setRect(total);
    // New numbers can give the same rect as before, in which case setRect alone would not cause a
    // repaint.
    update();
}

void ItemNumber::setSelectedIds(const QList<QString>& ids)
{
    if (ids == m_selected)
        return;
    m_selected = ids;
    update();
}

void ItemNumber::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setFont(markerFont());
    for (const auto& pair : qAsConst(m_numbers)) {
        // A zero is not drawn but keeps its place in the column, so the labels below it do not
        // move up.
        if (pair.second == 0)
            continue;
        const QRectF label = m_rects.value(pair.first);
        const bool selected = m_selected.contains(pair.first);
        painter->setPen(borderPen(BorderColour, 1));
        painter->setBrush(selected ? SelectedFill : QColor(Qt::white));
        painter->drawRect(label.adjusted(1, 1, -1, -1));
        painter->setPen(selected ? QColor(Qt::white) : TextColour);
        // The 10 x 12 icon is centred in the 27 x 15 label: in the first label its top left corner
        // is at (8.5, 1.5).
        if (pair.second == TriggerNumber) {
            QRectF icon(QPointF(), IconSize);
            icon.moveCenter(label.center());
            triggerIcon()->render(painter, icon);
        } else {
            painter->drawText(label, Qt::AlignCenter, QString::number(pair.second));
        }
    }
    painter->restore();
}

ItemName::ItemName()
{
    markAsHelper(this);
}

void ItemName::setText(const QString& text)
{
    // Measuring text is costly; a page's markers are set again and again.
    if (text == m_text && !rect().isNull())
        return;
    m_text = text;
    const QFontMetrics metrics(markerFont());
    const QRectF bounds = metrics.boundingRect(text);
    // The centred text gets half of TagPadding on each side. The padding also keeps the rect from
    // being null for an empty text, so setting the same empty text again returns early.
    setRect(QRectF(0, 0, bounds.width() + TagPadding, bounds.height()));
    update();
}

void ItemName::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setFont(markerFont());
    painter->setPen(borderPen(BorderColour, 1));
    painter->setBrush(Qt::white);
    painter->drawRect(rect().adjusted(1, 1, -1, -1));
    painter->setPen(TextColour);
    painter->drawText(rect(), Qt::AlignCenter, m_text);
    painter->restore();
}

ItemHighlight::ItemHighlight()
{
    markAsHelper(this);
}

void ItemHighlight::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setBrush(Qt::NoBrush);
    painter->setPen(borderPen(SelectedFill, 2));
    painter->drawRect(boundingRect().adjusted(-1, -1, 1, 1));
    painter->setPen(borderPen(Qt::white, 2));
    painter->drawRect(boundingRect().adjusted(1, 1, -1, -1));
    painter->restore();
}

NumberName::NumberName(QGraphicsItem* item, QObject* parent)
    : QObject(parent), m_item(item), m_number(new ItemNumber), m_name(new ItemName)
{
    // Both markers start hidden, with no parent and no scene, which matches the shown flags being
    // false.
    for (QGraphicsItem* marker : {static_cast<QGraphicsItem*>(m_number), static_cast<QGraphicsItem*>(m_name)}) {
        marker->setZValue(item->zValue());
        marker->hide();
    }
    if (auto* lm = dynamic_cast<LmItem*>(item)) {
        lm->itemEffectData()->setNumberItem(m_number);
        lm->itemEffectData()->setNameItem(m_name);
    }
}

void NumberName::setNumbers(const QVector<QPair<QString, int>>& numbers)
{
    m_number->setNumbers(numbers);
    const QRectF bounds = m_item->boundingRect();
    // The position is in the board item's coordinates and depends on the width just set: with the
    // item's left edge at 0, labels 27 wide start at 0 - 6 - 27 = -33.
    m_number->setPos(bounds.left() - MarkerGap - m_number->rect().width(), bounds.top());
}

void NumberName::setName(const QString& text)
{
    m_name->setText(text);
    const QRectF bounds = m_item->boundingRect();
    m_name->setPos(bounds.left(), bounds.bottom() + MarkerGap);
}

void NumberName::attach(QGraphicsItem* marker, bool on)
{
    (marker == m_number ? m_numberShown : m_nameShown) = on;
    if (on) {
        marker->setParentItem(m_item);
    } else {
        // An item that loses its parent stays in the scene as a top-level item, so it has to be
        // removed from the scene as well.
        marker->setParentItem(nullptr);
        if (marker->scene())
            marker->scene()->removeItem(marker);
    }
    marker->setVisible(on);
}

void NumberName::setNumbersVisible(bool on)
{
    attach(m_number, on);
}

void NumberName::setNameVisible(bool on)
{
    attach(m_name, on && !m_name->text().isEmpty());
}

void NumberName::saveVisibility()
{
    m_numberWasVisible = m_numberShown;
    m_nameWasVisible = m_nameShown;
}

void NumberName::restoreVisibility()
{
    // Restoring goes through the setters, so a name whose text has become empty since
    // saveVisibility() stays hidden.
    setNumbersVisible(m_numberWasVisible);
    setNameVisible(m_nameWasVisible);
}

void NumberName::setSelectedIds(const QList<QString>& ids)
{
    m_number->setSelectedIds(ids);
}

QHash<QString, QRectF> NumberName::numberRects() const
{
    QHash<QString, QRectF> rects;
    const QHash<QString, QRectF> labels = m_number->labelRects();
    // On a rotated item the mapped label is a slanted polygon; its upright bounding rectangle is
    // returned, which is larger than the label. Ids with number 0 are included too.
    for (auto it = labels.cbegin(); it != labels.cend(); ++it)
        rects.insert(it.key(), m_number->mapToScene(it.value()).boundingRect());
    return rects;
}

void NumberName::release()
{
    // A null m_item marks markers already released or abandoned, so a repeated call does nothing.
    if (!m_item)
        return;
    if (auto* lm = dynamic_cast<LmItem*>(m_item)) {
        // The effect data must drop its pointers before the markers they point to are deleted
        // below.
        lm->itemEffectData()->setNumberItem(nullptr);
        lm->itemEffectData()->setNameItem(nullptr);
    }
    for (QGraphicsItem* marker : {static_cast<QGraphicsItem*>(m_number), static_cast<QGraphicsItem*>(m_name)}) {
        attach(marker, false);
        delete marker;
    }
    m_numberShown = m_nameShown = false;
    m_number = nullptr;
    m_name = nullptr;
    m_item = nullptr;
}

// Unlike release(), this must not touch m_item, which is already destroyed, so nothing is
// unregistered from its effect data. Markers that were shown were deleted with it as its children,
// and deleting them here would free them twice.
void NumberName::abandon()
{
    // The number item and the tag are the board item's children exactly
    // while shown (attach); hidden ones belong to no page and no item.
    if (!m_numberShown)
        delete m_number;
    if (!m_nameShown)
        delete m_name;
    m_number = nullptr;
    m_name = nullptr;
    m_item = nullptr;
}

void NumberName::repositionTip()
{
    // The cast gives null for other kinds of item and after release() or abandon(), and the call
    // then does nothing.
    if (auto* item = dynamic_cast<LmGraphicsItem*>(m_item))
        item->repositionAnimationTip();
}
