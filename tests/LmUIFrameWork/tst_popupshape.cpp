// Pop-ups that draw a rounded panel on a transparent window, on an X server
// without a compositing manager: cut to what they paint, so that no black
// frame shows around them; framed, opaque and screen-sized windows are left
// alone, and the cut goes once a compositing manager runs.
#include "LmPopupShape.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// A frameless window painting a white panel with round corners of radius 20.
class RoundPanel : public QWidget
{
public:
    explicit RoundPanel(Qt::WindowFlags flags) : QWidget(nullptr, flags) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(rect(), 20, 20);
    }
};

// Owns the compositing manager's selection for as long as it lives, as a
// compositing manager does.
class FakeCompositor
{
public:
    FakeCompositor()
    {
        int screen = 0;
        m_c = xcb_connect(nullptr, &screen);
        const xcb_setup_t* setup = xcb_get_setup(m_c);
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
        for (int i = 0; i < screen; ++i)
            xcb_screen_next(&it);
        m_window = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, it.data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(name.size()), name.constData()), nullptr);
        xcb_set_selection_owner(m_c, m_window, atom->atom, XCB_CURRENT_TIME);
        std::free(atom);
        xcb_aux_sync();
    }
    ~FakeCompositor() { xcb_disconnect(m_c); }

private:
    void xcb_aux_sync() { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }
    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_window = 0;
};

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

class TestPopupShape : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        lmShapeTranslucentWindows();
    }

    void windows_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("translucent");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("cut");
        const int frameless = int(Qt::Tool | Qt::FramelessWindowHint);
        QTest::newRow("frameless translucent panel") << frameless << true << QSize(300, 200) << true;
        QTest::newRow("translucent pop-up") << int(Qt::Popup) << true << QSize(300, 200) << true;
        QTest::newRow("framed translucent window") << int(Qt::Window) << true << QSize(300, 200) << false;
        QTest::newRow("frameless opaque panel") << frameless << false << QSize(300, 200) << false;
        QTest::newRow("screen-sized overlay") << frameless << true << QSize(1900, 1060) << false;
    }
    void windows()
    {
        QFETCH(int, flags);
        QFETCH(bool, translucent);
        QFETCH(QSize, size);
        QFETCH(bool, cut);
        RoundPanel panel{Qt::WindowFlags(flags)};
        panel.setAttribute(Qt::WA_TranslucentBackground, translucent);
        panel.resize(size);
        panel.move(10, 10);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        const QRegion mask = panel.mask();
        if (!onX11()) {
            // Elsewhere a transparent window is always composited.
            QVERIFY(mask.isEmpty());
            return;
        }
        QCOMPARE(!mask.isEmpty(), cut);
        if (cut) {
            QVERIFY(!mask.contains(QPoint(1, 1)));
            QVERIFY(!mask.contains(QPoint(size.width() - 2, size.height() - 2)));
            QVERIFY(mask.contains(QPoint(size.width() / 2, size.height() / 2)));
            QVERIFY(mask.contains(QPoint(size.width() / 2, 1)));
            // A larger window is cut again to its new size.
            panel.resize(size + QSize(100, 100));
            QTRY_VERIFY(panel.mask().contains(QPoint(size.width() + 50, size.height() / 2)));
            QVERIFY(!panel.mask().contains(QPoint(size.width() + 98, size.height() + 98)));
        }
    }

    // The panel a window's layout places (as the settings dialogs draw
    // theirs): when the window grows, the cut takes the panel at its new
    // size, which the layout gives it only after the window's resize.
    void cutFollowsTheLayout()
    {
        if (!onX11())
            QSKIP("windows are cut on X11 only");
        QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        window.setAttribute(Qt::WA_TranslucentBackground);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(10, 10, 10, 10);
        auto* panel = new QWidget(&window);
        panel->setAttribute(Qt::WA_StyledBackground);
        panel->setStyleSheet(QStringLiteral("background:white;"));
        layout->addWidget(panel);
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.mask().contains(QPoint(280, 100)));
        QVERIFY(!window.mask().contains(QPoint(295, 100)));
        window.resize(400, 200);
        QTRY_VERIFY(window.mask().contains(QPoint(380, 100)));
        QVERIFY(!window.mask().contains(QPoint(395, 100)));
    }

    void compositorTakesTheCutAway()
    {
        if (!onX11())
            QSKIP("a compositing manager's selection exists on X11 only");
        RoundPanel panel{Qt::Tool | Qt::FramelessWindowHint};
        panel.setAttribute(Qt::WA_TranslucentBackground);
        panel.resize(300, 200);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(!panel.mask().isEmpty());
        {
            FakeCompositor compositor;
            panel.hide();
            panel.show();
            QVERIFY(panel.mask().isEmpty());
            RoundPanel other{Qt::Tool | Qt::FramelessWindowHint};
            other.setAttribute(Qt::WA_TranslucentBackground);
            other.resize(300, 200);
            other.show();
            QVERIFY(other.mask().isEmpty());
        }
        // The compositing manager gone, the next show cuts again.
        panel.hide();
        panel.show();
        QVERIFY(!panel.mask().isEmpty());
    }
};

QTEST_MAIN(TestPopupShape)
#include "tst_popupshape.moc"
