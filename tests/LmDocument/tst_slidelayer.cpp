// The ink layer of the slide viewer and its page bridge: page scenes with
// their own pens, switching pages (out of range, the tool carried along,
// one fitted scale however often the pages change), pages added after a
// removal, inherited tools, rounded scale factors; the bridge passes the
// page's counters on.

#include "LmBroadBrushObject.h"
#include "LmDocumentCallback.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmPenCore.h"

#include <QSignalSpy>
#include <QtTest>

// Drives the ink layer straight through its public calls, with no slide page loaded. The tests
// build a layer of their own, so neither state nor order links one to the next. They reach a page
// by taking its scene from the view's list and handing it to coreOf(), which gives the pen core of
// that scene; comparing this with currentCore() shows which page is active. Pen and eraser checks
// read the cores, scale checks read the factors and the view's transform. The last test needs no
// layer: it calls the page bridge and spies on its signal.
class tst_SlideLayer : public QObject
{
    Q_OBJECT
private:
    // value() gives null for an index out of range where at() would assert, so a missing page
    // shows up as a failed comparison.
    static LmGraphicsScene* page(LmBroadBrushObject& layer, int i)
    {
        return layer.graphicsView()->sceneList().value(i);
    }

private slots:
    void construction()
    {
        QObject owner;
        LmBroadBrushObject layer(&owner);
        // A layer starts with one page already there, so the first addPage() creates index 1, not
        // 0.
        QCOMPARE(layer.pageCount(), 1);
        QVERIFY(layer.currentCore());
        QCOMPARE(layer.coreOf(page(layer, 0)), layer.currentCore());
        QCOMPARE(layer.graphicsView()->getStylus(), int(LmBroadBrushObject::StylusStart));
        QVERIFY(!layer.layerView()->isVisible());
        // Without a parent widget, nothing in a widget tree deletes the view; the next test checks
        // that the layer does.
        QVERIFY(!layer.layerView()->parent());
        QVERIFY(!layer.baseSize().isValid());
        QCOMPARE(layer.identity().size(), 32);
        QVERIFY(!layer.identity().contains(QLatin1Char('-')));
        layer.setIdentity(QStringLiteral("abc"));
        QCOMPARE(layer.identity(), QStringLiteral("abc"));
    }

    // The layer's view goes with the layer.
    void viewGoesWithTheLayer()
    {
        QPointer<QWidget> view;
        {
            QObject owner;
            auto* layer = new LmBroadBrushObject(&owner);
            view = layer->layerView();
        }
        // No event loop runs here, so a view released with deleteLater() would still exist without
        // this call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(view.isNull());
    }

