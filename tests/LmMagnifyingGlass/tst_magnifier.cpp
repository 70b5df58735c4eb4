// The magnifier window on a picture whose pixels tell where they lie: the
// lens geometry and its drag rules, the circle's limits, the lens picture in
// each place against the picture's edges, level 1, a picture larger than the
// screen (display scaling), the level buttons, focus, Escape and a fresh
// opening; with pictures of the three looks.

#include "LmMagnifierTestSupport.h"
#include "LmMagnifyingGlassWidget.h"

#include "LmMagnifyingToolAction.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTranslator>
#include <QtTest>

#include <memory>

using Place = LmMagnifierLens::Place;
Q_DECLARE_METATYPE(LmMagnifierLens::Place)

namespace {

// The magnifier opened as the plug-in opens it, inside a board-sized host.
struct Opened
{
    // The host owns the magnifier as its child, so both are deleted when an Opened goes out of
    // scope; `m` must not be used after that.
    std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
    LmMagnifyingGlassWidget* m = nullptr;
    QPixmap picture;

    // The two sizes differ only to imitate display scaling, where the picture has more pixels than
    // the screen has units.
    explicit Opened(const QSize& pictureSize = QSize(1920, 1080), const QSize& screen = QSize(1920, 1080))
    {
        host->resize(screen);
        // A child widget counts as visible only while its parents are shown, so the host must be
        // up for the isVisible() checks to hold.
        host->show();
        m = LmMagnifyingGlassWidget::instance();
        m->setParent(host.get());
        picture = lmPlacePicture(pictureSize.width(), pictureSize.height());
        reopen(screen);
    }

    void reopen(const QSize& screen = QSize(1920, 1080))
    {
        m->initMagnifier();
        // A failing QVERIFY returns from reopen() alone: the steps below are skipped, while the
        // calling test runs on, already marked as failed.
        QVERIFY(m->setScreenPixmap(picture, screen.width(), screen.height()));
        m->setVisible(true);
        m->setGeometry(0, 0, screen.width(), screen.height());
        emit m->signalInitReset();
    }

    void mouse(QEvent::Type t, const QPoint& p, Qt::MouseButtons held) const
    {
        // Follows Qt's convention: a move names no button of its own, and `held` is the state
        // after the event, hence NoButton on a release. sendEvent() delivers at once, so a test
        // can check the lens right after the call without running the event loop.
        QMouseEvent e(t, p, m->mapToGlobal(p), t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
        QApplication::sendEvent(m, &e);
    }

    // Hover onto a handle, press, drag to `to`, release.
    void dragHandle(LmMagnifyingGlassWidget::Handle h, const QPoint& to) const
    {
        // Read once before the press, since the handle moves along with the edge it drags.
        const QPoint from = m->handlePoint(h);
        mouse(QEvent::MouseMove, from, Qt::NoButton);
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(QEvent::MouseMove, to, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    // Press in the lens body and drag it by `by`.
    void dragLens(const QPoint& by) const
    {
        // For the lens as first opened this is (960, 540), far from the handles on its edges, so
        // the press takes hold of the lens itself.
        const QPoint from = m->lensRect().center();
        mouse(QEvent::MouseMove, from, Qt::NoButton);
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(QEvent::MouseMove, from + by, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, from + by, Qt::NoButton);
    }

    template <typename T>
    T* child(const char* name) const
    {
        // Matches both the object name and the type, and gives null if either differs. Callers use
        // the result directly, so the names they pass must be those the widget sets.
        return m->findChild<T*>(QLatin1String(name));
    }
};

// Equal within one step per channel.
bool near(const QColor& a, const QColor& b)
{
    // Neighbouring pixels of the place picture differ by one in red or green, so this tolerance
    // lets a lens be off by one pixel but not by two. Place (961, 541) has red 193 and green 29; a
    // picture shifted two pixels sideways would show red 195 and fail.
    const bool ok = qAbs(a.red() - b.red()) <= 1 && qAbs(a.green() - b.green()) <= 1 && qAbs(a.blue() - b.blue()) <= 1;
    if (!ok)
        qWarning() << a.name() << "is not" << b.name();
    return ok;
}

} // namespace

// Each test opens the magnifier through its own Opened, drives it with mouse events or its child
// buttons, and then reads the geometry or a grab of the widget. Unless a test says otherwise, the
// screen is 1920 × 1080 and the lens starts as a 378-pixel square at (772, 352), from which the
// expected numbers follow. The tests share the installed Chinese translator, so captions are
// Chinese except where English is laid over it.
class tst_Magnifier : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Static because installTranslator() does not take ownership: the translator must outlive
        // this function and serve all later tests.
        static QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/trans/LmMagnifyingGlass_CN")));
        QCoreApplication::installTranslator(&translator);
    }

