// The twelve effect renderers drawn on a real board view's viewport, rendered
// offscreen into a QImage with a two-colour item (red left, blue right), and
// into a plain picture that is no viewport.

#include "ItemEffects.h"
#include "ItemEffectTypes.h"
#include "tst_animsupport.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Serves as scene rectangle, view size and the page passed to the renderers that need one. With
// the view aligned top left, one scene unit is one viewport pixel, so the expected rectangles
// below can be read as pixel positions.
const QRectF Page(0, 0, 800, 600);
// The item's top-left corner, well inside the page, so the half-way positions of the float tests
// stay unclipped.
const QPointF ItemPos(300, 200);
// The item's rectangle on the viewport.
const QRect ItemRect(300, 200, TwoColourItem::Width, TwoColourItem::Height);

using Make = std::function<ItemBase*(QGraphicsItem*)>;

// What a renderer draws: the renderer, made for an item.
struct Renderer
{
    // Key for rendererNamed() and row tag in the test output. It has to be unique, because the
    // lookup stops at the first match.
    const char* name;
    // Returns a fresh renderer on each call. Whoever calls it hands the result to
    // setGraphicsEffect(), which makes the item its owner.
    Make make;
    // True when setFrame() is given elapsed milliseconds, false when it is given progress from 0
    // to 1. It decides what "at rest" means: 0 for the first kind, 1 for the second.
    bool counting;
};

// Filled on the first call and constant afterwards, so pointers into the list stay valid for the
// whole run. A new entry is picked up by atRest() and strip() by itself; hiddenAtZero() and
// counting() name their rows by hand.
const QList<Renderer>& renderers()
{
    static const QList<Renderer> all{
        {"Transparent", [](QGraphicsItem* i) { return new ItemTransparent(i); }, false},
        {"Shutters 12", [](QGraphicsItem* i) { return new ItemShutters(i, ED_Horizontal); }, false},
        {"Shutters 13", [](QGraphicsItem* i) { return new ItemShutters(i, ED_Verticality); }, false},
        {"Erase in 0", [](QGraphicsItem* i) { return new ItemErase(i, ED_L2R, true); }, false},
        {"Erase out 6", [](QGraphicsItem* i) { return new ItemErase(i, ED_B2T, false); }, false},
        {"Float in 4", [](QGraphicsItem* i) { return new ItemFloat(i, Page, ED_T2B, true); }, false},
        {"Float out 2", [](QGraphicsItem* i) { return new ItemFloat(i, Page, ED_R2L, false); }, false},
        {"Scale", [](QGraphicsItem* i) { return new ItemScale(i); }, false},
        {"Rotate fading", [](QGraphicsItem* i) { return new ItemRotate(i, true); }, false},
        {"Drop", [](QGraphicsItem* i) { return new ItemDrop(i, Page); }, false},
        {"Translate 0", [](QGraphicsItem* i) { return new ItemTranslate(i, Page, ED_L2R); }, false},
        {"Flashing", [](QGraphicsItem* i) { return new ItemFlashing(i); }, true},
        {"Shaking", [](QGraphicsItem* i) { return new ItemShaking(i); }, true},
        {"Heartbeating", [](QGraphicsItem* i) { return new ItemHeartbeating(i); }, true},
        {"Rotate turning", [](QGraphicsItem* i) { return new ItemRotate(i, false); }, true},
        {"Flip", [](QGraphicsItem* i) { return new ItemFlip(i); }, true},
    };
    return all;
}

// Gives null for an unknown name. Several tests dereference the result directly, so a name in
// their data tables must match the list letter for letter.
const Renderer* rendererNamed(const QString& name)
{
    for (const Renderer& r : renderers()) {
        if (name == QLatin1String(r.name))
            return &r;
    }
    return nullptr;
}

// Leaves room for slight blending: a channel at 246 still passes as white, while 245 counts as
// ink. Alpha is ignored.
bool isWhite(QRgb c)
{
    return qRed(c) > 245 && qGreen(c) > 245 && qBlue(c) > 245;
}

