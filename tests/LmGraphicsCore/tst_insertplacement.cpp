// Where new items land: every kind keeps its insertion point, and an item put
// where an earlier one stands moves on by whole steps of 24 screen pixels
// (down and to the right first) until it covers no part of any earlier item,
// while the page shown has room; only on a full page does it lie on earlier
// ones, and then so that they show. What is shown never reaches past the page.
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmInsertPlacement.h"
#include "tst_support.h"

#include <QTest>

#include <memory>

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

// Whether the later item covers any part of the earlier one (more than a
// pixel's strip).
bool covers(const QRectF& earlier, const QRectF& later)
{
    const QRectF common = earlier.intersected(later);
    return common.width() > 1 && common.height() > 1;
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
        QVERIFY(!covers(first->sceneBoundingRect(), second->sceneBoundingRect()));
        const QPointF moved = second->pos() - secondAt;
        if (!movesOn) {
            QCOMPARE(moved, QPointF(0, 0));
            return;
        }
        // Moved on by whole steps, at least one.
        QVERIFY2(qMax(qAbs(moved.x()), qAbs(moved.y())) >= step - 1e-6, qPrintable(QString::number(moved.x())));
        QCOMPARE(moved.x() / step, qreal(qRound(moved.x() / step)));
        QCOMPARE(moved.y() / step, qreal(qRound(moved.y() / step)));
        // Along the cascade, one step less would still cover the earlier item.
        if (qFuzzyCompare(moved.x(), moved.y())) {
            const QRectF oneLess = second->sceneBoundingRect().translated(-step, -step);
            QVERIFY(covers(first->sceneBoundingRect(), oneLess));
        }
        // The new item stays in what is shown.
        QVERIFY(shownArea(view).contains(second->sceneBoundingRect()));
    }

    // Items put one after another at one point each cover nothing of the
    // earlier ones while the page shown has room; a hidden item does not
    // count.
    void onePointManyTimes()
    {
        LmGraphicsView view;
        view.resize(800, 600);
        LmGraphicsScene* page = view.insertNewScene();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QSizeF size(100, 50);
        QList<TstBoxItem*> boxes;
        for (int i = 0; i < 8; ++i) {
            TstBoxItem* item = box(size);
            LmInsertPlacement::place(page, item, QPointF(-50, -25));
            page->addItem(item);
            QVERIFY(LmInsertPlacement::shownArea(page).contains(item->sceneBoundingRect()));
            for (const TstBoxItem* earlier : qAsConst(boxes))
                QVERIFY(!covers(earlier->sceneBoundingRect(), item->sceneBoundingRect()));
            boxes << item;
        }
        const qreal step = LmInsertPlacement::step(page);
        // The first along the cascade: three steps clear the first box.
        QCOMPARE(boxes.at(1)->pos(), QPointF(-50, -25) + QPointF(step, step) * 3);
        boxes.at(1)->hide();
        TstBoxItem* again = box(size);
        LmInsertPlacement::place(page, again, QPointF(-50, -25));
        QCOMPARE(again->pos(), boxes.at(1)->pos());
        delete again;
    }

    // A page full of items (no place in view covers nothing): the new item
    // goes to the nearest place along the cascade where the earlier ones
    // still show beside it, never further than the steps allowed.
    void crowdedPage()
    {
        LmGraphicsView view;
        view.resize(800, 600);
        LmGraphicsScene* page = view.insertNewScene();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.centerOn(0, 0);
        const QSizeF size(100, 50);
        const QRectF shown = LmInsertPlacement::shownArea(page);
        for (qreal y = shown.top() - 25; y < shown.bottom(); y += 50) {
            for (qreal x = shown.left() - 50; x < shown.right(); x += 100) {
                TstBoxItem* tile = box(size);
                tile->setPos(x, y);
                page->addItem(tile);
            }
        }
        const qreal step = LmInsertPlacement::step(page);
        const QPointF at(shown.left() + 150, shown.top() + 75);
        for (int i = 1; i <= 2; ++i) {
            TstBoxItem* item = box(size);
            LmInsertPlacement::place(page, item, at);
            for (QGraphicsItem* other : page->items(item->mapRectToScene(item->boundingRect())))
                QVERIFY(!hides(other->sceneBoundingRect(), item->mapRectToScene(item->boundingRect()), step));
            page->addItem(item);
            QCOMPARE(item->pos(), at + QPointF(step, step) * i);
        }
    }

    // A view that shows past the page (the preparation board fits the page
    // into a window of another shape, or the teacher zoomed out): new items
    // are fitted to the page, not to the desk around it, and one put where
    // the teacher tapped past its edge comes onto the page.
    void shownNeverPastThePage_data()
    {
        QTest::addColumn<QSize>("viewSize");
        QTest::addColumn<qreal>("zoom");
        QTest::addColumn<QRectF>("shown");
        QTest::newRow("taller than the page") << QSize(1500, 1000) << 0.78125 << QRectF(-960, -540, 1920, 1080);
        QTest::newRow("zoomed out") << QSize(1600, 900) << 0.5 << QRectF(-960, -540, 1920, 1080);
        QTest::newRow("inside the page") << QSize(1600, 900) << 1.0 << QRectF(-800, -450, 1600, 900);
    }
    void shownNeverPastThePage()
    {
        QFETCH(QSize, viewSize);
        QFETCH(qreal, zoom);
        QFETCH(QRectF, shown);
        LmGraphicsView view;
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(viewSize);
        LmGraphicsScene* page = view.insertNewScene();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setTransform(QTransform::fromScale(zoom, zoom));
        view.centerOn(0, 0);
        QCOMPARE(LmInsertPlacement::pageArea(page), QRectF(-960, -540, 1920, 1080));
        const QRectF area = LmInsertPlacement::shownArea(page);
        QVERIFY2(qAbs(area.left() - shown.left()) < 1 && qAbs(area.top() - shown.top()) < 1
                     && qAbs(area.width() - shown.width()) < 2 && qAbs(area.height() - shown.height()) < 2,
                 qPrintable(QString("%1 %2 %3 %4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())));
        // A title put at the top of what the view shows, and a diagram
        // reaching past the bottom, land on the page.
        for (const QRectF& wanted : {QRectF(-300, -620, 600, 60), QRectF(-200, 421, 420, 220)}) {
            std::unique_ptr<TstBoxItem> item(box(wanted.size()));
            LmInsertPlacement::place(page, item.get(), wanted.topLeft());
            QVERIFY(area.contains(item->mapRectToScene(item->boundingRect())) || !area.intersects(wanted));
            QVERIFY(LmInsertPlacement::pageArea(page).contains(item->mapRectToScene(item->boundingRect())));
            item->setPos(wanted.topLeft());
            LmInsertPlacement::keepOnPage(page, item.get());
            QVERIFY(LmInsertPlacement::pageArea(page).contains(item->mapRectToScene(item->boundingRect())));
        }
    }

    // A large item reaching the bottom-right of what is shown leaves no free
    // place along the cascade: a small item goes to the nearest free place
    // in view instead of out of it. A background filling the view does not
    // count: the new item stays at its insertion point on it.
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
            QCOMPARE(small->pos(), QPointF(-50, -25));
    }

    // An item that would reach past what is shown at its insertion point (off
    // the view, or under the board's bars at the bottom, "coveredBottom") moves
    // in first, two steps from the edge where it fits so, else as far as it fits;
    // one put outside what is shown stays there, but never past the page.
    void keptInWhatIsShown_data()
    {
        QTest::addColumn<int>("covered");
        QTest::addColumn<QRectF>("wanted");
        QTest::addColumn<QPointF>("placed");
        // The view shows -800..800 x -450..450; a bar of 100 leaves -450..350.
        QTest::newRow("tall item under the bar") << 100 << QRectF(-200, -400, 400, 800) << QPointF(-200, -450);
        QTest::newRow("taller than what is shown: top kept")
            << 100 << QRectF(-200, -450, 400, 900) << QPointF(-200, -450);
        QTest::newRow("fits where it is") << 100 << QRectF(-100, -100, 200, 200) << QPointF(-100, -100);
        QTest::newRow("past the right edge: two steps from it") << 0 << QRectF(700, 0, 300, 100) << QPointF(452, 0);
        QTest::newRow("no bar") << 0 << QRectF(-200, -400, 400, 800) << QPointF(-200, -400);
        QTest::newRow("outside what is shown") << 100 << QRectF(-700, 420, 50, 50) << QPointF(-700, 420);
        QTest::newRow("past the page's edge: onto the page, two steps in")
            << 100 << QRectF(2000, 2000, 50, 50) << QPointF(960 - 48 - 50, 540 - 48 - 50);
    }
    void keptInWhatIsShown()
    {
        QFETCH(int, covered);
        QFETCH(QRectF, wanted);
        QFETCH(QPointF, placed);
        LmGraphicsView view;
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(1600, 900);
        LmGraphicsScene* page = view.insertNewScene();
        view.setProperty(LmInsertPlacement::kCoveredBottom, covered);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.centerOn(0, 0);
        QCOMPARE(LmInsertPlacement::shownArea(page).toRect(), QRect(-800, -450, 1600, 900 - covered));
        // On an empty page and beside an earlier item far away alike.
        for (bool withEarlier : {false, true}) {
            if (withEarlier) {
                TstBoxItem* far = box(QSizeF(10, 10));
                far->setPos(-3000, -3000);
                page->addItem(far);
            }
            std::unique_ptr<TstBoxItem> item(box(wanted.size()));
            LmInsertPlacement::place(page, item.get(), wanted.topLeft());
            QCOMPARE(item->pos(), placed);
        }
        // An item that grew under the bar moves up into what is shown, two
        // steps from its edge.
        TstBoxItem* grown = box(QSizeF(200, 200));
        grown->setPos(0, 300);
        page->addItem(grown);
        LmInsertPlacement::keepShown(grown);
        QCOMPARE(grown->pos(), QPointF(0, 450 - covered - 48 - 200));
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
