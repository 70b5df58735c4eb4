// The text-matching activity: the two columns, entries without ids, drops
// on the slots beside the partners (and on a slot already taken), judging
// with marks and sounds, the answer, the reset's new deal (also with a
// material that has no home) and the lock at the end of the answer time.

#include "LmKindsTestKit.h"

#include "LmTextMatchObject.h"

#include "LmDelegateButton.h"

#include <QSequentialAnimationGroup>

using namespace LmKindsTest;

namespace {

LmTextMatchMaterialItem* material(LmTextMatchObject* a, const QString& id)
{
    for (LmTextMatchMaterialItem* m : a->materials()) {
        if (m->aId() == id)
            return m;
    }
    return nullptr;
}

LmTextMatchHoverItem* slotOf(LmTextMatchObject* a, const QString& containerId)
{
    for (LmTextMatchHoverItem* s : a->hoverItems()) {
        if (s->containerId() == containerId)
            return s;
    }
    return nullptr;
}

} // namespace

class tst_TextMatch : public QObject
{
    Q_OBJECT

private:
    Board b;

    LmTextMatchObject* prepare(const QString& body = matchBody(3, 1), bool audio = true, bool countdown = false)
    {
        return qobject_cast<LmTextMatchObject*>(b.prepare(2, QStringLiteral("t1"), matchText(body, audio, countdown)));
    }

    LmTextMatchObject* play() { return qobject_cast<LmTextMatchObject*>(b.play()); }

    void seat(DragView& view, LmTextMatchObject* a, const QString& materialId, const QString& containerId)
    {
        LmTextMatchMaterialItem* m = material(a, materialId);
        LmTextMatchHoverItem* slot = slotOf(a, containerId);
        QVERIFY(m && slot);
        view.dragItemTo(m, slot->pos() + QPointF(10, 10));
        finish(m->dropAnimation());
        QCOMPARE(m->pos(), slot->pos());
    }

private slots:
    void initTestCase() { b.start(); }
    void cleanupTestCase() { b.stop(); }
    void init()
    {
        LmActivityRandom::seed(5);
        b.sounds.played.clear();
    }

    // Materials centred on x -480, containers on 480, each column's rows
    // spread evenly from y -487 over 892.
    void layout_data()
    {
        QTest::addColumn<int>("pairs");
        QTest::addColumn<int>("distracters");
        QTest::newRow("three pairs") << 3 << 0;
        QTest::newRow("three pairs, two distracters") << 3 << 2;
        QTest::newRow("seven pairs") << 7 << 0;
        QTest::newRow("one pair") << 1 << 0;
    }

    void layout()
    {
        QFETCH(int, pairs);
        QFETCH(int, distracters);
        LmTextMatchObject* a = prepare(matchBody(pairs, distracters));
        QCOMPARE(a->containers().size(), pairs);
        QCOMPARE(a->materials().size(), pairs + distracters);
        const double rc = 892.0 / pairs;
        for (int i = 0; i < pairs; ++i) {
            LmTextMatchContainerItem* c = a->containers().at(i);
            QCOMPARE(c->sizeF(), QSizeF(300, 100));
            QCOMPARE(c->sceneBoundingRect().center().x(), 480.0);
            QCOMPARE(c->y(), i * rc + (rc - 100) * 0.5 - 487);
        }
        const double rm = 892.0 / (pairs + distracters);
        QList<double> ys;
        for (LmTextMatchMaterialItem* m : a->materials()) {
            QCOMPARE(m->sceneBoundingRect().center().x(), -480.0);
            ys << m->y();
        }
        std::sort(ys.begin(), ys.end());
        for (int i = 0; i < ys.size(); ++i)
            QCOMPARE(ys.at(i), i * rm + (rm - 100) * 0.5 - 487);
    }

    // An entry without an id gets an id of its own instead of taking over
    // the first such entry's item.
    void missingIds()
    {
        const QString body = QStringLiteral(
            "<TextMatchs><TextMatch><Material><Name>甲</Name></Material><Container><Name>一</Name></Container></TextMatch>"
            "<TextMatch><Material><Name>乙</Name></Material><Container><Name>二</Name></Container></TextMatch>"
            "</TextMatchs>");
        LmTextMatchObject* a = prepare(body);
        QCOMPARE(a->materials().size(), 2);
        QCOMPARE(a->containers().size(), 2);
        QStringList ids;
        for (LmTextMatchMaterialItem* m : a->materials())
            ids << m->aId();
        for (LmTextMatchContainerItem* c : a->containers())
            ids << c->aId();
        ids.removeDuplicates();
        QCOMPARE(ids.size(), 4);
        QVERIFY(!ids.contains(QString()));
        QCOMPARE(a->materials().at(1)->text(), QStringLiteral("乙"));
        QCOMPARE(a->containers().at(0)->materialId(), a->materials().at(0)->aId());
        QCOMPARE(a->materials().at(1)->containerId(), a->containers().at(1)->aId());
    }

