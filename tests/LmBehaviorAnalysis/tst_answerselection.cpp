// Rush answer and random pick: the count chooser, the batches the box
// reports, the search states, the marks and their picture store.

#include <AnswerOrSelection.h>
#include <LmBehaviorDataManager.h>
#include <LmMainController.h>
#include <LmTestUsageLog.h>

#include <QtCore/QTranslator>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

// The data rows fill this by position, as in {10, hand, "s1"}, so the order of the fields must
// stay key, type, userId.
struct Rec
{
    // Becomes the map key in batch(), so it decides the order in which the panel meets the
    // records.
    qint64 key;
    QString type;
    QString userId;
};

// A picture of one flat colour, so cards can be told apart in the saved pictures and marks() has
// real pixels to compare.
QImage face(QColor colour)
{
    QImage image(60, 80, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The map sorts by key, so the order of the list is lost: keys 30, 10, 20 reach the panel as 10,
// 20, 30. A key given twice would keep just its later record. The colour follows the place in the
// list and starts over after five records.
QMap<qint64, AiImageInfo> batch(const QList<Rec>& records)
{
    QMap<qint64, AiImageInfo> map;
    const QColor colours[] = {Qt::red, Qt::darkGreen, Qt::blue, Qt::darkYellow, Qt::magenta};
    int i = 0;
    for (const Rec& r : records)
        map.insert(r.key, AiImageInfo{face(colours[i++ % 5]), r.type, r.userId, QString()});
    return map;
}

// Searches below w, so passing a card finds that card's own btnGood and not its neighbour's. The
// result is null when no such child exists, and the callers use it at once, so a renamed button
// stops the test there.
QPushButton* button(QWidget* w, const char* name)
{
    return w->findChild<QPushButton*>(QLatin1String(name));
}

// The keys of the shown cards, left to right.
QList<qint64> shownKeys(AnswerOrSelection& panel)
{
    // isVisible() is false for children of a window that is not on screen, so the panel must be
    // shown before this is called, or the list is empty whatever the cards hold.
    QList<qint64> keys;
    for (LmUserAnswerWgt* card : panel.cards())
        if (card->isVisible())
            keys.append(card->key());
    return keys;
}

// Counts from the chooser's start value of 1, so a count of 3 takes two clicks. It expects a fresh
// panel, and a count above 4 cannot be reached because btnAdd is disabled there.
void chooseCount(AnswerOrSelection& panel, int count)
{
    for (int i = 1; i < count; ++i)
        QTest::mouseClick(button(&panel, "btnAdd"), Qt::LeftButton);
}

} // namespace

// Lets a list of records be a data column and be read back by QFETCH. The macro has to stand at
// global scope, after Rec is complete and outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Rec>)

class TestAnswerSelection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void countChooser_data();
    void countChooser();
    void rushBatches_data();
    void rushBatches();
    void rushNextBatchSkipsShownStudent();
    void recordsOutsideARunIgnored();
    void randomPick_data();
    void randomPick();
    void randomPickTimeout();
    void marks_data();
    void marks();
    void againKeepsMarks();
    void usageLog_data();
    void usageLog();
    void titleDrag();
    void picture();

private:
    // A member because installing a translator does not hand over ownership; it has to live as
    // long as the tests that compare translated texts.
    QTranslator m_translator;
};

void TestAnswerSelection::initTestCase()
{
    // Runs once before the tests. The expected button and label texts are the Chinese ones, so the
    // translation must be installed before a panel is built.
    QVERIFY(m_translator.load(QStringLiteral(":/trans/LmBehaviorAnalysis_CN")));
    qApp->installTranslator(&m_translator);
}

void TestAnswerSelection::init()
{
    // The store is one object shared by the whole run, and init() runs before each data row.
    // Without this, key 4242 marked in one row of marks() would still be found in "good undone",
    // which expects no mark.
    LmBehaviorDataManager::instance()->clearEvaluations();
}

