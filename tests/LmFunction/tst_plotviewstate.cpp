// The plot view's state: its range after each operation, its functions,
// and views that keep their own ranges side by side.

#include "PlotView.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A view as the board item and the dialog make it.
struct View
{
    PlotView view;
    View()
    {
        view.resize(514, 514);
        view.resetPlotRange();
        view.setCrosshairEnabled(false);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
};

QStringList texts(const PlotView& v)
{
    return {v.minXText(), v.minYText(), v.maxXText(), v.maxYText()};
}

} // namespace

class TestPlotViewState : public QObject
{
    Q_OBJECT

private slots:
    void rangeAfterEachOperation()
    {
        View v;
        PlotView& view = v.view;
        QCOMPARE(texts(view), (QStringList{"-15.8", "-15.8", "15.8", "15.8"}));
        QCOMPARE(view.rangeTexts(), (QStringList{"-15.8", "15.8", "-15.8", "15.8"}));

        view.zoomInStep();
        QCOMPARE(texts(view), (QStringList{"-15.168", "-15.168", "15.168", "15.168"}));
        view.resetPlotRange();
        view.zoomOutStep();
        QCOMPARE(texts(view), (QStringList{"-16.432", "-16.432", "16.432", "16.432"}));

        // Zooming keeps the origin, not the centre.
        QVERIFY(view.setPlotRange("10", "-1", "20", "1"));
        view.zoomInStep();
        QCOMPARE(texts(view), (QStringList{"9.6", "-0.96", "19.2", "0.96"}));

        // A redraw reads the range back from its texts.
        view.drawPlot();
        QCOMPARE(view.xMin(), 9.6);
        QCOMPARE(view.yMax(), 0.96);

        view.setGridStyle(false);
        QCOMPARE(view.gridStyle(), 0);
        QCOMPARE(texts(view), (QStringList{"9.6", "-0.96", "19.2", "0.96"}));
    }

    // A range handed to the view is checked; a refused one changes nothing.
    void rangeTextsAreChecked_data()
    {
        QTest::addColumn<QStringList>("range"); // minX, minY, maxX, maxY
        QTest::newRow("not numbers") << QStringList{"a", "b", "1", "1"};
        QTest::newRow("empty") << QStringList{"", "-1", "1", "1"};
        QTest::newRow("infinite") << QStringList{"-inf", "-1", "1", "1"};
        QTest::newRow("not a number") << QStringList{"nan", "-1", "1", "1"};
        QTest::newRow("inverted x") << QStringList{"5", "-1", "1", "1"};
        QTest::newRow("empty y") << QStringList{"-1", "2", "1", "2"};
        QTest::newRow("expression") << QStringList{"-2pi", "-1", "2pi", "1"};
    }
    void rangeTextsAreChecked()
    {
        QFETCH(QStringList, range);
        View v;
        QVERIFY(v.view.setPlotRange("-1", "-2", "3", "4"));
        QVERIFY(!v.view.setPlotRange(range[0], range[1], range[2], range[3]));
        QCOMPARE(texts(v.view), (QStringList{"-1", "-2", "3", "4"}));
        v.view.drawPlot();
        QCOMPARE(texts(v.view), (QStringList{"-1", "-2", "3", "4"}));
    }

    void resetView()
    {
        View v;
        QVERIFY(v.view.setPlotRange("0", "0", "1", "1"));
        v.view.resetView();
        QTRY_COMPARE(texts(v.view), (QStringList{"-15.8", "-15.8", "15.8", "15.8"}));
        QTRY_COMPARE(v.view.zoomMode(), int(PlotView::Normal));
        // At the default range there is nothing to animate.
        v.view.resetView();
        QCOMPARE(v.view.zoomMode(), int(PlotView::Normal));
    }