// The smallest rectangle holding every pixel that is not white.
QRect inkBounds(const QImage& image)
{
    // Starts as a null rectangle, which the union ignores, so the first ink pixel sets the bounds.
    // With no ink the result stays QRect(), and the tests compare against that for "nothing
    // shown".
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        // The cast needs an image with 32 bits per pixel. The callers pass RGB32 or premultiplied
        // ARGB32.
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (!isWhite(line[x]))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Runs of ink along a line of pixels.
int inkRuns(const QImage& image, QPoint from, QPoint step, int count)
{
    // Counts the steps from white to ink, so the pixels ink, ink, white, ink give 2. Since inside
    // starts false, ink on the very first pixel opens a run too. The walked line must lie within
    // the image.
    int runs = 0;
    bool inside = false;
    for (int i = 0; i < count; ++i, from += step) {
        const bool ink = !isWhite(image.pixel(from));
        runs += ink && !inside;
        inside = ink;
    }
    return runs;
}

// Compares channel by channel without alpha. The tolerance takes up rounding in blending, where
// half-faded red on white may come out as 127 or 128 in green and blue.
bool near(QRgb c, QColor want, int tolerance = 4)
{
    return qAbs(qRed(c) - want.red()) <= tolerance && qAbs(qGreen(c) - want.green()) <= tolerance &&
           qAbs(qBlue(c) - want.blue()) <= tolerance;
}

QString describe(QRgb c)
{
    return QColor(c).name();
}

} // namespace