    // Drops: on a slot the material sits in it; on a slot already taken the
    // earlier one goes home; outside every slot it stays and is not seated;
    // the judge button shows while every slot is filled.
    void drops()
    {
        prepare();
        LmTextMatchObject* a = play();
        QCOMPARE(a->hoverItems().size(), 3);
        LmTextMatchHoverItem* slot0 = slotOf(a, "c0");
        QCOMPARE(slot0->pos(), a->containers().at(0)->pos() - QPointF(300, 0));
        QCOMPARE(slot0->opacity(), 0.0);
        DragView view(b.page(1));
        seat(view, a, "m0", "c0");
        LmTextMatchMaterialItem* m0 = material(a, "m0");
        QVERIFY(m0->isSeated());
        QVERIFY(m0->isCorrect());
        QCOMPARE(slot0->seatedMaterial(), m0);
        QVERIFY(a->containers().at(0)->isCorrect());

        LmTextMatchMaterialItem* x0 = material(a, "x0");
        const QPointF home = m0->originPos();
        seat(view, a, "x0", "c0");
        QVERIFY(!a->containers().at(0)->isCorrect());
        QCOMPARE(slot0->seatedMaterial(), x0);
        QVERIFY(!m0->isSeated());
        finish(m0->returnAnimation());
        QCOMPARE(m0->pos(), home);
        QCOMPARE(m0->opacity(), 1.0);

        QVERIFY(!a->judgeButton()->isVisible());
        seat(view, a, "m1", "c1");
        seat(view, a, "m2", "c2");
        QVERIFY(a->judgeButton()->isVisible());
        view.dragItemTo(material(a, "m2"), QPointF(-200, 420));
        QVERIFY(!material(a, "m2")->isSeated());
        QVERIFY(near(material(a, "m2")->pos(), QPointF(-200, 420)));
        QVERIFY(!a->judgeButton()->isVisible());
        QVERIFY(b.sounds.played.isEmpty()); // a drop alone gives no feedback
    }

    // A word dropped squarely on its partner card (not touching the slot
    // beside it) is seated in that partner's slot; once all are seated the
    // judge button shows.
    void dropOnPartner()
    {
        prepare();
        LmTextMatchObject* a = play();
        DragView view(b.page(1));
        for (int i = 0; i < 3; ++i) {
            const QString id = QString::number(i);
            LmTextMatchMaterialItem* m = material(a, "m" + id);
            LmTextMatchHoverItem* slot = slotOf(a, "c" + id);
            QVERIFY(m && slot && slot->container());
            const QRectF partner = slot->container()->sceneBoundingRect();
            view.dragItemTo(m, partner.topLeft() + QPointF(partner.width() - m->sizeF().width(), 0) * 0.5);
            QVERIFY(!m->sceneBoundingRect().intersects(slot->sceneBoundingRect().adjusted(0, 0, -3, 0)));
            finish(m->dropAnimation());
            QVERIFY2(m->isSeated(), qPrintable(id));
            QVERIFY(m->isCorrect());
            QCOMPARE(m->pos(), slot->pos());
            QCOMPARE(slot->seatedMaterial(), m);
        }
        QVERIFY(a->judgeButton()->isVisible());
    }

    // Judging: all right or none right shows every mark at once with one
    // summary sound; a mixed judging pops the marks one by one in container
    // order (right 700 ms, wrong 400 ms, 100 ms apart) with their sounds;
    // with the sound off all marks show at once and nothing plays.
    void judging_data()
    {
        QTest::addColumn<QStringList>("seating"); // material for c0, c1, c2
        QTest::addColumn<bool>("audio");
        QTest::addColumn<QStringList>("sounds");
        QTest::newRow("all right") << QStringList({"m0", "m1", "m2"}) << true << QStringList({"4_all_ok"});
        QTest::newRow("none right") << QStringList({"m1", "m2", "m0"}) << true << QStringList({"3_all_error"});
        QTest::newRow("mixed") << QStringList({"m0", "x0", "m2"}) << true << QStringList({"1_ok", "2_error", "1_ok"});
        QTest::newRow("mixed, audio off") << QStringList({"m0", "x0", "m2"}) << false << QStringList();
    }