// The count starts at 1 and stays within 1 to 4. For "+++---" it climbs to 4 and returns to 1,
// where btnReduce is disabled again.
void TestAnswerSelection::countChooser_data()
{
    QTest::addColumn<QString>("presses"); // '+' add, '-' reduce
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("reduceEnabled");
    QTest::addColumn<bool>("addEnabled");
    QTest::newRow("start") << "" << 1 << false << true;
    QTest::newRow("up to four") << "+++" << 4 << true << false;
    QTest::newRow("never above four") << "++++++" << 4 << true << false;
    QTest::newRow("down to one") << "+++---" << 1 << false << true;
    QTest::newRow("never below one") << "+--" << 1 << false << true;
    QTest::newRow("middle") << "++-" << 2 << true << true;
}

void TestAnswerSelection::countChooser()
{
    QFETCH(int, count);
    QFETCH(bool, reduceEnabled);
    QFETCH(bool, addEnabled);
    QFETCH(QString, presses);
    // The second argument picks the form: true is the rush answer, false the random pick. The
    // chooser is tested on the rush form alone.
    AnswerOrSelection panel(nullptr, true);
    panel.show();
    for (QChar c : presses) {
        QPushButton* b = button(&panel, c == QLatin1Char('+') ? "btnAdd" : "btnReduce");
        // A disabled button takes no click; the press still must not move the count.
        if (b->isEnabled())
            QTest::mouseClick(b, Qt::LeftButton);
        else
            b->click();
    }
    QCOMPARE(panel.count(), count);
    QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("lblCount"))->text(), QString::number(panel.count()));
    QCOMPARE(button(&panel, "btnReduce")->isEnabled(), reduceEnabled);
    QCOMPARE(button(&panel, "btnAdd")->isEnabled(), addEnabled);
}

// The state tells whether places are left. With a free place the run goes on and stays at ID_Stop;
// when the last card is filled the run ends by itself at ID_Answer_Again.
void TestAnswerSelection::rushBatches_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<Rec>>("records");
    QTest::addColumn<QList<qint64>>("shown");
    QTest::addColumn<QString>("state");
    const QString hand = QStringLiteral("raisehand");
    // Both records belong to s1, so key 20 is dropped and one of the two places stays free, which
    // keeps the run going.
    QTest::newRow("one student twice fills one card")
        << 2 << QList<Rec>{{10, hand, "s1"}, {20, hand, "s1"}} << QList<qint64>{10} << "ID_Stop";
    // The map delivers s1, s2, s3. The first two take both places, the run ends, and s3 gets no
    // card although it stands first in the list.
    QTest::newRow("more raisers than places, key order")
        << 2 << QList<Rec>{{30, hand, "s3"}, {10, hand, "s1"}, {20, hand, "s2"}} << QList<qint64>{10, 20}
        << "ID_Answer_Again";
    QTest::newRow("no raised hand changes nothing")
        << 1 << QList<Rec>{{10, "headEar", "s1"}, {20, "standup", "s2"}, {30, "banddown", "s3"}}
        << QList<qint64>{} << "ID_Stop";
    QTest::newRow("only raised hands are taken")
        << 2 << QList<Rec>{{10, "standup", "s1"}, {20, hand, "s2"}} << QList<qint64>{20} << "ID_Stop";
    // An empty id cannot tell students apart, so it is left out of the duplicate check. All three
    // records get a card, which fills the three places and ends the run.
    QTest::newRow("empty ids are never duplicates")
        << 3 << QList<Rec>{{10, hand, ""}, {20, hand, ""}, {30, hand, ""}} << QList<qint64>{10, 20, 30}
        << "ID_Answer_Again";
}

void TestAnswerSelection::rushBatches()
{
    QFETCH(QList<qint64>, shown);
    QFETCH(QString, state);
    QFETCH(int, count);
    QFETCH(QList<Rec>, records);
    AnswerOrSelection panel(nullptr, true);
    panel.show();
    chooseCount(panel, count);
    QTest::mouseClick(button(&panel, "btnStart"), Qt::LeftButton);
    // The state names what the next press will do, so a running search is ID_Stop and its button
    // reads as stop.
    QCOMPARE(panel.state(), QStringLiteral("ID_Stop"));
    QCOMPARE(button(&panel, "btnStart")->text(), QStringLiteral("停止"));
    panel.recvUserData(batch(records));
    QCOMPARE(shownKeys(panel), shown);
    QCOMPARE(panel.state(), state);
}

