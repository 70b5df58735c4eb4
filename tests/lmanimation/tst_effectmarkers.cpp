// The markers on items with effects: number labels left of the item, the
// trigger icon, a selected label, the name tag, the trigger-source frame,
// and a picture of them for a reviewer.

#include "EffectMarkers.h"
#include "ItemController.h"
#include "tst_lessonpage.h"

#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

ItemController* controller()
{
    return ItemController::instance();
}

// One scene unit becomes one pixel, because the image and the target rectangle both take their
// size from the area. Pixel (x, y) then shows the scene point at the area's top left plus (x, y).
QImage render(QGraphicsScene* scene, const QRectF& area)
{
    QImage image(area.size().toSize(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the fill is what lets the tests compare unpainted
    // places with white.
    image.fill(Qt::white);
    QPainter painter(&image);
    scene->render(&painter, QRectF(QPointF(), area.size()), area);
    return image;
}

} // namespace

class TstEffectMarkers : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, since the controller is one instance
    // shared by them all.
    void init() { resetController(); }

    void labelColumn()
    {
        // Effects numbered 1 and 2 and one triggered effect (listed first).
        LessonPage lesson("PP", {"0:0:1:0", "0:1:8:0", "0:2:13:0:1"});
        EffectItem* item = lesson.items.first(); // at (200, 100)
        controller()->onImportComplete({lesson.page.get()}, false);
        NumberName* marker = controller()->marker(item->uuidString());
        QVERIFY(marker);
        QVERIFY(marker->numberItem()->isVisible());
        QCOMPARE(marker->numberItem()->parentItem(), item);

        const QHash<QString, QRectF> rects = marker->numberRects();
        // Labels are 27 by 15 and end 6 left of the item, so x is 200 - 6 - 27 = 167. Rows are 18
        // apart, 15 for the label and 3 for the gap, which gives y 100, 118 and 136.
        QCOMPARE(rects.value(lesson.ids.at(2)), QRectF(200 - 6 - 27, 100, 27, 15));
        QCOMPARE(rects.value(lesson.ids.at(0)), QRectF(200 - 6 - 27, 118, 27, 15));
        QCOMPARE(rects.value(lesson.ids.at(1)), QRectF(200 - 6 - 27, 136, 27, 15));
        // The triggered effect has no number of its own and carries -1 in its place.
        QCOMPARE(marker->numberItem()->numbers().first().second, -1);
        QCOMPARE(controller()->markerRects().size(), 3);

        // The labels move with their item.
        item->moveBy(50, 10);
        // The rectangles are in scene units and keep their 27 by 15 size at view scale 2; only the
        // move by (50, 10) shows in them.
        controller()->onViewScaleChanged(2.0);
        QCOMPARE(marker->numberRects().value(lesson.ids.at(0)), QRectF(250 - 6 - 27, 128, 27, 15));

        // The icon is drawn, the numbers too.
        const QImage image = render(lesson.page.get(), QRectF(210, 110, 30, 60));
        // Counts dark pixels in the middle rows of one label. The image starts at scene y 110,
        // where the moved column begins, so tops 0, 18 and 36 pick the icon, number 1 and number
        // 2.
        auto dark = [&](int top) {
            int n = 0;
            for (int y = top + 2; y < top + 13; ++y)
                for (int x = 3; x < 25; ++x)
                    n += qGray(image.pixel(x, y)) < 128;
            return n;
        };
        QVERIFY(dark(0) > 10);
        QVERIFY(dark(18) > 5);
        QVERIFY(dark(36) > 5);
    }

    void selectedLabel()
    {
        LessonPage lesson("P", {"0:0:1:0", "0:1:8:0"});
        controller()->onImportComplete({lesson.page.get()}, false);
        NumberName* marker = controller()->marker(lesson.items.first()->uuidString());
        marker->setSelectedIds({lesson.ids.at(1)});
        // The area is exactly the two-label column: image rows 0 to 14 hold the first label, 18 to
        // 32 the selected second one.
        const QImage image = render(lesson.page.get(), QRectF(167, 100, 27, 33));
        QCOMPARE(QColor(image.pixel(3, 3)), QColor(Qt::white));
        QCOMPARE(QColor(image.pixel(3, 21)), QColor("#DE6F6F"));
        QCOMPARE(QColor(image.pixel(0, 21)), QColor(Qt::white)); // drawn 1 inside
        // Counts only pure white inside the filled label, so the blended edges of the glyphs do
        // not add to it.
        int whiteText = 0;
        for (int y = 20; y < 31; ++y)
            for (int x = 8; x < 20; ++x)
                whiteText += image.pixel(x, y) == qRgb(255, 255, 255);
        QVERIFY(whiteText > 3);
        // The selected label keeps its grey border; only the inside changes colour.
        QCOMPARE(QColor(image.pixel(1, 19)), QColor("#D5D5D5"));
    }

    void nameTag_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("shown");
        QTest::newRow("named, on") << "Picture1" << true << true;
        QTest::newRow("named, off") << "Picture1" << false << false;
        // An empty name keeps the tag hidden even when names are switched on.
        QTest::newRow("empty, on") << "" << true << false;
    }
    void nameTag()
    {
        QFETCH(QString, text);
        QFETCH(bool, on);
        QFETCH(bool, shown);
        LessonPage lesson("P");
        EffectItem* item = lesson.items.first();
        // This marker is built by hand and not through the controller, so the test itself has to
        // release it.
        NumberName marker(item, nullptr);
        marker.setName(text);
        marker.setNameVisible(on);
        QCOMPARE(marker.nameItem()->isVisible(), shown);
        // A hidden tag has no parent item, yet the item's effect data knows it in both states.
        QCOMPARE(marker.nameItem()->parentItem(), shown ? item : nullptr);
        QCOMPARE(item->itemEffectData()->nameItem(), marker.nameItem());
        if (shown) {
            QCOMPARE(marker.nameItem()->scenePos(), QPointF(200, 100 + 80 + 6));
            QVERIFY(marker.nameItem()->rect().width() > 12);
        }
        // Restoring must bring back the state from before the hiding, so the rows that start
        // hidden must also end hidden.
        marker.saveVisibility();
        marker.setNameVisible(false);
        marker.restoreVisibility();
        QCOMPARE(marker.nameItem()->isVisible(), shown);
        marker.release();
        QVERIFY(!item->itemEffectData()->nameItem());
        // Neither the tag nor the number labels may stay behind as children once the marker is
        // released.
        QVERIFY(item->childItems().isEmpty());
    }

    void highlight_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("framed");
        QTest::newRow("an item of the page") << 0 << true;
        QTest::newRow("an item of another page") << 1 << false;
    }
    void highlight()
    {
        QFETCH(int, page);
        QFETCH(bool, framed);
        LessonPage first("PP");
        LessonPage second("P");
        controller()->setCurrentScene(first.page.get());
        EffectItem* item = (page == 0 ? first : second).items.first();
        // The item is looked up in the current scene only: in the second row it sits on another
        // page, so the frame exists but stays hidden and without a parent.
        controller()->highlightItem(item->uuidString());
        QGraphicsItem* frame = controller()->highlight();
        QVERIFY(frame);
        QCOMPARE(frame->isVisible(), framed);
        QCOMPARE(frame->parentItem(), framed ? item : nullptr);
        if (framed) {
            // The frame reaches 2 beyond the 120 by 80 item on every side, hence 124 by 84.
            QCOMPARE(frame->boundingRect(), QRectF(-2, -2, 124, 84));
            const QImage image = render(first.page.get(), QRectF(190, 90, 20, 20));
            QCOMPARE(QColor(image.pixel(7, 7)), QColor("#DE6F6F"));
            QCOMPARE(QColor(image.pixel(9, 9)), QColor(Qt::white)); // the white inner line
        }
        // Both "-1" and an empty id switch the frame off. The pointer was fetched before the loop,
        // so switching off has to hide and detach the frame without deleting it.
        for (const QString& off : {QStringLiteral("-1"), QString()}) {
            controller()->highlightItem(item->uuidString());
            controller()->highlightItem(off);
            QVERIFY(!frame->isVisible());
            QVERIFY(!frame->parentItem());
            // A scene deletes the items it holds, so a frame left in it would go away together
            // with the page.
            QVERIFY(!frame->scene());
        }
    }

    void tagShownLater()
    {
        // Tags laid out while names are off sit under their item once shown.
        LessonPage lesson("PP", {"1:0:1:0:0"});
        controller()->onImportComplete({lesson.page.get()}, false);
        controller()->setNamesVisible(true);
        // The first item has no effect and is only the trigger source of the second, but it has a
        // marker and a tag too.
        for (EffectItem* item : lesson.items) {
            ItemName* tag = controller()->marker(item->uuidString())->nameItem();
            QVERIFY(tag->isVisible());
            QCOMPARE(tag->scenePos(), item->scenePos() + QPointF(0, 80 + 6));
        }
    }

    void picture()
    {
        LessonPage lesson("PAP", {"0:0:1:0", "0:1:8:1", "1:0:1:0:0", "2:2:13:2", "2:0:1:0"});
        controller()->onImportComplete({lesson.page.get()}, false);
        controller()->setNamesVisible(true);
        // Ids follow the order of the effect strings, so id 3 belongs to "2:2:13:2", an effect of
        // item 2, whose marker is the one asked.
        controller()->marker(lesson.items.at(2)->uuidString())->setSelectedIds({lesson.ids.at(3)});
        controller()->setCurrentScene(lesson.page.get());
        controller()->highlightItem(lesson.items.at(1)->uuidString());
        const QImage image = render(lesson.page.get(), QRectF(150, 80, 720, 150));
        const QString file = LmTestPaths::testBuildDir("/effect_markers.png");
        QVERIFY(image.save(file));
        // Takes the frame off its item before the page is destroyed at the end of the test.
        controller()->highlightItem(QString());
    }
};

QTEST_MAIN(TstEffectMarkers)
#include "tst_effectmarkers.moc"
