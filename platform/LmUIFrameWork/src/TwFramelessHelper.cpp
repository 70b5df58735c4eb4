/*
 * Makes widgets frameless and lets the user move and resize them with the mouse. activateOn()
 * registers a widget and installs this object as its event filter; from then on a left press
 * records the start state, moves apply the distance from it, and the release ends the drag. Each
 * widget has its own drag state, while the border width, title height and the two switches are
 * shared by all of them.
 */
#include "TwFramelessHelper.h"

#include <QHash>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace {
// Bit flags, so that a corner is the sum of two edges: top left is 1 + 4 = 5.
enum Edge { None = 0, Left = 1, Right = 2, Top = 4, Bottom = 8 };

struct DragState
{
    bool pressed = false;
    int edges = None;
    QPoint pressGlobal;
    QRect startGeometry;
};
} // namespace

class TwFramelessHelperPrivate
{
public:
    QHash<QWidget*, DragState> widgets;
    bool movable = true;
    bool resizable = true;
    int border = 5;
    int titleHeight = 0;

    int edgesAt(QWidget* w, const QPoint& pos) const
    {
        if (!resizable)
            return None;
        int e = None;
        // With a border of 5 and a width of 400, x up to 5 is the left edge and x from 395 the
        // right. Left and Right exclude each other, as do Top and Bottom, so at most two bits are
        // set.
        if (pos.x() <= border)
            e |= Left;
        else if (pos.x() >= w->width() - border)
            e |= Right;
        if (pos.y() <= border)
            e |= Top;
        else if (pos.y() >= w->height() - border)
            e |= Bottom;
        return e;
    }

    static Qt::CursorShape cursorFor(int e)
    {
        // Corners have to be tested before single edges, as a corner also passes the tests below.
        if ((e & Left && e & Top) || (e & Right && e & Bottom))
            return Qt::SizeFDiagCursor;
        if ((e & Right && e & Top) || (e & Left && e & Bottom))
            return Qt::SizeBDiagCursor;
        if (e & (Left | Right))
            return Qt::SizeHorCursor;
        if (e & (Top | Bottom))
            return Qt::SizeVerCursor;
        return Qt::ArrowCursor;
    }
};

TwFramelessHelper::TwFramelessHelper(QObject* parent)
    : QObject(parent), d(new TwFramelessHelperPrivate)
{
}

TwFramelessHelper::~TwFramelessHelper()
{
    const auto keys = d->widgets.keys();
    for (QWidget* w : keys)
        w->removeEventFilter(this);
    delete d;
}

void TwFramelessHelper::activateOn(QWidget* widget)
{
    if (!widget || d->widgets.contains(widget))
        return;
    // Changing the window flags hides a widget, so its visibility is noted first and restored at
    // the end.
    const bool visible = widget->isVisible();
    widget->setWindowFlags(widget->windowFlags() | Qt::FramelessWindowHint);
    // Without tracking, moves arrive only while a button is held, and the cursor couldn't change
    // over the edges.
    widget->setMouseTracking(true);
    widget->setAttribute(Qt::WA_Hover, true);
    widget->installEventFilter(this);
    d->widgets.insert(widget, DragState());
    // Drops the entry of a dying widget, so that the destructor doesn't call into it. By now only
    // its QObject part is left, and the pointer serves merely as a key.
    connect(widget, &QObject::destroyed, this, [this](QObject* o) {
        d->widgets.remove(static_cast<QWidget*>(o));
    });
    if (visible)
        widget->show();
}

void TwFramelessHelper::removeFrom(QWidget* widget)
{
    if (!widget || !d->widgets.contains(widget))
        return;
    d->widgets.remove(widget);
    widget->removeEventFilter(this);
    widget->setWindowFlags(widget->windowFlags() & ~Qt::FramelessWindowHint);
}

bool TwFramelessHelper::isActivatedOn(QWidget* widget) const
{
    return d->widgets.contains(widget);
}

void TwFramelessHelper::setWidgetMovable(bool movable) { d->movable = movable; }
void TwFramelessHelper::setWidgetResizable(bool resizable) { d->resizable = resizable; }
bool TwFramelessHelper::widgetMovable() const { return d->movable; }
bool TwFramelessHelper::widgetResizable() const { return d->resizable; }
void TwFramelessHelper::setBorderWidth(int width) { d->border = qMax(1, width); }
int TwFramelessHelper::borderWidth() const { return d->border; }
void TwFramelessHelper::setTitleHeight(int height) { d->titleHeight = qMax(0, height); }
int TwFramelessHelper::titleHeight() const { return d->titleHeight; }

bool TwFramelessHelper::eventFilter(QObject* obj, QEvent* event)
{
    QWidget* w = qobject_cast<QWidget*>(obj);
    auto it = w ? d->widgets.find(w) : d->widgets.end();
    // Objects that aren't registered widgets get the default handling.
    if (it == d->widgets.end())
        return QObject::eventFilter(obj, event);
    DragState& st = it.value();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton)
            break;
        st.edges = d->edgesAt(w, me->pos());
        // A title height of 0 makes the whole widget a handle for moving; with 30, only y up to 30
        // counts.
        const bool inTitle = d->titleHeight <= 0 || me->pos().y() <= d->titleHeight;
        // A press that starts neither a resize nor a move goes on to the widget itself.
        if (st.edges == None && !(d->movable && inTitle))
            break;
        st.pressed = true;
        // Global coordinates are needed because the widget moves under the pointer during the
        // drag, which would shift local ones.
        st.pressGlobal = me->globalPos();
        st.startGeometry = w->geometry();
        return true;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (!st.pressed) {
            if (d->resizable)
                w->setCursor(TwFramelessHelperPrivate::cursorFor(d->edgesAt(w, me->pos())));
            break;
        }
        // The distance is taken from the press, not from the last move, so rounding and limits
        // don't build up over the drag.
        const QPoint delta = me->globalPos() - st.pressGlobal;
        if (st.edges == None) {
            w->move(st.startGeometry.topLeft() + delta);
            return true;
        }
        QRect g = st.startGeometry;
        // The larger of the layout's hint and the set minimum applies to each dimension.
        const QSize minSize = w->minimumSizeHint().expandedTo(w->minimumSize());
        // The opposite edge stays put. With left 100, right 499 and a minimum width of 200,
        // dragging by 350 would give 450, but the limit 499 - 200 stops the edge at 299.
        if (st.edges & Left)
            g.setLeft(qMin(g.left() + delta.x(), g.right() - minSize.width()));
        if (st.edges & Right)
            g.setRight(qMax(g.right() + delta.x(), g.left() + minSize.width()));
        if (st.edges & Top)
            g.setTop(qMin(g.top() + delta.y(), g.bottom() - minSize.height()));
        if (st.edges & Bottom)
            g.setBottom(qMax(g.bottom() + delta.y(), g.top() + minSize.height()));
        w->setGeometry(g);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (st.pressed) {
            st.pressed = false;
            st.edges = None;
            return true;
        }
        break;
    case QEvent::Leave:
        // During a drag the pointer may leave the widget for a moment; the resize cursor is kept
        // until the drag is over.
        if (!st.pressed)
            w->unsetCursor();
        break;
    default:
        break;
    }
    return QObject::eventFilter(obj, event);
}