// The tests share one scene, view and item, and compare pictures of the viewport with the expected
// geometry or with the two reference pictures from initTestCase(). They depend on the item being
// back at ItemPos, visible and without an effect when a test ends; renderWith() and the tests that
// install an effect themselves take care of that.
class TstRenderers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A fixed scene rectangle keeps the view from following the item's bounds when an effect
        // or a test moves it.
        m_scene.reset(new QGraphicsScene(Page));
        m_scene->setBackgroundBrush(Qt::white);
        m_item = new TwoColourItem;
        m_item->setPos(ItemPos);
        // The scene now owns the item; m_item is just a way to reach it.
        m_scene->addItem(m_item);
        m_view.reset(new QGraphicsView(m_scene.get()));
        // A frame or scroll bars would take pixels from the viewport, and the viewport has to be
        // exactly as large as the page.
        m_view->setFrameShape(QFrame::NoFrame);
        m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Puts scene point (0, 0) on viewport pixel (0, 0) instead of centring the scene.
        m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_view->resize(int(Page.width()), int(Page.height()));
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        // The fixed pixel positions in the tests hold only at this size, so a different viewport
        // stops the run here and not in dozens of rows later.
        QCOMPARE(m_view->viewport()->size(), Page.size().toSize());
        // An empty maker means no effect, so the 0 is not used. The check after it proves that the
        // item's ink fills ItemRect exactly, which the later bounds rely on.
        m_plain = renderWith(nullptr, 0);
        QCOMPARE(inkBounds(m_plain), ItemRect);
        // The second reference is the same viewport with the item hidden. The item must be shown
        // again before the first test draws it.
        m_item->hide();
        m_empty = renderWith(nullptr, 0);
        m_item->show();
        QVERIFY(inkBounds(m_empty).isNull());
    }

    void cleanupTestCase()
    {
        // The view goes before the scene it displays. Deleting the scene deletes the item, so
        // m_item must not be used after this.
        m_view.reset();
        m_scene.reset();
    }

    // At rest (f = 1, or 0 ms for the counting ones) every renderer draws the
    // item exactly as it draws without an effect.
    void atRest_data() { rendererRows(); }
    void atRest()
    {
        QFETCH(QString, name);
        const Renderer* r = rendererNamed(name);
        QVERIFY(r);
        // Rest is 0 ms for a counting renderer and full progress for the others. The comparison
        // that follows is pixel for pixel, so a shift or blend of a single level fails the row.
        const QImage image = renderWith(r->make, r->counting ? 0 : 1);
        QVERIFY(image == m_plain);
    }

    // At f = 0 the fading, wiping and blinds renderers show nothing.
    void hiddenAtZero_data()
    {
        // Scale is left out here and has its own test at half size. The counting renderers are
        // left out because 0 is their rest position.
        QTest::addColumn<QString>("name");
        for (const char* n : {"Transparent", "Shutters 12", "Shutters 13", "Erase in 0", "Erase out 6", "Float in 4",
                              "Float out 2", "Rotate fading", "Drop", "Translate 0"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void hiddenAtZero()
    {
        QFETCH(QString, name);
        const QImage image = renderWith(rendererNamed(name)->make, 0);
        // Compared with the empty viewport and not through inkBounds(), so even a tint too faint
        // to count as ink is noticed.
        QVERIFY(image == m_empty);
    }

    void erase_data() { directionRows(); }
    // Both modes are drawn at the same f = 0.5, where they must show complementary halves: from
    // the left, entering shows x 300 to 439 and leaving 440 to 579. Directions outside the four
    // sides show the whole item in both modes.
    void erase()
    {
        QFETCH(int, direction);
        QFETCH(QRect, entering);
        QFETCH(QRect, leaving);
        QImage image = renderWith([=](QGraphicsItem* i) { return new ItemErase(i, direction, true); }, 0.5);
        QCOMPARE(inkBounds(image), entering);
        image = renderWith([=](QGraphicsItem* i) { return new ItemErase(i, direction, false); }, 0.5);
        QCOMPARE(inkBounds(image), leaving);
    }

    void floating_data()
    {
        QTest::addColumn<int>("direction");
        // The moved corner is enough as data because the size does not change: from the left, 300
        // - 100 = 200 across with the same height on the page.
        QTest::addColumn<QPoint>("entering"); // moved top-left at f = 0.5 (100 units)
        QTest::newRow("0 from the left") << 0 << QPoint(200, 200);
        QTest::newRow("2 from the right") << 2 << QPoint(400, 200);
        QTest::newRow("4 from above") << 4 << QPoint(300, 100);
        QTest::newRow("6 from below") << 6 << QPoint(300, 300);
        // Directions without a side must leave the item in place, but the test still expects them
        // to be faded.
        for (int d : {1, 3, 8, 12, 13, -1})
            QTest::newRow(qPrintable(QStringLiteral("%1 unmoved").arg(d))) << d << ItemPos.toPoint();
    }
    void floating()
    {
        QFETCH(int, direction);
        QFETCH(QPoint, entering);
        // The direction is captured by value, so the maker does not depend on the locals of the
        // test.
        QImage image = renderWith([=](QGraphicsItem* i) { return new ItemFloat(i, Page, direction, true); }, 0.5);
        QCOMPARE(inkBounds(image), QRect(entering, ItemRect.size()));
        // Faded to half on white.
        QVERIFY(near(image.pixel(entering + QPoint(10, 10)), QColor(255, 127, 127)));
        // Leaving, it floats toward the opposite side.
        image = renderWith([=](QGraphicsItem* i) { return new ItemFloat(i, Page, direction, false); }, 0.5);
        // Mirrors the entering corner about the item's place: entering at x = 200 gives 2 * 300 -
        // 200 = 400 for leaving. An unmoved direction maps onto itself.
        QCOMPARE(inkBounds(image), QRect(2 * ItemRect.topLeft() - entering, ItemRect.size()));
    }

    void translate_data()
    {
        QTest::addColumn<int>("direction");
        // At f = 0.5 the item is half the way to lying just outside the page. To the right that is
        // (800 - 300) / 2 = 250, so it starts at 550 and 250 of its 280 pixels fit. To the left it
        // is (300 + 280) / 2 = 290, which gives x = 10.
        QTest::addColumn<QRect>("shown"); // at f = 0.5, clipped to the page
        QTest::newRow("0 to the right") << 0 << QRect(550, 200, 250, 140);
        QTest::newRow("2 to the left") << 2 << QRect(10, 200, 280, 140);
        QTest::newRow("4 downwards") << 4 << QRect(300, 400, 280, 140);
        QTest::newRow("6 upwards") << 6 << QRect(300, 30, 280, 140);
        // For other directions the item stays where it is, in full, although f is 0.5.
        for (int d : {1, 5, 9, 12, 99})
            QTest::newRow(qPrintable(QStringLiteral("%1 unmoved").arg(d))) << d << ItemRect;
    }
    void translate()
    {
        QFETCH(int, direction);
        QFETCH(QRect, shown);
        const QImage image = renderWith([=](QGraphicsItem* i) { return new ItemTranslate(i, Page, direction); }, 0.5);
        QCOMPARE(inkBounds(image), shown);
    }

    // Fourteen bands at f = 0.5: horizontal for every direction but 13.
    void shutters_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("vertical");
        // Unnumbered
        for (int d : {0, 2, 4, 6, 12, 99, -1})
            QTest::newRow(qPrintable(QString::number(d))) << d << false;
        QTest::newRow("13") << 13 << true;
    }
    void shutters()
    {
        QFETCH(int, direction);
        QFETCH(bool, vertical);
        const QImage image = renderWith([=](QGraphicsItem* i) { return new ItemShutters(i, direction); }, 0.5);
        // One line is walked down and one across. Across the bands it meets 14 runs; along them it
        // must meet one, which also needs the line to fall inside a drawn band. The offsets 25 and
        // 32 are chosen to do so: horizontal bands repeat every 140 / 14 = 10 pixels, vertical
        // ones every 280 / 14 = 20.
        const int down = inkRuns(image, ItemRect.topLeft() + QPoint(25, 0), QPoint(0, 1), ItemRect.height());
        const int across = inkRuns(image, ItemRect.topLeft() + QPoint(0, 32), QPoint(1, 0), ItemRect.width());
        QCOMPARE(down, vertical ? 1 : 14);
        QCOMPARE(across, vertical ? 14 : 1);
    }

    void rotateFadingHalfway()
    {
        // Half progress is expected to give half a turn and half opacity together. Pure blue over
        // white then becomes (127, 127, 255) and red (255, 127, 127).
        const QImage image = renderWith([](QGraphicsItem* i) { return new ItemRotate(i, true); }, 0.5);
        // Turned 180 degrees: blue on the left, red on the right, at half opacity.
        const QRgb left = image.pixel(ItemRect.left() + 40, ItemRect.center().y());
        // Sampled 40 pixels inside the edges, clear of the border between the colours in the
        // middle and of soft outer edges.
        const QRgb right = image.pixel(ItemRect.right() - 40, ItemRect.center().y());
        QVERIFY2(near(left, QColor(127, 127, 255)), qPrintable(describe(left)));
        QVERIFY2(near(right, QColor(255, 127, 127)), qPrintable(describe(right)));
        // Half a turn about the centre maps the rectangle onto itself, so other bounds would mean
        // a wrong pivot or angle.
        QCOMPARE(inkBounds(image), ItemRect);
    }

    // Counting renderers at elapsed milliseconds: the colour at the item's
    // left and right, and the rectangle drawn.
    void counting_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qreal>("ms");
        QTest::addColumn<QColor>("left");
        QTest::addColumn<QColor>("right");
        QTest::addColumn<QRect>("bounds");
        // Scaled by s about the item's centre (440, 270).
        auto scaled = [](double s) {
            // For s = 1.3 this is QRect(258, 179, 364, 182), for s = 0.9 QRect(314, 207, 252,
            // 126).
            return QRect(qRound(440 - 140 * s), qRound(270 - 70 * s), qRound(280 * s), qRound(140 * s));
        };
        // 375 ms is 125 ms into the second turn: 180 degrees.
        QTest::newRow("rotate 375 ms") << "Rotate turning" << 375.0 << QColor(Qt::blue) << QColor(Qt::red) << ItemRect;
        // A whole turn must land on the starting picture again, which together with the row above
        // fixes the period at 250 ms.
        QTest::newRow("rotate 250 ms") << "Rotate turning" << 250.0 << QColor(Qt::red) << QColor(Qt::blue) << ItemRect;
        // The beat goes above the item's size, then below it, and is back at rest at 500 ms.
        QTest::newRow("heartbeat 75 ms") << "Heartbeating" << 75.0 << QColor(Qt::red) << QColor(Qt::blue) << scaled(1.3);
        QTest::newRow("heartbeat 325 ms") << "Heartbeating" << 325.0 << QColor(Qt::red) << QColor(Qt::blue)
                                          << scaled(0.9);
        QTest::newRow("heartbeat 500 ms") << "Heartbeating" << 500.0 << QColor(Qt::red) << QColor(Qt::blue) << ItemRect;
        QTest::newRow("flashing 0 ms") << "Flashing" << 0.0 << QColor(Qt::red) << QColor(Qt::blue) << ItemRect;
        QTest::newRow("flashing 500 ms") << "Flashing" << 500.0 << QColor(Qt::red) << QColor(Qt::blue) << ItemRect;
        // In the dark phase nothing is drawn: both samples show the white background and the
        // bounds are the null rectangle.
        QTest::newRow("flashing 250 ms") << "Flashing" << 250.0 << QColor(Qt::white) << QColor(Qt::white) << QRect();
        // cos(3.14) is nearly -1: mirrored.
        QTest::newRow("flip 314 ms") << "Flip" << 314.0 << QColor(Qt::blue) << QColor(Qt::red) << ItemRect;
        QTest::newRow("flip 0 ms") << "Flip" << 0.0 << QColor(Qt::red) << QColor(Qt::blue) << ItemRect;
    }
    void counting()
    {
        QFETCH(QString, name);
        QFETCH(qreal, ms);
        QFETCH(QColor, left);
        QFETCH(QColor, right);
        QFETCH(QRect, bounds);
        const QImage image = renderWith(rendererNamed(name)->make, ms);
        // The sample points are fixed on the page. They still hit the item at scale 0.9, whose
        // left edge is at 314 while the sample is at 340.
        const QRgb l = image.pixel(ItemRect.left() + 40, ItemRect.center().y());
        const QRgb r = image.pixel(ItemRect.right() - 40, ItemRect.center().y());
        QVERIFY2(near(l, left), qPrintable(describe(l)));
        QVERIFY2(near(r, right), qPrintable(describe(r)));
        const QRect got = inkBounds(image);
        // Compares the four edges with one pixel of play, since scaled or turned edges may round
        // either way. A null rectangle compares equal to another null one, which the flashing row
        // at 250 ms needs.
        QVERIFY2(qAbs(got.left() - bounds.left()) <= 1 && qAbs(got.right() - bounds.right()) <= 1 &&
                     qAbs(got.top() - bounds.top()) <= 1 && qAbs(got.bottom() - bounds.bottom()) <= 1,
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height())));
    }

    void shakingSwings()
    {
        // 50 ms: 5 degrees; the turned box is wider and taller than the item.
        const QRect got = inkBounds(renderWith(rendererNamed("Shaking")->make, 50));
        // The box of the turned item is 280 cos 5 + 140 sin 5 = 291 wide and 140 cos 5 + 280 sin 5
        // = 164 tall, in degrees.
        QVERIFY2(qAbs(got.width() - 291) <= 2 && qAbs(got.height() - 164) <= 2,
                 qPrintable(QStringLiteral("%1x%2").arg(got.width()).arg(got.height())));
        // An unchanged centre shows that the swing turns about the middle of the item and not
        // about its corner.
        QCOMPARE(got.center(), ItemRect.center());
    }

    void scaleHalfway()
    {
        // Half of 280 by 140 is 140 by 70; kept centred on (440, 270), it starts at 440 - 70 = 370
        // and 270 - 35 = 235.
        const QRect got = inkBounds(renderWith(rendererNamed("Scale")->make, 0.5));
        QCOMPARE(got, QRect(370, 235, 140, 70));
    }

    // A picture that is no viewport (a page thumbnail, say): Drop, Float and
    // Translate show nothing, the others draw as usual.
    void notOnAViewport_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Drop") << "Drop" << false;
        QTest::newRow("Float") << "Float in 4" << false;
        QTest::newRow("Translate") << "Translate 0" << false;
        QTest::newRow("Transparent") << "Transparent" << true;
        QTest::newRow("Erase") << "Erase in 0" << true;
    }
    void notOnAViewport()
    {
        QFETCH(QString, name);
        QFETCH(bool, shown);
        ItemBase* renderer = rendererNamed(name)->make(m_item);
        // Full progress, where these renderers draw the plain item on the viewport. A missing item
        // can then be put down to the target and not to the frame.
        renderer->setFrame(1);
        m_item->setGraphicsEffect(renderer);
        QImage image(Page.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            // The inner scope ends the painter before the effect is removed and the image is read.
            QPainter painter(&image);
            // Source and target have the same size, so the item lands on the same pixels as on the
            // viewport and ItemRect can be reused.
            m_scene->render(&painter, QRectF(image.rect()), Page);
        }
        m_item->setGraphicsEffect(nullptr);
        QCOMPARE(inkBounds(image), shown ? ItemRect : QRect());
    }

    // Played on a shown view, frame after frame, the view repaints the
    // picture wherever the page-crossing renderers move it.
    void repaintsOnTheView_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("at");   // the item's place
        QTest::addColumn<QRect>("shown"); // at f = 0.5
        QTest::newRow("Translate to the left") << "Translate 2" << QPoint(300, 200) << QRect(10, 200, 280, 140);
        // Here the item touches the page's lower right corner (520 + 280 = 800, 460 + 140 = 600).
        // Its way out to the left is 800, half of it 400, so it shows at x = 120.
        QTest::newRow("Translate from the corner") << "Translate 2" << QPoint(520, 460) << QRect(120, 460, 280, 140);
        QTest::newRow("Float in from the left") << "Float in 0" << QPoint(300, 200) << QRect(200, 200, 280, 140);
        QTest::newRow("Transparent") << "Transparent" << QPoint(300, 200) << ItemRect;
    }
    void repaintsOnTheView()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, at);
        QFETCH(QRect, shown);
        m_item->setPos(at);
        // A failing check returns from the test at once. The guard still puts the item back,
        // otherwise the following tests would start with it displaced.
        const auto back = qScopeGuard([this] {
            m_item->setGraphicsEffect(nullptr);
            m_item->setPos(ItemPos);
        });
        // m_plain shows the item at ItemPos, so a reference at this row's place is needed.
        const QImage plain = renderWith(nullptr, 0);
        // The first two names are not in renderers() and are built here; other names go through
        // the lookup.
        const Make make = name == QLatin1String("Translate 2")
                              ? Make([](QGraphicsItem* i) { return new ItemTranslate(i, Page, ED_R2L); })
                          : name == QLatin1String("Float in 0")
                              ? Make([](QGraphicsItem* i) { return new ItemFloat(i, Page, ED_L2R, true); })
                              : rendererNamed(name)->make;
        // The expected frames are drawn in full into pictures first. The grabs from the screen
        // below must match them, so remains of an earlier frame or an unpainted strip show up as a
        // difference.
        const QImage quarter = renderWith(make, 0.25);
        const QImage halfway = renderWith(make, 0.5);
        QCOMPARE(inkBounds(halfway), shown);
        // render() above drew into a picture; the screen shows the page afresh.
        m_view->viewport()->repaint();
        QVERIFY(grabView() == plain);
        ItemBase* renderer = make(m_item);
        // The frame is set before the effect is installed, so the first repaint already shows this
        // progress.
        renderer->setFrame(0.25);
        m_item->setGraphicsEffect(renderer);
        // The repaint arrives through the event loop, hence the repeated tries instead of a single
        // comparison.
        QTRY_VERIFY(grabView() == quarter);
        // The renderer is now owned by the item but still installed, so the pointer is valid.
        // Changing the frame must by itself make the view repaint both the old and the new place.
        renderer->setFrame(0.5);
        QTRY_VERIFY(grabView() == halfway);
        // Deletes the renderer; the pointer must not be used below. The view then has to return to
        // the plain picture.
        m_item->setGraphicsEffect(nullptr);
        QTRY_VERIFY(grabView() == plain);
    }

    void rotateBounds()
    {
        std::unique_ptr<ItemBase> renderer(new ItemRotate(m_item, true));
        // Installed first because a QGraphicsEffect gets its source from the item it is set on.
        m_item->setGraphicsEffect(renderer.get());
        const QRectF bounds = renderer->boundingRect();
        // The item owns the renderer since it was installed and deletes it when the effect is
        // cleared. Giving up the pointer first avoids a second deletion.
        renderer.release();
        m_item->setGraphicsEffect(nullptr);
        // int(length of the diagonal) = int(313.05)
        QCOMPARE(bounds, QRectF(140 - 156.5, 70 - 156.5, 313, 313));
    }

    // Every renderer at 0, 0.25, 0.5, 0.75 and 1 (the counting ones at 0 to
    // 500 ms) in one picture for a reviewer.
    void strip()
    {
        const QList<qreal> steps{0, 0.25, 0.5, 0.75, 1};
        // The part of the page worth showing, scaled to a quarter: a cell is 170 by 140 pixels.
        const QRect crop(100, 0, 680, 560);
        const QSize cell(crop.size() / 4);
        const int label = 120;
        // One row for each list entry and one column for each step, after a column of 120 pixels
        // for the names.
        QImage sheet(label + cell.width() * steps.size(), cell.height() * renderers().size(),
                     QImage::Format_ARGB32_Premultiplied);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        int row = 0;
        for (const Renderer& r : renderers()) {
            const int y = row++ * cell.height();
            // Set again for each row, because drawing the cell borders leaves the pen light grey.
            painter.setPen(Qt::black);
            painter.drawText(QRect(4, y, label - 8, cell.height()), Qt::AlignVCenter | Qt::TextWordWrap,
                             QString::fromLatin1(r.name));
            for (int i = 0; i < steps.size(); ++i) {
                // Counting renderers get the step times 500, so 0.25 becomes 125 ms.
                const QImage shot = renderWith(r.make, r.counting ? steps.at(i) * 500 : steps.at(i)).copy(crop);
                const QRect target(label + i * cell.width(), y, cell.width(), cell.height());
                painter.drawImage(target, shot.scaled(cell, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
                painter.setPen(Qt::lightGray);
                // drawRect() with this pen reaches one pixel past the width and height, so the
                // rectangle is reduced to stay within its cell.
                painter.drawRect(target.adjusted(0, 0, -1, -1));
            }
        }
        // Painting has to end before the sheet is saved. The test checks just that the file was
        // written, not how it looks.
        painter.end();
        const QString file = LmTestPaths::testBuildDir("/effect_renderers.png");
        QVERIFY(sheet.save(file));
        qInfo("strip of every renderer: %s", qPrintable(file));
    }

private:
    // The viewport with the renderer made by make at frame f (no effect when
    // make is empty); the renderer is removed again.
    QImage renderWith(const Make& make, qreal f)
    {
        // An empty maker, such as one made from nullptr, converts to false and leaves the item
        // without an effect.
        if (make) {
            ItemBase* renderer = make(m_item);
            renderer->setFrame(f);
            m_item->setGraphicsEffect(renderer);
        }
        QImage image(m_view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        // Runs the viewport's own painting into the image, so the renderers work as on a real view
        // although nothing reaches the screen.
        m_view->viewport()->render(&image);
        // Also deletes the renderer, so the item is left clean for the next call. Without an
        // effect this changes nothing.
        m_item->setGraphicsEffect(nullptr);
        // The same format as in grabView(), so pictures from both can be compared directly.
        return image.convertToFormat(QImage::Format_RGB32);
    }

    // What the view shows on the screen after its own repaints.
    QImage grabView()
    {
        // Reads pixels already on the screen and causes no painting, which is why
        // repaintsOnTheView() can detect missing updates with it.
        return m_view->screen()->grabWindow(m_view->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    static void rendererRows()
    {
        QTest::addColumn<QString>("name");
        for (const Renderer& r : renderers())
            QTest::newRow(r.name) << QString::fromLatin1(r.name);
    }

    static void directionRows()
    {
        // What the wipe shows at f = 0.5: entering, the half at the named
        // edge; leaving, the half away from it.
        QTest::addColumn<int>("direction");
        QTest::addColumn<QRect>("entering");
        QTest::addColumn<QRect>("leaving");
        // The item cut in half at its centre, x = 440 and y = 270; the halves of a pair share no
        // pixel.
        const QRect left(300, 200, 140, 140), right(440, 200, 140, 140);
        const QRect top(300, 200, 280, 70), bottom(300, 270, 280, 70);
        QTest::newRow("0 from the left") << 0 << left << right;
        QTest::newRow("2 from the right") << 2 << right << left;
        QTest::newRow("4 from above") << 4 << top << bottom;
        QTest::newRow("6 from below") << 6 << bottom << top;
        for (int d : {1, 7, 8, 11, 12, 13, -1})
            QTest::newRow(qPrintable(QStringLiteral("%1 unclipped").arg(d))) << d << ItemRect << ItemRect;
    }

    // Declared before the view, so the view is also destroyed first if cleanup did not run.
    std::unique_ptr<QGraphicsScene> m_scene;
    std::unique_ptr<QGraphicsView> m_view;
    TwoColourItem* m_item = nullptr;
    // Pixel references with and without the item, valid while it stands at ItemPos.
    QImage m_plain;
    QImage m_empty;
};

QTEST_MAIN(TstRenderers)
#include "tst_renderers.moc"
