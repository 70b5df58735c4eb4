// The timer panel's counting, driven through its tick slots on a test clock
// (no waiting on real seconds): the stopwatch and its limit, the countdown
// and its end sound, the digit buttons, the tabs, the full-screen button,
// late ticks that catch up, and pictures of both tabs.

#include "LmTimerTestSupport.h"

#include "LmFullScreen.h"
#include "LmMinification.h"

#include "LmTimerToolAction.h"

#include <QStackedWidget>

// Test slots drive the panel from outside. They press its buttons by object name, move the test
// clock with tick(), then compare the panel's own getters with the text read from its labels, so a
// counter and its display can't drift apart unnoticed. Most build a fresh LmTimerFixture, so
// counters, clock and chime count start anew; dragMovesThePanel uses a bare panel on a parent
// widget instead. Qt Test calls a slot's _data partner first and then runs the slot once per row,
// and QFETCH needs the same column names and types that the partner declared.
class tst_TimerPanel : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other slots. The translator has to be in place before a panel is built,
    // because newPanelIsIdleStopwatch compares the Chinese tab captions.
    void initTestCase() { lmInstallTimerTranslation(); }

    void newPanelIsIdleStopwatch()
    {
        LmTimerFixture f;
        QCOMPARE(f.panel->runState(), LmTimer::RunIdle);
        QCOMPARE(f.panel->mode(), LmTimer::ModeStopwatch);
        QCOMPARE(f.panel->timeText(), QStringLiteral("00:00:00"));
        QCOMPARE(f.shownText(), QStringLiteral("00:00:00"));
        // The value and the digits are two views of one default: 0 and 5 minutes, 0 and 0 seconds,
        // so 5 * 60 = 300.
        QCOMPARE(f.panel->countDownValue(), 300u);
        QCOMPARE(f.panel->countDownDigits(), QVector<int>({0, 5, 0, 0}));
        // A panel without a parent stays hidden until show(), so tests that check visibility call
        // show() first.
        QVERIFY(f.panel->isHidden());
        QCOMPARE(f.panel->size(), QSize(690, 470));
        QCOMPARE(f.control<QStackedWidget>("stackedWidget")->currentWidget()->objectName(),
                 QStringLiteral("pageTmer"));
        // Read straight from the label, because shownText() follows the mode and would return the
        // stopwatch text here.
        QCOMPARE(f.control<QLabel>("labCountDownMinute2")->text(), QStringLiteral("5"));
        QCOMPARE(f.control<QPushButton>("pbStatckTimer")->text(), QStringLiteral("计时器"));
        QCOMPARE(f.control<QPushButton>("pbStatckCountDown")->text(), QStringLiteral("倒计时"));
    }

    // A start, a late tick that brings the stopwatch to `before`, then one
    // regular tick.
    void stopwatchCarries_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("beforeText");
        QTest::addColumn<QString>("afterText");
        // The state travels as an int, and the check casts runState() the same way. String
        // literals in a row are stored as QString, which is why they fit the QString columns.
        QTest::addColumn<int>("stateAfter");
        QTest::newRow("seconds to minutes") << 59 << "00:00:59" << "00:01:00" << int(LmTimer::RunRunning);
        QTest::newRow("minutes to hours") << 3599 << "00:59:59" << "01:00:00" << int(LmTimer::RunRunning);
        // 215998 is 59 * 3600 + 59 * 60 + 58. The next second reaches 59:59:59, and the same tick
        // that reaches it must also pause the stopwatch.
        QTest::newRow("one before the limit") << 215998 << "59:59:58" << "59:59:59" << int(LmTimer::RunPaused);
    }

    void stopwatchCarries()
    {
        QFETCH(int, before);
        QFETCH(QString, beforeText);
        QFETCH(QString, afterText);
        QFETCH(int, stateAfter);
        LmTimerFixture f;
        f.control("pbTimerStart")->click();
        QCOMPARE(f.panel->runState(), LmTimer::RunRunning);
        // One tick covers the whole stretch, so the panel has to take the missed seconds from the
        // clock: for 3599 the clock jumps 3599000 ms and the slot is called once.
        f.tick(qint64(before) * 1000);
        QCOMPARE(f.shownText(), beforeText);
        QCOMPARE(f.panel->timeText(), beforeText);
        f.tick();
        QCOMPARE(f.shownText(), afterText);
        QCOMPARE(int(f.panel->runState()), stateAfter);
    }

    // An overshoot is cut to the limit and not shown as it is: 500000 seconds would otherwise read
    // 138:53:20.
    void stopwatchStaysAtItsLimit()
    {
        LmTimerFixture f;
        f.control("pbTimerStart")->click();
        f.tick(500000LL * 1000); // far beyond 59:59:59
        QCOMPARE(f.shownText(), QStringLiteral("59:59:59"));
        QCOMPARE(f.panel->runState(), LmTimer::RunPaused);
        // A restart there pauses again on the next tick.
        f.control("pbTimerStart")->click();
        QCOMPARE(f.panel->runState(), LmTimer::RunRunning);
        f.tick();
        QCOMPARE(f.shownText(), QStringLiteral("59:59:59"));
        QCOMPARE(f.panel->runState(), LmTimer::RunPaused);
    }

    // Regular ticks count one second each, also a little early or late; a
    // tick that comes seconds late counts what was missed.
    void ticksAgainstTheClock_data()
    {
        QTest::addColumn<QList<int>>("gaps"); // ms between the ticks
        QTest::addColumn<QString>("text");
        QTest::newRow("regular") << QList<int>{1000, 1000, 1000} << "00:00:03";
        // The gaps add up to 4000 ms, but the point is that each tick counts one second by itself;
        // neither 960 nor 1040 ms may lose or add one.
        QTest::newRow("a little early and late") << QList<int>{960, 1040, 1010, 990} << "00:00:04";
        // A tick counts at least one second even if the clock has not moved, so two ticks give 2.
        QTest::newRow("no time between") << QList<int>{0, 0} << "00:00:02";
        // 1 + 5 + 1 = 7: the late tick counts all five seconds of its gap, and the tick after it
        // is back to one.
        QTest::newRow("one late by four seconds") << QList<int>{1000, 5000, 1000} << "00:00:07";
        // The gap is rounded to the nearest second, not cut off: 2600 ms count as 3.
        QTest::newRow("late and rounded") << QList<int>{2600} << "00:00:03";
        QTest::newRow("five minutes in three ticks") << QList<int>{1000, 298000, 1000} << "00:05:00";
    }

    void ticksAgainstTheClock()
    {
        QFETCH(QList<int>, gaps);
        QFETCH(QString, text);
        LmTimerFixture f;
        // The first gap is measured from this click, so Start has to come before the first tick; a
        // single 2600 ms tick already counts 3 seconds.
        f.control("pbTimerStart")->click();
        for (int gap : gaps)
            f.tick(gap);
        QCOMPARE(f.panel->timeText(), text);
    }

    // Resuming starts a new second. Had the 700 ms been kept, the last tick would see 1700 ms,
    // round to 2 and show 00:00:03; had the pause counted as well, it would see 61700 ms and show
    // 00:01:03.
    void pauseDropsThePartSecond()
    {
        LmTimerFixture f;
        f.control("pbTimerStart")->click();
        f.tick();
        f.now += 700;
        f.control("pbTimerStart")->click(); // pause
        QCOMPARE(f.panel->runState(), LmTimer::RunPaused);
        f.now += 60000; // paused for a minute
        f.control("pbTimerStart")->click(); // resume
        f.tick();
        QCOMPARE(f.panel->timeText(), QStringLiteral("00:00:02"));
    }

    void countdownEndsOnceWithOneChime_data()
    {
        QTest::addColumn<QList<int>>("gaps");
        // One text for each gap, in the same order; the loop reads both lists with the same index,
        // so they must be equally long.
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("three ticks") << QList<int>{1000, 1000, 1000} << QStringList{"00:02", "00:01", "00:00"};
        QTest::newRow("one late tick") << QList<int>{3000} << QStringList{"00:00"};
        // 90 seconds late on a 3 second countdown must stop at zero and still sound once, like an
        // end that is on time.
        QTest::newRow("one very late tick") << QList<int>{90000} << QStringList{"00:00"};
        QTest::newRow("late, then the end") << QList<int>{2000, 1000} << QStringList{"00:01", "00:00"};
    }

    void countdownEndsOnceWithOneChime()
    {
        QFETCH(QList<int>, gaps);
        QFETCH(QStringList, texts);
        LmTimerFixture f;
        // The tab comes first, since tick() and shownText() choose the slot and the labels by the
        // panel's mode.
        f.control("pbStatckCountDown")->click();
        // From the default 05:00 this takes five clicks on the minute units' minus and three on
        // the second units' plus. It has to happen before Start, as the digit buttons do nothing
        // while the countdown runs.
        f.setDigits({0, 0, 0, 3});
        f.control("pbTimerStart")->click();
        QCOMPARE(f.panel->runState(), LmTimer::RunRunning);
        QCOMPARE(f.panel->countDownValue(), 3u);
        for (int i = 0; i < gaps.size(); ++i) {
            f.tick(gaps.at(i));
            QCOMPARE(f.shownText(), texts.at(i));
            QCOMPARE(f.panel->timeText(), texts.at(i));
        }
        QCOMPARE(f.chimes, 1);
        QCOMPARE(f.panel->runState(), LmTimer::RunIdle);
        QCOMPARE(f.panel->countDownValue(), 0u);
        QCOMPARE(f.panel->countDownDigits(), QVector<int>({0, 0, 0, 0}));
        // A stray tick after the end changes nothing.
        f.tick();
        QCOMPARE(f.panel->timeText(), QStringLiteral("00:00"));
        QCOMPARE(f.chimes, 1);
        // Start now pauses at once, without a sound.
        f.control("pbTimerStart")->click();
        QCOMPARE(f.panel->runState(), LmTimer::RunPaused);
        QCOMPARE(f.chimes, 1);
        QCOMPARE(f.shownText(), QStringLiteral("00:00"));
    }

    void chimePlaysTheEndSound()
    {
        int plays = 0;
        auto chime = std::make_unique<LmCountingChime>(&plays);
        // The move below hands the chime to the panel, so a plain pointer is kept to read
        // lastFile. It stays valid as long as the panel keeps this chime. The fixture's own chime
        // is replaced, so the count is in plays and not in f.chimes.
        LmCountingChime* seen = chime.get();
        LmTimerFixture f;
        f.panel->setChime(std::move(chime));
        f.control("pbStatckCountDown")->click();
        f.setDigits({0, 0, 0, 1});
        f.control("pbTimerStart")->click();
        f.tick();
        QCOMPARE(plays, 1);
        QCOMPARE(seen->lastFile, QStringLiteral(":/LmTimer/res/countDownStop.wav"));
        // The path is a Qt resource, so this fails if the sound is not built into the test
        // program.
        QVERIFY(QFile::exists(seen->lastFile));
    }

    void editedDigitsContinueAfterPause()
    {
        LmTimerFixture f;
        f.control("pbStatckCountDown")->click();
        f.setDigits({0, 3, 3, 0});
        f.control("pbTimerStart")->click();
        for (int i = 0; i < 3; ++i)
            f.tick();
        QCOMPARE(f.shownText(), QStringLiteral("03:27"));
        f.control("pbTimerStart")->click();
        QCOMPARE(f.panel->runState(), LmTimer::RunPaused);
        f.control("pbSecondAdd2")->click();
        QCOMPARE(f.shownText(), QStringLiteral("03:28"));
        f.control("pbTimerStart")->click();
        QCOMPARE(f.panel->runState(), LmTimer::RunRunning);
        // 3 * 60 + 28 = 208: resuming takes the value from the edited digits. Going on from the
        // 207 left at the pause would show 03:26 after the next tick.
        QCOMPARE(f.panel->countDownValue(), 208u);
        QCOMPARE(f.panel->timeText(), QStringLiteral("03:28"));
        f.tick();
        QCOMPARE(f.shownText(), QStringLiteral("03:27"));
    }

    // Each digit stands alone: tens stop at 5, units at 9 and all of them at 0, with no wrap to
    // the other end and no effect on the neighbouring digit.
    void digitButtons_data()
    {
        QTest::addColumn<QVector<int>>("start");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QVector<int>>("expected");
        using V = QVector<int>;
        QTest::newRow("minute tens up") << V{4, 0, 0, 0} << "pbMinuteAdd1" << false << V{5, 0, 0, 0};
        QTest::newRow("minute tens at 5") << V{5, 0, 0, 0} << "pbMinuteAdd1" << false << V{5, 0, 0, 0};
        QTest::newRow("minute units at 9") << V{0, 9, 0, 0} << "pbMinuteAdd2" << false << V{0, 9, 0, 0};
        QTest::newRow("second tens at 5") << V{0, 0, 5, 0} << "pbSecondAdd1" << false << V{0, 0, 5, 0};
        QTest::newRow("second units at 9") << V{0, 0, 0, 9} << "pbSecondAdd2" << false << V{0, 0, 0, 9};
        QTest::newRow("second units up, no carry") << V{0, 0, 4, 8} << "pbSecondAdd2" << false << V{0, 0, 4, 9};
        QTest::newRow("minute tens at 0") << V{0, 1, 0, 0} << "pbMinuteSub1" << false << V{0, 1, 0, 0};
        // 10:00 stays 10:00; a borrow would have made it 09:00.
        QTest::newRow("minute units at 0, no borrow") << V{1, 0, 0, 0} << "pbMinuteSub2" << false << V{1, 0, 0, 0};
        QTest::newRow("second tens down") << V{0, 0, 3, 0} << "pbSecondSub1" << false << V{0, 0, 2, 0};
        QTest::newRow("second units at 0") << V{0, 0, 1, 0} << "pbSecondSub2" << false << V{0, 0, 1, 0};
        QTest::newRow("plus while running") << V{0, 5, 0, 0} << "pbMinuteAdd2" << true << V{0, 5, 0, 0};
        QTest::newRow("minus while running") << V{0, 5, 0, 0} << "pbMinuteSub2" << true << V{0, 5, 0, 0};
    }

    void digitButtons()
    {
        QFETCH(QVector<int>, start);
        QFETCH(QString, button);
        QFETCH(bool, running);
        QFETCH(QVector<int>, expected);
        LmTimerFixture f;
        f.control("pbStatckCountDown")->click();
        f.setDigits(start);
        // setDigits() gives up after ten clicks on a digit without reporting it, so the start is
        // checked before the button under test is pressed.
        QCOMPARE(f.panel->countDownDigits(), start);
        if (running)
            f.control("pbTimerStart")->click();
        // Taken after Start, so that in the running rows the text is compared across the button
        // click alone.
        const QString before = f.shownText();
        // The temporary byte array lives until the end of this statement, which covers the lookup;
        // a pointer stored from constData() would dangle on the next line.
        f.control(button.toLatin1().constData())->click();
        QCOMPARE(f.panel->countDownDigits(), expected);
        const QString shown = QStringLiteral("%1%2:%3%4").arg(expected[0]).arg(expected[1]).arg(expected[2]).arg(expected[3]);
        QCOMPARE(f.shownText(), running ? before : shown);
    }

    void switchingTabsResetsBothCounters_data()
    {
        QTest::addColumn<bool>("countdownFirst");
        // The second column is the tab pressed after counting has begun. Two rows press the tab
        // that is already selected, which has to reset just like a switch.
        QTest::addColumn<QString>("tab");
        QTest::newRow("stopwatch to countdown") << false << "pbStatckCountDown";
        QTest::newRow("stopwatch tab again") << false << "pbStatckTimer";
        QTest::newRow("countdown to stopwatch") << true << "pbStatckTimer";
        QTest::newRow("countdown tab again") << true << "pbStatckCountDown";
    }

    void switchingTabsResetsBothCounters()
    {
        QFETCH(bool, countdownFirst);
        QFETCH(QString, tab);
        LmTimerFixture f;
        if (countdownFirst) {
            f.control("pbStatckCountDown")->click();
            // 12:34 differs from the default, so the reset to 05:00 can be told from digits that
            // were never touched.
            f.setDigits({1, 2, 3, 4});
        }
        f.control("pbTimerStart")->click();
        f.tick();
        f.tick();
        QCOMPARE(f.panel->runState(), LmTimer::RunRunning);
        f.control(tab.toLatin1().constData())->click();
        QCOMPARE(f.panel->runState(), LmTimer::RunIdle);
        // Both counters are checked whichever tab was pressed, including the one whose page is not
        // showing.
        QCOMPARE(f.panel->stopwatchSeconds(), 0);
        QCOMPARE(f.panel->countDownValue(), 300u);
        QCOMPARE(f.panel->countDownDigits(), QVector<int>({0, 5, 0, 0}));
        // The expected mode depends on the tab pressed last, not on where the row started.
        const bool stopwatch = tab == QLatin1String("pbStatckTimer");
        QCOMPARE(f.panel->mode(), stopwatch ? LmTimer::ModeStopwatch : LmTimer::ModeCountDown);
        QCOMPARE(f.shownText(), stopwatch ? QStringLiteral("00:00:00") : QStringLiteral("05:00"));
        QCOMPARE(f.control<QStackedWidget>("stackedWidget")->currentWidget()->objectName(),
                 stopwatch ? QStringLiteral("pageTmer") : QStringLiteral("pageCountDown"));
        // The selected tab has the red look.
        QVERIFY(f.control(stopwatch ? "pbStatckTimer" : "pbStatckCountDown")->styleSheet().contains("222,111,111"));
        QVERIFY(!f.control(stopwatch ? "pbStatckCountDown" : "pbStatckTimer")->styleSheet().contains("222,111,111"));
        // Time no longer counts.
        f.tick();
        QCOMPARE(f.panel->timeText(), stopwatch ? QStringLiteral("00:00:00") : QStringLiteral("05:00"));
    }

    void fullScreenOnlyWhileRunning_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("idle") << int(LmTimer::RunIdle);
        QTest::newRow("running") << int(LmTimer::RunRunning);
        QTest::newRow("paused") << int(LmTimer::RunPaused);
    }

    void fullScreenOnlyWhileRunning()
    {
        QFETCH(int, state);
        LmTimerFixture f;
        f.panel->show();
        // Start toggles: no click leaves the panel idle, one runs it and a second pauses it.
        if (state != LmTimer::RunIdle)
            f.control("pbTimerStart")->click();
        if (state == LmTimer::RunPaused)
            f.control("pbTimerStart")->click();
        QCOMPARE(int(f.panel->runState()), state);
        auto* button = f.control<LmTimerToolAction>("tbTimerFullScreen");
        // The button's look has to follow the run state before it is clicked, so a user can see
        // whether it will open anything.
        QCOMPARE(button->stypePre().endsWith(QLatin1String("fullscreen_selected")), state == LmTimer::RunRunning);
        button->click();
        const bool opens = state == LmTimer::RunRunning;
        QCOMPARE(f.panel->fullScreen()->isVisible(), opens);
        // Full screen replaces the panel: one of the two is visible, never both. In the idle and
        // paused rows the click must leave the panel showing.
        QCOMPARE(f.panel->isVisible(), !opens);
        if (opens)
            QVERIFY(f.panel->fullScreen()->windowState() & Qt::WindowFullScreen);
        QCOMPARE(int(f.panel->runState()), state);
        f.panel->fullScreen()->hide();
    }

    void resetAndCloseKeepTheMode_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("visibleAfter");
        QTest::newRow("reset") << "tbTimerReset" << true;
        QTest::newRow("close") << "pbCLose" << false;
    }

    void resetAndCloseKeepTheMode()
    {
        QFETCH(QString, button);
        QFETCH(bool, visibleAfter);
        LmTimerFixture f;
        f.panel->show();
        f.control("pbStatckCountDown")->click();
        f.control("pbTimerStart")->click();
        f.tick();
        // One second has gone from the 300, so the 05:00 checked below must come from the button.
        QCOMPARE(f.shownText(), QStringLiteral("04:59"));
        // The lookup uses the common base class, so one line serves both rows whatever kind of
        // button each name belongs to; findChild also matches subclasses.
        f.control<QAbstractButton>(button.toLatin1().constData())->click();
        QCOMPARE(f.panel->runState(), LmTimer::RunIdle);
        QCOMPARE(f.panel->mode(), LmTimer::ModeCountDown);
        QCOMPARE(f.shownText(), QStringLiteral("05:00"));
        QCOMPARE(f.panel->isVisible(), visibleAfter);
        // Close hides the panel without bringing up the bar that minimising shows.
        QVERIFY(!f.panel->minification()->isVisible());
    }

    void minimiseShowsTheBar()
    {
        LmTimerFixture f;
        f.panel->show();
        f.control("pbTimerStart")->click();
        f.control("pbMinimize")->click();
        QVERIFY(f.panel->isHidden());
        QVERIFY(f.panel->minification()->isVisible());
        // The time runs on while the panel is hidden.
        f.tick();
        QCOMPARE(f.panel->timeText(), QStringLiteral("00:00:01"));
        QCOMPARE(f.shownText(), QStringLiteral("00:00:01"));
        f.panel->minification()->hide();
    }

    void dragMovesThePanel()
    {
        QWidget board;
        board.resize(1200, 900);
        // The board owns the panel and deletes it when the test ends. With a parent, pos() is
        // relative to the board, which the comparisons below rely on.
        LmTimer* panel = new LmTimer(&board);
        board.show();
        panel->show();
        panel->move(100, 100);
        // The global point is worked out at each call from where the panel is then, as the panel
        // moves between events. sendEvent delivers at once, so the event can live on the stack and
        // no event loop is needed.
        auto send = [&](QEvent::Type t, const QPoint& local, Qt::MouseButtons held) {
            QMouseEvent e(t, local, panel->mapToGlobal(local), Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(panel, &e);
        };
        send(QEvent::MouseButtonPress, QPoint(300, 20), Qt::LeftButton);
        send(QEvent::MouseMove, QPoint(340, 50), Qt::LeftButton);
        // The pointer went from (300, 20) to (340, 50), a step of (40, 30), which takes the panel
        // from (100, 100) to (140, 130).
        QCOMPARE(panel->pos(), QPoint(140, 130));
        send(QEvent::MouseMove, QPoint(300, 20), Qt::NoButton); // no button held: no move
        QCOMPARE(panel->pos(), QPoint(140, 130));
    }

    // The checks cover only that each picture could be written; how it looks is left to the eye.
    void picturesOfBothTabs()
    {
        LmTimerFixture f;
        f.control("pbTimerStart")->click();
        f.tick(3723000); // 01:02:03
        f.panel->show();
        QVERIFY(f.panel->grab().save(lmTimerPngPath("timer_panel_stopwatch.png")));
        // Changing tabs also stops the running stopwatch, so the digit buttons respond and the
        // next Start begins the countdown.
        f.control("pbStatckCountDown")->click();
        f.setDigits({0, 4, 0, 5});
        QVERIFY(f.panel->grab().save(lmTimerPngPath("timer_panel_countdown.png")));
        f.control("pbTimerStart")->click();
        QVERIFY(f.panel->grab().save(lmTimerPngPath("timer_panel_countdown_running.png")));
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output is included after it;
// without that the class's meta-object code would be missing at link time.
QTEST_MAIN(tst_TimerPanel)
#include "tst_timerpanel.moc"
