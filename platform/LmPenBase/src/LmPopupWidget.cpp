/*
 * Frameless tool panel that closes itself when the user presses elsewhere in the application. A
 * filter on the whole application watches mouse presses and lets those on the panel and on its
 * tool button through; a press on another widget hides the panel. If that press hit the board
 * surface, it is swallowed with the rest of its gesture, which one flag tracks.
 */
#include "LmPopupWidget.h"

#include "LmPopupTap.h"
#include "LmScreenPlace.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>

class LmPopupWidgetPrivate
{
public:
    // Becomes null by itself when the button is destroyed, so the filter does not compare with a
    // dangling pointer.
    QPointer<QToolButton> toolAction;
    // The press that closed the panel on the board: its moves and release
    // go nowhere either.
    bool swallowing = false;
};

LmPopupWidget::LmPopupWidget(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), d(new LmPopupWidgetPrivate)
{
    setAttribute(Qt::WA_TranslucentBackground, true);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    qApp->installEventFilter(this);
}

LmPopupWidget::~LmPopupWidget()
{
    // qApp is null once the application object is gone. The filter is removed before d is deleted
    // because eventFilter() reads d.
    if (qApp)
        qApp->removeEventFilter(this);
    delete d;
}

void LmPopupWidget::setToolAction(QToolButton* button)
{
    d->toolAction = button;
}

QToolButton* LmPopupWidget::toolAction() const
{
    return d->toolAction.data();
}

void LmPopupWidget::showAbove(const QPoint& globalPoint)
{
    // The size must be settled before height() is used: with height 200 and a point at y 600, the
    // top is asked for at 390, leaving a gap of 10.
    adjustSize();
    move(lmKeepOnScreen(QGuiApplication::screenAt(globalPoint), {globalPoint.x(), globalPoint.y() - height() - 10},
                        size()));
    show();
    raise();
}

bool LmPopupWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Tested ahead of isVisible(), since the panel is already hidden while the gesture goes on.
    if (d->swallowing && watched->isWidgetType()) {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            // On a release, buttons() holds those still down, so swallowing ends with the last
            // one.
            d->swallowing = static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
            return true;
        case QEvent::MouseMove:
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::MouseButtonPress:
            d->swallowing = false;
            break;
        default:
            break;
        }
    }
    if (event->type() == QEvent::MouseButtonPress && isVisible()) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->isWindow() == false && w->window() == this)
            return false;
        if (w == this)
            return false;
        if (w && d->toolAction && (w == d->toolAction || d->toolAction->isAncestorOf(w)))
            return false;
        if (w) {
            // hide() runs hideEvent() at once, so hidePopupWidget goes out before
            // hideByClickedOtherArea.
            hide();
            emit hideByClickedOtherArea();
            // A tap on the board only closes the panel; elsewhere (another
            // tool button) it also does what it does.
            if (LmPopupTap::isBoardSurface(w)) {
                d->swallowing = true;
                return true;
            }
        }
    }
    return false;
}

void LmPopupWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit hidePopupWidget();
}

void LmPopupWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xE3, 0xE5, 0xE8), 1));
    painter.setBrush(Qt::white);
    // The half-pixel inset centres the 1-pixel outline on the edge pixels, so it is not cut off at
    // the border.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}
