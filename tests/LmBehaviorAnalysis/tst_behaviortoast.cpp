// The toast of the behaviour panels and the question whether to save.

#include <LmSaveRecordWgt.h>
#include <Toast.h>

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QTranslator>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

// Checks that the toast gets its size, place and hide time right, and that the save prompt gives
// the right answer, texts and clean-up. The tests work on real widgets: they show one, act on it
// with clicks or timer events, then read back geometry, timer ids and signals. Slots ending in
// _data fill the rows that the slot of the same name fetches, so a column name must match on both
// sides. The translator is installed once, before the first test, and stays in place for the whole
// run.
class TestBehaviorToast : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void width_data();
    void width();
    void durationAndRestart();
    void saveRecord_data();
    void saveRecord();
    void saveRecordTexts();

private:
    // A member because installTranslator takes no ownership: the object must live as long as the
    // application uses it.
    QTranslator m_translator;
};

void TestBehaviorToast::initTestCase()
{
    // A failure here makes Qt Test skip the test slots that follow.
    QVERIFY(m_translator.load(QStringLiteral(":/trans/LmBehaviorAnalysis_CN")));
    qApp->installTranslator(&m_translator);
}

void TestBehaviorToast::width_data()
{
    QTest::addColumn<int>("textWidth"); // wanted width of the text, in pixels
    QTest::addColumn<int>("toastWidth");
    // The toast is 30 pixels wider than its label, and the label is at least 300 wide: 60 gives
    // 300 + 30 = 330, while 500 gives 500 + 30 = 530.
    QTest::newRow("short") << 60 << 330;
    QTest::newRow("500 px") << 500 << 530;
}

void TestBehaviorToast::width()
{
    QFETCH(int, textWidth);
    QFETCH(int, toastWidth);
    // A text exactly as wide as wanted, measured in the toast's own font.
    QFont font(QStringLiteral("PingFang SC"));
    font.setPixelSize(16);
    const QFontMetrics metrics(font);
    QString text;
    // Wide letters bring the text near the target, narrow ones then fill the rest, so the result
    // ends short by less than about one 'i'.
    while (metrics.boundingRect(text + QLatin1Char('m')).width() <= textWidth)
        text += QLatin1Char('m');
    while (metrics.boundingRect(text + QLatin1Char('i')).width() <= textWidth)
        text += QLatin1Char('i');
    const int measured = metrics.boundingRect(text).width();
    QVERIFY2(qAbs(measured - textWidth) <= 6, qPrintable(QString::number(measured)));
    // Above 300 the toast follows the real text, which may miss the target by a few pixels: a
    // measured 497 must give 527, not the row's 530.
    const int expected = textWidth > 300 ? measured + 30 : toastWidth;

    QWidget anchor;
    anchor.setGeometry(200, 100, 800, 600);
    anchor.show();
    Toast toast(&anchor);
    toast.showMessage(text, 0, &anchor);
    QVERIFY(toast.isVisible());
    QCOMPARE(toast.width(), expected);
    QCOMPARE(toast.findChild<QLabel*>(QStringLiteral("tlToast"))->width(), expected - 30);
    const QPoint origin = anchor.mapToGlobal(QPoint(0, 0));
    // Centred on the anchor in screen coordinates; a 330 wide toast starts (800 - 330) / 2 = 235
    // pixels right of the anchor's left edge.
    QCOMPARE(toast.pos(), QPoint(origin.x() + (800 - expected) / 2, origin.y() + (600 - toast.height()) / 2));
    QVERIFY(toast.grab().save(LmTestPaths::testBuildDir("/toast_%1.png").arg(textWidth)));
}