    void opensCentred()
    {
        Opened o;
        QCOMPARE(o.m->corners(), QRect(772, 352, 377, 377)); // corners (772, 352) and (1149, 729)
        // corners() holds the difference of the corner points, 1149 - 772 = 377, while lensRect()
        // counts the pixels of both edges, 378. Many checks below depend on this difference of
        // one.
        QCOMPARE(o.m->lensRect(), QRect(772, 352, 378, 378));
        QCOMPARE(o.m->level(), 2);
        QVERIFY(!o.m->isCircle());
        QVERIFY(!o.m->isFocus());
        // The caption names the shape a click would change to, so a rectangular lens offers the
        // circle.
        QCOMPARE(o.child<LmMagnifyingToolAction>("shapeButton")->text(), QStringLiteral("圆形"));
        QCOMPARE(o.m->handlePoint(LmMagnifyingGlassWidget::RightMiddle), QPoint(1149, 540));
        QCOMPARE(o.m->handlePoint(LmMagnifyingGlassWidget::TopMiddle), QPoint(961, 352));
        // Level 2: zoom 2, no reduction; the lens shows the picture around
        // the lens centre at twice the size.
        QCOMPARE(LmMagnifierLens::zoom(2), 2.0);
        QCOMPARE(LmMagnifierLens::preScale(2, 1080), 1.0);
        const QImage lens = o.m->lensPicture().toImage();
        QCOMPARE(lens.size(), QSize(378, 378));
        QCOMPARE(o.m->lensPictureAt(), QPoint(772, 352));
        // An enlargement about the lens centre leaves that centre where it is, so this pixel must
        // show screen point (961, 541).
        QVERIFY(near(lens.pixelColor(189, 189), lmPlaceColour(772 + 189, 352 + 189)));
        // The panels follow the lens: tools below its right end, the level
        // slider on its right.
        QCOMPARE(o.child<QWidget>("MagnifyingToolWidget")->geometry(), QRect(772 + 378 - 160 + 10, 352 + 378 + 10, 160, 70));
        QCOMPARE(o.child<QWidget>("SliderWidget")->geometry(), QRect(772 + 378 + 15, 352 + (378 - 257) / 2, 40, 257));
    }

    // In English the panel's captions ("Spotlight") show whole under their
    // icons, the buttons inside the panel.
    void englishCaptionsWhole()
    {
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/trans/LmMagnifyingGlass_EN")));
        // The translator installed last is asked first, so English wins over the Chinese one. It
        // has to be in place before the magnifier is opened.
        QCoreApplication::installTranslator(&english);
        // Runs on an early return from a failed check as well, and before `english` is destroyed,
        // because it is declared after it. Without it later tests would look for Chinese captions
        // and find English.
        auto back = qScopeGuard([&english] { QCoreApplication::removeTranslator(&english); });
        Opened o;
        auto* panel = o.child<QWidget>("MagnifyingToolWidget");
        QCOMPARE(o.child<LmMagnifyingToolAction>("focusButton")->text(), QStringLiteral("Spotlight"));
        for (const char* name : {"shapeButton", "focusButton", "closeButton"}) {
            auto* b = o.child<LmMagnifyingToolAction>(name);
            const QRect caption = b->captionRect();
            // The caption must lie within the button's width, and its text must be no wider than
            // the caption's rectangle; otherwise letters would be cut.
            QVERIFY2(caption.left() >= 0 && caption.right() < b->width() && b->captionWidth() <= caption.width(),
                     qPrintable(QStringLiteral("%1: %2 px of caption in %3 px").arg(b->text()).arg(b->captionWidth()).arg(b->width())));
            // The button's own rectangle starts at (0, 0), so it is moved into panel coordinates
            // before the two are compared.
            QVERIFY(panel->rect().contains(QRect(b->mapTo(panel, QPoint(0, 0)), b->size())));
        }
    }

