/*
 * Paints the two pieces a pinyin card is built from: a letter that is written stroke by stroke,
 * and one tone form with a mark button. The letter item takes its strokes and the writing progress
 * from its base class and scales them to a fixed box. The tone item is filled through
 * setToneData(), lays itself out again whenever its text document changes size, and turns a click
 * on its button into a signal that carries its index. Its hover state is a stored colour, changed
 * by setHover() and hoverLeaveEvent().
 */
#include "LmGraphicsPinyinToneItem.h"

#include "LmChineseLog.h"
#include "LmDelegateButton.h"
#include "LmGraphicsTextItem.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>

// ------------------------------------------------------------ writing grid

LmGraphicsPinyinDrawItem::LmGraphicsPinyinDrawItem(int width, int height, QGraphicsItem* parent)
    : LmGraphicsHanziDrawItem(parent), m_width(width), m_height(height)
{
}

// The box is fixed by the constructor, so the painted letter scales to this size and not to the
// card.
QRectF LmGraphicsPinyinDrawItem::boundingRect() const
{
    return QRectF(0, 0, m_width, m_height);
}

// The letter's outlines in a thin black line; the strokes written and the
// one being written in red, or dark blue for a stroke clicked. A letter is
// never faded.
void LmGraphicsPinyinDrawItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QList<HanziStroke*> all = strokes();
    if (all.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const QRectF box = boundingRect();
    // The outlines are in the glyph's own coordinates. The transform is combined with the
    // painter's current one, so pen widths set here count in glyph units too.
    painter->setTransform(glyphTransform(box.width(), box.height()), true);

    painter->save();
    painter->setBrush(Qt::NoBrush);
    for (const HanziStroke* s : all)
        painter->drawPath(s->outline);
    painter->restore();

    const QVector<int> finished = finishedStrokes();
    // If more strokes are reported finished than the letter has, only the black outlines are
    // drawn.
    if (finished.size() <= all.size()) {
        const QColor written = mode() == 3 ? QColor(Qt::darkBlue) : QColor(Qt::red);
        if (!finished.isEmpty()) {
            painter->save();
            painter->setPen(Qt::NoPen);
            painter->setBrush(written);
            for (int i : finished) {
                // Indexes outside the loaded strokes are skipped, because at() requires a valid
                // index.
                if (i >= 0 && i < all.size())
                    painter->drawPath(all.at(i)->outline);
            }
            // Brings back the solid black pen. The stroke being written copies that pen below;
            // with Qt::NoPen still set its line would not show.
            painter->restore();
        }
        const int current = currentStroke();
        const double process = animationProcess();
        if (current >= 0 && current < all.size() && process > 0) {
            const HanziStroke* s = all.at(current);
            QPolygon line;
            // The progress counts points: at 2.5 the points 0, 1 and 2 are taken, and a value
            // beyond the last point gives the whole line.
            for (int i = 0; i < s->densePoints.size() && i < process; ++i)
                line << s->densePoints.at(i);
            // The line along the stroke's middle is drawn very wide and clipped to the outline, so
            // the stroke fills up in its exact shape as points are added. Without the clip the
            // wide pen would spill over the neighbouring strokes.
            painter->setClipPath(s->outline, Qt::ReplaceClip);
            QPen pen = painter->pen();
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            pen.setWidthF(180);
            pen.setColor(written);
            painter->setPen(pen);
            painter->setBrush(written);
            painter->drawPolyline(line);
            painter->setClipping(false);
        }
    }
    painter->restore();
}

// The event belongs to Qt and lives only during this call, so a receiver of the signal must use it
// at once and not through a queued connection. The signal goes out while the grid is still
// visible.
void LmGraphicsPinyinDrawItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    emit enableTextItem(event);
    hide();
}

// ------------------------------------------------------------ tone item

LmGraphicsPinyinToneItem::LmGraphicsPinyinToneItem(QGraphicsItem* parent) : QGraphicsObject(parent)
{
    m_text = new QGraphicsTextItem(this);
    m_mark = new LmDelegateButton(QStringLiteral(":/chinesesub/res/imgs/icon_img/icon_pinyin_mark.svg"), parent,
                                  this, 2);
    // Needs both children in place, since it sets the text's font and connects the button.
    addCurrentFont();
    setAcceptHoverEvents(true);
}

