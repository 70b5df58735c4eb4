// Where new items land: every kind keeps its insertion point, and an item put
// where an earlier one stands moves on down and to the right by whole steps of
// 24 screen pixels until the earlier one shows; a small item does not land on
// a large one at all.
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmInsertPlacement.h"
#include "tst_support.h"

#include <QTest>

namespace {

// How a kind puts its items: centred on the page, or with the top-left
// corner at a point (the top-left of what is shown, the page origin).
enum Anchor { Centred, TopLeftShown, Origin };

QPointF insertionPoint(const LmGraphicsView& view, Anchor anchor, const QSizeF& size)
{
    switch (anchor) {
    case Centred:
        return QPointF(-size.width() / 2, -size.height() / 2);
    case TopLeftShown:
        return view.mapToScene(view.viewport()->rect()).boundingRect().topLeft() + QPointF(65, 65);
    case Origin:
        break;
    }
    return QPointF(0, 0);
}

TstBoxItem* box(const QSizeF& size)
{
    auto* item = new TstBoxItem;
    item->resize(size.width(), size.height());
    return item;
}

// Whether the earlier item shows beside the later one by at least half a step
// (or they do not meet at all).
bool shows(const QRectF& earlier, const QRectF& later, qreal step)
{
    if (!earlier.intersects(later))
        return true;
    const qreal strip = step / 2;
    return later.left() - earlier.left() >= strip || later.top() - earlier.top() >= strip
           || earlier.right() - later.right() >= strip || earlier.bottom() - later.bottom() >= strip;
}

// Whether the later item hides the earlier one: it covers it, shares its
// anchor, hides more than a quarter of it (being of another size), or is at most
// half its size and lies on it.
bool hides(const QRectF& earlier, const QRectF& later, qreal step)
{
    const auto close = [step](const QPointF& a, const QPointF& b) { return QLineF(a, b).length() < step / 2; };
    const qreal area = earlier.width() * earlier.height();
    const bool small = 2 * later.width() * later.height() <= area;
    const QRectF common = earlier.intersected(later);
    return !shows(earlier, later, step) || close(earlier.center(), later.center())
           || close(earlier.topLeft(), later.topLeft()) || (small && earlier.intersects(later))
           || (earlier.size() != later.size() && 4 * common.width() * common.height() > area);
}

QRectF shownArea(const LmGraphicsView& view)
{
    return view.mapToScene(view.viewport()->rect()).boundingRect();
}

} // namespace

class TstInsertPlacement : public QObject
{
    Q_OBJECT
private slots:
    // Each row: an earlier item of one kind, then a new item of another (or
    // the same) kind, each at its kind's insertion point.
    void insertedTwice_data()
    {
        QTest::addColumn<QSizeF>("firstSize");
        QTest::addColumn<int>("firstAnchor");
        QTest::addColumn<QSizeF>("secondSize");
        QTest::addColumn<int>("secondAnchor");
        QTest::addColumn<qreal>("zoom");
        QTest::addColumn<bool>("movesOn");
        const QSizeF picture(400, 300), video(560, 320), audio(380, 56), text(200, 40);
        const QSizeF mindMap(300, 160), fishbone(420, 220), orgChart(260, 140);
        const QSizeF hanzi(130, 130), pinyin(260, 110), english(380, 120), equation(240, 50);
        const QSizeF graph(360, 300), formula(180, 60), figure(200, 200), table(300, 120);
        QTest::newRow("picture on a picture") << picture << int(TopLeftShown) << picture << int(TopLeftShown) << 1.0 << true;
        QTest::newRow("picture on text") << text << int(TopLeftShown) << picture << int(TopLeftShown) << 1.0 << true;
        QTest::newRow("video on the audio bar") << audio << int(TopLeftShown) << video << int(TopLeftShown) << 1.0 << true;
        QTest::newRow("fishbone on a mind map") << mindMap << int(Centred) << fishbone << int(Centred) << 1.0 << true;
        QTest::newRow("organisation chart on a fishbone") << fishbone << int(Centred) << orgChart << int(Centred)
                                                          << 1.0 << true;
        QTest::newRow("pinyin card on a character card") << hanzi << int(Centred) << pinyin << int(Centred) << 1.0 << true;
        QTest::newRow("character card on a character card") << hanzi << int(Centred) << hanzi << int(Centred)
                                                            << 1.0 << true;
        // The equation's top-left corner is the page centre: it would cover the
        // card's lower right quarter.
        QTest::newRow("chemistry equation on the English card") << english << int(Centred) << equation
                                                                << int(Origin) << 1.0 << true;
        QTest::newRow("chemistry equation beside a picture") << picture << int(TopLeftShown) << equation
                                                             << int(Origin) << 1.0 << false;
        QTest::newRow("mind map on a function graph") << graph << int(Centred) << mindMap << int(Centred) << 1.0
                                                      << true;
        QTest::newRow("formula on a function graph") << graph << int(Centred) << formula << int(Origin) << 1.0 << true;
        // The table would hide five sixths of the formula, not all of it.
        QTest::newRow("table on a formula") << formula << int(Origin) << table << int(Centred) << 1.0 << true;
        QTest::newRow("function graph on a formula") << formula << int(Origin) << graph << int(Centred) << 1.0 << true;
        QTest::newRow("formula on a formula") << formula << int(Origin) << formula << int(Origin) << 1.0 << true;
        QTest::newRow("plane figure on a plane figure") << figure << int(Centred) << figure << int(Centred) << 1.0 << true;
        QTest::newRow("table on a table, board at half size") << table << int(Centred) << table << int(Centred)
                                                              << 0.5 << true;
    }
    void insertedTwice()
    {
        QFETCH(QSizeF, firstSize);
        QFETCH(int, firstAnchor);
        QFETCH(QSizeF, secondSize);
        QFETCH(int, secondAnchor);
        QFETCH(qreal, zoom);
        QFETCH(bool, movesOn);
        LmGraphicsView view;
        view.resize(1600, 900);
        LmGraphicsScene* page = view.insertNewScene();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setTransform(QTransform::fromScale(zoom, zoom));
        const qreal step = LmInsertPlacement::kStep / zoom;
        QCOMPARE(LmInsertPlacement::step(page), step);

        TstBoxItem* first = box(firstSize);
        const QPointF firstAt = insertionPoint(view, Anchor(firstAnchor), firstSize);
        LmInsertPlacement::place(page, first, firstAt);
        QCOMPARE(first->pos(), firstAt); // an empty page: the insertion point itself
        page->addItem(first);

        TstBoxItem* second = box(secondSize);
        const QPointF secondAt = insertionPoint(view, Anchor(secondAnchor), secondSize);
        LmInsertPlacement::place(page, second, secondAt);
        page->addItem(second);
        QVERIFY(!hides(first->sceneBoundingRect(), second->sceneBoundingRect(), step));
        const QPointF moved = second->pos() - secondAt;
        if (!movesOn) {
            QCOMPARE(moved, QPointF(0, 0));
            return;
        }
        // Moved on along the diagonal by whole steps, at least one.
        QCOMPARE(moved.x(), moved.y());
        QVERIFY2(moved.x() >= step - 1e-6, qPrintable(QString::number(moved.x())));
        const qreal steps = moved.x() / step;
        QCOMPARE(steps, qreal(qRound(steps)));
        // One step less would still stand on the earlier item.
        const QRectF oneLess = second->sceneBoundingRect().translated(-step, -step);
        QVERIFY(hides(first->sceneBoundingRect(), oneLess, step));
        // The new item stays in what is shown.
        QVERIFY(shownArea(view).contains(second->sceneBoundingRect()));
    }

