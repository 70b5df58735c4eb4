/*
 * Draws a ring of twelve strokes with a bright one that moves round clockwise while the timer
 * runs. The step counter is the only animation state, and painting derives each stroke's opacity
 * from it.
 */
#include "LmLoadingTipItem.h"

#include <QPainter>
#include <QTimer>

namespace {
constexpr int kStrokes = 12;
}

LmLoadingTipItem::LmLoadingTipItem(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground, true);
    m_timer = new QTimer(this);
    m_timer->setInterval(80);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % kStrokes;
        update();
    });
}

LmLoadingTipItem::~LmLoadingTipItem() = default;

void LmLoadingTipItem::start()
{
    m_timer->start();
    show();
    update();
}

void LmLoadingTipItem::stop()
{
    // The widget stays visible after a stop; the repaint shows all strokes equally dim.
    m_timer->stop();
    update();
}

bool LmLoadingTipItem::isRunning() const
{
    return m_timer->isActive();
}

int LmLoadingTipItem::step() const
{
    return m_step;
}

QSize LmLoadingTipItem::sizeHint() const
{
    return QSize(100, 100);
}

void LmLoadingTipItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const qreal side = qMin(width(), height());
    p.translate(width() / 2.0, height() / 2.0);
    const qreal outer = side * 0.42;
    const qreal inner = side * 0.22;
    QPen pen(Qt::white);
    pen.setWidthF(qMax<qreal>(2.0, side * 0.07));
    pen.setCapStyle(Qt::RoundCap);
    for (int i = 0; i < kStrokes; ++i) {
        // Ticks since the stroke was the bright one; adding kStrokes keeps the value from going
        // negative. At step 2, stroke 2 has age 0 and full opacity, stroke 1 has age 1 and about
        // 0.93, and stroke 3 has age 11 and about 0.27.
        const int age = (m_step - i + kStrokes) % kStrokes;
        QColor c(255, 255, 255);
        c.setAlphaF(isRunning() ? 1.0 - age * (0.8 / kStrokes) : 0.35);
        pen.setColor(c);
        p.setPen(pen);
        p.save();
        p.rotate(i * 360.0 / kStrokes);
        p.drawLine(QPointF(0, -inner), QPointF(0, -outer));
        p.restore();
    }
}
