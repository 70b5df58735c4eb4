// The board view leaves items wholly hidden under opaque items unpainted:
// the picture must be the same, pixel for pixel, as when every item is painted.

#include "LmCoverItem.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsRectItem>
#include <QRandomGenerator>
#include <QtTest>

#include <functional>

namespace {

// A rectangle that says it paints opaque where its brush is, as a board item kind does.
class CoverRect : public QGraphicsRectItem, public LmCoverItem
{
public:
    // The pen stays Qt's default, one unit wide, so a rectangle paints half a unit beyond rect()
    // unless a row sets Qt::NoPen.
    CoverRect(const QRectF& rect, const QColor& fill) : QGraphicsRectItem(rect) { setBrush(fill); }
    // Leaves the pen out and is worked out afresh at each call, so a later setBrush() counts. A
    // translucent brush gives an empty rectangle, which covers nothing.
    QRectF opaqueRect() const override { return brush().isOpaque() ? rect() : QRectF(); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        // The scene still calls paint() on a hidden item; the skipping happens here, so an item
        // class without this check is painted regardless.
        if (!hiddenInPaint(this, widget))
            QGraphicsRectItem::paint(painter, option, widget);
    }
};

// The page's items, made on the page; the view's transform.
using PageMaker = std::function<void(QGraphicsScene* page)>;

// The page owns the item; the pointer is returned so that a row can still change its pen, opacity,
// rotation or effect.
CoverRect* add(QGraphicsScene* page, const QRectF& r, const QColor& fill, qreal z)
{
    auto* item = new CoverRect(r, fill);
    item->setZValue(z);
    page->addItem(item);
    return item;
}

} // namespace

// Lets a PageMaker travel through a test column as a QVariant. It has to stand at global scope and
// before addColumn and QFETCH use the type.
Q_DECLARE_METATYPE(PageMaker)

class TstPaintCover : public QObject
{
    Q_OBJECT
private slots:
    void hiddenItemsLeaveThePictureAsItWas_data();
    void hiddenItemsLeaveThePictureAsItWas();
};

