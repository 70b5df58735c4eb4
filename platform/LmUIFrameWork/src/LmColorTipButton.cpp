/*
 * Paints a flat button with a colour swatch, a tip text and an arrow, and keeps the colour and the
 * pop-up state behind them. The class creates no pop-up: a click sets the visible flag and emits
 * sigBtnClicked with the current colour. The code that shows a pop-up has to call
 * setColorPopupVisible(false) when it closes, or the arrow stays turned up and the frame stays
 * highlighted.
 */
#include "LmColorTipButton.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

LmColorTipButton::LmColorTipButton(QWidget* parent) : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    m_tip = tr("Colour");
    // The flag is set before the signal goes out, so a slot that opens a modal pop-up and then
    // clears the flag has the last word.
    connect(this, &QPushButton::clicked, this, [this] {
        setColorPopupVisible(true);
        emit sigBtnClicked(m_color);
    });
}

LmColorTipButton::~LmColorTipButton() = default;

void LmColorTipButton::changeEvent(QEvent* event)
{
    // Only the built-in tip is translated again; after setTipText() the text belongs to the caller
    // and survives a language change.
    if (event->type() == QEvent::LanguageChange && m_ownTip) {
        m_tip = tr("Colour");
        update();
    }
    QPushButton::changeEvent(event);
}

void LmColorTipButton::setColor(const QColor& color)
{
    if (!color.isValid() || color == m_color)
        return;
    m_color = color;
    update();
}

QColor LmColorTipButton::color() const
{
    return m_color;
}

void LmColorTipButton::setTipText(const QString& text)
{
    m_tip = text;
    m_ownTip = false;
    update();
}

QString LmColorTipButton::tipText() const
{
    return m_tip;
}

void LmColorTipButton::setColorPopupVisible(bool visible)
{
    if (m_popupVisible == visible)
        return;
    m_popupVisible = visible;
    update();
}

bool LmColorTipButton::isColorPopupVisible() const
{
    return m_popupVisible;
}

QSize LmColorTipButton::sizeHint() const
{
    return QSize(114, 28);
}

void LmColorTipButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-pixel pen on whole pixels and keeps the outline inside
    // the widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool hot = isEnabled() && (underMouse() || isDown() || m_popupVisible);
    p.setPen(QPen(!isEnabled() ? QColor(0xE0, 0xE0, 0xE0) : hot ? QColor(0xDE, 0x6F, 0x6F) : QColor(0xCC, 0xCC, 0xCC), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(frame, 4, 4);

    const int side = qMax(8, height() - 12);
    const QRectF swatch(8, (height() - side) / 2.0, side, side);
    QColor fill = m_color;
    if (!isEnabled())
        fill.setAlpha(90);
    p.setPen(QPen(QColor(0xCC, 0xCC, 0xCC), 1));
    p.setBrush(fill);
    p.drawRoundedRect(swatch, 2, 2);

    p.setPen(isEnabled() ? QColor(0x33, 0x33, 0x33) : QColor(0xAA, 0xAA, 0xAA));
    // At the hinted width of 114 the swatch ends at 24, so the text runs from 32 to 92 and stays
    // clear of the arrow, which spans 96 to 104.
    const QRectF textRect(swatch.right() + 8, 0, width() - swatch.right() - 30, height());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, fontMetrics().elidedText(m_tip, Qt::ElideRight, int(textRect.width())));

    // The arrow: down, or up while the pop-up shows.
    const QPointF c(width() - 14, height() / 2.0);
    QPainterPath arrow;
    const qreal dy = m_popupVisible ? -2.5 : 2.5;
    arrow.moveTo(c.x() - 4, c.y() - dy);
    arrow.lineTo(c.x(), c.y() + dy);
    arrow.lineTo(c.x() + 4, c.y() - dy);
    p.setPen(QPen(isEnabled() ? QColor(0x99, 0x99, 0x99) : QColor(0xCC, 0xCC, 0xCC), 1.4, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arrow);
}
