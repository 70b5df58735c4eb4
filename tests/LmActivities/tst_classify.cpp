// The classification activity: the page's layout, drops judged at once with
// their animations and sounds, the reset's new deal, the lock at the end of
// the answer time, edits from the editor, copies of a class card and the
// bounds on what a file may hold.

#include "LmKindsTestKit.h"

#include "LmClassifyObject.h"

#include <QDir>
#include <QSequentialAnimationGroup>

using namespace LmKindsTest;

namespace {

QList<QPointF> sortedPositions(const QList<LmClassifyMaterialItem*>& items)
{
    QList<QPointF> list;
    for (LmClassifyMaterialItem* item : items)
        list << item->pos();
    std::sort(list.begin(), list.end(), [](const QPointF& a, const QPointF& b) {
        return a.y() < b.y() || (qFuzzyCompare(a.y(), b.y()) && a.x() < b.x());
    });
    return list;
}

QList<QPointF> row(double x0, double step, double y, int count)
{
    QList<QPointF> list;
    for (int i = 0; i < count; ++i)
        list << QPointF(x0 + step * i, y);
    return list;
}

LmClassifyMaterialItem* byId(LmClassifyObject* a, const QString& id)
{
    for (LmClassifyMaterialItem* m : a->materials()) {
        if (m->aId() == id)
            return m;
    }
    return nullptr;
}

} // namespace

class tst_Classify : public QObject
{
    Q_OBJECT

private:
    Board b;

    LmClassifyObject* prepare(const QList<Class>& classes, bool audio = true, bool countdown = false)
    {
        return qobject_cast<LmClassifyObject*>(b.prepare(0, QStringLiteral("c1"), classifyText(classes, audio, countdown)));
    }

    LmClassifyObject* play() { return qobject_cast<LmClassifyObject*>(b.play()); }

private slots:
    void initTestCase() { b.start(); }
    void cleanupTestCase() { b.stop(); }
    void init() { LmActivityRandom::seed(7); }

