/*
 * Draws a ring of lines in paintEvent and moves its bright lead on by one line at each tick of a
 * timer. start shows the widget and runs the timer, stop hides it and halts the timer, and both
 * switch the parent's enabled state if the constructor was told so. The two halves meet in
 * m_currentCounter, the index of the lead line: rotate advances it, and lineColor derives a line's
 * opacity from its distance to it.
 */
#include "WaitingSpinnerWidget.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

WaitingSpinnerWidget::WaitingSpinnerWidget(QWidget* parent, bool centerOnParent,
                                           bool disableParentWhenSpinning)
    : QWidget(parent)
    , m_centerOnParent(centerOnParent)
    , m_disableParentWhenSpinning(disableParentWhenSpinning)
{
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &WaitingSpinnerWidget::rotate);
    // Outer diameter of the ring: 2 * (10 + 10) gives a 40 pixel square with the default sizes.
    const int side = 2 * (m_innerRadius + m_lineLength);
    setFixedSize(side, side);
    m_timer->setInterval(timerInterval());
    hide();
}

int WaitingSpinnerWidget::timerInterval() const
{
    // A full turn takes one tick per line: 20 lines at about 1.571 turns a second give 31.8, cut
    // to 31 ms.
    return int(1000.0 / (m_numberOfLines * m_revolutionsPerSecond));
}

void WaitingSpinnerWidget::setSpinnerColor(const QColor& color)
{
    m_color = color;
    update();
}

void WaitingSpinnerWidget::start()
{
    updatePosition();
    m_isSpinning = true;
    show();
    if (parentWidget() && m_disableParentWhenSpinning)
        parentWidget()->setEnabled(false);
    // A second start while the timer runs leaves the counter alone, so the lead line does not jump
    // back.
    if (!m_timer->isActive()) {
        m_timer->start();
        m_currentCounter = 0;
    }
}

void WaitingSpinnerWidget::stop()
{
    m_isSpinning = false;
    hide();
    if (parentWidget() && m_disableParentWhenSpinning)
        parentWidget()->setEnabled(true);
    if (m_timer->isActive()) {
        m_timer->stop();
        m_currentCounter = 0;
    }
}

void WaitingSpinnerWidget::rotate()
{
    ++m_currentCounter;
    if (m_currentCounter >= m_numberOfLines)
        m_currentCounter = 0;
    update();
}

void WaitingSpinnerWidget::updatePosition()
{
    if (parentWidget() && m_centerOnParent)
        move(parentWidget()->width() / 2 - width() / 2, parentWidget()->height() / 2 - height() / 2);
}

QColor WaitingSpinnerWidget::lineColor(int index) const
{
    QColor color = m_color;
    int distance = m_currentCounter - index;
    if (distance < 0)
        distance += m_numberOfLines;
    if (distance == 0)
        return color;
    const double minAlpha = m_minimumTrailOpacity / 100.0;
    const int threshold = int(std::ceil((m_numberOfLines - 1) * m_trailFadePercentage / 100.0));
    if (distance > threshold) {
        color.setAlphaF(minAlpha);
    } else {
        const double alphaDiff = color.alphaF() - minAlpha;
        const double gradient = alphaDiff / double(threshold + 1);
        color.setAlphaF(std::clamp(color.alphaF() - gradient * distance, 0.0, 1.0));
    }
    return color;
}

void WaitingSpinnerWidget::paintEvent(QPaintEvent*)
{
    // Resizes of the parent are not watched, so the centring is brought up to date with each
    // paint.
    updatePosition();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::transparent);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (m_currentCounter >= m_numberOfLines)
        m_currentCounter = 0;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < m_numberOfLines; ++i) {
        painter.save();
        painter.translate(width() / 2, height() / 2);
        painter.rotate(360.0 * i / m_numberOfLines);
        painter.translate(m_innerRadius, 0);
        painter.setBrush(lineColor(i));
        painter.drawRoundedRect(QRect(0, -m_lineWidth / 2, m_lineLength, m_lineWidth), m_roundness,
                                m_roundness, Qt::RelativeSize);
        painter.restore();
    }
}
