/*
 * Draws the small pop-up controls beside a character item: a column of clickable candidates with
 * an exit button, and a framed speaker button. A click on a cell travels as a signal from the cell
 * through the list to whoever is connected to the list, carrying the text. Refilling the list
 * takes three calls in a fixed order: clearCandidates, setCandidateTexts, buildCandidateCells. The
 * first also empties the stored texts, and the last adds cells without removing old ones.
 */
#include "LmCandidateItems.h"

#include "LmDelegateButton.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace {
const char kExitIcon[] = ":/chinesesub/res/imgs/icon_img/icon_exit.svg";
const char kSpeakerIcon[] = ":/chinesesub/res/imgs/icon_img/icon_yinliang.svg";
const QColor kFrameColor(215, 215, 215);
} // namespace

// ------------------------------------------------------------ LmSingleTextItem

LmSingleTextItem::LmSingleTextItem(QGraphicsItem* parent) : QObject(nullptr), QGraphicsSimpleTextItem(parent)
{
    setAcceptHoverEvents(true);
    QFont f = font();
    f.setPixelSize(19);
    setFont(f);
}

QRectF LmSingleTextItem::boundingRect() const
{
    // The rectangle starts left of and above the text origin, which leaves a margin around the
    // character. A cell placed at (14, 8) therefore covers the area from (0, 0) to (47, 45) of its
    // parent.
    return QRectF(-14, -8, kWidth, kHeight);
}

QPainterPath LmSingleTextItem::shape() const
{
    // The whole rectangle takes the pointer, so hovering and clicking also work in the gaps
    // between the strokes of the character.
    QPainterPath p;
    p.addRect(boundingRect());
    return p;
}

void LmSingleTextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    // The background goes first, because the text has to lie on top of it.
    if (m_hovered)
        painter->fillRect(boundingRect(), QColor(QStringLiteral("#FFCECE")));
    QGraphicsSimpleTextItem::paint(painter, option, widget);
}

void LmSingleTextItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Taken, so that the release comes here.
    event->accept();
}

void LmSingleTextItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    emit singleTextItemClicked(text());
}

void LmSingleTextItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    m_hovered = true;
    update();
    QGraphicsSimpleTextItem::hoverEnterEvent(event);
}

void LmSingleTextItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    m_hovered = false;
    update();
    QGraphicsSimpleTextItem::hoverLeaveEvent(event);
}

// ------------------------------------------------------------ LmTextListItem

LmTextListItem::LmTextListItem(QGraphicsItem* parent) : QObject(nullptr), QGraphicsPathItem(parent)
{
    m_exit = new LmDelegateButton(QString::fromLatin1(kExitIcon), parentItem(), this, Qt::TopLeftSection);
    connect(m_exit, &LmDelegateButton::clicked, this, &LmTextListItem::singleQuitButtonCLicked);
    QPainterPath p;
    // Two units wider than the frame on each side: from (-2, -2) to (49, 305).
    p.addRect(QRectF(0, 0, kWidth, kHeight).adjusted(-kMargin, -kMargin, kMargin, kMargin));
    setPath(p);
}

void LmTextListItem::setCandidateTexts(const QStringList& texts)
{
    m_texts = texts;
}

void LmTextListItem::clearCandidates()
{
    m_texts.clear();
    // The cells are destroyed at once, not from the event loop. A slot connected to a cell's click
    // must not call this, as the cell would still be inside its own mouse handler.
    qDeleteAll(m_cells);
    m_cells.clear();
}

void LmTextListItem::buildCandidateCells()
{
    // Surplus candidates are left out: ten texts give six cells. With no texts the frame shows
    // just the exit button.
    const int n = qMin(kMaxCells, m_texts.size());
    for (int i = 0; i < n; ++i) {
        auto* cell = new LmSingleTextItem(this);
        connect(cell, &LmSingleTextItem::singleTextItemClicked, this, &LmTextListItem::singleTextItemClicked);
        cell->setText(m_texts.at(i));
        // The offset cancels the cell's own margin, so the cells stack without gaps: cell 2 sits
        // at y 98 and covers 90 to 135. The sixth ends at 270, which leaves the exit button at 274
        // below it.
        cell->setPos(14, 8 + 45 * i);
        m_cells << cell;
    }
    m_exit->setButtonSize(16, 16);
    m_exit->setFileName(QString::fromLatin1(kExitIcon));
    m_exit->setPos(16, 274);
    update(0, 0, kWidth, kHeight);
}

QRectF LmTextListItem::boundingRect() const
{
    // Taken from shape() so that the painted area and the area that takes clicks cannot drift
    // apart.
    return shape().boundingRect();
}

QPainterPath LmTextListItem::shape() const
{
    QPainterPath p;
    p.addRect(QRectF(-kMargin, -kMargin, kWidth + 2 * kMargin, kHeight + 2 * kMargin));
    return p;
}

void LmTextListItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    painter->setPen(QPen(kFrameColor));
    painter->setBrush(Qt::white);
    painter->drawRect(QRectF(0, 0, kWidth, kHeight));
}

// ------------------------------------------------------------ LmTonePlayItem

LmTonePlayItem::LmTonePlayItem(QGraphicsItem* parent) : QObject(nullptr), QGraphicsPathItem(parent)
{
    m_button = new LmDelegateButton(QString::fromLatin1(kSpeakerIcon), parentItem(), this, 2);
    connect(m_button, &LmDelegateButton::clicked, this, &LmTonePlayItem::tonePlayItemClicked);
    // The centring in the next line reads the button's width, so the size is set first. A width of
    // 16 puts the button at x 7.
    m_button->setButtonSize(16, 16);
    m_button->setPos(15 - m_button->boundingRect().width() / 2, 7);
    QPainterPath p;
    p.addRect(0, 0, kSize, kSize);
    setPath(p);
}

QRectF LmTonePlayItem::boundingRect() const
{
    return QRectF(0, 0, kSize, kSize);
}

void LmTonePlayItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    painter->setPen(QPen(kFrameColor));
    painter->setBrush(Qt::white);
    // The half-unit inset keeps the one-unit frame line inside boundingRect(): its outer edges
    // fall on 0 and 30.
    painter->drawRoundedRect(QRectF(0.5, 0.5, 29, 29), 2, 2, Qt::AbsoluteSize);
}
