// The class evaluation panel: ranking of the two lists, the student cards and
// their names, the details view and drag to scroll.

#include "LmEvaluationFixture.h"

class TestEvaluation : public EvaluationFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { fixtureInitTestCase(); }
    void init() { fixtureInit(); }
    void cleanup() { fixtureCleanup(); }
    void ranking_data();
    void ranking();
    void tabs();
    void details();
    void dragScroll_data();
    void dragScroll();
    void titleDrag();
    void cardName();
    void cardRenamedElsewhere();
    void cardComeOnType();
};

void TestEvaluation::ranking_data()
{
    QTest::addColumn<Marks>("marks");
    QTest::addColumn<QStringList>("unmarked"); // marked, then the mark taken back
    QTest::addColumn<QStringList>("cards");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("most pictures first, then by id")
        << Marks{{"b", 3}, {"a", 5}, {"c", 3}} << QStringList{} << QStringList{"a", "b", "c"}
        << QStringList{"a", "b", "c"};
    QTest::newRow("student without picture keeps a slot, no rank")
        << Marks{{"x", 2}, {"y", 1}, {"z", 1}} << QStringList{"y"} << QStringList{"x", "z"}
        << QStringList{"x", "z", "y"};
    QTest::newRow("empty list") << Marks{} << QStringList{} << QStringList{} << QStringList{};
}

void TestEvaluation::ranking()
{
    QFETCH(Marks, marks);
    QFETCH(QStringList, unmarked);
    QFETCH(QStringList, cards);
    QFETCH(QStringList, order);
    LmMainController::getInstance()->setScenarioType(1);
    const int logged = lmUsageLogCount(101140004);
    const QMap<QString, QList<qint64>> keys = mark(marks, true, m_base);
    for (const QString& id : unmarked)
        for (qint64 key : keys.value(id))
            QVERIFY(LmBehaviorDataManager::instance()->removeGoodImage(key));
    LmBehaviorDataManager::instance()->setUserName("a", "Ann");

    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    QCOMPARE(lmUsageLogCount(101140004), logged + 1);
    QCOMPARE(panel->size(), QSize(778, 688));
    QCOMPARE(panel->goodOrder(), order);
    QVERIFY(panel->comeOnOrder().isEmpty());
    QStringList shownIds;
    const QJsonArray share = panel->shareArray(1);
    QCOMPARE(share.size(), cards.size());
    for (int i = 0; i < panel->cards(1).size(); ++i) {
        LmUserEvaluationWgt* card = panel->cards(1).at(i);
        shownIds.append(card->userId());
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("lblRank"))->text(), QString::number(i + 1));
        const QList<qint64> ids = keys.value(card->userId());
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("lblCount"))->text(), QString::number(ids.size()));
        QCOMPARE(card->type(), 1);
        const QJsonObject entry = share.at(i).toObject();
        QCOMPARE(entry.value("rowIndex").toInt(), i + 1);
        QCOMPARE(entry.value("userId").toString(), card->userId());
        QCOMPARE(entry.value("evaluateNum").toInt(), ids.size());
        QCOMPARE(entry.value("userShowImg").toString(), QString::number(ids.first()));
        QCOMPARE(entry.value("userName").toString(), card->userId() == "a" ? QStringLiteral("Ann") : QString());
        const QJsonArray infos = entry.value("userEvaluateInfo").toArray();
        QCOMPARE(infos.size(), ids.size());
        for (int k = 0; k < ids.size(); ++k)
            QCOMPARE(infos.at(k).toObject().value("imgUrl").toString(), QString::number(ids.at(k)));
    }
    QCOMPARE(shownIds, cards);
    if (!cards.isEmpty())
        QVERIFY(panel->grab().save(LmTestPaths::testBuildDir("/evaluation_list.png")));
}

void TestEvaluation::tabs()
{
    mark({{"g", 1}}, true, m_base);
    mark({{"k", 2}}, false, m_base + 100);
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    auto* goodTab = panel->findChild<QPushButton*>(QStringLiteral("btnGoodTab"));
    auto* comeOnTab = panel->findChild<QPushButton*>(QStringLiteral("btnComeOnTab"));
    QCOMPARE(goodTab->text(), QStringLiteral("真棒"));
    QCOMPARE(comeOnTab->text(), QStringLiteral("继续努力"));
    QVERIFY(goodTab->isChecked());
    QVERIFY(panel->listArea(1)->isVisible());
    QVERIFY(!panel->listArea(2)->isVisible());
    QTest::mouseClick(comeOnTab, Qt::LeftButton);
    QVERIFY(comeOnTab->isChecked());
    QVERIFY(!goodTab->isChecked());
    QVERIFY(!panel->listArea(1)->isVisible());
    QVERIFY(panel->listArea(2)->isVisible());
    QCOMPARE(panel->cards(2).size(), 1);
    QVERIFY(panel->grab().save(LmTestPaths::testBuildDir("/evaluation_comeon.png")));
    QTest::mouseClick(goodTab, Qt::LeftButton);
    QVERIFY(goodTab->isChecked());
    QVERIFY(panel->listArea(1)->isVisible());
}