    void jumpOutOfRange_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("-1") << -1;
        QTest::newRow("past the end") << 3;
    }

    void jumpOutOfRange()
    {
        QFETCH(int, index);
        LmBroadBrushObject layer;
        layer.addPage();
        layer.addPage();
        QCOMPARE(layer.pageCount(), 3);
        // Starting from the middle page tells an ignored jump from a clamped one: clamping would
        // turn -1 into 0 and 3 into 2, and neither is page 1.
        layer.jumpScene(1);
        LmPenCore* before = layer.currentCore();
        layer.jumpScene(index);
        QCOMPARE(layer.currentPage(), 1);
        QCOMPARE(layer.currentCore(), before);
    }

    // A new page takes the pen, marker and eraser of the page shown before;
    // the eraser as a whole number; the page and its pen become current.
    void newPageInheritsTheTools()
    {
        LmBroadBrushObject layer;
        layer.setPen(QColor(0, 0, 255), 5);
        layer.currentCore()->setMarkerColor(QColor(0, 200, 0));
        // 7.6 tells cutting off from rounding: the new page must get 7, while rounding would give
        // 8.
        layer.currentCore()->setEraserWidth(7.6);
        layer.addPage();
        QCOMPARE(layer.pageCount(), 2);
        QCOMPARE(layer.currentPage(), 1);
        LmPenCore* core = layer.currentCore();
        QCOMPARE(core, layer.coreOf(page(layer, 1)));
        QCOMPARE(core->penColor(), QColor(0, 0, 255));
        QCOMPARE(core->penWidth(), 5.0);
        QCOMPARE(core->markerColor(), QColor(0, 200, 0));
        QCOMPARE(core->eraserWidth(), 7.0);
        QCOMPARE(core->view(), layer.graphicsView());
        QCOMPARE(page(layer, 1)->stylus(), int(LmBroadBrushObject::StylusPen));
    }

    // The tool in use goes to every page at a switch; the start and
    // not-loaded styluses carry nothing.
    void jumpCarriesTheTool_data()
    {
        QTest::addColumn<int>("stylus");
        QTest::addColumn<bool>("pen");
        QTest::addColumn<bool>("eraser");
        QTest::newRow("pen") << 0 << true << false;
        QTest::newRow("eraser") << 1 << false << true;
        QTest::newRow("start") << 3 << false << false;
        QTest::newRow("not loaded") << 100 << false << false;
    }

    void jumpCarriesTheTool()
    {
        QFETCH(int, stylus);
        QFETCH(bool, pen);
        QFETCH(bool, eraser);
        LmBroadBrushObject layer;
        layer.addPage();
        // Both pages first get the same red pen of width 2 and eraser of 75. The values set
        // further down change the current core alone, so whatever page 0 shows of them afterwards
        // was carried by the jump.
        layer.setPen(Qt::red, 2);
        layer.setEraser(75);
        // Set after setPen() and setEraser(), because these two choose a stylus themselves and
        // would overwrite the one under test.
        layer.graphicsView()->setStylus(stylus);
        layer.currentCore()->setPenColor(Qt::green);
        layer.currentCore()->setPenWidth(9);
        layer.currentCore()->setEraserWidth(33.8);
        layer.jumpScene(0);
        LmPenCore* other = layer.coreOf(page(layer, 0));
        QCOMPARE(layer.currentCore(), other);
        QCOMPARE(other->penColor() == QColor(Qt::green), pen);
        QCOMPARE(other->penWidth() == 9.0, pen);
        // 33.8 arrives as 33, cut off as for a new page. When nothing is carried the other page
        // still has 75, so the comparison is false as expected.
        QCOMPARE(other->eraserWidth() == 33.0, eraser);
    }

    void penAndEraserOnEveryPage()
    {
        LmBroadBrushObject layer;
        layer.addPage();
        layer.addPage();
        layer.setPen(QColor(255, 0, 0, 255), 2);
        QCOMPARE(layer.graphicsView()->getStylus(), int(LmBroadBrushObject::StylusPen));
        // The page added last is current, so pages 0 and 1 show that setPen() reaches pages that
        // are not on screen.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(layer.coreOf(page(layer, i))->penColor(), QColor(255, 0, 0, 255));
            QCOMPARE(layer.coreOf(page(layer, i))->penWidth(), 2.0);
        }
        layer.setEraser(75);
        QCOMPARE(layer.graphicsView()->getStylus(), int(LmBroadBrushObject::StylusEraser));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(layer.coreOf(page(layer, i))->eraserWidth(), 75.0);
    }

    // After the first page is removed, index 0 is the first page added
    // afterwards; the removed page's pen takes no part any more.
    void removalShiftsThePages()
    {
        LmBroadBrushObject layer;
        // Kept only to ask coreOf() about it after the removal; the test itself never dereferences
        // it from then on.
        LmGraphicsScene* placeholder = page(layer, 0);
        layer.addPage();
        LmGraphicsScene* first = page(layer, 1);
        layer.removePage(0);
        QCOMPARE(layer.pageCount(), 1);
        QCOMPARE(page(layer, 0), first);
        QVERIFY(!layer.coreOf(placeholder));
        QCOMPARE(layer.currentCore(), layer.coreOf(first));
        layer.setPen(Qt::blue, 4);
        QCOMPARE(layer.coreOf(first)->penColor(), QColor(Qt::blue));
    }

    void foreignSceneIgnored()
    {
        LmBroadBrushObject layer;
        LmPenCore* before = layer.currentCore();
        LmGraphicsScene foreign;
        layer.setCurrentScene(&foreign);
        QCOMPARE(layer.currentCore(), before);
        layer.setCurrentScene(nullptr);
        QCOMPARE(layer.currentCore(), before);
    }

    // Factors are rounded to hundredths; the first call at the view's own
    // size only records the base size; proportions are kept unless asked.
    void scaleFactors_data()
    {
        QTest::addColumn<QSize>("base");
        QTest::addColumn<QSize>("target");
        QTest::addColumn<bool>("keepStretch");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<float>("sx");
        QTest::addColumn<float>("sy");
        // 1000 / 3000 = 0.333 becomes 0.33, yet the view is the full 1000 wide and not 990: the
        // rounding touches the factor, not the size.
        QTest::newRow("a third") << QSize(3000, 1500) << QSize(1000, 500) << false << QSize(1000, 500) << 0.33f
                                 << 0.33f;
        // The smaller ratio wins: 1000 / 1600 = 0.625 against 450 / 900 = 0.5, so the view becomes
        // 800 x 450 inside the wider target.
        QTest::newRow("wider target") << QSize(1600, 900) << QSize(1000, 450) << false << QSize(800, 450) << 0.5f
                                      << 0.5f;
        QTest::newRow("taller target") << QSize(1600, 900) << QSize(800, 900) << false << QSize(800, 450) << 0.5f
                                       << 0.5f;
        QTest::newRow("stretched") << QSize(1600, 900) << QSize(800, 900) << true << QSize(800, 900) << 0.5f << 1.0f;
    }

    void scaleFactors()
    {
        QFETCH(QSize, base);
        QFETCH(QSize, target);
        QFETCH(bool, keepStretch);
        QFETCH(QSize, size);
        QFETCH(float, sx);
        QFETCH(float, sy);
        LmBroadBrushObject layer;
        // The geometry has to match the first scaleView() call, which then records the base size
        // and leaves the factors at 1.
        layer.setLayerGeometry(0, 0, base.width(), base.height());
        layer.scaleView(base.width(), base.height(), false);
        QCOMPARE(layer.baseSize(), base);
        QCOMPARE(layer.horizontalFactor(), 1.0f);
        QCOMPARE(layer.graphicsView()->transform(), QTransform());
        layer.scaleView(target.width(), target.height(), keepStretch);
        QCOMPARE(layer.layerView()->size(), size);
        QCOMPARE(layer.horizontalFactor(), sx);
        QCOMPARE(layer.verticalFactor(), sy);
        QCOMPARE(float(layer.graphicsView()->transform().m11()), sx);
        // Compared with sx on purpose of the row "stretched": there the vertical factor is 1.0,
        // but the view's transform stays at 0.5 on both axes.
        QCOMPARE(float(layer.graphicsView()->transform().m22()), sx);
        QCOMPARE(layer.baseSize(), base);
    }

    // However often the pages change, the view keeps the fitted scale:
    // switches never multiply it, new pages and removals never reset it.
    void oneTransformAcrossPages()
    {
        LmBroadBrushObject layer;
        layer.setLayerGeometry(0, 0, 1600, 900);
        layer.scaleView(1600, 900, false);
        layer.scaleView(800, 450, false);
        const QTransform fitted = layer.graphicsView()->transform();
        // 800 / 1600 is exactly 0.5 in binary, so no cast to float is needed here. A switch that
        // multiplied the scale would show 0.25 at once.
        QCOMPARE(fitted.m11(), 0.5);
        layer.addPage();
        QCOMPARE(layer.graphicsView()->transform(), fitted);
        layer.addPage();
        // The rounds visit 0 and 2, 1 and 1, 2 and 0, then 0 and 2, so jumps in both directions
        // and a jump to the page already shown are covered.
        for (int round = 0; round < 4; ++round) {
            layer.jumpScene(round % 3);
            QCOMPARE(layer.graphicsView()->transform(), fitted);
            layer.jumpScene(2 - round % 3);
            QCOMPARE(layer.graphicsView()->transform(), fitted);
        }
        layer.jumpScene(0);
        layer.removePage(0);
        QCOMPARE(layer.graphicsView()->transform(), fitted);
    }

    void layerShowsAndHides()
    {
        // Declared before the layer so that it is destroyed after it; in the other order the
        // window would delete the view, its child, while the layer still exists.
        QWidget window;
        window.resize(400, 300);
        LmBroadBrushObject layer;
        layer.layerView()->setParent(&window);
        // isVisible() is true only when the parents are shown too, so the window must come first.
        window.show();
        layer.showLayer();
        QVERIFY(layer.layerView()->isVisible());
        layer.setLayerGeometry(10, 20, 200, 100);
        QCOMPARE(layer.layerView()->geometry(), QRect(10, 20, 200, 100));
        layer.hideLayer();
        QVERIFY(!layer.layerView()->isVisible());
    }

    void bridgePassesCountersOn()
    {
        LmDocumentCallback callback;
        QSignalSpy spy(&callback, &LmDocumentCallback::sigLmCounts);
        // The eight values all differ, so two swapped or dropped arguments would show in the list.
        callback.lmCounts("1", "12", "3", "4", "5", "6", "7", "{}");
        QCOMPARE(spy.count(), 1);
        QStringList values;
        for (const QVariant& v : spy.first())
            values << v.toString();
        // The extra parentheses keep the preprocessor from splitting the braced list at its commas
        // into further macro arguments.
        QCOMPARE(values, (QStringList{"1", "12", "3", "4", "5", "6", "7", "{}"}));
    }
};

QTEST_MAIN(tst_SlideLayer)
#include "tst_slidelayer.moc"