    void judging()
    {
        QFETCH(QStringList, seating);
        QFETCH(bool, audio);
        QFETCH(QStringList, sounds);
        prepare(matchBody(3, 1), audio);
        LmTextMatchObject* a = play();
        DragView view(b.page(1));
        for (int i = 2; i >= 0; --i)
            seat(view, a, seating.at(i), QStringLiteral("c%1").arg(i));
        QVERIFY(a->judgeButton()->isVisible());
        QCOMPARE(a->judgeButton()->sceneBoundingRect().center(), QPointF(0, 0));
        a->onCheckAnswer();
        QVERIFY(!a->judgeButton()->isVisible());
        QVERIFY(a->answerButton()->isVisible());
        QVERIFY(a->resetTextButton()->isVisible());
        const QList<LmTextMatchContainerItem*> cs = a->containers();
        const bool mixed = audio && sounds.size() > 1;
        if (mixed) {
            auto* sequence = qobject_cast<QSequentialAnimationGroup*>(cs.at(0)->markAnimation()->group());
            QVERIFY(sequence);
            QCOMPARE(sequence->totalDuration(), 700 + 100 + 400 + 100 + 700 + 100);
            QVERIFY(cs.at(0)->resultMark()->isVisible());
            QVERIFY(!cs.at(1)->resultMark()->isVisible());
            QCOMPARE(b.sounds.played, sounds.mid(0, 1));
            sequence->setCurrentTime(810);
            QVERIFY(cs.at(1)->resultMark()->isVisible());
            QVERIFY(!cs.at(2)->resultMark()->isVisible());
            QCOMPARE(b.sounds.played, sounds.mid(0, 2));
            sequence->setCurrentTime(sequence->totalDuration());
        }
        QCOMPARE(b.sounds.played, sounds);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(cs.at(i)->resultMark()->isVisible());
            QCOMPARE(cs.at(i)->resultMark()->fileName().endsWith("icon_ok.svg"), seating.at(i) == QStringLiteral("m%1").arg(i));
            // Beside the container on its right, centred.
            QCOMPARE(cs.at(i)->resultMark()->pos().x(), 300.0);
        }
        // A further drop takes the judgement away.
        view.dragItemTo(material(a, seating.at(0)), QPointF(-200, 420));
        QVERIFY(!cs.at(0)->resultMark()->isVisible());
        QVERIFY(!a->answerButton()->isVisible());
    }

    // The answer sends every pair to its place and distracters home.
    void answer()
    {
        prepare();
        LmTextMatchObject* a = play();
        DragView view(b.page(1));
        seat(view, a, "x0", "c0");
        seat(view, a, "m0", "c1");
        seat(view, a, "m2", "c2");
        a->onCheckAnswer();
        a->onOk();
        for (LmTextMatchMaterialItem* m : a->materials())
            finish(m->returnAnimation());
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(material(a, QStringLiteral("m%1").arg(i))->pos(), slotOf(a, QStringLiteral("c%1").arg(i))->pos());
            QVERIFY(a->containers().at(i)->resultMark()->fileName().endsWith("icon_ok.svg"));
        }
        QCOMPARE(material(a, "x0")->pos(), material(a, "x0")->originPos());
        QVERIFY(!material(a, "x0")->isSeated());
    }

    // The reset deals the homes out anew, never as last time; a material
    // made after the page was read (no home of its own) stays where it is.
    void resetDealsAnew()
    {
        prepare(matchBody(3, 1), true, true);
        LmTextMatchObject* a = play();
        QList<QPointF> before;
        for (LmTextMatchMaterialItem* m : a->materials())
            before << m->pos();
        for (int round = 0; round < 6; ++round) {
            a->resetClassingActivity();
            QList<QPointF> after;
            for (LmTextMatchMaterialItem* m : a->materials()) {
                after << m->pos();
                QCOMPARE(m->originPos(), m->pos());
            }
            QVERIFY(after != before);
            QVERIFY(std::is_permutation(after.begin(), after.end(), a->materialHomes().begin()));
            before = after;
        }
        // The teacher's edit in class adds a fifth row.
        a->changeActivity(QString(), matchText(matchBody(4, 1)), false);
        QCOMPARE(a->materials().size(), 5);
        QCOMPARE(a->materialHomes().size(), 4);
        LmTextMatchMaterialItem* added = material(a, "m3");
        QVERIFY(added);
        const QPointF where = added->pos();
        a->resetClassingActivity();
        QCOMPARE(added->pos(), where);

        // The end of the answer time: the reset button shows, materials fix.
        emit a->countdownWidget()->endTime();
        QVERIFY(a->resetTextButton()->isVisible());
        LmTextMatchMaterialItem* m0 = material(a, "m0");
        const QPointF home = m0->pos();
        DragView view(b.page(1));
        view.drag(m0->sceneBoundingRect().center(), QPointF(100, 0));
        QCOMPARE(m0->pos(), home);
    }

    // More rows than any editor makes: refused and logged.
    void boundedCounts()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused 16 rows")));
        LmTextMatchObject* a = prepare(matchBody(30));
        QCOMPARE(a->materials().size(), LmActivityLimits::MatchRows);
    }

    // Pictures in class before and after a mixed judging.
    void pictures()
    {
        prepare();
        LmTextMatchObject* a = play();
        QVERIFY(writeShot(b.page(1), QStringLiteral("textmatch-before")));
        DragView view(b.page(1));
        seat(view, a, "m0", "c0");
        seat(view, a, "x0", "c1");
        seat(view, a, "m2", "c2");
        a->onCheckAnswer();
        auto* sequence = a->containers().at(0)->markAnimation()->group();
        sequence->setCurrentTime(sequence->totalDuration());
        QVERIFY(writeShot(b.page(1), QStringLiteral("textmatch-judged")));
    }
};

QTEST_MAIN(tst_TextMatch)
#include "tst_textmatch.moc"
