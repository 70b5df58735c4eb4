/*
 * Shows a short message on a rounded dark box that hides itself after a given time. showToast()
 * stores the text, sizes and places the box, and starts a single-shot timer whose timeout hides it
 * and emits sigToastHidden(). toastFor() keeps one toast per window for reuse.
 */
#include "LmToast.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>

class LmToastPrivate
{
public:
    QString text;
    QTimer timer;
};

LmToast::LmToast(QWidget* parent) : QWidget(parent), d(new LmToastPrivate)
{
    setObjectName("LmToast");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    if (!parent)
        setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    else
        parent->installEventFilter(this);
    // Lets eventFilter() see the parent's resizes and place the toast anew.
    d->timer.setSingleShot(true);
    connect(&d->timer, &QTimer::timeout, this, [this] {
        hide();
        emit sigToastHidden();
    });
    hide();
}

LmToast::~LmToast()
{
    delete d;
}

void LmToast::showToast(const QString& text, int msec)
{
    d->text = text;
    QFont f = font();
    f.setPixelSize(18);
    setFont(f);
    place();
    show();
    raise();
    update();
    // Starting a running timer restarts it, so a second message gets its full time; qMax turns
    // zero or negative times into 1 ms.
    d->timer.start(qMax(1, msec));
}

QString LmToast::text() const
{
    return d->text;
}

bool LmToast::isShowing() const
{
    return isVisible() && d->timer.isActive();
}

LmToast* LmToast::toastFor(QWidget* window)
{
    static QHash<QWidget*, QPointer<LmToast>> toasts;
    // The QPointer turns null once the toast is deleted, for instance along with its parent
    // window, and the next call then creates a new one.
    QPointer<LmToast>& t = toasts[window];
    if (!t)
        t = new LmToast(window);
    return t;
}

void LmToast::place()
{
    const QFontMetrics fm(font());
    // In a parent 1000 wide the box may take 920 and the text wraps at 872, leaving the 24 pixels
    // on each side that paintEvent() insets.
    const int maxWidth = parentWidget() ? qMax(200, parentWidget()->width() - 80) : 800;
    QRect br = fm.boundingRect(QRect(0, 0, maxWidth - 48, 10000),
                               Qt::AlignCenter | Qt::TextWordWrap, d->text);
    const QSize sz(qMin(maxWidth, br.width() + 48), br.height() + 28);
    resize(sz);
    if (parentWidget()) {
        const QRect pr = parentWidget()->rect();
        move((pr.width() - sz.width()) / 2, pr.height() * 3 / 4 - sz.height() / 2);
    }
}

void LmToast::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 10, 10);
    p.fillPath(path, QColor(0, 0, 0, 179));
    p.setPen(Qt::white);
    p.drawText(rect().adjusted(24, 14, -24, -14), Qt::AlignCenter | Qt::TextWordWrap, d->text);
}

bool LmToast::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    return QWidget::eventFilter(watched, event);
}
