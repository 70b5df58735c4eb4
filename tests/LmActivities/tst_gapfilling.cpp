// The gap-filling activity: the text with its gaps, the card grid, the gap
// under a card, drops into gaps (and onto a card already there), judging
// with marks and sounds, retry, the lock at the end of the answer time,
// edits and the bounds on what a file may hold.

#include "LmKindsTestKit.h"

#include "LmGapFillingObject.h"

#include "LmCommonGraphicsTextItem.h"
#include "LmDelegateButton.h"

#include <QSequentialAnimationGroup>
#include <QTextDocument>

using namespace LmKindsTest;

Q_DECLARE_METATYPE(QList<QPointF>)

namespace {

LmGapFillingMaterialItem* card(LmGapFillingObject* a, const QString& id)
{
    for (LmGapFillingMaterialItem* c : a->cards()) {
        if (c->aId() == id)
            return c;
    }
    return nullptr;
}

QString records(const QString& kinds)
{
    // One letter per record: t text, g gap, e line break, d distracter.
    QString text = QStringLiteral("<GapFillings>");
    for (int i = 0; i < kinds.size(); ++i) {
        const char k = kinds.at(i).toLatin1();
        text += gapRecord(k, QStringLiteral("r%1").arg(i), k == 'e' ? QString() : QStringLiteral("词%1").arg(i),
                          k == 'g' ? QStringLiteral("key%1").arg(i) : QString());
    }
    return text + QStringLiteral("</GapFillings>");
}

} // namespace

class tst_GapFilling : public QObject
{
    Q_OBJECT

private:
    Board b;

    LmGapFillingObject* prepare(const QString& body = gapBody(), bool audio = true, bool countdown = false)
    {
        return qobject_cast<LmGapFillingObject*>(b.prepare(1, QStringLiteral("g1"), gapText(body, audio, countdown)));
    }

    LmGapFillingObject* play() { return qobject_cast<LmGapFillingObject*>(b.play()); }

    // Drags a card into the gap with key (top-left just inside it) and lets
    // the card settle there.
    void place(DragView& view, LmGapFillingObject* a, LmGapFillingMaterialItem* c, const QString& key)
    {
        const QRectF gap = a->container()->gapSceneRects().value(key);
        QVERIFY(!gap.isEmpty());
        view.dragItemTo(c, gap.topLeft() + QPointF(12, 0));
        finish(c->moveAnimation());
    }

private slots:
    void initTestCase() { b.start(); }
    void cleanupTestCase() { b.stop(); }
    void init()
    {
        LmActivityRandom::seed(11);
        b.sounds.played.clear();
    }

    // Line breaks take effect at the next text or gap; several in a row
    // make one paragraph break; distracters are no part of the text.
    void paragraphs_data()
    {
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<int>("blocks");
        QTest::addColumn<int>("gaps");
        QTest::addColumn<int>("stored");
        QTest::newRow("A, break, break, B") << "teet" << 2 << 0 << 4;
        QTest::newRow("gap after a break") << "tetg" << 2 << 1 << 4;
        QTest::newRow("break at the end") << "tgte" << 1 << 1 << 4;
        QTest::newRow("distracters left out") << "tgdtd" << 1 << 1 << 3;
        QTest::newRow("gaps only") << "gg" << 1 << 2 << 2;
    }

    void paragraphs()
    {
        QFETCH(QString, kinds);
        QFETCH(int, blocks);
        QFETCH(int, gaps);
        QFETCH(int, stored);
        LmGapFillingObject* a = prepare(records(kinds));
        LmGapFillingContainerItem* c = a->container();
        QCOMPARE(c->textItem()->document()->blockCount(), blocks);
        QCOMPARE(c->gapCount(), gaps);
        QCOMPARE(c->gapDrawer()->gapKeys().size(), gaps);
        QCOMPARE(c->records().size(), stored);
        QCOMPARE(a->records().size(), kinds.size());
        // Text after a gap is text, not another gap.
        QCOMPARE(c->gapSceneRects().size(), gaps);
        QVERIFY(!c->textItem()->toPlainText().contains(QStringLiteral("词%1").arg(kinds.indexOf('d'))) || !kinds.contains('d'));
    }