void TestAnswerSelection::rushNextBatchSkipsShownStudent()
{
    // Duplicates are checked against cards from earlier batches too. Key 10 takes the first place,
    // key 20 is s1 again and is skipped, key 30 takes the second; with two of three places filled
    // the run is still open.
    AnswerOrSelection panel(nullptr, true);
    panel.show();
    chooseCount(panel, 3);
    QTest::mouseClick(button(&panel, "btnStart"), Qt::LeftButton);
    panel.recvUserData(batch({{10, "raisehand", "s1"}}));
    panel.recvUserData(batch({{20, "raisehand", "s1"}, {30, "raisehand", "s2"}}));
    QCOMPARE(shownKeys(panel), (QList<qint64>{10, 30}));
    QCOMPARE(panel.state(), QStringLiteral("ID_Stop"));
    // The teacher ends the run before every place is taken.
    QTest::mouseClick(button(&panel, "btnStart"), Qt::LeftButton);
    // Stopping by hand leads to the same state as filling every place, so the next press is
    // "again" in both cases.
    QCOMPARE(panel.state(), QStringLiteral("ID_Answer_Again"));
    QCOMPARE(button(&panel, "btnStart")->text(), QStringLiteral("再次抢答"));
}

void TestAnswerSelection::recordsOutsideARunIgnored()
{
    AnswerOrSelection panel(nullptr, true);
    panel.show();
    // Nothing has been started yet, so even a raised hand must neither fill a card nor move the
    // state.
    panel.recvUserData(batch({{10, "raisehand", "s1"}}));
    QVERIFY(shownKeys(panel).isEmpty());
    QCOMPARE(panel.state(), QStringLiteral("ID_Start"));
    QTest::mouseClick(button(&panel, "btnStart"), Qt::LeftButton);
    QTest::mouseClick(button(&panel, "btnStart"), Qt::LeftButton); // stopped: "again"
    // A student not used before, so an empty result here cannot come from the duplicate check.
    panel.recvUserData(batch({{20, "raisehand", "s2"}}));
    QVERIFY(shownKeys(panel).isEmpty());
}

// Unlike the rush answer, one batch ends the run however many records it holds: two students for
// three places still lead to ID_Start_Again.
void TestAnswerSelection::randomPick_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<Rec>>("records");
    QTest::addColumn<QList<qint64>>("shown");
    QTest::addColumn<bool>("nobodyFound");
    const QString snap = QStringLiteral("snap");
    QTest::newRow("fewer than asked ends the run")
        << 3 << QList<Rec>{{10, snap, "s1"}, {20, snap, "s2"}} << QList<qint64>{10, 20} << false;
    QTest::newRow("as many as asked")
        << 2 << QList<Rec>{{20, snap, "s2"}, {10, snap, "s1"}} << QList<qint64>{10, 20} << false;
    // With one place the lowest key wins, so 10 is shown although 20 is listed first.
    QTest::newRow("more than asked") << 1 << QList<Rec>{{20, snap, "s2"}, {10, snap, "s1"}} << QList<qint64>{10}
                                     << false;
    QTest::newRow("empty answer shows nobody found") << 2 << QList<Rec>{} << QList<qint64>{} << true;
}