    void edgeDragNeedsEightyPixels_data()
    {
        // The handle goes through the table as an int and is cast back in the test, so its enum
        // needs no metatype.
        QTest::addColumn<int>("handle");
        QTest::addColumn<int>("offset"); // from the opposite edge
        QTest::addColumn<bool>("applied");
        QTest::newRow("right 79") << int(LmMagnifyingGlassWidget::RightMiddle) << 79 << false;
        QTest::newRow("right 80") << int(LmMagnifyingGlassWidget::RightMiddle) << 80 << true;
        QTest::newRow("left 79") << int(LmMagnifyingGlassWidget::LeftMiddle) << 79 << false;
        QTest::newRow("left 80") << int(LmMagnifyingGlassWidget::LeftMiddle) << 80 << true;
        QTest::newRow("bottom 79") << int(LmMagnifyingGlassWidget::BottomMiddle) << 79 << false;
        QTest::newRow("bottom 80") << int(LmMagnifyingGlassWidget::BottomMiddle) << 80 << true;
    }

    void edgeDragNeedsEightyPixels()
    {
        QFETCH(int, handle);
        QFETCH(int, offset);
        QFETCH(bool, applied);
        Opened o;
        const QRect before = o.m->corners();
        const auto h = LmMagnifyingGlassWidget::Handle(handle);
        // Only the coordinate the handle drags is changed. At offset 80 the right handle goes to x
        // = 772 + 80 = 852, and the left one to 772 + 377 - 80 = 1069, measured from the right
        // corner at 1149.
        QPoint to = o.m->handlePoint(h);
        if (h == LmMagnifyingGlassWidget::RightMiddle)
            to.setX(before.left() + offset);
        else if (h == LmMagnifyingGlassWidget::LeftMiddle)
            to.setX(before.left() + before.width() - offset);
        else
            to.setY(before.top() + offset);
        o.dragHandle(h, to);
        if (!applied) {
            // A drag that comes too close is refused whole: the lens keeps its old size instead of
            // stopping at the minimum of 80.
            QCOMPARE(o.m->corners(), before);
            QCOMPARE(o.m->lensRect(), QRect(772, 352, 378, 378));
        } else if (h == LmMagnifyingGlassWidget::BottomMiddle) {
            QCOMPARE(o.m->corners(), QRect(772, 352, 377, 80));
        } else {
            // The corners are 80 apart, so the rectangle, counting both edge columns, is 81 wide.
            QCOMPARE(o.m->corners().width(), 80);
            QCOMPARE(o.m->lensRect().width(), 81);
        }
    }

    // Dragged far past an edge, the lens stops at it, whole on the screen;
    // so does a handle dragged past the edge.
    void lensStaysOnTheScreen()
    {
        Opened o;
        o.dragLens(QPoint(-3000, 0));
        QCOMPARE(o.m->corners().left(), 0);
        o.dragLens(QPoint(0, 5000));
        // The lens keeps its size when it stops, so its top comes to rest at 702 and, after the
        // next drag, its left at 1542. Each drag starts where the last one ended.
        QCOMPARE(o.m->corners().top(), 1080 - 378);
        o.dragLens(QPoint(9000, 0));
        QCOMPARE(o.m->corners().left(), 1920 - 378);
        o.dragHandle(LmMagnifyingGlassWidget::RightMiddle, QPoint(2600, 900));
        // One pixel larger than the screen each way, which lets a dragged corner lie on 1920 or
        // 1080 itself.
        QVERIFY(QRect(0, 0, 1921, 1081).contains(o.m->lensRect()));
        o.dragHandle(LmMagnifyingGlassWidget::LeftMiddle, QPoint(-700, 900));
        QVERIFY(o.m->corners().left() >= 0);
        QVERIFY(QRect(0, 0, 1921, 1081).contains(o.m->lensRect()));
    }