    // The grid of materials: one row up to the band's width, rows of equal
    // gaps, a short last row centred; widths that leave one material per
    // row, a single material and none at all need no division by zero.
    void layout_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QList<QPointF>>("expected");
        QTest::newRow("ten 140x60") << 10 << QSizeF(140, 60) << row(-750, 151, 100, 10);
        QTest::newRow("eleven 140x60") << 11 << QSizeF(140, 60) << row(-750, 151, 100, 10) + row(-81, 0, 180, 1);
        QTest::newRow("twelve 200x80") << 12 << QSizeF(200, 80) << row(-750, 216, 100, 7) + row(-548, 216, 200, 5);
        QTest::newRow("wider than the band") << 3 << QSizeF(1600, 50)
                                             << QList<QPointF>({{-750, 100}, {-750, 170}, {-750, 240}});
        QTest::newRow("one per row at 1495") << 2 << QSizeF(1495, 40) << QList<QPointF>({{-750, 100}, {-750, 160}});
        QTest::newRow("one material") << 1 << QSizeF(140, 60) << QList<QPointF>({{-750, 100}});
        QTest::newRow("no material") << 0 << QSizeF(140, 60) << QList<QPointF>();
    }

    void layout()
    {
        QFETCH(int, count);
        QFETCH(QSizeF, size);
        QFETCH(QList<QPointF>, expected);
        LmClassifyObject* a = prepare(twoClasses((count + 1) / 2, count / 2));
        QVERIFY(a);
        QCOMPARE(a->materials().size(), count);
        QCOMPARE(a->containers().size(), 2);
        if (count > 0) {
            // The size comes from the first material in id order.
            byId(a, QStringLiteral("f0"))->resize(size.width(), size.height());
            a->layoutItems();
        }
        QCOMPARE(sortedPositions(a->materials()), expected);
        for (LmClassifyMaterialItem* m : a->materials())
            QCOMPARE(m->sizeF(), size);
        // The class cards: 400.5 wide, centred on -480 and 480, cut to whole units.
        QCOMPARE(a->containers().at(0)->sizeF().width(), 400.5);
        QCOMPARE(a->containers().at(0)->pos(), QPointF(-680, -340));
        QCOMPARE(a->containers().at(1)->pos(), QPointF(279, -340));
    }

    // With two materials the layout always swaps them.
    void twoAlwaysSwapped()
    {
        LmClassifyObject* a = prepare(twoClasses(1, 1));
        const LmClassifyMaterialItem* first = a->materials().at(0);
        for (int seed = 1; seed <= 12; ++seed) {
            LmActivityRandom::seed(seed);
            a->layoutItems();
            QVERIFY2(first->x() > a->materials().at(1)->x(), qPrintable(QString::number(seed)));
        }
    }

    // Drops in class: right vanishes with "1_ok"; wrong makes the class jump,
    // then the material returns home with "2_error"; over both classes the
    // class covered most judges, once; over nothing the material stays.
    void drop_data()
    {
        QTest::addColumn<QPointF>("target");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<bool>("vanished");
        QTest::addColumn<bool>("returned");
        QTest::addColumn<QStringList>("sounds");
        // The right class is moved to x -200 so that a material can cover both.
        QTest::newRow("right") << QPointF(-560, -300) << true << true << false << QStringList({"1_ok"});
        QTest::newRow("wrong") << QPointF(0, -300) << true << false << true << QStringList({"2_error"});
        QTest::newRow("right, audio off") << QPointF(-560, -300) << false << true << false << QStringList();
        QTest::newRow("wrong, audio off") << QPointF(0, -300) << false << false << true << QStringList();
        QTest::newRow("both, more on the right class") << QPointF(-320, -300) << true << true << false
                                                       << QStringList({"1_ok"});
        QTest::newRow("both, more on the wrong class") << QPointF(-300, -300) << true << false << true
                                                       << QStringList({"2_error"});
        QTest::newRow("nothing") << QPointF(-560, -20) << true << false << false << QStringList();
    }

    void drop()
    {
        QFETCH(QPointF, target);
        QFETCH(bool, audio);
        QFETCH(bool, vanished);
        QFETCH(bool, returned);
        QFETCH(QStringList, sounds);
        prepare(twoClasses(2, 2), audio);
        LmClassifyObject* a = play();
        QVERIFY(a);
        QVERIFY(a->isPlay());
        LmClassifyContainerItem* fruit = a->containers().at(0);
        LmClassifyContainerItem* veg = a->containers().at(1);
        veg->setPos(-200, -340);
        LmClassifyMaterialItem* m = byId(a, QStringLiteral("f0"));
        const QPointF home = m->pos();
        QCOMPARE(m->originPos(), home);
        DragView view(b.page(1));
        view.dragItemTo(m, target);
        QVERIFY2(near(m->pos(), target), qPrintable(QStringLiteral("at %1,%2").arg(m->x()).arg(m->y())));
        QCOMPARE(m->vanishAnimation()->state() == QAbstractAnimation::Running, vanished);
        QCOMPARE(veg->wrongSequence()->state() == QAbstractAnimation::Running, returned);
        QCOMPARE(fruit->wrongSequence()->state(), QAbstractAnimation::Stopped);
        finish(m->vanishAnimation());
        finish(veg->wrongSequence());
        finish(m->returnAnimation());
        QCOMPARE(m->isVisible(), !vanished);
        QVERIFY(returned ? m->pos() == home : near(m->pos(), target));
        QCOMPARE(b.sounds.played, sounds);
        // A right drop leaves its mark on the class: it stays after the
        // animations, a wrong drop or none leaves none.
        QCOMPARE(fruit->rightCount(), vanished ? 1 : 0);
        QCOMPARE(fruit->rightMark() && fruit->rightMark()->isVisible(), vanished);
        QCOMPARE(veg->rightCount(), 0);
        QVERIFY(!veg->rightMark() || !veg->rightMark()->isVisible());
        if (vanished) {
            QVERIFY(fruit->sceneBoundingRect().intersects(fruit->rightMark()->sceneBoundingRect()));
            const QString shots = LmTestPaths::testBuildDir("/renders");
            QVERIFY(QDir().mkpath(shots));
            QVERIFY(view.grab().save(shots + QStringLiteral("/classify_right_mark.png")));
        }
    }

    // Two materials dropped wrongly on one class before its jump ends both
    // return home when it ends.
    void twoWrongDropsReturn()
    {
        prepare(twoClasses(2, 2));
        LmClassifyObject* a = play();
        LmClassifyContainerItem* veg = a->containers().at(1);
        LmClassifyMaterialItem* f0 = byId(a, QStringLiteral("f0"));
        LmClassifyMaterialItem* f1 = byId(a, QStringLiteral("f1"));
        const QPointF home0 = f0->pos();
        const QPointF home1 = f1->pos();
        DragView view(b.page(1));
        view.dragItemTo(f0, QPointF(380, -300));
        veg->wrongSequence()->setCurrentTime(150);
        view.dragItemTo(f1, QPointF(500, -300));
        QVERIFY(veg->wrongSequence()->state() == QAbstractAnimation::Running);
        finish(veg->wrongSequence());
        finish(f0->returnAnimation());
        finish(f1->returnAnimation());
        QCOMPARE(f0->pos(), home0);
        QCOMPARE(f1->pos(), home1);
        QCOMPARE(b.sounds.played, QStringList({"2_error", "2_error"}));
        // The class stands where it stood, at its own size.
        QCOMPARE(veg->pos(), QPointF(279, -340));
        QCOMPARE(veg->frame(), 1.0);
    }

    // The reset deals the page's places out anew, never as they were, and
    // shows vanished materials again.
    void resetDealsAnew()
    {
        prepare(twoClasses(2, 2));
        LmClassifyObject* a = play();
        DragView view(b.page(1));
        LmClassifyMaterialItem* f0 = byId(a, QStringLiteral("f0"));
        view.dragItemTo(f0, QPointF(-560, -300));
        finish(f0->vanishAnimation());
        QVERIFY(!f0->isVisible());
        QCOMPARE(a->containers().at(0)->rightCount(), 1);
        const QList<QPointF> places = a->originPositions();
        for (int round = 0; round < 10; ++round) {
            QList<QPointF> before;
            for (LmClassifyMaterialItem* m : a->materials())
                before << m->pos();
            a->resetClassingActivity();
            QList<QPointF> after;
            for (LmClassifyMaterialItem* m : a->materials()) {
                after << m->pos();
                QCOMPARE(m->originPos(), m->pos());
                QVERIFY(m->isVisible());
                QVERIFY(m->isDraggable());
            }
            QVERIFY(after != before);
            // The marks of the last round go with it.
            for (LmClassifyContainerItem* c : a->containers()) {
                QCOMPARE(c->rightCount(), 0);
                QVERIFY(!c->rightMark() || !c->rightMark()->isVisible());
            }
            QCOMPARE(sortedPositions(a->materials()), [&places] {
                QList<QPointF> p = places;
                std::sort(p.begin(), p.end(), [](const QPointF& x, const QPointF& y) {
                    return x.y() < y.y() || (qFuzzyCompare(x.y(), y.y()) && x.x() < y.x());
                });
                return p;
            }());
        }
    }

    // The end of the answer time locks the materials until the reset.
    void timeUpLock()
    {
        prepare(twoClasses(2, 2), true, true);
        LmClassifyObject* a = play();
        QVERIFY(a->isCountdownEnabled());
        LmClassifyMaterialItem* f0 = byId(a, QStringLiteral("f0"));
        const QPointF home = f0->pos();
        QVERIFY(a->countdownWidget());
        emit a->countdownWidget()->endTime();
        DragView view(b.page(1));
        view.drag(f0->sceneBoundingRect().center(), QPointF(-480, -240));
        QCOMPARE(f0->pos(), home);
        QVERIFY(b.sounds.played.isEmpty());
        a->resetClassingActivity();
        view.dragItemTo(f0, QPointF(-560, -300));
        QVERIFY(f0->vanishAnimation()->state() == QAbstractAnimation::Running);
    }

    // An edit that takes a material away removes its item and lays out
    // again; a rename changes texts only.
    void edits()
    {
        LmClassifyObject* a = prepare(twoClasses(3, 3));
        QPointer<LmClassifyMaterialItem> gone = byId(a, QStringLiteral("v2"));
        QList<Class> fewer = twoClasses(3, 2);
        LmActivityRandom::seed(3);
        QList<QPointF> before;
        for (LmClassifyMaterialItem* m : a->materials())
            before << m->pos();
        b.core(0)->changeActivity(classifyText(fewer));
        QCOMPARE(a->materials().size(), 5);
        QVERIFY(!a->materials().contains(gone.data()));
        QVERIFY(!gone || !gone->QGraphicsItem::scene());
        QVERIFY(!a->containers().at(1)->materialIds().contains(QStringLiteral("v2")));
        QList<QPointF> after;
        for (LmClassifyMaterialItem* m : a->materials())
            after << m->pos();
        QVERIFY(after != before.mid(0, 5)); // laid out again: a full row of five now
        QCOMPARE(sortedPositions(a->materials()).first().x(), -750.0);

        QList<Class> renamed = fewer;
        renamed[0].name = QStringLiteral("果子");
        renamed[1].items[0].second = QStringLiteral("白菜");
        b.core(0)->changeActivity(classifyText(renamed));
        QList<QPointF> same;
        for (LmClassifyMaterialItem* m : a->materials())
            same << m->pos();
        QCOMPARE(same, after);
        QCOMPARE(a->containers().at(0)->text(), QStringLiteral("果子"));
        QCOMPARE(byId(a, QStringLiteral("v0"))->text(), QStringLiteral("白菜"));
        // Undo gives the previous text back.
        b.view->undoStack()->undo();
        QCOMPARE(a->containers().at(0)->text(), QStringLiteral("水果"));
    }

    // A copy of a class card is that card, not an empty one.
    void copyCard()
    {
        LmClassifyObject* a = prepare(twoClasses(1, 1));
        LmClassifyContainerItem* card = a->containers().at(0);
        std::unique_ptr<LmItem> copy(card->deepCopy());
        auto* made = dynamic_cast<LmClassifyContainerItem*>(copy.get());
        QVERIFY(made);
        QCOMPARE(made->aId(), card->aId());
        QCOMPARE(made->text(), QStringLiteral("水果"));
        QCOMPARE(made->sizeF(), card->sizeF());
        QCOMPARE(made->backgroundPath(), card->backgroundPath());
        QVERIFY(!made->picture().isNull());
    }

    // A file with more classes and materials than any editor makes: the
    // excess is refused and logged before items are made.
    void boundedCounts()
    {
        QList<Class> many;
        for (int c = 0; c < 6; ++c) {
            Class k{QStringLiteral("k%1").arg(c), QStringLiteral("类%1").arg(c), {}};
            for (int i = 0; i < 30; ++i)
                k.items << qMakePair(QStringLiteral("k%1m%2").arg(c).arg(i), QStringLiteral("物%1").arg(i));
            many << k;
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused 2 classes")));
        for (int c = 0; c < 4; ++c)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused 10 materials")));
        LmClassifyObject* a = prepare(many);
        QCOMPARE(a->containers().size(), LmActivityLimits::Classes);
        QCOMPARE(a->materials().size(), LmActivityLimits::Classes * LmActivityLimits::MaterialsPerClass);
    }

    // Pictures of the page in class before and after two drops.
    void pictures()
    {
        prepare(twoClasses(5, 5));
        LmClassifyObject* a = play();
        QVERIFY(writeShot(b.page(1), QStringLiteral("classify-before")));
        DragView view(b.page(1));
        view.dragItemTo(byId(a, QStringLiteral("f0")), QPointF(-560, -300));
        view.dragItemTo(byId(a, QStringLiteral("v0")), QPointF(-540, -300));
        // Half-way through: the first vanishing, the class bouncing.
        byId(a, QStringLiteral("f0"))->vanishAnimation()->setCurrentTime(100);
        a->containers().at(0)->wrongSequence()->setCurrentTime(150);
        QVERIFY(writeShot(b.page(1), QStringLiteral("classify-after")));
    }
};

QTEST_MAIN(tst_Classify)
#include "tst_classify.moc"