// Without the pinyin font the text keeps the default font; the connections and the button size are
// set all the same. The size signal is connected after the font, so setting the font does not
// start a layout.
void LmGraphicsPinyinToneItem::addCurrentFont()
{
    m_text->document()->setIndentWidth(100);
    QTextOption option = m_text->document()->defaultTextOption();
    option.setAlignment(Qt::AlignCenter);
    m_text->document()->setDefaultTextOption(option);
    const QString family = pinyinFontFamily();
    if (family.isEmpty()) {
        qCDebug(lmChineseLog) << "LmGraphicsPinyinToneItem----> Failed to load current font.";
    } else {
        QFont f(family);
        f.setPixelSize(74);
        m_text->setFont(f);
    }
    connect(m_mark, &LmDelegateButton::clicked, this, &LmGraphicsPinyinToneItem::onMarkChange);
    m_text->setTextInteractionFlags(Qt::NoTextInteraction);
    connect(m_text->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &LmGraphicsPinyinToneItem::onChangeToneTextItemWidth);
    m_mark->setButtonSize(39, 20);
}

QRectF LmGraphicsPinyinToneItem::boundingRect() const
{
    return QRectF(0, 0, m_width, m_height);
}

// A transparent fill leaves no visible mark; what is seen comes from the child items, which paint
// themselves.
void LmGraphicsPinyinToneItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->fillRect(boundingRect(), Qt::transparent);
}

QString LmGraphicsPinyinToneItem::form() const
{
    return m_text->toPlainText();
}

// Setting the text may already start a layout through documentSizeChanged. The call at the end
// covers a new form of the same size, for which no signal comes.
void LmGraphicsPinyinToneItem::setToneData(const QString& syllableText, const QString& form, int index, int width)
{
    m_syllable = syllableText;
    m_text->setPlainText(form);
    m_index = index;
    prepareGeometryChange();
    m_width = width;
    onChangeToneTextItemWidth(QSizeF());
}

void LmGraphicsPinyinToneItem::onChangeToneTextItemWidth(QSizeF)
{
    // The scene must hear of the change before m_width, which boundingRect() returns, gets its new
    // value.
    prepareGeometryChange();
    const qreal textWidth = m_text->boundingRect().width();
    // At least 172 wide, with 20 to spare around longer text. A text 120 wide gives 172 and stands
    // at x = 26; one 200 wide gives 220 and stands at x = 10.
    m_width = int(qMax(textWidth + 20, 172.0));
    const qreal cx = m_width / 2.0;
    m_text->setPos(cx - textWidth / 2, 3);
    m_mark->setPos(cx - m_mark->buttonSize().width() / 2, m_height + y() + 13);
    update();
}

void LmGraphicsPinyinToneItem::onMarkChange(bool)
{
    // The button's flag is ignored: each click reports the index last given to setToneData().
    emit pinyinToneBtnClicked(m_index);
}

// Expects the point in the parent's coordinates. The point and the text's rectangle are both
// mapped into this item's coordinates before they are compared, so only the text counts and not
// the empty space beside it.
void LmGraphicsPinyinToneItem::setHover(const QPointF& point)
{
    const QPointF p = mapFromParent(point);
    if (m_text->mapRectToParent(m_text->boundingRect()).contains(p)) {
        qCDebug(lmChineseLog) << "this is hoverEnterEvent;";
        m_hover = Qt::red;
    } else {
        qCDebug(lmChineseLog) << "this is not hoverEnterEvent;";
        m_hover = Qt::black;
    }
}

// Accepting the press keeps it here; the default handler would let it go on to the items beneath.
void LmGraphicsPinyinToneItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
}

// Entering does not change the colour, because the pointer may be beside the text; setHover()
// decides that.
void LmGraphicsPinyinToneItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    qCDebug(lmChineseLog) << "this is QGraphicsItem::hoverEnterEvent(event);";
    QGraphicsObject::hoverEnterEvent(event);
}

void LmGraphicsPinyinToneItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    qCDebug(lmChineseLog) << "this is hoverLeaveEvent;";
    // Resets the colour for a pointer that leaves without another setHover() call.
    m_hover = Qt::black;
    QGraphicsObject::hoverLeaveEvent(event);
}