    void circleKeepsItsSquareOnScreen()
    {
        Opened o;
        o.child<LmMagnifyingToolAction>("shapeButton")->click();
        QVERIFY(o.m->isCircle());
        const QRect square = o.m->lensRect();
        QCOMPARE(square, QRect(772, 352, 378, 378));
        // The icon now shows the rectangle, again the shape a click would change to.
        QCOMPARE(o.child<LmMagnifyingToolAction>("shapeButton")->stypePre(),
                 QStringLiteral(":/LmMagnifyingGlass/res/img/magnifying_rect"));
        // Wider than H - 56: the previous square stays.
        o.dragHandle(LmMagnifyingGlassWidget::RightMiddle, QPoint(772 + 1025, 540));
        QCOMPARE(o.m->lensRect(), square);
        // Up to H - 56 the circle follows.
        o.dragHandle(LmMagnifyingGlassWidget::RightMiddle, QPoint(772 + 500, o.m->handlePoint(LmMagnifyingGlassWidget::RightMiddle).y()));
        // The height follows the width and the top-left corner stays put. For a circle the drag
        // distance is the size itself, 500, not one more as with the rectangle.
        QCOMPARE(o.m->lensRect(), QRect(772, 352, 500, 500));
    }

    void tallLensBecomesACircleInside()
    {
        Opened o;
        o.dragHandle(LmMagnifyingGlassWidget::RightMiddle, QPoint(772 + 1100, 540));
        // Makes sure the lens really is too wide to be turned into a circle as it stands; without
        // this the next step would test the ordinary case.
        QVERIFY(o.m->lensRect().width() >= 1080 - 14);
        o.child<LmMagnifyingToolAction>("shapeButton")->click();
        // Corners to left = W/2 - H/2 - 14, top 7, right = left + H - 14, bottom H - 14.
        QCOMPARE(o.m->corners(), QRect(406, 7, 1066, 1059));
        QVERIFY(o.m->lensRect().bottom() < 1080);
        QCOMPARE(o.m->lensRect().topLeft(), QPoint(406, 7));
    }

    // The lens moved against each edge of the screen stops there, whole:
    // its enlargement is drawn within it, wherever it is.
    void lensPictureByPlace_data()
    {
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<QPoint>("corner"); // the lens's top-left corner
        const int far = 1920 - 378, low = 1080 - 378;
        QTest::newRow("inside") << QPoint(0, 0) << QPoint(772, 352);
        // Each move overshoots its edge, so the stop is tested and not just the travel: -872 would
        // put the left side at -100, -402 the top at -50, 900 the left side at 1672 instead of
        // 1542, and 500 the top at 852 instead of 702.
        QTest::newRow("left") << QPoint(-872, 0) << QPoint(0, 352);
        QTest::newRow("top") << QPoint(0, -402) << QPoint(772, 0);
        QTest::newRow("top-left") << QPoint(-872, -402) << QPoint(0, 0);
        QTest::newRow("bottom-left") << QPoint(-872, 500) << QPoint(0, low);
        QTest::newRow("right") << QPoint(900, 0) << QPoint(far, 352);
        QTest::newRow("bottom") << QPoint(0, 500) << QPoint(772, low);
        QTest::newRow("top-right") << QPoint(900, -402) << QPoint(far, 0);
        QTest::newRow("bottom-right") << QPoint(900, 500) << QPoint(far, low);
    }

