#include "LmPopupTap.h"

#include <QApplication>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QWidget>

LmPopupTap::LmPopupTap(QWidget* popup) : QObject(popup) {}

bool LmPopupTap::isBoardSurface(const QWidget* widget)
{
    const auto* view = widget ? qobject_cast<const QGraphicsView*>(widget->parentWidget()) : nullptr;
    return view && view->viewport() == widget;
}

void LmPopupTap::consumeBoardTaps(QWidget* popup)
{
    if (popup && !popup->findChild<LmPopupTap*>(QString(), Qt::FindDirectChildrenOnly))
        popup->installEventFilter(new LmPopupTap(popup));
}

bool LmPopupTap::eventFilter(QObject* watched, QEvent* event)
{
    auto* popup = qobject_cast<QWidget*>(watched);
    if (popup && popup == parent() && event->type() == QEvent::MouseButtonPress) {
        // Qt replays a press that closed a pop-up to the widget under it
        // unless the pop-up says otherwise; decided anew for every press.
        const auto* press = static_cast<QMouseEvent*>(event);
        const bool outside = !popup->rect().contains(press->pos());
        popup->setAttribute(Qt::WA_NoMouseReplay,
                            outside && isBoardSurface(QApplication::widgetAt(press->globalPos())));
    }
    return QObject::eventFilter(watched, event);
}
