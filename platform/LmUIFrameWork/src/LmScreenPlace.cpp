#include "LmScreenPlace.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QInputEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QTouchEvent>
#include <QWidget>
#include <QWindow>

namespace {

// Space between a window and the control it opens beside.
constexpr int kGap = 8;
// A control pressed longer ago than this opened nothing shown now.
constexpr qint64 kOpenerMs = 2000;

QPoint keepInside(QPoint topLeft, const QSize& size, const QRect& area)
{
    if (!area.isValid())
        return topLeft;
    topLeft.setX(qBound(area.left(), topLeft.x(), qMax(area.left(), area.right() + 1 - size.width())));
    topLeft.setY(qBound(area.top(), topLeft.y(), qMax(area.top(), area.bottom() + 1 - size.height())));
    return topLeft;
}

QRect availableArea(const QRect& near)
{
    QScreen* screen = QGuiApplication::screenAt(near.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

class LmWindowPlacer : public QObject
{
public:
    static LmWindowPlacer* instance()
    {
        static QPointer<LmWindowPlacer> placer;
        if (!placer && qApp) {
            placer = new LmWindowPlacer(qApp);
            qApp->installEventFilter(placer);
        }
        return placer;
    }

    QWidget* boardWindow() const
    {
        QWidget* board = m_board ? m_board() : nullptr;
        return board ? board->window() : nullptr;
    }

    // Where the control pressed just before is on the screen, while it is
    // still shown and not part of window; null when there is none.
    QRect recentOpener(const QWidget* window) const
    {
        if (!m_pressed || !m_pressedAt.isValid() || m_pressedAt.elapsed() > kOpenerMs)
            return QRect();
        if (!m_pressed->isVisible() || m_pressed->window() == window)
            return QRect();
        return m_pressedRect;
    }

    // A window without a parent window becomes transient for the board's.
    static void keepInFront(QWidget* window, const QWidget* board)
    {
        if (!window->parentWidget() && window->windowHandle() && board->windowHandle()
            && !window->windowHandle()->transientParent())
            window->windowHandle()->setTransientParent(board->windowHandle());
    }

    void putInFront(QWidget* window, const QRect& opener)
    {
        QWidget* board = boardWindow();
        if (!board || window == board)
            return;
        keepInFront(window, board);
        const QRect around = opener.isValid() ? opener : board->frameGeometry();
        const QRect area = availableArea(around);
        window->move(opener.isValid() ? lmPlaceNextTo(around, window->size(), area)
                                      : lmPlaceCentred(around, window->size(), area));
    }

    std::function<QWidget*()> m_board;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin: {
            // The press goes to the innermost control first, then to the
            // parents that it is passed on to: keep the first.
            auto* input = static_cast<QInputEvent*>(event);
            auto* widget = qobject_cast<QWidget*>(watched);
            const bool passedOn = input == m_pressEvent && input->timestamp() == m_pressedStamp;
            if (widget && !passedOn && opensFromAMenu(widget)) {
                // A menu's entry has no place of its own that a window could
                // open beside: what it opens is centred on the board.
                m_pressed = nullptr;
                m_pressEvent = input;
                m_pressedStamp = input->timestamp();
            } else if (widget && !widget->isWindow() && !passedOn) {
                m_pressed = widget;
                m_pressEvent = input;
                m_pressedStamp = input->timestamp();
                m_pressedAt.start();
                m_pressedRect = screenRect(widget, input);
            }
            break;
        }
        case QEvent::Show:
            if (!event->spontaneous()) {
                if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow())
                    windowShown(widget);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    using QObject::QObject;

    void windowShown(QWidget* window)
    {
        const Qt::WindowType type = window->windowType();
        if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool)
            return;
        if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
            return;
        QWidget* board = boardWindow();
        if (!board || window == board)
            return;
        if (window->testAttribute(Qt::WA_Moved))
            keepInFront(window, board); // placed by its owner
        else if (window->isModal())
            putInFront(window, QRect()); // a prompt about the board: on its centre
        else
            putInFront(window, recentOpener(window));
    }

    // A press on a menu bar (its entries are no widgets of their own) or in a
    // pop-up menu.
    static bool opensFromAMenu(const QWidget* widget)
    {
        return qobject_cast<const QMenuBar*>(widget) || qobject_cast<const QMenu*>(widget->window());
    }

    // The control's place on the screen, from the press itself: the pointer's
    // place on the screen less its place in the control. (A window manager
    // that frames windows may leave the window positions Qt knows behind.)
    static QRect screenRect(const QWidget* widget, const QInputEvent* input)
    {
        QPoint offset = widget->mapToGlobal(QPoint(0, 0));
        if (input->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<const QMouseEvent*>(input);
            offset = mouse->globalPos() - mouse->pos();
        } else if (input->type() == QEvent::TouchBegin) {
            const auto* touch = static_cast<const QTouchEvent*>(input);
            if (!touch->touchPoints().isEmpty()) {
                const QTouchEvent::TouchPoint& point = touch->touchPoints().first();
                offset = point.screenPos().toPoint() - point.pos().toPoint();
            }
        }
        return QRect(offset, widget->size());
    }

    QPointer<QWidget> m_pressed;
    QRect m_pressedRect;
    const QEvent* m_pressEvent = nullptr;
    ulong m_pressedStamp = 0;
    QElapsedTimer m_pressedAt;
};

} // namespace

QPoint lmKeepOnScreen(const QScreen* screen, QPoint topLeft, const QSize& size)
{
    if (!screen)
        return topLeft;
    return keepInside(topLeft, size, screen->availableGeometry());
}

QPoint lmPlaceNextTo(const QRect& opener, const QSize& size, const QRect& area)
{
    QPoint at(opener.left(), opener.bottom() + 1 + kGap);
    if (area.isValid() && at.y() + size.height() > area.bottom() + 1) {
        const int above = opener.top() - kGap - size.height();
        if (above >= area.top()) {
            at.setY(above);
        } else {
            // Beside it, on the side with more room.
            const bool right = area.right() - opener.right() >= opener.left() - area.left();
            at = QPoint(right ? opener.right() + 1 + kGap : opener.left() - kGap - size.width(),
                        opener.center().y() - size.height() / 2);
        }
    }
    return keepInside(at, size, area);
}

QPoint lmPlaceCentred(const QRect& rect, const QSize& size, const QRect& area)
{
    QRect r(QPoint(0, 0), size);
    r.moveCenter(rect.center());
    return keepInside(r.topLeft(), size, area);
}

void lmPlaceWindowsInFront(std::function<QWidget*()> boardWindow)
{
    if (LmWindowPlacer* placer = LmWindowPlacer::instance())
        placer->m_board = std::move(boardWindow);
}