void TestAnswerSelection::randomPick()
{
    QFETCH(QList<qint64>, shown);
    QFETCH(int, count);
    QFETCH(QList<Rec>, records);
    QFETCH(bool, nobodyFound);
    AnswerOrSelection panel(nullptr, false);
    panel.show();
    chooseCount(panel, count);
    // The spy must exist before the click, because the request goes out during it. The panel asks
    // its owner for students and passes the chosen count; the answer comes back through
    // recvUserData().
    QSignalSpy asked(&panel, &AnswerOrSelection::sigGetSelectData);
    QTest::mouseClick(button(&panel, "btnStart"), Qt::LeftButton);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(0).toInt(), count);
    auto* text = panel.findChild<QLabel*>(QStringLiteral("lblSearchText"));
    QVERIFY(text->isVisible());
    QCOMPARE(text->text(), QStringLiteral("正在搜索中"));
    // The timer bounds the wait for an answer. It has to run from the start of the search and stop
    // as soon as an answer arrives, even an empty one, or it would fire into a finished run.
    QVERIFY(panel.searchTimer()->isActive());

    panel.recvUserData(batch(records));
    QCOMPARE(shownKeys(panel), shown);
    QCOMPARE(panel.state(), QStringLiteral("ID_Start_Again"));
    QCOMPARE(button(&panel, "btnStart")->text(), QStringLiteral("重新选择"));
    // The same label serves the search and the empty result, so it must be hidden when cards are
    // shown and stay with a new text when nobody was found.
    QCOMPARE(text->isVisible(), nobodyFound);
    QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("lblSearchPicture"))->isVisible(), nobodyFound);
    if (nobodyFound)
        QCOMPARE(text->text(), QStringLiteral("未查到用户"));
    QVERIFY(!panel.searchTimer()->isActive());

    // "Choose again" goes back to the chooser with every card hidden.
    QTest::mouseClick(button(&panel, "btnStart"), Qt::LeftButton);
    // This press only resets the panel; a further press is needed to start the next search with a
    // newly chosen count.
    QCOMPARE(panel.state(), QStringLiteral("ID_Start"));
    QVERIFY(shownKeys(panel).isEmpty());
    QVERIFY(panel.findChild<QWidget*>(QStringLiteral("countChooser"))->isVisible());
    QVERIFY(!panel.findChild<QWidget*>(QStringLiteral("results"))->isVisible());
}

void TestAnswerSelection::randomPickTimeout()
{
    AnswerOrSelection panel(nullptr, false);
    panel.show();
    // The real wait is six seconds, longer than the five seconds QTRY_VERIFY waits by default,
    // which is why the interval is shortened below.
    QCOMPARE(panel.searchTimer()->interval(), 6000);
    QTest::mouseClick(button(&panel, "btnStart"), Qt::LeftButton);
    QVERIFY(panel.searchTimer()->isActive());
    panel.searchTimer()->setInterval(1);
    panel.searchTimer()->start();
    // Runs the event loop until the timer has fired; a plain QVERIFY would look before the timeout
    // could be delivered.
    QTRY_VERIFY(!panel.searchTimer()->isActive());
    QCOMPARE(panel.state(), QStringLiteral("ID_Start_Again"));
    auto* text = panel.findChild<QLabel*>(QStringLiteral("lblSearchText"));
    QVERIFY(text->isVisible());
    // A timeout must end in the same state and text as an empty answer.
    QCOMPARE(text->text(), QStringLiteral("未查到用户"));
    // An answer after the run ended shows nobody.
    panel.recvUserData(batch({{10, "snap", "s1"}}));
    QVERIFY(shownKeys(panel).isEmpty());
}

// The two marks exclude each other, and a second click on the same mark takes it back. So "gc"
// ends with come-on alone, while "gg" leaves neither mark nor badge.
void TestAnswerSelection::marks_data()
{
    QTest::addColumn<QString>("clicks"); // 'g' good, 'c' come-on
    QTest::addColumn<bool>("inGood");
    QTest::addColumn<bool>("inComeOn");
    QTest::addColumn<bool>("badge");
    QTest::newRow("good") << "g" << true << false << true;
    QTest::newRow("come on") << "c" << false << true << true;
    QTest::newRow("good then come on") << "gc" << false << true << true;
    QTest::newRow("come on then good") << "cg" << true << false << true;
    QTest::newRow("good undone") << "gg" << false << false << false;
    QTest::newRow("come on undone") << "cc" << false << false << false;
}