void TestBehaviorToast::durationAndRestart()
{
    Toast toast(nullptr);
    toast.showMessage(QStringLiteral("保存成功"), 0, nullptr);
    // Without an anchor there is nothing to centre on, and the toast sits at the screen's origin.
    QCOMPARE(toast.pos(), QPoint(0, 0));
    // The second argument of showMessage picks the time: 0 gives 2000 ms, 1 gives 3500 ms.
    QCOMPARE(toast.hideDelay(), 2000);
    const int first = toast.hideTimerId();
    QVERIFY(first != 0);
    // A second message within the time starts the time again, long this time.
    toast.showMessage(QStringLiteral("again"), 1, nullptr);
    QCOMPARE(toast.text(), QStringLiteral("again"));
    QCOMPARE(toast.hideDelay(), 3500);
    const int second = toast.hideTimerId();
    QVERIFY(second != 0);
    // One timer only, counting the full long time from the second message.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    QCOMPARE(dispatcher->registeredTimers(&toast).size(), 1);
    // What was left of the first 2000 ms could not exceed 3000, so this proves a fresh start; the
    // 500 ms below 3500 allow for time already passed.
    QVERIFY(dispatcher->remainingTime(second) > 3000);
    // The timer's end hides the toast, which can be shown again.
    QTimerEvent end(second);
    // Sent by hand with the running timer's id, so the test need not wait 3.5 seconds.
    QCoreApplication::sendEvent(&toast, &end);
    QVERIFY(!toast.isVisible());
    QCOMPARE(toast.hideTimerId(), 0);
    toast.showMessage(QStringLiteral("third"), 0, nullptr);
    QVERIFY(toast.isVisible());
}

void TestBehaviorToast::saveRecord_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QVariantList>("answers");
    QTest::newRow("save") << "btnSave" << QVariantList{true};
    QTest::newRow("close") << "btnCancel" << QVariantList{false};
    // An empty list means that no signal may come at all, which differs from the answer false.
    QTest::newRow("cross") << "btnClose" << QVariantList{};
}

void TestBehaviorToast::saveRecord()
{
    QFETCH(QString, button);
    QFETCH(QVariantList, answers);
    QWidget owner;
    owner.show();
    // Turns null once the prompt deletes itself, which is checked below.
    QPointer<LmSaveRecordWgt> prompt = new LmSaveRecordWgt(&owner);
    QSignalSpy answered(prompt.data(), &LmSaveRecordWgt::sigSaveRecord);
    prompt->showWgt();
    QVERIFY(prompt->isVisible());
    QVERIFY(prompt->isDialogShown());
    QCOMPARE(prompt->size(), QSize(436, 296));
    QCOMPARE(prompt->windowModality(), Qt::ApplicationModal);
    QTest::mouseClick(prompt->findChild<QPushButton*>(button), Qt::LeftButton);
    // Checked before the loop, so that at(i) cannot run past the recorded signals.
    QCOMPARE(answered.count(), answers.size());
    for (int i = 0; i < answers.size(); ++i)
        QCOMPARE(answered.at(i).at(0), answers.at(i));
    QVERIFY(!prompt->isVisible());
    // The deletion is a posted event and no event loop runs here, so it has to be delivered
    // explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!prompt);
    QCOMPARE(LmDialogHelper::activeMaskCount(), 0);
}

void TestBehaviorToast::saveRecordTexts()
{
    LmSaveRecordWgt prompt(nullptr);
    // The prompt lives on the stack; deleting itself on close would free memory that was not
    // allocated with new.
    prompt.setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(prompt.findChild<QLabel*>(QStringLiteral("lblTip"))->text(), QStringLiteral("是否保存记录?"));
    QCOMPARE(prompt.findChild<QPushButton*>(QStringLiteral("btnSave"))->text(), QStringLiteral("保存"));
    QCOMPARE(prompt.findChild<QPushButton*>(QStringLiteral("btnCancel"))->text(), QStringLiteral("关闭"));
    prompt.setTipText(QStringLiteral("结束考勤?"));
    prompt.setSaveText(QStringLiteral("结束"));
    prompt.setCancelText(QStringLiteral("继续"));
    prompt.showWgt();
    // Read after showWgt to prove that showing the prompt does not bring the default texts back.
    QCOMPARE(prompt.findChild<QLabel*>(QStringLiteral("lblTip"))->text(), QStringLiteral("结束考勤?"));
    QCOMPARE(prompt.findChild<QPushButton*>(QStringLiteral("btnSave"))->text(), QStringLiteral("结束"));
    QCOMPARE(prompt.findChild<QPushButton*>(QStringLiteral("btnCancel"))->text(), QStringLiteral("继续"));
    QVERIFY(prompt.grab().save(LmTestPaths::testBuildDir("/save_record.png")));
    prompt.closeDialog();
}

QTEST_MAIN(TestBehaviorToast)
#include "tst_behaviortoast.moc"
