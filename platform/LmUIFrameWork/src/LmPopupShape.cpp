#include "LmPopupShape.h"

#include <QApplication>
#include <QBitmap>
#include <QGuiApplication>
#include <QImage>
#include <QLibrary>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

const char* const kShaped = "lmShapedForNoCompositor";

// Whether a compositing manager owns the screen's _NET_WM_CM_S<n> selection,
// asked on a connection of our own (Qt's is not public). libxcb is opened at
// the first question, on X11 only, where Qt's platform has loaded it already:
// the board links nothing of X itself.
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
            m_ownerReply(m_connection, m_owner(m_connection, m_atom), nullptr);
        const bool owned = reply && reply->owner != XCB_NONE;
        std::free(reply);
        return owned;
    }

private:
    LmCompositorProbe()
    {
        m_library.setFileNameAndVersion(QStringLiteral("xcb"), 1);
        if (!m_library.load())
            return;
        auto connect = reinterpret_cast<decltype(&xcb_connect)>(m_library.resolve("xcb_connect"));
        auto hasError = reinterpret_cast<decltype(&xcb_connection_has_error)>(m_library.resolve("xcb_connection_has_error"));
        auto intern = reinterpret_cast<decltype(&xcb_intern_atom)>(m_library.resolve("xcb_intern_atom"));
        auto internReply = reinterpret_cast<decltype(&xcb_intern_atom_reply)>(m_library.resolve("xcb_intern_atom_reply"));
        m_disconnect = reinterpret_cast<decltype(&xcb_disconnect)>(m_library.resolve("xcb_disconnect"));
        m_owner = reinterpret_cast<decltype(&xcb_get_selection_owner)>(m_library.resolve("xcb_get_selection_owner"));
        m_ownerReply =
            reinterpret_cast<decltype(&xcb_get_selection_owner_reply)>(m_library.resolve("xcb_get_selection_owner_reply"));
        if (!connect || !hasError || !intern || !internReply || !m_disconnect || !m_owner || !m_ownerReply)
            return;
        int screen = 0;
        xcb_connection_t* connection = connect(nullptr, &screen);
        if (hasError(connection)) {
            m_disconnect(connection);
            return;
        }
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
        xcb_intern_atom_reply_t* atom =
            internReply(connection, intern(connection, 0, uint16_t(name.size()), name.constData()), nullptr);
        if (!atom) {
            m_disconnect(connection);
            return;
        }
        m_atom = atom->atom;
        std::free(atom);
        m_connection = connection;
    }
    ~LmCompositorProbe()
    {
        if (m_connection)
            m_disconnect(m_connection);
    }
    QLibrary m_library;
    decltype(&xcb_disconnect) m_disconnect = nullptr;
    decltype(&xcb_get_selection_owner) m_owner = nullptr;
    decltype(&xcb_get_selection_owner_reply) m_ownerReply = nullptr;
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

// Cuts window to what it paints while it is such a panel and no compositing
// manager runs, else takes away a cut it gave.
void shapeWindow(QWidget* window)
{
    const bool shaped = window->property(kShaped).toBool();
    if (!isPanelWindow(window) || LmCompositorProbe::instance().running()) {
        if (shaped) {
            window->clearMask();
            window->setProperty(kShaped, false);
        }
        return;
    }
    // What the window paints, on nothing: its corners and the outer part of
    // its shadow stay transparent. (A cut given before would clip it.)
    QImage painted(window->size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    if (shaped)
        window->clearMask();
    window->render(&painted, QPoint(), QRegion(), QWidget::DrawChildren);
    const QRegion cut(QBitmap::fromImage(painted.createAlphaMask()));
    // A window that paints nothing yet keeps no cut: it would hide it whole.
    window->setProperty(kShaped, !cut.isEmpty());
    if (!cut.isEmpty())
        window->setMask(cut);
}

class LmPopupShaper : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::Resize || type == QEvent::LanguageChange)
            && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->isVisible()) {
                // Cut now, so that it shows cut at once, and again once its
                // layout has placed the panel at the new size and its texts
                // are in (both come after this event).
                if (type != QEvent::LanguageChange)
                    shapeWindow(widget);
                later(widget);
            }
        }
        return false;
    }

private:
    void later(QWidget* window)
    {
        if (!m_pending.contains(window))
            m_pending.append(window);
        if (m_pending.size() > 1)
            return;
        QTimer::singleShot(0, this, [this] {
            const QList<QPointer<QWidget>> pending = m_pending;
            m_pending.clear();
            for (const QPointer<QWidget>& w : pending) {
                if (w && w->isVisible())
                    shapeWindow(w);
            }
        });
    }

    QList<QPointer<QWidget>> m_pending;
};

} // namespace

void lmShapeTranslucentWindows()
{
    static LmPopupShaper* shaper = nullptr;
    if (shaper || !qobject_cast<QApplication*>(QCoreApplication::instance()) ||
        QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    shaper = new LmPopupShaper(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(shaper);
}