void TestAnswerSelection::marks()
{
    QFETCH(bool, badge);
    QFETCH(QString, clicks);
    AnswerOrSelection panel(nullptr, false);
    panel.show();
    QTest::mouseClick(button(&panel, "btnStart"), Qt::LeftButton);
    // One record gives one card, the first. Its key 4242 is also the key in the store and the name
    // of the picture file checked below.
    panel.recvUserData(batch({{4242, "snap", "s7"}}));
    LmUserAnswerWgt* card = panel.cards().first();
    QVERIFY(card->isVisible());
    QCOMPARE(button(card, "btnGood")->text(), QStringLiteral("真棒"));
    QCOMPARE(button(card, "btnComeOn")->text(), QStringLiteral("继续加油"));
    for (QChar c : clicks)
        QTest::mouseClick(button(card, c == QLatin1Char('g') ? "btnGood" : "btnComeOn"), Qt::LeftButton);

    LmBehaviorDataManager* store = LmBehaviorDataManager::instance();
    QFETCH(bool, inGood);
    QFETCH(bool, inComeOn);
    // Each mark is kept twice, by key and by user, and both views must agree. Switching from good
    // to come-on has to remove the entry from both good maps as well as add it to the others.
    QCOMPARE(store->goodImages().contains(4242), inGood);
    QCOMPARE(store->comeOnImages().contains(4242), inComeOn);
    // For a user without marks value() gives an empty container, so the rows that expect no mark
    // compare false with false.
    QCOMPARE(store->goodImagesByUser().value("s7").contains(4242), inGood);
    QCOMPARE(store->comeOnImagesByUser().value("s7").contains(4242), inComeOn);
    if (inGood || inComeOn) {
        // Read only when a mark is expected, since value() for a missing key would return a
        // default record and the comparisons below would mean nothing.
        const AiImageInfo stored = (inGood ? store->goodImages() : store->comeOnImages()).value(4242);
        QCOMPARE(stored.userId, QStringLiteral("s7"));
        // QImage compares contents, so this checks that the stored picture shows the same pixels
        // as the card.
        QCOMPARE(stored.image, card->info().image);
        // Written for a later upload.
        QVERIFY(QFileInfo::exists(store->behaviorDir() + "/4242.png"));
    }
    QCOMPARE(card->findChild<QLabel*>(QStringLiteral("lblBadge"))->isVisible(), badge);
    QCOMPARE(button(card, "btnGood")->isChecked(), inGood);
    QCOMPARE(button(card, "btnComeOn")->isChecked(), inComeOn);
}

// Resetting the panel clears what the cards display but must not touch the store: the mark for key
// 77 outlives its card.
void TestAnswerSelection::againKeepsMarks()
{
    AnswerOrSelection panel(nullptr, true);
    panel.show();
    QTest::mouseClick(button(&panel, "btnStart"), Qt::LeftButton);
    panel.recvUserData(batch({{77, "raisehand", "s1"}}));
    QCOMPARE(panel.state(), QStringLiteral("ID_Answer_Again"));
    LmUserAnswerWgt* card = panel.cards().first();
    QTest::mouseClick(button(card, "btnGood"), Qt::LeftButton);
    QTest::mouseClick(button(&panel, "btnStart"), Qt::LeftButton);
    QVERIFY(!card->isVisibleTo(&panel));
    QVERIFY(!button(card, "btnGood")->isChecked());
    // Asked relative to the card, because the card is hidden by now and isVisible() would be false
    // even if the badge had been left on.
    QVERIFY(!card->findChild<QLabel*>(QStringLiteral("lblBadge"))->isVisibleTo(card));
    QVERIFY(LmBehaviorDataManager::instance()->goodImages().contains(77));
    // The next run fills the card afresh, unmarked.
    QTest::mouseClick(button(&panel, "btnStart"), Qt::LeftButton);
    panel.recvUserData(batch({{78, "raisehand", "s2"}}));
    // The card object is reused, so the pointer taken in the first run now belongs to key 78 and
    // must not carry over the mark of 77.
    QCOMPARE(shownKeys(panel), QList<qint64>{78});
    QVERIFY(!button(card, "btnGood")->isChecked());
}

// Each form has its own code, and an entry is written for scenario 1 but not for 0. The last row
// repeats the code of the first, so it would show an entry made in the wrong scenario.
void TestAnswerSelection::usageLog_data()
{
    QTest::addColumn<bool>("rush");
    QTest::addColumn<int>("scenario");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("logged");
    QTest::newRow("rush answer in class") << true << 1 << 101140001 << 1;
    QTest::newRow("random pick in class") << false << 1 << 101140002 << 1;
    QTest::newRow("preparing logs nothing") << true << 0 << 101140001 << 0;
}

