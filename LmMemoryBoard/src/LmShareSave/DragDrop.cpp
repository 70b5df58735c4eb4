/*
 * Moves the target widget by filtering its mouse events; setTarget() takes the filter off the old
 * widget before it watches the new one.
 */
#include "DragDrop.h"

#include <QMouseEvent>
#include <QWidget>

DragDrop::DragDrop(QObject* parent) : QObject(parent) {}

void DragDrop::setTarget(QWidget* widget)
{
    if (m_target)
        m_target->removeEventFilter(this);
    m_target = widget;
    m_dragging = false;
    if (widget)
        widget->installEventFilter(this);
}

bool DragDrop::eventFilter(QObject* watched, QEvent* event)
{
    if (m_target && watched == m_target) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                m_pressPos = mouse->pos();
                m_dragging = true;
            }
            break;
        }
        case QEvent::MouseMove:
            // Positions are relative to the widget: pressed at (10,10) and moved to (15,12), it
            // shifts by (5,2), which puts the cursor back over (10,10).
            if (m_dragging)
                m_target->move(m_target->pos() + static_cast<QMouseEvent*>(event)->pos() - m_pressPos);
            break;
        case QEvent::MouseButtonRelease:
            m_dragging = false;
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
