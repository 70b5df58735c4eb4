// The timer's minimised bar and full-screen display: the three views show the
// same time, images and captions whichever view commands the timer; the bar's
// drag and click, the display's corner and its clicks near its buttons, the
// end page, and pictures of both views.

#include "LmTimerTestSupport.h"

#include "LmFullScreen.h"
#include "LmMinification.h"

#include "LmTimerToolAction.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QStackedWidget>

namespace {

// One common form for what a view shows, so the panel, the bar and the display can be compared
// field by field. The panel and the bar leave the caption empty.
struct ViewState
{
    QString text;
    bool runImage = false; // shows the pause (stop) image
    QString caption;       // the display's run caption only
};

// Joins the texts of the named labels in the given order, with a colon before each index that is a
// non-zero multiple of group: six digits with group 2 give "01:02:03". Every name must belong to
// an existing label, as the result of findChild() is used directly.
QString labels(QWidget* w, const QStringList& names, int group)
{
    QString s;
    for (int i = 0; i < names.size(); ++i) {
        if (i > 0 && i % group == 0)
            s += ':';
        s += w->findChild<QLabel*>(names.at(i))->text();
    }
    return s;
}

// The run image is recognised by its file name in the button's style sheet, so renaming the
// picture means changing this text too.
ViewState panelState(const LmTimerFixture& f)
{
    return {f.shownText(), f.control("pbTimerStart")->styleSheet().contains("icon_lmtimer_stop.svg"), QString()};
}

// The bar uses a picture of its own, ending in _default; the panel's file name would not match
// here.
ViewState barState(LmMinification* bar)
{
    return {bar->findChild<QLabel*>("pbTime")->text(),
            bar->findChild<QPushButton*>("pbRunState")->styleSheet().contains("icon_lmtimer_stop_default.svg"),
            QString()};
}

// The display has separate digit labels for each mode, so the mode passed must be the timer's
// current one, or the digits of the other page are read. The button keeps its picture as a path
// without ending, hence endsWith() without ".svg".
ViewState displayState(LmFullScreen* display, LmTimer::Mode mode)
{
    const QString text =
        mode == LmTimer::ModeStopwatch
            ? labels(display,
                     {"labLmTimerHour1", "labLmTimerHour2", "labLmTimerMinute1", "labLmTimerMinute2",
                      "labLmTimerSecond1", "labLmTimerSecond2"},
                     2)
            : labels(display, {"labCountDownMinute1", "labCountDownMinute2", "labCountDownSecond1", "labCountDownSecond2"},
                     2);
    auto* run = display->findChild<LmTimerToolAction*>("tbRunState");
    return {text, run->stypePre().endsWith(QLatin1String("icon_lmtimer_stop_default")), run->text()};
}

QString currentPage(LmFullScreen* display)
{
    return display->findChild<QStackedWidget*>("stackedWidgetTimer")->currentWidget()->objectName();
}

// Sends the event straight to the widget. held is the button state after the event: left for a
// press or a drag, none for a release. The global position is worked out from where the widget
// stands now, so the same local point means another screen point once the widget has moved.
void mouse(QWidget* w, QEvent::Type t, const QPoint& local, Qt::MouseButtons held)
{
    QMouseEvent e(t, local, w->mapToGlobal(local), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void click(QWidget* w, const QPoint& local)
{
    mouse(w, QEvent::MouseButtonPress, local, Qt::LeftButton);
    mouse(w, QEvent::MouseButtonRelease, local, Qt::NoButton);
}

} // namespace

// Each test builds its own LmTimerFixture, so timer state does not pass from one to the next; only
// the translation is shared. The tests command the timer by clicking child widgets found by object
// name, advance it with tick(), and read the result back from the views through the helpers above.
class tst_TimerViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { lmInstallTimerTranslation(); }

    // Steps: P panel run button, B bar run button, D display run button,
    // T one tick, R panel reset, X display reset.
    void threeViewsShowTheSame_data()
    {
        QTest::addColumn<bool>("countdown");
        QTest::addColumn<QString>("steps");
        // Four step sequences in two modes make eight rows; the prefix keeps their names apart.
        for (bool countdown : {false, true}) {
            const char* m = countdown ? "countdown: " : "stopwatch: ";
            QTest::addRow("%sstart, tick, pause, reset", m) << countdown << "PTTPR";
            QTest::addRow("%sbar starts and pauses", m) << countdown << "BTBTB";
            QTest::addRow("%sdisplay starts and pauses", m) << countdown << "DTTDX";
            // Each start and pause comes from another view than the one before: panel, bar,
            // display, panel, then a reset from the display. The second tick falls in the pause,
            // where the views must still agree.
            QTest::addRow("%smixed", m) << countdown << "PTBTDTPX";
        }
    }

    void threeViewsShowTheSame()
    {
        QFETCH(bool, countdown);
        QFETCH(QString, steps);
        LmTimerFixture f;
        if (countdown)
            f.control("pbStatckCountDown")->click();
        // This test opens neither the bar nor the display, so both must follow the timer while
        // hidden.
        LmMinification* bar = f.panel->minification();
        LmFullScreen* display = f.panel->fullScreen();
        for (const QChar step : steps) {
            switch (step.toLatin1()) {
            case 'P': f.control("pbTimerStart")->click(); break;
            case 'B': bar->findChild<QPushButton*>("pbRunState")->click(); break;
            case 'D': display->findChild<LmTimerToolAction*>("tbRunState")->click(); break;
            case 'T': f.tick(); break;
            case 'R': f.control<QAbstractButton>("tbTimerReset")->click(); break;
            case 'X': display->findChild<LmTimerToolAction*>("tbReset")->click(); break;
            }
            // Compared after every step and not just at the end, so a view that lags for one step
            // is caught. The panel's run state and time text are the reference for all three.
            const ViewState p = panelState(f);
            const ViewState b = barState(bar);
            const ViewState d = displayState(display, f.panel->mode());
            const bool running = f.panel->runState() == LmTimer::RunRunning;
            QCOMPARE(p.text, f.panel->timeText());
            QCOMPARE(b.text, p.text);
            QCOMPARE(d.text, p.text);
            QCOMPARE(p.runImage, running);
            QCOMPARE(b.runImage, running);
            QCOMPARE(d.runImage, running);
            // The caption names what a click would do next: 暂停 (pause) while running, 开始 (start)
            // otherwise.
            QCOMPARE(d.caption, running ? QStringLiteral("暂停") : QStringLiteral("开始"));
        }
    }

    void digitsOfTheDisplayAndTheBar_data()
    {
        QTest::addColumn<bool>("countdown");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("barText");
        QTest::addColumn<QStringList>("digits");
        // 3723 = 1 × 3600 + 2 × 60 + 3, shown as six digits.
        QTest::newRow("stopwatch 1 h 2 min 3 s") << false << 3723 << "01:02:03"
                                                 << QStringList{"0", "1", "0", "2", "0", "3"};
        QTest::newRow("countdown 4 min 5 s") << true << 245 << "04:05" << QStringList{"0", "4", "0", "5"};
    }

    void digitsOfTheDisplayAndTheBar()
    {
        QFETCH(bool, countdown);
        QFETCH(int, seconds);
        QFETCH(QString, barText);
        QFETCH(QStringList, digits);
        LmTimerFixture f;
        if (countdown) {
            f.control("pbStatckCountDown")->click();
            // The countdown starts one second higher, at 04:06, so that one tick gives the
            // expected 04:05. These digits are fixed here, so another countdown row would need
            // them changed as well.
            f.setDigits({0, 4, 0, 6});
            f.control("pbTimerStart")->click();
            f.tick();
        } else {
            f.control("pbTimerStart")->click();
            // tick() takes milliseconds, so the whole time passes in one step: 3723 × 1000 =
            // 3723000. The cast comes first so that the product is formed in 64 bits.
            f.tick(qint64(seconds) * 1000);
        }
        QCOMPARE(barState(f.panel->minification()).text, barText);
        const QString page = countdown ? "pageCountDown" : "pageLmTimer";
        LmFullScreen* display = f.panel->fullScreen();
        QCOMPARE(currentPage(display), page);
        QList<QLabel*> shown;
        // The width of 170 picks out the digit labels; a digit label of another width would drop
        // out of the comparison.
        for (QLabel* l : display->findChild<QWidget*>(page)->findChildren<QLabel*>())
            if (l->width() == 170)
                shown << l;
        // findChildren() does not promise the order on the screen, so the digits are put in order
        // from left to right. x() counts from the parent, so this relies on the labels having
        // comparable parents.
        std::sort(shown.begin(), shown.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
        QStringList texts;
        for (QLabel* l : shown)
            texts << l->text();
        QCOMPARE(texts, digits);
    }

    void barGeometry()
    {
        LmTimerFixture f;
        LmMinification* bar = f.panel->minification();
        const int h = QGuiApplication::screens().first()->geometry().height();
        // The place is measured from the bottom of the first screen: at a height of 1080 the bar
        // starts at 924 and, being 71 high, ends 85 pixels above the edge.
        QCOMPARE(bar->pos(), QPoint(223, h - 156));
        QCOMPARE(bar->size(), QSize(250, 71));
        QVERIFY(bar->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(bar->windowFlags() & Qt::FramelessWindowHint);
    }

    void barDragMovesAndClickRestores()
    {
        LmTimerFixture f;
        LmMinification* bar = f.panel->minification();
        f.panel->show();
        f.control("pbMinimize")->click();
        QVERIFY(bar->isVisible());
        const QPoint start = bar->pos();

        mouse(bar, QEvent::MouseButtonPress, QPoint(150, 35), Qt::LeftButton);
        mouse(bar, QEvent::MouseMove, QPoint(180, 35), Qt::LeftButton);
        // The bar has moved 30 to the right by now, so local 150 is the same screen point as 180
        // was before the move. The release therefore adds no further movement, and because of the
        // drag it must not bring the panel back.
        mouse(bar, QEvent::MouseButtonRelease, QPoint(150, 35), Qt::NoButton);
        QCOMPARE(bar->pos(), start + QPoint(30, 0));
        QVERIFY(bar->isVisible());
        QVERIFY(f.panel->isHidden());

        // Press and release at one point count as a click: the panel returns and the bar hides,
        // keeping the place it was dragged to.
        click(bar, QPoint(150, 35));
        QVERIFY(bar->isHidden());
        QVERIFY(f.panel->isVisible());
        QCOMPARE(bar->pos(), start + QPoint(30, 0));
    }

    void barCloseResetsTheTimer()
    {
        LmTimerFixture f;
        LmMinification* bar = f.panel->minification();
        f.panel->show();
        f.control("pbStatckCountDown")->click();
        f.control("pbTimerStart")->click();
        f.tick();
        f.control("pbMinimize")->click();
        // The countdown stands at 04:59 after one tick, so 05:00 afterwards shows that closing the
        // bar reset the time and did not merely hide the view.
        bar->findChild<QPushButton*>("pbClose")->click();
        QVERIFY(bar->isHidden());
        QVERIFY(f.panel->isHidden());
        QCOMPARE(f.panel->runState(), LmTimer::RunIdle);
        QCOMPARE(f.panel->timeText(), QStringLiteral("05:00"));
        QCOMPARE(barState(bar).text, QStringLiteral("05:00"));
    }

    void displayCloses_data()
    {
        QTest::addColumn<QString>("where"); // corner, or left of the run / reset button
        // Pixels from the button's edge; used only by the rows that start at a button.
        QTest::addColumn<int>("distance");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<bool>("closes");
        QTest::newRow("press in the corner") << "corner" << 0 << false << true;
        // The rows lie on both sides of the margin around the buttons: 40 and 50 pixels away must
        // leave the display open, 60 must close it. A near miss of a button thus does not end the
        // full-screen view.
        QTest::newRow("40 px left of run") << "run" << 40 << false << false;
        QTest::newRow("60 px left of run") << "run" << 60 << false << true;
        QTest::newRow("50 px above run") << "run-above" << 50 << false << false;
        QTest::newRow("60 px above reset") << "reset-above" << 60 << false << true;
        QTest::newRow("moved before release") << "middle" << 0 << true << false;
        QTest::newRow("click in the middle") << "middle" << 0 << false << true;
        QTest::newRow("Escape") << "escape" << 0 << false << true;
    }

    void displayCloses()
    {
        QFETCH(QString, where);
        QFETCH(int, distance);
        QFETCH(bool, moved);
        QFETCH(bool, closes);
        LmTimerFixture f;
        f.panel->show();
        // Started before going full screen, so the last check can show that leaving the display
        // does not stop the timer.
        f.control("pbTimerStart")->click();
        f.control<QAbstractButton>("tbTimerFullScreen")->click();
        LmFullScreen* display = f.panel->fullScreen();
        QVERIFY(display->isVisible());
        QVERIFY(f.panel->isHidden());
        // Lets pending layout and show events run before the button positions are read.
        QCoreApplication::processEvents();

        // Gives a button's rectangle in the display's own coordinates, since the mouse events go
        // to the display and the button may sit inside nested widgets.
        auto rectOf = [&](const char* name) {
            QWidget* b = display->findChild<QWidget*>(name);
            return QRect(b->mapTo(display, QPoint(0, 0)), b->size());
        };
        QPoint p;
        if (where == "corner")
            p = QPoint(60, 60);
        else if (where == "run")
            p = QPoint(rectOf("tbRunState").left() - distance, rectOf("tbRunState").center().y());
        else if (where == "run-above")
            p = QPoint(rectOf("tbRunState").center().x(), rectOf("tbRunState").top() - distance);
        else if (where == "reset-above")
            p = QPoint(rectOf("tbReset").center().x(), rectOf("tbReset").top() - distance);
        else
            p = display->rect().center();

        if (where == "escape") {
            // The key goes where the keyboard is: the display holds it.
            QVERIFY(QTest::qWaitForWindowActive(display));
            QVERIFY(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else if (where == "corner") {
            // The corner acts on the press alone, so no release is sent; elsewhere the display
            // closes on the release.
            mouse(display, QEvent::MouseButtonPress, p, Qt::LeftButton);
            QVERIFY(display->isHidden()); // at once, on the press
        } else {
            mouse(display, QEvent::MouseButtonPress, p, Qt::LeftButton);
            // A release three pixels from the press is a drag: it keeps the display open at the
            // very point where a plain click closes it.
            mouse(display, QEvent::MouseButtonRelease, moved ? p + QPoint(3, 0) : p, Qt::NoButton);
        }
        QCOMPARE(display->isHidden(), closes);
        // The panel comes back exactly when the display closes, so one expected value serves for
        // both.
        QCOMPARE(f.panel->isVisible(), closes);
        QCOMPARE(f.panel->runState(), LmTimer::RunRunning);
        // Some rows leave the display open; hiding it keeps it from covering the windows of the
        // next row.
        display->hide();
    }

    void countdownEndsOnTheDisplay()
    {
        LmTimerFixture f;
        f.panel->show();
        f.control("pbStatckCountDown")->click();
        // Two seconds, so the two ticks below bring the countdown exactly to zero.
        f.setDigits({0, 0, 0, 2});
        f.control("pbTimerStart")->click();
        f.control<QAbstractButton>("tbTimerFullScreen")->click();
        LmFullScreen* display = f.panel->fullScreen();
        QCOMPARE(currentPage(display), QStringLiteral("pageCountDown"));
        f.tick();
        f.tick();
        // The fixture counts the end sounds; reaching zero must give one and not one for each
        // view.
        QCOMPARE(f.chimes, 1);
        QVERIFY(display->isVisible());
        QCOMPARE(currentPage(display), QStringLiteral("pageCountDownFinash"));
        QCOMPARE(display->findChild<QLabel*>("labCountDownFinash")->text(), QStringLiteral("倒计时已结束"));
        // The digits are on another page now, but the run button must already offer a new start.
        const ViewState d = displayState(display, LmTimer::ModeCountDown);
        QVERIFY(!d.runImage);
        QCOMPARE(d.caption, QStringLiteral("开始"));
        QVERIFY(display->grab().save(lmTimerPngPath("timer_display_finished.png")));

        display->findChild<LmTimerToolAction*>("tbReset")->click();
        QCOMPARE(currentPage(display), QStringLiteral("pageCountDown"));
        // Reset goes back to the default of five minutes, not to the two seconds set above.
        QCOMPARE(displayState(display, LmTimer::ModeCountDown).text, QStringLiteral("05:00"));
        QVERIFY(display->isVisible());
        display->hide();
    }

    void picturesOfTheViews()
    {
        LmTimerFixture f;
        f.panel->show();
        f.control("pbTimerStart")->click();
        // 3723000 ms is 01:02:03, which puts a different non-zero digit in each of the hours,
        // minutes and seconds.
        f.tick(3723000);
        f.control("pbMinimize")->click();
        // save() only tells whether the picture was written; how it looks is left to the person
        // who opens it.
        QVERIFY(f.panel->minification()->grab().save(lmTimerPngPath("timer_bar.png")));
        f.panel->minification()->hide();
        // The bar was hidden directly and not clicked, so the panel has to be shown by hand before
        // going full screen.
        f.panel->show();
        f.control<QAbstractButton>("tbTimerFullScreen")->click();
        QVERIFY(f.panel->fullScreen()->grab().save(lmTimerPngPath("timer_display_stopwatch.png")));
        f.panel->fullScreen()->hide();
    }
};

QTEST_MAIN(tst_TimerViews)
#include "tst_timerviews.moc"
