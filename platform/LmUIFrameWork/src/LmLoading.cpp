/*
 * Shows a dark panel with a turning arc and a text, either as an overlay that covers its parent or
 * as a small window of its own. showLoading() and hideLoading() start and stop the timer together
 * with the visibility, so nothing is repainted while it is hidden.
 */
#include "LmLoading.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

class LmLoadingPrivate
{
public:
    QString text;
    QTimer timer;
    int angle = 0;
};

LmLoading::LmLoading(QWidget* parent) : QWidget(parent), d(new LmLoadingPrivate)
{
    setObjectName("LmLoading");
    setAttribute(Qt::WA_TranslucentBackground);
    if (parent) {
        // The overlay is in no layout, so it follows the parent's size through this filter.
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    } else {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        resize(240, 180);
    }
    d->timer.setInterval(40);
    connect(&d->timer, &QTimer::timeout, this, [this] {
        // 12 degrees every 40 ms makes a full turn in 30 ticks, about 1.2 seconds.
        d->angle = (d->angle + 12) % 360;
        update();
    });
    hide();
}

LmLoading::~LmLoading()
{
    delete d;
}

void LmLoading::setText(const QString& text)
{
    d->text = text;
    update();
}

QString LmLoading::text() const
{
    return d->text;
}

void LmLoading::showLoading()
{
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    d->timer.start();
    show();
    raise();
}

void LmLoading::hideLoading()
{
    d->timer.stop();
    hide();
}

bool LmLoading::isLoading() const
{
    // False while a parent is hidden, even though the timer is still running.
    return d->timer.isActive() && isVisible();
}

int LmLoading::angle() const
{
    return d->angle;
}

void LmLoading::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (parentWidget())
        p.fillRect(rect(), QColor(255, 255, 255, 90));
    const QSize panel(220, 150);
    const QRect pr(QPoint((width() - panel.width()) / 2, (height() - panel.height()) / 2), panel);
    QPainterPath path;
    path.addRoundedRect(QRectF(pr), 12, 12);
    p.fillPath(path, QColor(0, 0, 0, 179));

    const QRectF ring(pr.center().x() - 22, pr.top() + 24, 44, 44);
    p.setPen(QPen(QColor(255, 255, 255, 60), 5));
    p.drawEllipse(ring);
    p.setPen(QPen(QColor("#2F80ED"), 5, Qt::SolidLine, Qt::RoundCap));
    // QPainter counts arcs in sixteenths of a degree, counter-clockwise. The minus sign therefore
    // turns the arc clockwise: an angle of 90 starts at -1440, and the arc always spans 100
    // degrees.
    p.drawArc(ring, -d->angle * 16, 100 * 16);

    QFont f = font();
    f.setPixelSize(16);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(pr.left() + 10, pr.top() + 82, pr.width() - 20, 56),
               Qt::AlignCenter | Qt::TextWordWrap, d->text);
}

bool LmLoading::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}
