// The memory board's toast, busy indicator and overlay scroll bar.

#include "LmMemoryTestSupport.h"

#include "LmHoverScrollBar.h"
#include "LmLoadingWidget.h"
#include "MToast.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QtTest>

// Checks sizes, positions and timing of three small widgets, mostly by calling them directly
// rather than letting real time pass. The toast's timer and the pointer entering the list are
// imitated with events sent by hand. Layout and window exposure depend on the event loop, so those
// are waited for. The toast and the busy indicator are also saved as pictures.
class tst_MemoryWidgets : public QObject
{
    Q_OBJECT

    // A text at least target pixels wide in the toast's font.
    static QString textOfWidth(int target)
    {
        // The font has to match the one the toast measures with, or the widths compared in
        // toastWidths() would not belong together.
        QFont font = QApplication::font();
        font.setPixelSize(16);
        const QFontMetrics fm(font);
        QString text;
        // The text grows by whole letters, so it can overshoot the target by about one 'm'.
        while (fm.boundingRect(text).width() < target)
            text += QLatin1Char('m');
        return text;
    }

private slots:
    void toastWidths_data()
    {
        QTest::addColumn<int>("textWidth");
        QTest::addColumn<int>("label");
        QTest::addColumn<int>("toast");
        QTest::newRow("200") << 200 << 300 << 330;
        // 329 is the last width that still gets the 300 label. From 330 on the label is as wide as
        // its text, and the toast adds 30 to either.
        QTest::newRow("329") << 329 << 300 << 330;
        QTest::newRow("400") << 400 << 400 << 430;
    }
    void toastWidths()
    {
        QFETCH(int, textWidth);
        QFETCH(int, label);
        QFETCH(int, toast);
        QCOMPARE(MToast::labelWidthFor(textWidth), label);
        QCOMPARE(MToast::labelWidthFor(textWidth) + 30, toast);
        // A real text of about that width.
        MToast t;
        const QString text = textOfWidth(textWidth);
        t.showToast(text, 3);
        QFont font = QApplication::font();
        font.setPixelSize(16);
        // Measured again because textOfWidth() may overshoot: the 329 row can yield a text of 330
        // or more, which takes the other branch.
        const int real = QFontMetrics(font).boundingRect(text).width();
        QCOMPARE(t.label()->width(), real < 330 ? 300 : real);
        QCOMPARE(t.width(), t.label()->width() + 30);
        QCOMPARE(t.frame()->width(), t.width());
        t.hide();
    }

    void toastTimes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("ms");
        QTest::newRow("kind 1") << 1 << 3500;
        QTest::newRow("picture export") << 3 << 2000;
    }
    void toastTimes()
    {
        QFETCH(int, kind);
        QFETCH(int, ms);
        QWidget anchor;
        anchor.setGeometry(100, 100, 600, 400);
        anchor.show();
        MToast t;
        t.showToast(QStringLiteral("保存成功"), kind, &anchor);
        QCOMPARE(t.hideDelay(), ms);
        QVERIFY(t.isVisible());
        const QPoint g = anchor.mapToGlobal(QPoint(0, 0));
        // Centred over the anchor, in global coordinates because the toast has no parent.
        QCOMPARE(t.pos(), QPoint(g.x() + (600 - t.width()) / 2, g.y() + (400 - t.height()) / 2));
        QVERIFY(t.grab().save(lmMemoryPngPath("memory_toast.png")));
        // The hide timer ends the toast; a second text restarts it.
        t.showToast(QStringLiteral("again"), 1, &anchor);
        QCOMPARE(t.hideDelay(), 3500);
        // Delivering the timer event by hand spares the 3.5 second wait. It carries the id of the
        // timer now running, which the second showToast() may have changed.
        QTimerEvent fired(t.hideTimerId());
        QApplication::sendEvent(&t, &fired);
        QVERIFY(!t.isVisible());
        QCOMPARE(t.hideDelay(), 0);
    }

    void loadingTurns()
    {
        QWidget parent;
        parent.resize(400, 300);
        LmLoadingWidget w(&parent);
        w.resize(200, 200);
        w.start();
        QVERIFY(w.isTurning());
        // Centred in the parent: (400 - 200) / 2 = 100 and (300 - 200) / 2 = 50.
        QCOMPARE(w.pos(), QPoint(100, 50));
        QList<int> angles;
        // Each angle is read before the step, so the first is 0 and the tenth shows 320 + 40 = 360
        // wrapped to 0. The loop processes no events, so a timer cannot add steps of its own.
        for (int i = 0; i < 10; ++i) {
            angles << w.angle();
            w.advance();
        }
        QCOMPARE(angles, QList<int>({0, 40, 80, 120, 160, 200, 240, 280, 320, 0}));
        w.stop();
        QVERIFY(!w.isTurning());
        QImage shot = w.grab().toImage();
        QVERIFY(shot.save(lmMemoryPngPath("memory_loading.png")));
        QCOMPARE(shot.pixelColor(100, 100).alpha() > 0, true);
    }

    void handleRadius_data()
    {
        QTest::addColumn<int>("thickness");
        QTest::addColumn<int>("radius");
        QTest::newRow("normal") << 6 << 3;
        // Half of 13 is cut down to 6 whole pixels.
        QTest::newRow("hover") << 13 << 6;
    }
    void handleRadius()
    {
        QFETCH(int, thickness);
        QFETCH(int, radius);
        LmHoverScrollBar bar(LmHoverScrollBar::Vertical);
        bar.applyStyle(thickness);
        QVERIFY(bar.styleSheet().contains(QStringLiteral("width:%1px").arg(thickness)));
        QVERIFY(bar.styleSheet().contains(QStringLiteral("border-radius:%1px").arg(radius)));
        QVERIFY(bar.styleSheet().contains(QStringLiteral("#bfdbdbdb")));
    }

    void overlayFollowsItsArea()
    {
        QListWidget area;
        area.resize(200, 100);
        for (int i = 0; i < 50; ++i)
            area.addItem(QString::number(i));
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        LmHoverScrollBar first(LmHoverScrollBar::Vertical, &area);
        first.attachTo(&area);
        QCOMPARE(area.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // The list works out its scroll range during layout, so the overlay's maximum may arrive
        // late.
        QTRY_VERIFY(first.maximum() > 0);
        QVERIFY(first.isVisible());
        area.verticalScrollBar()->setValue(5);
        QCOMPARE(first.value(), 5);
        first.setValue(7);
        QCOMPARE(area.verticalScrollBar()->value(), 7);
        area.resize(220, 120);
        QTRY_COMPARE(first.geometry(), QRect(220 - 6, 0, 6, 120));

        // A second overlay takes the area over: the first one stops following resizes.
        LmHoverScrollBar second(LmHoverScrollBar::Vertical, &area);
        second.attachTo(&area);
        // The area keeps its current overlay in this property, so the last attachTo() wins.
        QCOMPARE(area.property("CustomVScrollBar").value<LmHoverScrollBar*>(), &second);
        area.resize(260, 140);
        QTRY_COMPARE(second.geometry(), QRect(260 - 6, 0, 6, 140));
        QCOMPARE(first.geometry(), QRect(220 - 6, 0, 6, 120));
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&area, &enter);
        // Hovering widens the bar from 6 to 13 and leaves one pixel free above and below: 140 - 2
        // = 138. The event goes to the area, not to the bar.
        QCOMPARE(second.geometry(), QRect(260 - 13, 1, 13, 138));
    }
};

QTEST_MAIN(tst_MemoryWidgets)
#include "tst_memorywidgets.moc"