    // Seven cards of 200 x 100: five in the first row with gaps of 100, two
    // centred in the second; the text centred in the upper half.
    void cardLayout()
    {
        LmGapFillingObject* a = prepare(records(QStringLiteral("tgtgtgtgtgdd")));
        QCOMPARE(a->cards().size(), 7);
        QList<QPointF> at;
        for (LmGapFillingMaterialItem* c : a->cards()) {
            QCOMPARE(c->sizeF(), QSizeF(200, 100));
            at << c->pos();
        }
        std::sort(at.begin(), at.end(), [](const QPointF& p, const QPointF& q) {
            return p.y() < q.y() || (p.y() == q.y() && p.x() < q.x());
        });
        QCOMPARE(at, QList<QPointF>({{-700, 140}, {-400, 140}, {-100, 140}, {200, 140}, {500, 140}, {-350, 260}, {-50, 260}}));
        const QRectF box = a->container()->sceneBoundingRect();
        QCOMPARE(box.center(), QPointF(0, -270));
    }

    // A text higher than 400 widens its container at height 400.
    void containerFit_data()
    {
        QTest::addColumn<QSizeF>("text");
        QTest::addColumn<QSizeF>("fitted");
        QTest::newRow("700 x 500") << QSizeF(700, 500) << QSizeF(915, 400);
        QTest::newRow("700 x 400") << QSizeF(700, 400) << QSizeF(660, 400);
        QTest::newRow("1200 x 900") << QSizeF(1200, 900) << QSizeF(1600, 400);
    }

    void containerFit()
    {
        QFETCH(QSizeF, text);
        QFETCH(QSizeF, fitted);
        QCOMPARE(LmGapFillingObject::fittedContainerSize(text, QSizeF(660, 400)), fitted);
    }

    void longTextWidens()
    {
        LmGapFillingObject* a = prepare(records(QStringLiteral("tetetetegtet")));
        QVERIFY(a->container()->textRect().height() > 400);
        QCOMPARE(a->container()->sizeF().height(), 400.0);
        QVERIFY(a->container()->sizeF().width() > 660);
        QCOMPARE(a->container()->sceneBoundingRect().center().x(), 0.0);
    }

    // The gap under a card: the larger overlap height wins, of equal heights
    // the later key; the winner alone is highlighted.
    void findGap_data()
    {
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        QTest::addColumn<QString>("key");
        QTest::newRow("more on k1") << 60.0 << 30.0 << "k1";
        QTest::newRow("more on k2") << 30.0 << 60.0 << "k2";
        QTest::newRow("tie: the later key") << 40.0 << 40.0 << "k2";
        QTest::newRow("only k1") << 50.0 << 0.0 << "k1";
        QTest::newRow("none") << 0.0 << 0.0 << "";
    }

    void findGap()
    {
        QFETCH(double, first);
        QFETCH(double, second);
        QFETCH(QString, key);
        LmGapFillingObject* a = prepare(records(QStringLiteral("gteg")).replace("key0", "k1").replace("key3", "k2"));
        LmGapFillingContainerItem* c = a->container();
        const QMap<QString, QRectF> gaps = c->gapSceneRects();
        QCOMPARE(gaps.keys(), QStringList({"k1", "k2"}));
        const QRectF r1 = gaps.value("k1");
        const QRectF r2 = gaps.value("k2");
        QVERIFY(r2.top() >= r1.bottom()); // the second gap is in the second paragraph
        const double left = qMin(r1.left(), r2.left());
        const double right = qMax(r1.right(), r2.right());
        const double top = first > 0 ? r1.bottom() - first : r1.bottom() + 1;
        const double bottom = second > 0 ? r2.top() + second : r2.top() - 1;
        QPointF point;
        QString found;
        int index = -2;
        c->gapDrawer()->setHighlighted(QStringLiteral("k1"), true);
        const bool hit = c->findGap(QRectF(left, top, right - left, bottom - top), point, found, index);
        QCOMPARE(hit, !key.isEmpty());
        if (hit) {
            QCOMPARE(found, key);
            QCOMPARE(index, key == "k1" ? 0 : 1);
            QCOMPARE(point, LmGapFillingContainerItem::seat(gaps.value(key), QSizeF(right - left, bottom - top)));
        }
        QCOMPARE(c->gapDrawer()->isHighlighted("k1"), key == "k1");
        QCOMPARE(c->gapDrawer()->isHighlighted("k2"), key == "k2");
        QCOMPARE(c->highlightedGapRect(), key.isEmpty() ? QRectF() : gaps.value(key));
    }