    // A page full at the insertion point: the new item goes to the free place
    // nearest along the cascade, never further than the steps allowed.
    void crowdedPage()
    {
        LmGraphicsView view;
        view.resize(800, 600);
        LmGraphicsScene* page = view.insertNewScene();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QSizeF size(100, 50);
        QList<TstBoxItem*> boxes;
        for (int i = 0; i < 5; ++i) {
            TstBoxItem* item = box(size);
            LmInsertPlacement::place(page, item, QPointF(-50, -25));
            page->addItem(item);
            boxes << item;
        }
        const qreal step = LmInsertPlacement::step(page);
        for (int i = 0; i < boxes.size(); ++i)
            QCOMPARE(boxes.at(i)->pos(), QPointF(-50, -25) + QPointF(step, step) * i);
        // A hidden item does not count: its place is taken again.
        boxes.at(1)->hide();
        TstBoxItem* again = box(size);
        LmInsertPlacement::place(page, again, QPointF(-50, -25) + QPointF(step, step));
        QCOMPARE(again->pos(), QPointF(-50, -25) + QPointF(step, step));
        delete again;
    }

    // A large item reaching the bottom-right of what is shown leaves no free
    // place along the cascade: a small item goes to the nearest free place
    // in view instead of out of it. A background filling the view is stood
    // on like any item of its size (one step), never fled from.
    void noFreePlaceAlongTheCascade_data()
    {
        QTest::addColumn<QRectF>("large");
        QTest::addColumn<bool>("clear");
        QTest::newRow("large item towards the corner") << QRectF(-200, -200, 1000, 650) << true;
        QTest::newRow("background filling the view") << QRectF(-800, -450, 1600, 900) << false;
    }
    void noFreePlaceAlongTheCascade()
    {
        QFETCH(QRectF, large);
        QFETCH(bool, clear);
        LmGraphicsView view;
        view.resize(1600, 900);
        LmGraphicsScene* page = view.insertNewScene();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.centerOn(0, 0);
        TstBoxItem* back = box(large.size());
        back->setPos(large.topLeft());
        page->addItem(back);
        TstBoxItem* small = box(QSizeF(100, 50));
        LmInsertPlacement::place(page, small, QPointF(-50, -25));
        page->addItem(small);
        const QRectF mine = small->sceneBoundingRect();
        QVERIFY2(shownArea(view).contains(mine), qPrintable(QString("%1 %2").arg(mine.x()).arg(mine.y())));
        QCOMPARE(!mine.intersects(back->sceneBoundingRect()), clear);
        if (clear) // the nearest free place: above the large item
            QCOMPARE(small->pos(), QPointF(-50, -25 - 10 * LmInsertPlacement::step(page)));
        else
            QCOMPARE(small->pos(), QPointF(-50, -25) + QPointF(1, 1) * LmInsertPlacement::step(page));
    }

    // Without a page or an item the insertion point is kept.
    void nothingToPlace()
    {
        TstBoxItem item;
        QCOMPARE(LmInsertPlacement::freePosition(nullptr, &item, QPointF(3, 4)), QPointF(3, 4));
        LmGraphicsScene page;
        QCOMPARE(LmInsertPlacement::freePosition(&page, nullptr, QPointF(3, 4)), QPointF(3, 4));
    }
};

QTEST_MAIN(TstInsertPlacement)
#include "tst_insertplacement.moc"