    // Two views (two function items, or the dialog beside an item) keep
    // their own ranges.
    void viewsKeepTheirOwnRanges()
    {
        View a;
        View b;
        a.view.zoomInStep();
        a.view.zoomInStep();
        QVERIFY(b.view.setPlotRange("-1", "-2", "3", "4"));
        a.view.drawPlot();
        b.view.drawPlot();
        QCOMPARE(texts(a.view), (QStringList{"-14.5613", "-14.5613", "14.5613", "14.5613"}));
        QCOMPARE(texts(b.view), (QStringList{"-1", "-2", "3", "4"}));

        b.view.setGridStyle(false);
        QCOMPARE(a.view.gridStyle(), 1);

        // A view that goes (a dialog closing) resets nothing of the others.
        {
            View c;
            c.view.resetPlotRange();
        }
        a.view.drawPlot();
        QCOMPARE(a.view.minXText(), QStringLiteral("-14.5613"));
    }

    void functions()
    {
        View v;
        PlotView& view = v.view;
        QSignalSpy saved(&view, &PlotView::requestSaveCurrentState);
        const int f = view.createFunction(Qt::red, QStringLiteral("f(x)=x^2"), QString(), Function::Cartesian);
        const int g = view.createFunction(Qt::blue, QStringLiteral("y=f(x)+1"), QString(), Function::Cartesian);
        QCOMPARE(f, 0);
        QCOMPARE(g, 1);
        QCOMPARE(view.createFunction(Qt::blue, QStringLiteral("y=x+"), QString(), Function::Cartesian), -1);
        QCOMPARE(view.parser()->functionFColor(0), QColor(Qt::red));

        QVERIFY(view.changeFunction(Qt::green, f, QStringLiteral("f(x)=x^3"), Function::Cartesian));
        QCOMPARE(saved.count(), 1);
        QCOMPARE(view.parser()->functionStr(0, 0), QStringLiteral("f(x)=x^3"));
        QCOMPARE(view.parser()->functionFColor(0), QColor(Qt::green));
        QCOMPARE(view.parser()->fkt(view.parser()->functionById(g)->equation(0), 2.0), 9.0);

        // The same definition again: no change, no signal.
        QVERIFY(view.changeFunction(Qt::green, f, QStringLiteral("f(x)=x^3"), Function::Cartesian));
        QCOMPARE(saved.count(), 1);

        // A refused text, and an id the set does not hold, change nothing.
        QVERIFY(!view.changeFunction(Qt::green, f, QStringLiteral("f(x)=x^"), Function::Cartesian));
        QVERIFY(!view.changeFunction(Qt::green, 7, QStringLiteral("y=x"), Function::Cartesian));
        QCOMPARE(view.parser()->functions().size(), 2);
        QCOMPARE(view.parser()->functionStr(0, 0), QStringLiteral("f(x)=x^3"));
        QCOMPARE(saved.count(), 1);

        // A clashing name is renamed.
        QVERIFY(view.changeFunction(Qt::blue, g, QStringLiteral("f(x)=2x"), Function::Cartesian));
        QCOMPARE(view.parser()->functionStr(1, 0), QStringLiteral("g(x)=2x"));

        view.removeFunctionPlot(-1);
        view.removeFunctionPlot(9);
        QCOMPARE(view.parser()->functions().size(), 2);
        view.removeFunctionPlot(f);
        QCOMPARE(view.parser()->functions().size(), 1);
    }

    void removingACalleeRemovesItsCallers()
    {
        View v;
        const int f = v.view.createFunction(Qt::red, QStringLiteral("f(x)=x^2"), QString(), Function::Cartesian);
        v.view.createFunction(Qt::blue, QStringLiteral("y=f(x)+1"), QString(), Function::Cartesian);
        v.view.removeFunctionPlot(f);
        QVERIFY(v.view.parser()->functions().isEmpty());
    }

    void bufferFollowsTheSize()
    {
        View v;
        QCOMPARE(v.view.buffer().size() / v.view.buffer().devicePixelRatio(), QSize(514, 514));
        v.view.resize(300, 200);
        QTRY_COMPARE(v.view.buffer().size() / v.view.buffer().devicePixelRatio(), QSize(300, 200));
        // Drawn at the new size: the y axis down the middle.
        const QImage image = v.view.buffer().toImage();
        QVERIFY(image.pixelColor(150, 30).lightness() < 128);
        QCOMPARE(image.pixelColor(140, 30), QColor(Qt::white));
    }
};

QTEST_MAIN(TestPlotViewState)
#include "tst_plotviewstate.moc"