    // The gaps' scene rectangles follow the container when it is moved or
    // resized after a first look-up.
    void gapsFollowContainer()
    {
        LmGapFillingObject* a = prepare();
        LmGapFillingContainerItem* c = a->container();
        QPointF point;
        QString key;
        int index = -1;
        const QRectF before = c->gapSceneRects().value("k2");
        QVERIFY(c->findGap(before, point, key, index));
        QCOMPARE(key, QStringLiteral("k2"));
        c->setPos(c->pos() + QPointF(150, 60));
        c->resize(1200, 400); // one line now
        const QRectF after = c->gapSceneRects().value("k2");
        QVERIFY(!after.intersects(before));
        QVERIFY(!c->findGap(before, point, key, index) || key != QLatin1String("k2"));
        QVERIFY(c->findGap(after.adjusted(5, 5, -5, -5), point, key, index));
        QCOMPARE(key, QStringLiteral("k2"));
        QCOMPARE(point, LmGapFillingContainerItem::seat(after, after.adjusted(5, 5, -5, -5).size()));
    }

    // Drops in class: into a gap the card moves to the gap; onto a gap that
    // holds a card it sends that card home; outside the gaps it stays loose.
    void drops()
    {
        prepare();
        LmGapFillingObject* a = play();
        QVERIFY(a->isPlay());
        QCOMPARE(a->cards().size(), 3);
        LmGapFillingMaterialItem* apple = card(a, "g1");
        LmGapFillingMaterialItem* melon = card(a, "d0");
        const QPointF appleHome = apple->pos();
        DragView view(b.page(1));
        place(view, a, apple, "k1");
        QVERIFY(apple->isPlaced());
        QVERIFY(apple->isCorrect());
        QCOMPARE(apple->gapIndex(), 0);
        // The card sits in its blank: on the gap's underline, in its middle,
        // within the line of text rather than over it.
        const QRectF k1 = a->container()->gapSceneRects().value("k1");
        const QRectF seated = apple->sceneBoundingRect();
        QCOMPARE(seated.bottom(), k1.bottom());
        QVERIFY(qAbs(seated.center().x() - k1.center().x()) < 0.5);
        QVERIFY(k1.contains(seated) || seated.height() > k1.height());
        QVERIFY(!a->judgeButton()->isVisible()); // one of two gaps

        // Over the occupied gap the card there is shown faded.
        const QRectF gap = a->container()->gapSceneRects().value("k1");
        const QPointF grip = melon->sceneBoundingRect().center();
        const QPointF to = grip + (gap.topLeft() + QPointF(20, 5) - melon->pos());
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(grip));
        for (int i = 1; i <= 8; ++i)
            view.move(grip + (to - grip) * (i / 8.0));
        QCOMPARE(apple->opacity(), 0.8);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(to));
        finish(melon->moveAnimation());
        QVERIFY(melon->isPlaced());
        QVERIFY(!melon->isCorrect());
        QVERIFY(!apple->isPlaced());
        QCOMPARE(apple->opacity(), 1.0);
        QVERIFY(apple->returnAnimation()->state() == QAbstractAnimation::Running);
        finish(apple->returnAnimation());
        QCOMPARE(apple->pos(), appleHome);

        // Released outside every gap: loose where it was left.
        view.dragItemTo(melon, QPointF(-300, 400));
        QVERIFY(!melon->isPlaced());
        QVERIFY(near(melon->pos(), QPointF(-300, 400)));
    }

    // Judging: all right or all wrong shows every mark at once with one
    // summary sound; a mixed judging pops the marks in text order (right
    // 700 ms, wrong 400 ms, 100 ms apart), each with its own sound; with the
    // sound off every mark shows at once and nothing plays.
    void judging_data()
    {
        QTest::addColumn<QString>("intoK1");
        QTest::addColumn<QString>("intoK2");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<QStringList>("sounds");
        QTest::newRow("all right") << "g1" << "g2" << true << QStringList({"4_all_ok"});
        QTest::newRow("all wrong") << "g2" << "g1" << true << QStringList({"3_all_error"});
        QTest::newRow("mixed") << "g1" << "d0" << true << QStringList({"1_ok", "2_error"});
        QTest::newRow("mixed, wrong first") << "d0" << "g2" << true << QStringList({"2_error", "1_ok"});
        QTest::newRow("mixed, audio off") << "g1" << "d0" << false << QStringList();
    }

    void judging()
    {
        QFETCH(QString, intoK1);
        QFETCH(QString, intoK2);
        QFETCH(bool, audio);
        QFETCH(QStringList, sounds);
        prepare(gapBody(), audio);
        LmGapFillingObject* a = play();
        DragView view(b.page(1));
        LmGapFillingMaterialItem* first = card(a, intoK1);
        LmGapFillingMaterialItem* second = card(a, intoK2);
        // Placed in the other order than the text's: the marks follow the text.
        place(view, a, second, "k2");
        place(view, a, first, "k1");
        QVERIFY(a->judgeButton()->isVisible());
        QVERIFY(!a->retryButton()->isVisible());
        QCOMPARE(a->judgeButton()->sceneBoundingRect().center(), QPointF(0, 0));
        a->onShowAnswer();
        QVERIFY(!a->judgeButton()->isVisible());
        QVERIFY(a->retryButton()->isVisible());
        const bool mixed = audio && first->isCorrect() != second->isCorrect();
        // Mixed: the first mark pops at once, the second waits its turn.
        QVERIFY(first->resultIcon()->isVisible());
        QCOMPARE(second->resultIcon()->isVisible(), !mixed);
        QCOMPARE(first->resultIcon()->fileName().endsWith(first->isCorrect() ? "icon_ok.svg" : "icon_error.svg"), true);
        if (mixed) {
            QVERIFY(first->resultAnimation());
            auto* sequence = qobject_cast<QSequentialAnimationGroup*>(first->resultAnimation()->group());
            QVERIFY(sequence);
            QCOMPARE(second->resultAnimation()->group(), sequence);
            const int d1 = first->isCorrect() ? 700 : 400;
            const int d2 = second->isCorrect() ? 700 : 400;
            QCOMPARE(first->resultAnimation()->duration(), d1);
            QCOMPARE(second->resultAnimation()->duration(), d2);
            QCOMPARE(sequence->totalDuration(), d1 + 100 + d2 + 100);
            QCOMPARE(b.sounds.played, sounds.mid(0, 1));
            QVERIFY(first->resultIcon()->isVisible());
            sequence->setCurrentTime(d1 + 50); // in the pause
            QVERIFY(!second->resultIcon()->isVisible());
            QCOMPARE(b.sounds.played.size(), 1);
            sequence->setCurrentTime(d1 + 110);
            QVERIFY(second->resultIcon()->isVisible());
            sequence->setCurrentTime(sequence->totalDuration());
        }
        QCOMPARE(b.sounds.played, sounds);
        QVERIFY(first->resultIcon()->isVisible());
        QVERIFY(second->resultIcon()->isVisible());
        QCOMPARE(first->resultIcon()->scale(), 1.0);
    }

    // A text without gaps never offers judging.
    void noGapNoJudge()
    {
        prepare(records(QStringLiteral("tdd")));
        LmGapFillingObject* a = play();
        QCOMPARE(a->container()->gapCount(), 0);
        QCOMPARE(a->cards().size(), 2);
        DragView view(b.page(1));
        view.dragItemTo(a->cards().first(), QPointF(0, 0));
        QVERIFY(!a->judgeButton()->isVisible());
    }

    // Retry puts every card back on the homes, loose and unmarked, never in
    // the previous order; the countdown's end shows retry and fixes the cards.
    void retryAndLock()
    {
        prepare(gapBody(2), true, true);
        LmGapFillingObject* a = play();
        DragView view(b.page(1));
        place(view, a, card(a, "g1"), "k1");
        place(view, a, card(a, "d1"), "k2");
        a->onShowAnswer();
        QList<QPointF> before;
        for (LmGapFillingMaterialItem* c : a->cards())
            before << c->originPos();
        for (int round = 0; round < 6; ++round) {
            a->resetClassingActivity();
            QList<QPointF> after;
            for (LmGapFillingMaterialItem* c : a->cards()) {
                after << c->pos();
                QCOMPARE(c->originPos(), c->pos());
                QVERIFY(!c->isPlaced());
                QVERIFY(!c->resultIcon() || !c->resultIcon()->isVisible());
            }
            QVERIFY(after != before);
            QVERIFY(std::is_permutation(after.begin(), after.end(), a->homePositions().begin()));
            before = after;
        }
        QVERIFY(!a->retryButton()->isVisible());
        QVERIFY(!a->container()->gapDrawer()->hasHighlight());

        QVERIFY(a->countdownWidget());
        emit a->countdownWidget()->endTime();
        QVERIFY(a->retryButton()->isVisible());
        LmGapFillingMaterialItem* c = card(a, "g2");
        const QPointF home = c->pos();
        view.drag(c->sceneBoundingRect().center(), QPointF(0, -300));
        QCOMPARE(c->pos(), home);
        QVERIFY(!c->isPlaced());
    }

    // An edit that drops a distracter removes its card and lays out again;
    // renaming a gap's word changes only the card's text.
    void edits()
    {
        LmGapFillingObject* a = prepare(gapBody(2));
        QPointer<LmGapFillingMaterialItem> gone = card(a, "d1");
        b.core(0)->changeActivity(gapText(gapBody(1)));
        QCOMPARE(a->cards().size(), 3);
        QVERIFY(!gone || !gone->QGraphicsItem::scene());
        QList<QPointF> at;
        for (LmGapFillingMaterialItem* c : a->cards())
            at << c->pos();
        QString renamed = gapBody(1);
        renamed.replace(QStringLiteral("苹果"), QStringLiteral("梨"));
        b.core(0)->changeActivity(gapText(renamed));
        QList<QPointF> same;
        for (LmGapFillingMaterialItem* c : a->cards())
            same << c->pos();
        QCOMPARE(same, at);
        QCOMPARE(card(a, "g1")->text(), QStringLiteral("梨"));
    }

    // More gaps and distracters than any editor makes: refused and logged.
    void boundedCounts()
    {
        QString body = QStringLiteral("<GapFillings>");
        for (int i = 0; i < 30; ++i)
            body += gapRecord('g', QStringLiteral("g%1").arg(i), QStringLiteral("词"), QStringLiteral("k%1").arg(i));
        for (int i = 0; i < 15; ++i)
            body += gapRecord('d', QStringLiteral("d%1").arg(i), QStringLiteral("干"));
        body += QStringLiteral("</GapFillings>");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused 15 text entries")));
        LmGapFillingObject* a = prepare(body);
        QCOMPARE(a->container()->gapCount(), LmActivityLimits::Gaps);
        QCOMPARE(a->cards().size(), LmActivityLimits::Gaps + LmActivityLimits::Distracters);
    }

    // Pictures of the page in class before and after a mixed judging.
    void pictures()
    {
        prepare(gapBody(2));
        LmGapFillingObject* a = play();
        QVERIFY(writeShot(b.page(1), QStringLiteral("gapfilling-before")));
        DragView view(b.page(1));
        place(view, a, card(a, "g1"), "k1");
        place(view, a, card(a, "d0"), "k2");
        QVERIFY(writeShot(b.page(1), QStringLiteral("gapfilling-filled")));
        a->onShowAnswer();
        auto* sequence = card(a, "g1")->resultAnimation()->group();
        sequence->setCurrentTime(sequence->totalDuration());
        QVERIFY(writeShot(b.page(1), QStringLiteral("gapfilling-judged")));
    }
};

QTEST_MAIN(tst_GapFilling)
#include "tst_gapfilling.moc"