void TstPaintCover::hiddenItemsLeaveThePictureAsItWas_data()
{
    QTest::addColumn<PageMaker>("make");
    QTest::addColumn<QTransform>("viewTransform");
    // Items left unpainted; -1: some.
    QTest::addColumn<int>("hidden");

    const QTransform scaled = QTransform::fromScale(0.77, 0.77);
    const QColor red(200, 40, 40), blue(30, 60, 220), green(20, 160, 60);
    // With its pen blue spans 9.5 to 60.5 by 9.5 to 50.5, well inside red's 200 by 100 at either
    // scale.
    QTest::newRow("under an opaque item") << PageMaker([=](QGraphicsScene* p) {
        add(p, QRectF(10, 10, 50, 40), blue, 0);
        add(p, QRectF(0, 0, 200, 100), red, 1);
    }) << scaled << 1;
    QTest::newRow("one pixel out from under it") << PageMaker([=](QGraphicsScene* p) {
        add(p, QRectF(-3, 10, 50, 40), blue, 0);
        add(p, QRectF(0, 0, 200, 100), red, 1);
    }) << QTransform() << 0;
    // A width of 100.4 scales to 77.308 pixels, so the edges cannot both fall on whole pixels. A
    // partly covered edge pixel lets blue show through, so equal rectangles must not count as
    // hidden.
    QTest::newRow("the same rectangle under an antialiased edge") << PageMaker([=](QGraphicsScene* p) {
        add(p, QRectF(0.3, 0.3, 100.4, 80.4), blue, 0)->setPen(Qt::NoPen);
        add(p, QRectF(0.3, 0.3, 100.4, 80.4), red, 1)->setPen(Qt::NoPen);
    }) << scaled << 0;
    // Blue runs from 20 to 140, past red's edge at 80, so neither cover is enough alone and the
    // two must be joined. Unscaled, their seam lies on a pixel boundary.
    QTest::newRow("under two that meet") << PageMaker([=](QGraphicsScene* p) {
        add(p, QRectF(20, 20, 120, 40), blue, 0);
        add(p, QRectF(0, 0, 80, 100), red, 1)->setPen(Qt::NoPen);
        add(p, QRectF(80, 0, 120, 100), green, 2)->setPen(Qt::NoPen);
    }) << QTransform() << 1;
    QTest::newRow("under a translucent brush") << PageMaker([=](QGraphicsScene* p) {
        add(p, QRectF(10, 10, 50, 40), blue, 0);
        add(p, QRectF(0, 0, 200, 100), QColor(200, 40, 40, 128), 1);
    }) << scaled << 0;
    // opaqueRect() still returns the full rectangle here, as it looks at the brush alone; the
    // item's opacity has to be taken into account separately.
    QTest::newRow("under an item of opacity 0.5") << PageMaker([=](QGraphicsScene* p) {
        add(p, QRectF(10, 10, 50, 40), blue, 0);
        add(p, QRectF(0, 0, 200, 100), red, 1)->setOpacity(0.5);
    }) << scaled << 0;
    // The pen reaches 8 units to each side of the edge. Its inner half blends over red's own
    // opaque fill, so the small blue item is hidden; the large one shows through the outer half
    // and must be painted.
    QTest::newRow("under a wide translucent pen over an opaque brush") << PageMaker([=](QGraphicsScene* p) {
        add(p, QRectF(10, 10, 50, 40), blue, 0);
        add(p, QRectF(-40, -40, 140, 100), blue, 0.5);
        add(p, QRectF(0, 0, 200, 100), red, 1)->setPen(QPen(QColor(0, 0, 0, 90), 16));
    }) << scaled << 1;
    // Blue does lie wholly under red, yet 0 is expected: a turned item is not taken as a cover.
    QTest::newRow("under a turned item") << PageMaker([=](QGraphicsScene* p) {
        add(p, QRectF(60, 30, 30, 20), blue, 0);
        add(p, QRectF(0, 0, 200, 100), red, 1)->setRotation(3);
    }) << QTransform() << 0;
    // Turning is no obstacle for the item below: its corners span about 15 to 64 by 35 to 79,
    // inside the upright cover.
    QTest::newRow("a turned item under an opaque one") << PageMaker([=](QGraphicsScene* p) {
        add(p, QRectF(40, 20, 40, 30), blue, 0)->setRotation(25);
        add(p, QRectF(0, 0, 200, 120), red, 1);
    }) << scaled << 1;
    QTest::newRow("in a turned view") << PageMaker([=](QGraphicsScene* p) {
        add(p, QRectF(60, 30, 30, 20), blue, 0);
        add(p, QRectF(0, 0, 200, 100), red, 1);
    }) << QTransform().rotate(10) << 0;
    // The child reports 200 by 100 as opaque, but its parent clips it to about 30 by 30, while
    // blue reaches 60 by 50.
    QTest::newRow("under an item clipped by its parent") << PageMaker([=](QGraphicsScene* p) {
        add(p, QRectF(10, 10, 50, 40), blue, 0);
        auto* frame = add(p, QRectF(0, 0, 30, 30), green, 1);
        frame->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
        auto* top = new CoverRect(QRectF(0, 0, 200, 100), red);
        top->setParentItem(frame);
    }) << QTransform() << 0;
    // The effect decides how its item reaches the screen, so the item's own opaque rectangle is no
    // promise there.
    QTest::newRow("under an item with a shadow") << PageMaker([=](QGraphicsScene* p) {
        add(p, QRectF(10, 10, 50, 40), blue, 0);
        add(p, QRectF(0, 0, 200, 100), red, 1)->setGraphicsEffect(new QGraphicsDropShadowEffect);
    }) << scaled << 0;
    // A cached item paints into a pixmap that is used again later. Skipping that paint would leave
    // the pixmap blank for when the item is uncovered.
    QTest::newRow("an item with a cache under an opaque one") << PageMaker([=](QGraphicsScene* p) {
        add(p, QRectF(10, 10, 50, 40), blue, 0)->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        add(p, QRectF(0, 0, 200, 100), red, 1);
    }) << scaled << 0;
    QTest::newRow("under a plain Qt item") << PageMaker([=](QGraphicsScene* p) {
        add(p, QRectF(10, 10, 50, 40), blue, 0);
        auto* plain = new QGraphicsRectItem(0, 0, 200, 100);
        plain->setBrush(red);
        plain->setZValue(1);
        p->addItem(plain);
    }) << scaled << 0;
    QTest::newRow("a pile of 600 as a full page") << PageMaker([](QGraphicsScene* p) {
        QRandomGenerator rng(11);
        for (int i = 0; i < 600; ++i) {
            // fromRgb() ignores the alpha bits of the random number, so each item starts opaque.
            // With equal z values, later items stack above earlier ones.
            auto* item = add(p, QRectF(0, 0, 20 + rng.bounded(200), 20 + rng.bounded(200)),
                             QColor::fromRgb(rng.generate()), 0);
            item->setPos(rng.bounded(700) - 350, rng.bounded(400) - 200);
            if (i % 7 == 0)
                item->setBrush(QColor(rng.bounded(256), rng.bounded(256), rng.bounded(256), 120));
            if (i % 11 == 0)
                item->setRotation(rng.bounded(90));
        }
    }) << QTransform::fromScale(0.83, 0.83) << -1;
}

