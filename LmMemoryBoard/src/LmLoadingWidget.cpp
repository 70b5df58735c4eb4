/*
 * A 100 ms timer steps the angle, and each step asks for a repaint that draws the whole figure
 * afresh from that angle.
 */
#include "LmLoadingWidget.h"

#include <QPainter>

LmLoadingWidget::LmLoadingWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint | Qt::CustomizeWindowHint | Qt::NoDropShadowWindowHint);
    connect(&m_timer, &QTimer::timeout, this, &LmLoadingWidget::advance);
}

void LmLoadingWidget::start()
{
    m_timer.start(100);
    if (QWidget* p = parentWidget())
        move((p->width() - width()) / 2, (p->height() - height()) / 2);
    else
        move(0, 0);
}

void LmLoadingWidget::stop()
{
    m_timer.stop();
}

void LmLoadingWidget::advance()
{
    // Nine steps of 40 make 360, so a full turn takes about 0.9 seconds.
    m_angle += 40;
    if (m_angle >= 360)
        m_angle = 0;
    update();
}

void LmLoadingWidget::paintEvent(QPaintEvent*)
{
    const QRect box((width() - 167) / 2, (height() - 167) / 2, 167, 167);
    const int s = qMin(box.width(), box.height());
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 255));
    p.setOpacity(0.7);
    p.drawRoundedRect(box, 15, 15);
    p.translate(width() / 2, height() / 2);
    // Dots are laid out in a 100-unit square; at 167 pixels the orbit of 30 becomes about 50.
    p.scale(s / 100.0, s / 100.0);
    p.rotate(m_angle);
    p.setBrush(Qt::white);
    static const int radii[7] = {3, 3, 4, 4, 5, 5, 6};
    // Seven dots at 45 degree steps leave one of eight places empty.
    for (int r : radii) {
        p.drawEllipse(QPointF(m_radius, 0), r, r);
        p.rotate(45);
    }
}
