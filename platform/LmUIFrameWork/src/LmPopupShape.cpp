#include "LmPopupShape.h"

#include <QApplication>
#include <QBitmap>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

const char* const kShaped = "lmShapedForNoCompositor";

// Whether a compositing manager owns the screen's _NET_WM_CM_S<n> selection,
// asked on a connection of our own (Qt's is not public).
class LmCompositorProbe
{
public:
    static LmCompositorProbe& instance()
    {
        static LmCompositorProbe probe;
        return probe;
    }
    bool running()
    {
        if (!m_connection)
            return true; // nothing known: leave the windows as they are
        xcb_get_selection_owner_reply_t* reply =
            xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, m_atom), nullptr);
        const bool owned = reply && reply->owner != XCB_NONE;
        std::free(reply);
        return owned;
    }

private:
    LmCompositorProbe()
    {
        int screen = 0;
        m_connection = xcb_connect(nullptr, &screen);
        if (xcb_connection_has_error(m_connection)) {
            xcb_disconnect(m_connection);
            m_connection = nullptr;
            return;
        }
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(name.size()), name.constData()), nullptr);
        if (!atom) {
            xcb_disconnect(m_connection);
            m_connection = nullptr;
            return;
        }
        m_atom = atom->atom;
        std::free(atom);
    }
    ~LmCompositorProbe()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
    }
    xcb_connection_t* m_connection = nullptr;
    xcb_atom_t m_atom = XCB_NONE;
};

bool isPanelWindow(const QWidget* window)
{
    if (!window->isWindow() || !window->testAttribute(Qt::WA_TranslucentBackground))
        return false;
    const Qt::WindowType type = window->windowType();
    const bool frameless = (window->windowFlags() & Qt::FramelessWindowHint) || type == Qt::Popup ||
                           type == Qt::ToolTip;
    if (!frameless || window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return false;
    const QScreen* screen = window->screen();
    if (!screen)
        return false;
    const QSize whole = screen->geometry().size();
    return qint64(window->width()) * window->height() * 2 < qint64(whole.width()) * whole.height();
}

class LmPopupShaper : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() == QEvent::Show || event->type() == QEvent::Resize) && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->isVisible())
                lmShapeTranslucentWindow(widget);
        }
        return false;
    }
};

} // namespace

bool lmShapeTranslucentWindow(QWidget* window)
{
    if (!window || QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    const bool shaped = window->property(kShaped).toBool();
    if (!isPanelWindow(window) || LmCompositorProbe::instance().running()) {
        if (shaped) {
            window->clearMask();
            window->setProperty(kShaped, false);
        }
        return false;
    }
    // What the window paints, on nothing: its corners and the outer part of
    // its shadow stay transparent. (A cut given before would clip it.)
    QImage painted(window->size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    if (shaped)
        window->clearMask();
    window->render(&painted, QPoint(), QRegion(), QWidget::DrawChildren);
    const QRegion cut(QBitmap::fromImage(painted.createAlphaMask()));
    if (cut.isEmpty()) {
        // Paints nothing yet: a cut would hide it whole.
        window->setProperty(kShaped, false);
        return false;
    }
    window->setMask(cut);
    window->setProperty(kShaped, true);
    return true;
}

void lmShapeTranslucentWindows()
{
    static LmPopupShaper* shaper = nullptr;
    if (shaper || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    shaper = new LmPopupShaper(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(shaper);
}