void TestEvaluation::details()
{
    mark({{"a", 5}, {"b", 3}}, true, m_base);
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    LmEvaluationListTitle* title = panel->title();
    QVERIFY(!title->backButton()->isEnabled());
    QVERIFY(!title->backArrow()->isVisible());

    // The teacher presses a student's picture.
    auto pressPicture = [&](int index) {
        QWidget* pic = panel->cards(1).at(index)->findChild<QWidget*>(QStringLiteral("picture"));
        QTest::mousePress(pic, Qt::LeftButton);
        QTest::mouseRelease(pic, Qt::LeftButton);
    };
    pressPicture(0);
    QVERIFY(panel->isShowingDetails());
    QCOMPARE(panel->detailsTileCount(), 5);
    QVERIFY(title->backButton()->isEnabled());
    QVERIFY(title->backArrow()->isVisible());
    QVERIFY(panel->grab().save(LmTestPaths::testBuildDir("/evaluation_details.png")));
    // A second details view replaces the tiles of the first.
    panel->showDetails("b", 1);
    QCOMPARE(panel->detailsTileCount(), 3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(panel->findChildren<LmDetailsPixmapItem*>().size(), 3);
    for (LmDetailsPixmapItem* tile : panel->findChildren<LmDetailsPixmapItem*>())
        QCOMPARE(tile->findChild<QLabel*>()->text(), QStringLiteral("真棒"));
    // Back removes them.
    QTest::mouseClick(title->backButton(), Qt::LeftButton);
    QVERIFY(!panel->isShowingDetails());
    QVERIFY(panel->listArea(1)->isVisible());
    QCOMPARE(panel->detailsTileCount(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(panel->findChildren<LmDetailsPixmapItem*>().isEmpty());
    QVERIFY(!title->backButton()->isEnabled());
    QVERIFY(!title->backArrow()->isVisible());
    // A student nobody marked shows an empty details view.
    panel->showDetails("nobody", 2);
    QCOMPARE(panel->detailsTileCount(), 0);
}

void TestEvaluation::dragScroll_data()
{
    QTest::addColumn<QList<int>>("moves"); // global y of each move with the left button
    QTest::addColumn<int>("scrolled");
    QTest::newRow("9 pixels does not scroll") << QList<int>{500, 491} << 0;
    QTest::newRow("10 pixels scrolls") << QList<int>{500, 490} << 10;
    QTest::newRow("after the first, every move scrolls") << QList<int>{500, 490, 489, 487} << 13;
    QTest::newRow("small moves never start it") << QList<int>{500, 495, 492, 496} << 0;
}

void TestEvaluation::dragScroll()
{
    QFETCH(QList<int>, moves);
    mark(students("s", 12), true, m_base);
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    QScrollArea* area = panel->listArea(1);
    QVERIFY(area->verticalScrollBar()->maximum() > 100);
    QCOMPARE(area->verticalScrollBar()->value(), 0);
    for (int y : moves)
        moveWithLeft(area->viewport(), y);
    release(area->viewport());
    QFETCH(int, scrolled);
    QCOMPARE(area->verticalScrollBar()->value(), scrolled);
    // A new drag starts afresh: its first 9 pixels do not scroll.
    const int before = area->verticalScrollBar()->value();
    moveWithLeft(area, 300);
    moveWithLeft(area, 292);
    QCOMPARE(area->verticalScrollBar()->value(), before);
    release(area);
}

void TestEvaluation::titleDrag()
{
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    panel->move(50, 60);
    LmEvaluationListTitle* title = panel->title();
    auto send = [title](QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, pos, title->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(title, &event);
    };
    send(QEvent::MouseButtonPress, {300, 30}, Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseMove, {340, 70}, Qt::NoButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, {340, 70}, Qt::RightButton, Qt::NoButton);
    QCOMPARE(panel->pos(), QPoint(50, 60));
    send(QEvent::MouseButtonPress, {300, 30}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {340, 70}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {340, 70}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(panel->pos(), QPoint(90, 100));
}

void TestEvaluation::cardName()
{
    LmBehaviorDataManager* store = LmBehaviorDataManager::instance();
    const QString longName = QString(40, QLatin1Char('W'));
    store->setUserName("long", longName);
    store->setUserName("empty", "Someone");
    mark({{"long", 1}, {"empty", 1}}, true, m_base);
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    LmUserEvaluationWgt* card = panel->cards(1).at(0);
    QCOMPARE(card->userId(), QStringLiteral("empty"));
    card = panel->cards(1).at(1);
    QCOMPARE(card->userId(), QStringLiteral("long"));
    auto* label = card->findChild<QLabel*>(QStringLiteral("lblName"));
    QVERIFY(label->text().endsWith(QChar(0x2026)));
    QVERIFY(label->text().size() < longName.size());

    // Editing: the field takes the name, at most eleven characters.
    QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("btnEdit")), Qt::LeftButton);
    auto* edit = card->findChild<QLineEdit*>(QStringLiteral("editName"));
    QVERIFY(edit->isVisible());
    QCOMPARE(edit->placeholderText(), QStringLiteral("这是谁?"));
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("abcdefghijklmnop"));
    QCOMPARE(edit->text(), QStringLiteral("abcdefghijk"));
    // Cancel changes nothing.
    QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
    QVERIFY(!edit->isVisible());
    QCOMPARE(store->userName("long"), longName);

    // An empty name is stored as such.
    LmUserEvaluationWgt* other = panel->cards(1).at(0);
    QTest::mouseClick(other->findChild<QPushButton*>(QStringLiteral("btnEdit")), Qt::LeftButton);
    other->findChild<QLineEdit*>(QStringLiteral("editName"))->clear();
    QTest::mouseClick(other->findChild<QPushButton*>(QStringLiteral("btnConfirm")), Qt::LeftButton);
    QCOMPARE(store->userName("empty"), QString());
    QCOMPARE(other->findChild<QLabel*>(QStringLiteral("lblName"))->text(), QString());
    QVERIFY(other->findChild<QLabel*>(QStringLiteral("lblName"))->isVisible());
}

void TestEvaluation::cardRenamedElsewhere()
{
    mark({{"s1", 2}}, true, m_base);
    mark({{"s1", 1}, {"s2", 1}}, false, m_base + 100);
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    LmUserEvaluationWgt* good = panel->cards(1).at(0);
    LmUserEvaluationWgt* comeOn = panel->cards(2).at(0);
    LmUserEvaluationWgt* stranger = panel->cards(2).at(1);
    QCOMPARE(comeOn->userId(), QStringLiteral("s1"));
    QTest::mouseClick(good->findChild<QPushButton*>(QStringLiteral("btnEdit")), Qt::LeftButton);
    auto* edit = good->findChild<QLineEdit*>(QStringLiteral("editName"));
    edit->clear();
    edit->insert(QStringLiteral("李雷")); // as an input method commits it
    QTest::mouseClick(good->findChild<QPushButton*>(QStringLiteral("btnConfirm")), Qt::LeftButton);
    QCOMPARE(good->findChild<QLabel*>(QStringLiteral("lblName"))->text(), QStringLiteral("李雷"));
    // The other list's card follows once the queued signal arrives.
    QCOMPARE(comeOn->name(), QString());
    QCoreApplication::processEvents();
    QCOMPARE(comeOn->name(), QStringLiteral("李雷"));
    QCOMPARE(comeOn->findChild<QLabel*>(QStringLiteral("lblName"))->text(), QStringLiteral("李雷"));
    QCOMPARE(comeOn->findChild<QLineEdit*>(QStringLiteral("editName"))->text(), QStringLiteral("李雷"));
    QCOMPARE(stranger->name(), QString());
}

void TestEvaluation::cardComeOnType()
{
    mark({{"s1", 1}}, true, m_base);
    mark({{"s1", 2}}, false, m_base + 100);
    std::unique_ptr<LmEvaluationWgt> panel(openPanel());
    QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("btnComeOnTab")), Qt::LeftButton);
    LmUserEvaluationWgt* card = panel->cards(2).at(0);
    QSignalSpy asked(card, &LmUserEvaluationWgt::sigViewDetails);
    QTest::mousePress(card->findChild<QWidget*>(QStringLiteral("picture")), Qt::LeftButton);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(0).toString(), QStringLiteral("s1"));
    QCOMPARE(asked.at(0).at(1).toInt(), 2);
    QCOMPARE(panel->detailsTileCount(), 2);
    for (LmDetailsPixmapItem* tile : panel->findChildren<LmDetailsPixmapItem*>())
        QCOMPARE(tile->findChild<QLabel*>()->text(), QStringLiteral("继续努力"));
}

QTEST_MAIN(TestEvaluation)
#include "tst_evaluation.moc"