    void lensPictureByPlace()
    {
        QFETCH(QPoint, move);
        QFETCH(QPoint, corner);
        Opened o;
        o.dragLens(move);
        QCOMPARE(o.m->lensRect().topLeft(), corner);
        QVERIFY(QRect(0, 0, 1920, 1080).contains(o.m->lensRect()));
        QVERIFY(!o.m->lensPicture().isNull());
        QVERIFY(o.m->lensRect().contains(QRect(o.m->lensPictureAt(), o.m->lensPicture().size() / 2)));
        // Only the unmoved lens is compared with a fixed picture size and colour; the other rows
        // check where the lens stops and that its picture exists and starts within it.
        if (move.isNull()) {
            QCOMPARE(o.m->lensPlace(), Place::Inside);
            QCOMPARE(o.m->lensPicture().size(), QSize(378, 378));
            // The middle of the lens shows the picture under the lens middle
            // (smooth scaling blends neighbours: one step of tolerance).
            const QImage lens = o.m->lensPicture().toImage();
            QVERIFY(near(lens.pixelColor(189, 189), lmPlaceColour(772 + 189, 352 + 189)));
        }
    }

    void levelOneShowsThePictureUnchanged()
    {
        Opened o;
        // Set through the slider rather than setLevel(), so the link from slider to level is
        // tested too.
        o.child<QSlider>("VSlider")->setValue(1);
        QCOMPARE(o.m->level(), 1);
        const QImage shown = o.m->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Ten pixels are left out on each side, so the lens's border plays no part in an exact
        // comparison. Both images are in the same format for the same reason.
        const QRect inner = o.m->lensRect().adjusted(10, 10, -10, -10);
        QCOMPARE(shown.copy(inner), o.picture.toImage().convertToFormat(QImage::Format_RGB32).copy(inner));
        // Outside the lens: the picture at 30 %.
        QCOMPARE(shown.pixelColor(100, 100), QColor(int(100 * 0.3), int(100 * 0.3), 0));
    }

