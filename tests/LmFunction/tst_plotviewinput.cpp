// What a teacher does on the view: wheel, drag, pinch, keys and the zoom
// buttons of the item and the dialog.

#include "PlotViewTestSupport.h"

#include <QCursor>
#include <QTouchDevice>
#include <QWheelEvent>

namespace {

QStringList texts(const PlotView& v)
{
    return {v.minXText(), v.minYText(), v.maxXText(), v.maxYText()};
}

void wheel(PlotView& view, int delta)
{
    const QPoint at(257, 257);
    QWheelEvent event(at, view.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &event);
}

} // namespace

class TestPlotViewInput : public QObject
{
    Q_OBJECT

private slots:
    void wheelSteps()
    {
        TestView v;
        wheel(v.view, 120);
        QCOMPARE(texts(v.view), (QStringList{"-15.168", "-15.168", "15.168", "15.168"}));
        v.view.resetPlotRange();
        wheel(v.view, -120);
        QCOMPARE(texts(v.view), (QStringList{"-16.432", "-16.432", "16.432", "16.432"}));
    }

    // A fine-stepped device: one zoom step per 120, and a mouse move
    // between events discards what was gathered.
    void fineWheel()
    {
        TestView v;
        wheel(v.view, 40);
        wheel(v.view, 40);
        QCOMPARE(v.view.minXText(), QStringLiteral("-15.8"));
        wheel(v.view, 40);
        QCOMPARE(v.view.minXText(), QStringLiteral("-15.168"));
        wheel(v.view, 40);
        wheel(v.view, 40);
        v.mouse(QEvent::MouseMove, QPoint(20, 20), Qt::NoButton, Qt::NoButton);
        wheel(v.view, 40);
        QCOMPARE(v.view.minXText(), QStringLiteral("-15.168"));
    }