void TestAnswerSelection::usageLog()
{
    QFETCH(int, scenario);
    QFETCH(int, logged);
    QFETCH(bool, rush);
    QFETCH(int, code);
    LmMainController* controller = LmMainController::getInstance();
    // The controller is shared and keeps this value, so each row sets the scenario before the
    // panel opens.
    controller->setScenarioType(scenario);
    // Only the difference is compared, because entries from earlier rows or tests may already be
    // counted under the same code.
    const int before = lmUsageLogCount(code);
    // Made with new because the panel deletes itself on close; a panel on the stack would then be
    // destroyed twice.
    auto* panel = new AnswerOrSelection(nullptr, rush);
    panel->showPanel();
    QVERIFY(panel->isVisible());
    QVERIFY(panel->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(panel->size(), QSize(778, 564));
    QCOMPARE(lmUsageLogCount(code) - before, logged);
    QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("lblTitle"))->text(),
             rush ? QStringLiteral("抢答") : QStringLiteral("随机选人"));
    // The close button only asks the owner.
    QSignalSpy closing(panel, &AnswerOrSelection::sigClose);
    // Turns null when the panel is destroyed, so the test can ask whether it still exists without
    // touching freed memory.
    QPointer<AnswerOrSelection> alive(panel);
    QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
    QCOMPARE(closing.count(), 1);
    QVERIFY(alive);
    panel->close();
    // Closing only posts the deletion. Delivering the posted event here destroys the panel now,
    // with no event loop running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!alive);
}

void TestAnswerSelection::titleDrag()
{
    AnswerOrSelection panel(nullptr, true);
    panel.move(100, 100);
    panel.show();
    auto* title = panel.findChild<LmRushAnswerTitle*>();
    // The global position is worked out anew for each event, so it follows the window if an
    // earlier event moved it. sendEvent() returns after the title has handled the event, so the
    // position can be checked at once.
    auto send = [title](QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, pos, title->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(title, &event);
    };
    send(QEvent::MouseButtonPress, {50, 30}, Qt::RightButton, Qt::RightButton);
    // A move names no button of its own; the held ones are in the last argument.
    send(QEvent::MouseMove, {80, 50}, Qt::NoButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, {80, 50}, Qt::RightButton, Qt::NoButton);
    QCOMPARE(panel.pos(), QPoint(100, 100));
    send(QEvent::MouseButtonPress, {50, 30}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {80, 50}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {80, 50}, Qt::LeftButton, Qt::NoButton);
    // The window follows the pointer's way from the press: (80, 50) less (50, 30) is (30, 20),
    // added to (100, 100).
    QCOMPARE(panel.pos(), QPoint(130, 120));
    send(QEvent::MouseMove, {90, 90}, Qt::NoButton, Qt::NoButton);
    QCOMPARE(panel.pos(), QPoint(130, 120));
}

// Saves pictures of both forms to be looked at; the test itself checks only that the files can be
// written.
void TestAnswerSelection::picture()
{
    for (bool rush : {true, false}) {
        AnswerOrSelection panel(nullptr, rush);
        panel.show();
        chooseCount(panel, 3);
        const QString before = LmTestPaths::testBuildDir("/answer_%1_chooser.png").arg(rush ? "rush" : "pick");
        QVERIFY(panel.grab().save(before));
        QTest::mouseClick(button(&panel, "btnStart"), Qt::LeftButton);
        // Two students for three places. The type has to suit the form, since a rush run takes
        // raised hands alone.
        panel.recvUserData(batch({{1, rush ? "raisehand" : "snap", "a"}, {2, rush ? "raisehand" : "snap", "b"}}));
        QTest::mouseClick(button(panel.cards().at(0), "btnGood"), Qt::LeftButton);
        QTest::mouseClick(button(panel.cards().at(1), "btnComeOn"), Qt::LeftButton);
        const QString after = LmTestPaths::testBuildDir("/answer_%1_cards.png").arg(rush ? "rush" : "pick");
        QVERIFY(panel.grab().save(after));
    }
    AnswerOrSelection nobody(nullptr, false);
    nobody.show();
    QTest::mouseClick(button(&nobody, "btnStart"), Qt::LeftButton);
    // An empty batch is an answer too and brings up the "nobody found" view.
    nobody.recvUserData({});
    QVERIFY(nobody.grab().save(LmTestPaths::testBuildDir("/answer_pick_nobody.png")));
}

// The test class is declared in a source file, so its generated moc code has to be included after
// it for the slots to be found and linked.
QTEST_MAIN(TestAnswerSelection)
#include "tst_answerselection.moc"