    // Display scaling: a 2880 × 1620 picture of a 1920 × 1080 screen (150 %).
    // The lens shows what lies under it, not the picture's top-left part.
    void scaledScreenShowsTheRightArea()
    {
        Opened o(QSize(2880, 1620));
        // The lens rectangle times 1.5: 772 gives 1158, 352 gives 528 and 378 gives 567. Unscaled
        // screen coordinates would pick a part too far up and to the left.
        QCOMPARE(o.m->sourceRect(), QRect(1158, 528, 567, 567));
        const QImage lens = o.m->lensPicture().toImage();
        QCOMPARE(lens.size(), QSize(567, 567));
        QVERIFY(near(lens.pixelColor(283, 283), lmPlaceColour(1158 + 283, 528 + 283)));
        o.child<QSlider>("VSlider")->setValue(1);
        const QImage shown = o.m->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), QSize(1920, 1080));
        const QPoint c = o.m->lensRect().center();
        const QColor seen = shown.pixelColor(c);
        // The lens centre (960, 540) lies over picture point (1440, 810), red 160 and green 42.
        // Two steps are allowed, as shrinking the picture to the screen mixes neighbouring pixels.
        const QColor under = lmPlaceColour(int(c.x() * 1.5), int(c.y() * 1.5));
        QVERIFY2(qAbs(seen.red() - under.red()) <= 2 && qAbs(seen.green() - under.green()) <= 2,
                 qPrintable(QStringLiteral("%1 vs %2").arg(seen.name(), under.name())));
        QCOMPARE(o.m->ratioX(), 1.5);
        QCOMPARE(o.m->ratioY(), 1.5);
    }

    void zeroScreenIsRefused()
    {
        // Opened is not used, because it would open the magnifier with a valid picture first. The
        // local host deletes the magnifier at the end of the test.
        QWidget host;
        LmMagnifyingGlassWidget* m = LmMagnifyingGlassWidget::instance();
        m->setParent(&host);
        m->initMagnifier();
        // The ratio of picture to screen has the screen size as its divisor, so zero in either
        // direction must be refused. A null picture is refused even with a valid size, and the
        // window stays hidden.
        QVERIFY(!m->setScreenPixmap(lmPlacePicture(64, 64), 0, 1080));
        QVERIFY(!m->setScreenPixmap(lmPlacePicture(64, 64), 1920, 0));
        QVERIFY(!m->setScreenPixmap(QPixmap(), 1920, 1080));
        QVERIFY(m->isHidden());
    }

    void levelButtons_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("level");
        // Levels run from 1 to 5; at either end the button leaves the level alone instead of
        // wrapping round.
        QTest::newRow("add at 5") << 5 << "sliderAdd" << 5;
        QTest::newRow("add at 2") << 2 << "sliderAdd" << 3;
        QTest::newRow("subtract at 1") << 1 << "sliderSubtract" << 1;
        QTest::newRow("subtract at 4") << 4 << "sliderSubtract" << 3;
    }

    void levelButtons()
    {
        QFETCH(int, start);
        QFETCH(QString, button);
        QFETCH(int, level);
        Opened o;
        o.m->setLevel(start);
        // The temporary byte array lives until the end of the whole statement, so the pointer
        // stays valid during the lookup.
        o.child<QPushButton>(button.toLatin1().constData())->click();
        QCOMPARE(o.m->level(), level);
        // The slider must agree with the level however it was changed, here by setLevel() and then
        // by a button.
        QCOMPARE(o.child<QSlider>("VSlider")->value(), level);
    }

    void focusBlacksOutTheRest()
    {
        Opened o;
        o.child<LmMagnifyingToolAction>("focusButton")->click();
        QVERIFY(o.m->isFocus());
        QImage shown = o.m->grab().toImage();
        QCOMPARE(shown.pixelColor(100, 100), QColor(Qt::black));
        QCOMPARE(shown.pixelColor(1800, 1000), QColor(Qt::black));
        // The lens itself must still show the picture; a window that is black all over would pass
        // the two checks above.
        QVERIFY(shown.pixelColor(o.m->lensRect().center()) != QColor(Qt::black));
        QVERIFY(o.m->grab().save(lmMagnifierPngPath("magnifier_focus.png")));
        o.child<LmMagnifyingToolAction>("focusButton")->click();
        shown = o.m->grab().toImage();
        // Focus off again: the rest is back to 30 % brightness, and 100 × 0.3 = 30 in red and
        // green.
        QCOMPARE(shown.pixelColor(100, 100), QColor(30, 30, 0));
    }

    void escapeHidesAndTheNextOpeningIsFresh()
    {
        Opened o;
        o.child<LmMagnifyingToolAction>("shapeButton")->click();
        o.child<LmMagnifyingToolAction>("focusButton")->click();
        // Shape, focus, level and position are all moved off their defaults, so a value that the
        // next opening fails to reset shows up below.
        o.m->setLevel(4);
        o.dragLens(QPoint(-300, -200));
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Sent straight to the widget, so the test does not depend on which window has the
        // keyboard.
        QApplication::sendEvent(o.m, &esc);
        QVERIFY(o.m->isHidden());
        QVERIFY(o.m->isCircle()); // kept until the next opening
        // The same widget and picture are used again; only the opening steps are repeated, and
        // they must bring back the defaults seen in opensCentred().
        o.reopen();
        QVERIFY(o.m->isVisible());
        QCOMPARE(o.m->corners(), QRect(772, 352, 377, 377));
        QCOMPARE(o.m->lensRect(), QRect(772, 352, 378, 378));
        QCOMPARE(o.m->level(), 2);
        QVERIFY(!o.m->isCircle());
        QVERIFY(!o.m->isFocus());
    }

    void closeButtonHidesAndDropsThePicture()
    {
        Opened o;
        // The spy must exist before the click, since it counts only signals sent after its
        // creation.
        QSignalSpy closed(o.m, &LmMagnifyingGlassWidget::signalClose);
        o.child<LmMagnifyingToolAction>("closeButton")->click();
        QCOMPARE(closed.count(), 1);
        QVERIFY(o.m->isHidden());
        QVERIFY(o.m->backgroundImage().isNull());
    }

    void picturesOfTheLooks()
    {
        Opened o;
        // The pictures are for looking at: the test checks that they are written, not what they
        // show. The third look, focus, is saved in focusBlacksOutTheRest().
        QVERIFY(o.m->grab().save(lmMagnifierPngPath("magnifier_rectangle.png")));
        o.child<LmMagnifyingToolAction>("shapeButton")->click();
        QVERIFY(o.m->grab().save(lmMagnifierPngPath("magnifier_circle.png")));
    }
};

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(tst_Magnifier)
#include "tst_magnifier.moc"