    void drag()
    {
        TestView v;
        v.add(QStringLiteral("y=x^2"), Qt::red);
        const QPoint from(100, 400); // empty space
        v.mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(v.view.zoomMode(), int(PlotView::AboutToTranslate));
        for (int dx = 10; dx <= 100; dx += 10)
            v.mouse(QEvent::MouseMove, from + QPoint(dx, 0), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(v.view.zoomMode(), int(PlotView::Translating));
        v.mouse(QEvent::MouseButtonRelease, from + QPoint(100, 0), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(v.view.zoomMode(), int(PlotView::Normal));
        const double moved = 31.6 * 100 / 514;
        QVERIFY(std::fabs(v.view.xMin() - (-15.8 - moved)) < 1e-9);
        QVERIFY(std::fabs(v.view.xMax() - (15.8 - moved)) < 1e-9);
        QCOMPARE(v.view.yMin(), -15.8);
        // The drawing follows the pointer.
        QVERIFY(colourNear(v.image(), v.pixel(2, 4), Qt::red));
    }

    // Two fingers moving apart zoom in once per update after the first;
    // lifting one resets the ratio.
    void pinch()
    {
        TestView v;
        QTouchDevice* device = QTest::createTouchDevice();
        QTest::touchEvent(&v.view, device).press(0, QPoint(200, 257), &v.view).press(1, QPoint(300, 257), &v.view);
        QCOMPARE(v.view.minXText(), QStringLiteral("-15.8"));
        QTest::touchEvent(&v.view, device).move(0, QPoint(190, 257), &v.view).move(1, QPoint(310, 257), &v.view);
        QCOMPARE(v.view.minXText(), QStringLiteral("-15.8"));
        QTest::touchEvent(&v.view, device).move(0, QPoint(180, 257), &v.view).move(1, QPoint(320, 257), &v.view);
        QCOMPARE(v.view.minXText(), QStringLiteral("-15.168"));
        QTest::touchEvent(&v.view, device).move(0, QPoint(170, 257), &v.view).move(1, QPoint(330, 257), &v.view);
        QCOMPARE(v.view.minXText(), QStringLiteral("-14.5613"));
        // Fingers closing in zoom out.
        QTest::touchEvent(&v.view, device).move(0, QPoint(175, 257), &v.view).move(1, QPoint(325, 257), &v.view);
        QCOMPARE(v.view.minXText(), QStringLiteral("-15.1437"));
        QTest::touchEvent(&v.view, device).release(0, QPoint(175, 257), &v.view).stationary(1);
        // After the lift the next update only takes its ratio.
        QTest::touchEvent(&v.view, device).press(0, QPoint(175, 257), &v.view).move(1, QPoint(400, 257), &v.view);
        QCOMPARE(v.view.minXText(), QStringLiteral("-15.1437"));
    }

    void zoomButtons()
    {
        TestView v;
        v.view.zoomInStep();
        QCOMPARE(texts(v.view), (QStringList{"-15.168", "-15.168", "15.168", "15.168"}));
        v.view.resetView();
        QTRY_COMPARE(texts(v.view), (QStringList{"-15.8", "-15.8", "15.8", "15.8"}));
        // Zooming keeps the origin.
        QVERIFY(v.view.setPlotRange("10", "10", "20", "20"));
        v.view.zoomInStep();
        QCOMPARE(texts(v.view), (QStringList{"9.6", "9.6", "19.2", "19.2"}));
    }

    // The zoom tools: armed, a drag shows the rectangle, the release zooms.
    void zoomTool()
    {
        TestView v;
        v.view.zoomIn();
        QCOMPARE(v.view.zoomMode(), int(PlotView::ZoomIn));
        v.mouse(QEvent::MouseMove, QPoint(100, 100), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(v.view.zoomMode(), int(PlotView::ZoomInDrawing));
        v.view.repaint();
        v.mouse(QEvent::MouseButtonRelease, QPoint(150, 150), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(v.view.minXText(), QStringLiteral("-15.168"));
        QCOMPARE(v.view.zoomMode(), int(PlotView::Normal));
        // A key leaves an armed tool.
        v.view.zoomOut();
        QTest::keyClick(&v.view, Qt::Key_A);
        QCOMPARE(v.view.zoomMode(), int(PlotView::Normal));
    }

    // After a drag to a range of many digits, the first hover change
    // rewrites the range rounded to six digits.
    void hoverRoundsTheRange()
    {
        TestView v;
        const int id = v.add(QStringLiteral("y=x"), Qt::red);
        v.mouse(QEvent::MouseButtonPress, QPoint(100, 400), Qt::LeftButton, Qt::LeftButton);
        v.mouse(QEvent::MouseMove, QPoint(103, 401), Qt::NoButton, Qt::LeftButton);
        v.mouse(QEvent::MouseButtonRelease, QPoint(103, 401), Qt::LeftButton, Qt::NoButton);
        QVERIFY(v.view.rangeTexts().first().size() > 10);
        v.mouse(QEvent::MouseMove, v.pixel(3, 3), Qt::NoButton, Qt::NoButton);
        QCOMPARE(v.view.parser()->functionById(id)->drawWidth, 5);
        QCOMPARE(v.view.rangeTexts().first(), v.view.minXText());
    }

    // Crosshair mode traces the picked curve; the system pointer is only
    // moved where the platform has one.
    void crosshairTrace()
    {
        TestView v;
        v.view.setCrosshairEnabled(true);
        v.add(QStringLiteral("y=x^2"), Qt::red);
        const QPoint cursorBefore = QCursor::pos();
        const QPoint near = v.pixel(2, 4) + QPoint(0, 3);
        v.mouse(QEvent::MouseButtonPress, near, Qt::LeftButton, Qt::LeftButton);
        QVERIFY(v.view.currentPlot().function());
        QCOMPARE(QCursor::pos(), cursorBefore);
        // Keys move the trace along the curve; a further press releases it.
        QTest::keyClick(&v.view, Qt::Key_Right);
        QVERIFY(v.view.currentPlot().function());
        v.mouse(QEvent::MouseButtonPress, near, Qt::LeftButton, Qt::LeftButton);
        QVERIFY(!v.view.currentPlot().function());
    }

    void rootReportedNearTheAxis()
    {
        TestView v;
        v.view.setCrosshairEnabled(true);
        v.add(QStringLiteral("y=x-2"), Qt::red);
        QSignalSpy roots(&v.view, &PlotView::updateRootValue);
        v.mouse(QEvent::MouseButtonPress, v.pixel(5, 3), Qt::LeftButton, Qt::LeftButton);
        QVERIFY(v.view.currentPlot().function());
        v.mouse(QEvent::MouseMove, v.pixel(2.05, 0.05), Qt::NoButton, Qt::NoButton);
        QVERIFY(!roots.isEmpty());
        QCOMPARE(roots.last().at(0).toBool(), true);
        QVERIFY(std::fabs(roots.last().at(1).toDouble() - 2) < 1e-9);
    }

    void hideAndRemoveCurrent()
    {
        TestView v;
        v.view.setCrosshairEnabled(true);
        const int id = v.add(QStringLiteral("y=x^2"), Qt::red);
        v.mouse(QEvent::MouseButtonPress, v.pixel(2, 4), Qt::LeftButton, Qt::LeftButton);
        QVERIFY(v.view.currentPlot().function());
        v.view.hideCurrentFunction();
        QVERIFY(!v.view.parser()->functionFVisible(uint(id)));
        QVERIFY(!v.view.currentPlot().function());
        // Hiding it pressed on empty space: released, the view is idle.
        v.mouse(QEvent::MouseButtonRelease, v.pixel(2, 4), Qt::LeftButton, Qt::NoButton);

        const int other = v.add(QStringLiteral("y=x"), Qt::blue);
        v.mouse(QEvent::MouseButtonPress, v.pixel(3, 3), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(v.view.currentPlot().functionId(), other);
        v.view.removeCurrentPlot();
        QVERIFY(!v.view.parser()->functionById(other));
        QVERIFY(!v.view.currentPlot().function());
    }

    void cursorKinds()
    {
        TestView v;
        v.view.zoomIn();
        QCOMPARE(v.view.cursorKind(), 4);
        v.view.zoomOut();
        QCOMPARE(v.view.cursorKind(), 5);
        QTest::keyClick(&v.view, Qt::Key_Escape);
        v.view.updateCursor();
        QCOMPARE(v.view.cursorKind(), 2);
    }
};

QTEST_MAIN(TestPlotViewInput)
#include "tst_plotviewinput.moc"
