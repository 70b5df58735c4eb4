// The answer-time countdown shown in class and the answer-time setting with
// its minute picker, driven by hand (the timer's ticks are fired directly).

#include "LmActivityTimeWidget.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

class tst_Countdown : public QObject
{
    Q_OBJECT

private:
    // Emits timeout by name, because QTimer's signal takes a private argument and can't be emitted
    // from outside. The direct connection runs the slots before the next round, and the ticks
    // arrive whether or not the timer is active.
    static void tick(LmActivityTimeWidget& w, int n)
    {
        for (int i = 0; i < n; ++i)
            QMetaObject::invokeMethod(w.timer(), "timeout", Qt::DirectConnection);
    }

    // Saves a picture of the widget, which grab() can render without it being shown. A failed
    // QVERIFY here is recorded but leaves only this helper; the calling test goes on.
    static void shoot(QWidget* w, const QString& name)
    {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/review");
        QDir().mkpath(dir);
        QVERIFY(w->grab().save(dir + QStringLiteral("/activities_") + name + QStringLiteral(".png")));
    }

private slots:
    void initTestCase()
    {
        // The timer fires only when a test says so.
        QTranslator* t = new QTranslator(this);
        // Translations apply to texts looked up after the installation, so this comes before any
        // test builds a widget.
        if (t->load(QStringLiteral(":/trans/LmActivities_CN")))
            QCoreApplication::installTranslator(t);
    }

    void minutesShownAfterStart_data()
    {
        QTest::addColumn<int>("times");
        QTest::addColumn<QString>("shown");
        // The stored value counts from zero: 0 stands for one minute and 9 for ten, hence the
        // times + 1 below.
        QTest::newRow("Times 0: one minute") << 0 << "01:00";
        QTest::newRow("Times 9: ten minutes") << 9 << "10:00";
    }

    void minutesShownAfterStart()
    {
        QFETCH(int, times);
        QFETCH(QString, shown);
        LmActivityTimeWidget w;
        QCOMPARE(w.timeText(), QStringLiteral("00:00"));
        w.setMinutes(times + 1);
        QCOMPARE(w.timeText(), QStringLiteral("00:00")); // not refreshed until started or ticked
        w.setRunning(true);
        QCOMPARE(w.timeText(), shown);
        QVERIFY(w.timer()->isActive());
        // The button is checked while paused and unchecked while running.
        QVERIFY(!w.startButton()->isChecked());
    }

    // Paused at 03:27 and resumed, the end comes 207 ticks later, once.
    void pauseResumeAndEndOnce()
    {
        LmActivityTimeWidget w;
        QSignalSpy ended(&w, &LmActivityTimeWidget::endTime);
        w.setMinutes(5);
        w.setRunning(true);
        // Five minutes are 300 seconds; 93 ticks leave 207, which is 3 * 60 + 27.
        tick(w, 300 - 207);
        QCOMPARE(w.timeText(), QStringLiteral("03:27"));
        w.startButton()->click(); // pause
        QVERIFY(w.startButton()->isChecked());
        QVERIFY(!w.timer()->isActive());
        w.startButton()->click(); // resume
        QVERIFY(w.timer()->isActive());
        QCOMPARE(w.timeText(), QStringLiteral("03:27"));
        // Stops one tick short of the end, so that the next tick alone must bring the signal.
        tick(w, 206);
        QCOMPARE(ended.count(), 0);
        QCOMPARE(w.timeText(), QStringLiteral("00:01"));
        tick(w, 1);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(w.timeText(), QStringLiteral("00:00"));
        QVERIFY(!w.timer()->isActive());
        QVERIFY(w.startButton()->isChecked());
        QVERIFY(!w.startButton()->isEnabled());
        // Nothing is left to run: a start does nothing and no second end comes.
        w.setRunning(true);
        QVERIFY(!w.timer()->isActive());
        QCOMPARE(ended.count(), 1);
        w.resize(200, 50);
        shoot(&w, QStringLiteral("countdown_end"));
    }

    void neverSetCannotStart()
    {
        LmActivityTimeWidget w;
        w.setRunning(true);
        QVERIFY(!w.timer()->isActive());
        // Unlike after an end, where the button stays checked, a refused start with no minutes set
        // leaves it unchecked.
        QVERIFY(!w.startButton()->isChecked());
    }

    void pickerButtons_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("down");
        QTest::addColumn<bool>("up");
        QTest::newRow("0") << 0 << false << true;
        QTest::newRow("4") << 4 << true << true;
        QTest::newRow("9") << 9 << true << false;
    }

    void pickerButtons()
    {
        QFETCH(int, index);
        QFETCH(bool, down);
        QFETCH(bool, up);
        LmMinCombox picker;
        // A new picker starts at index 4, which is five minutes.
        QCOMPARE(picker.currentIndex(), 4);
        QCOMPARE(picker.comboBox()->count(), 10);
        picker.setCurrentIndex(index);
        QCOMPARE(picker.downButton()->isEnabled(), down);
        QCOMPARE(picker.upButton()->isEnabled(), up);
        QCOMPARE(picker.comboBox()->currentText(), QString::number(index + 1) + QStringLiteral("分钟"));
        // The buttons step and stop at the ends.
        picker.downButton()->click();
        // At index 0 the down button is disabled and click() has no effect, so the index stays 0;
        // from 4 it goes to 3.
        QCOMPARE(picker.currentIndex(), qMax(0, index - 1));
        // Goes back to the row's index, so that the up step is measured from there and not from
        // where the down step ended.
        picker.setCurrentIndex(index);
        picker.upButton()->click();
        QCOMPARE(picker.currentIndex(), qMin(9, index + 1));
        QCOMPARE(picker.size(), QSize(154, 40));
    }

    // The picker shows only while "答题时间" is checked; its index stays.
    void settingShowsPicker()
    {
        LmTimeWidget w;
        w.resize(320, 70);
        // isVisible() is false for any child of a hidden window, so the window must be shown for
        // the picker checks to mean anything.
        w.show();
        QVERIFY(!w.isChecked());
        QVERIFY(!w.picker()->isVisible());
        QCOMPARE(w.checkBox()->text(), QStringLiteral("答题时间"));
        // A check box reacts only on its indicator and label, so the click goes near the left
        // edge; the middle of a wide box could miss.
        QTest::mouseClick(w.checkBox(), Qt::LeftButton, {}, QPoint(10, w.checkBox()->height() / 2));
        QVERIFY(w.isChecked());
        QVERIFY(w.picker()->isVisible());
        w.setCurrentIndex(7);
        shoot(&w, QStringLiteral("time_setting"));
        w.setChecked(false);
        QVERIFY(!w.picker()->isVisible());
        // Unchecking hides the picker but keeps the index chosen while it was visible.
        QCOMPARE(w.currentIndex(), 7);
    }
};

QTEST_MAIN(tst_Countdown)
#include "tst_countdown.moc"