void TstPaintCover::hiddenItemsLeaveThePictureAsItWas()
{
    QFETCH(PageMaker, make);
    QFETCH(QTransform, viewTransform);
    QFETCH(int, hidden);

    LmGraphicsView view;
    view.resize(420, 300);
    LmGraphicsScene* page = view.insertNewScene();
    make(page);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCoreApplication::processEvents();
    view.setTransform(viewTransform);
    view.centerOn(page->itemsBoundingRect().center());
    QCoreApplication::processEvents();
    // A view that had refitted itself on showing would make the rows' expected counts meaningless.
    QCOMPARE(view.transform(), viewTransform);

    QVERIFY(!view.paintsHiddenItems());
    const QImage left = view.viewport()->grab().toImage();
    // Read before the next grab, which paints again and replaces the count.
    const int leftOut = view.hiddenInLastPaint();
    view.setPaintsHiddenItems(true);
    const QImage all = view.viewport()->grab().toImage();
    QCOMPARE(view.hiddenInLastPaint(), 0);
    QCOMPARE(left.size(), all.size());
    // A part of the viewport painted again (an item moved, one added): the
    // exposed pixels come out as in the full picture.
    view.setPaintsHiddenItems(false);
    // Two separate pieces make a region that does not fill its bounding rectangle, so a cover may
    // be exposed in part.
    const QRect r = view.viewport()->rect();
    const QRegion part = QRegion(QRect(r.width() / 5, r.height() / 6, r.width() / 3, r.height() / 3))
                         + QRegion(QRect(r.width() / 2, r.height() / 2, r.width() / 2, r.height() / 2));
    // Magenta marks what was not drawn, so an exposed pixel left out shows up in the comparison.
    QImage partly(all.size(), all.format());
    partly.fill(Qt::magenta);
    view.viewport()->render(&partly, part.boundingRect().topLeft(), part); // drawn where it is in the viewport
    // Pixels between the pieces stay magenta, so the check goes piece by piece; bottom() and
    // right() are inclusive.
    for (const QRect& piece : part) {
        for (int y = piece.top(); y <= piece.bottom(); ++y) {
            for (int x = piece.left(); x <= piece.right(); ++x) {
                if (partly.pixel(x, y) != all.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("(%1,%2) painted again as a part: %3 instead of %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(partly.pixelColor(x, y).name(QColor::HexArgb),
                                              all.pixelColor(x, y).name(QColor::HexArgb))));
            }
        }
    }
    // Counts every differing pixel and grows a box around them, but lists just the first eight to
    // keep the message readable.
    if (left != all) {
        QStringList where;
        int count = 0;
        QRect box;
        for (int y = 0; y < left.height(); ++y) {
            for (int x = 0; x < left.width(); ++x) {
                if (left.pixel(x, y) == all.pixel(x, y))
                    continue;
                box |= QRect(x, y, 1, 1);
                if (++count <= 8)
                    where << QStringLiteral("(%1,%2) %3 instead of %4")
                                 .arg(x)
                                 .arg(y)
                                 .arg(left.pixelColor(x, y).name(QColor::HexArgb), all.pixelColor(x, y).name(QColor::HexArgb));
            }
        }
        QFAIL(qPrintable(QStringLiteral("%1 pixels in %2,%3 %4x%5 of %6x%7 differ where hidden items were left unpainted: %8")
                             .arg(count)
                             .arg(box.x())
                             .arg(box.y())
                             .arg(box.width())
                             .arg(box.height())
                             .arg(left.width())
                             .arg(left.height())
                             .arg(where.join(QStringLiteral(", ")))));
    }
    // The count is checked after the pictures, so a wrong picture is reported first. It also
    // catches a view that skips nothing, whose pictures would match anyway.
    if (hidden >= 0)
        QCOMPARE(leftOut, hidden);
    else
        QVERIFY2(leftOut > 100, qPrintable(QString::number(leftOut)));
}

QTEST_MAIN(TstPaintCover)
#include "tst_paintcover.moc"
