// The item bases of activity pages: the picture item's sizes, its raster and
// SVG backgrounds, the text's top margin, reading from a page (and refusing
// picture names that are not bare names in the lesson's resources), the
// interaction states and dragging with the mouse, copies, and a resource copy
// that answers after its item is gone.

#include "LmActivitiesTestKit.h"

#include "LmActivitieBaseItem.h"

#include "LmCommonGraphicsTextItem.h"
#include "LmDocFixture.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmScenario.h"

#include <QApplication>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>
#include <QTimer>
#include <QtTest>

using namespace LmActivitiesTest;

namespace {

class CountingItem : public LmActivitieBaseItem
{
public:
    int pressed = 0;
    int moved = 0;
    int released = 0;
    void itemPressed(QGraphicsSceneMouseEvent*) override { ++pressed; }
    void itemMoved(QGraphicsSceneMouseEvent*) override { ++moved; }
    void itemReleased(QGraphicsSceneMouseEvent*) override { ++released; }
};

double topMargin(LmActivitieBasePixmapItem& item)
{
    return item.textItem()->document()->rootFrame()->frameFormat().topMargin();
}

} // namespace

class tst_Items : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_files;
    LmMainController* c = nullptr;

    QString png(const QString& name, QSize size)
    {
        const QString path = m_files.filePath(name);
        if (!QFileInfo::exists(path))
            writePicture(path, size);
        return path;
    }

    QString svg(const QString& name, int w, int h)
    {
        const QString path = m_files.filePath(name);
        writeSvg(path, w, h);
        return path;
    }

    void moveTo(QGraphicsView& view, const QPointF& scenePos)
    {
        QMouseEvent move(QEvent::MouseMove, view.mapFromScene(scenePos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
    }

private slots:
    void initTestCase()
    {
        LmDocFixture::board(nullptr, LmScenarioPrepare);
        c = LmMainController::getInstance();
        LmDocFixture::newDocument(1);
        QDir().mkpath(c->getResourceDirPath());
    }

    void cleanupTestCase()
    {
        LmDocFixture::tearDown();
    }

    // The first raster background sets the natural size at half its pixels;
    // a later one is stretched into the same bounds.
    void firstBackgroundSetsSize()
    {
        LmActivitieBasePixmapItem item;
        item.changeItemBackground(png("a.png", QSize(400, 300)), false);
        QCOMPARE(item.baseSizeF(), QSizeF(200, 150));
        QCOMPARE(item.size(), QSizeF(200, 150));
        QCOMPARE(item.boundingRect(), QRectF(0, 0, 200, 150));
        item.changeItemBackground(png("b.png", QSize(64, 64)), false);
        QCOMPARE(item.size(), QSizeF(200, 150));
        QCOMPARE(item.baseSizeF(), QSizeF(200, 150));
        // The item then refers to the copy in the lesson's resources.
        QVERIFY(item.backgroundPath().startsWith(c->getResourceDirPath() + '/'));
        QCOMPARE(item.getResourceList(), QStringList(item.resourceName()));
        QVERIFY(QFileInfo::exists(item.backgroundPath()));
    }

    // SVG and raster backgrounds switch the renderer on and off; the SVG test
    // is on the suffix, in any case.
    void svgAndRasterSwitch()
    {
        LmActivitieBasePixmapItem item;
        item.changeItemBackground(svg("c.SVG", 120, 80), false);
        QVERIFY(item.hasSvgRenderer());
        QVERIFY(item.picture().isNull());
        QCOMPARE(item.size(), QSizeF(120, 80));
        item.changeItemBackground(png("d.png", QSize(40, 40)), false);
        QVERIFY(!item.hasSvgRenderer());
        QVERIFY(!item.picture().isNull());
        item.changeItemBackground(svg("e.svg", 10, 10), false);
        QVERIFY(item.hasSvgRenderer());
        QVERIFY(item.picture().isNull());
        QCOMPARE(item.size(), QSizeF(120, 80));
        // A name that only contains ".svg" is no SVG file.
        item.changeItemBackground(png("f.svg.png", QSize(40, 40)), false);
        QVERIFY(!item.hasSvgRenderer());
        QVERIFY(item.getResourceList().isEmpty() == false);
    }

    void textTopMargin_data()
    {
        QTest::addColumn<QSizeF>("base");
        QTest::addColumn<double>("margin");
        QTest::newRow("scaled with the height") << QSizeF(100, 100) << 30.0;
        QTest::newRow("no natural size") << QSizeF() << 20.0;
    }

    void textTopMargin()
    {
        QFETCH(QSizeF, base);
        QFETCH(double, margin);
        LmActivitieBasePixmapItem item;
        item.setBaseSizeF(base);
        item.setOffsetY(20);
        item.resize(150, 150);
        QCOMPARE(topMargin(item), margin);
    }

    // An item read from a page; "isBacked" false keeps the picture's name
    // but draws no background.
    void readFromPage_data()
    {
        QTest::addColumn<bool>("backed");
        QTest::newRow("backed") << true;
        QTest::newRow("not backed") << false;
    }

    void readFromPage()
    {
        QFETCH(bool, backed);
        const QString name = QStringLiteral("red.png");
        QVERIFY(writePicture(c->getResourceDirPath() + '/' + name, QSize(80, 40), Qt::red));
        LmActivitieBasePixmapItem source;
        source.changeItemBackground(c->getResourceDirPath() + '/' + name, false);
        source.setText(QStringLiteral("苹果"));
        source.setAId(QStringLiteral("a-1"));
        source.setAIndex(3);
        source.setOffsetY(8);
        source.setBacked(backed);
        QDomDocument doc;
        QDomElement e = doc.createElement(source.exportName());
        doc.appendChild(e);
        source.exportItemXml(&doc, &e, c->getResourceDirPath());

        LmActivitieBasePixmapItem item;
        item.importItemXml(&doc, &e, QString());
        QCOMPARE(item.isBacked(), backed);
        QCOMPARE(item.resourceName(), source.resourceName());
        QCOMPARE(item.backgroundPath(), c->getResourceDirPath() + '/' + source.resourceName());
        QCOMPARE(item.size(), QSizeF(40, 20));
        QCOMPARE(item.baseSizeF(), QSizeF(40, 20));
        QCOMPARE(item.aId(), QStringLiteral("a-1"));
        QCOMPARE(item.aIndex(), 3);
        QCOMPARE(item.offsetY(), 8);
        QCOMPARE(item.text(), QStringLiteral("苹果"));

        QImage image(40, 20, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        item.paint(&p, nullptr, nullptr);
        p.end();
        QCOMPARE(image.pixelColor(2, 2), backed ? QColor(Qt::red) : QColor(Qt::transparent));
    }

    // A page names its picture by a bare name inside the lesson's resources;
    // any other name is refused, so no file from elsewhere is read or copied.
    void pagePictureNameRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("parent folder") << "../outside.png";
        QTest::newRow("sub folder") << "sub/outside.png";
        QTest::newRow("absolute") << m_files.filePath(QStringLiteral("outside.png"));
    }

    void pagePictureNameRefused()
    {
        QFETCH(QString, path);
        QVERIFY(writePicture(m_files.filePath(QStringLiteral("outside.png")), QSize(30, 30)));
        QVERIFY(writePicture(c->getResourceDirPath() + "/../outside.png", QSize(30, 30)));
        const QStringList before = QDir(c->getResourceDirPath()).entryList(QDir::Files);
        QDomDocument doc;
        QDomElement e = doc.createElement(QStringLiteral("ActivitieBasePixmap"));
        doc.appendChild(e);
        LmQtConvert::insertDomString(&doc, &e, QStringLiteral("sizeF"), QStringLiteral("50,50"));
        LmQtConvert::insertDomString(&doc, &e, QStringLiteral("isBacked"), QStringLiteral("true"));
        LmQtConvert::insertDomString(&doc, &e, QStringLiteral("path"), path);
        LmActivitieBasePixmapItem item;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused picture name")));
        item.importItemXml(&doc, &e, QString());
        QVERIFY(item.resourceName().isEmpty());
        QVERIFY(item.backgroundPath().isEmpty());
        QVERIFY(item.picture().isNull());
        QCOMPARE(item.size(), QSizeF(50, 50));
        QCOMPARE(QDir(c->getResourceDirPath()).entryList(QDir::Files), before);
    }

    void interactionStates_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("draggable");
        QTest::addColumn<bool>("selectable");
        QTest::addColumn<bool>("data14");
        QTest::addColumn<bool>("data16");
        QTest::addColumn<bool>("data17");
        QTest::newRow("fixed") << 0 << false << false << false << false << false;
        QTest::newRow("drag") << 1 << true << true << true << false << false;
        QTest::newRow("edit") << 2 << true << true << true << true << true;
    }

    void interactionStates()
    {
        QFETCH(int, state);
        QFETCH(bool, draggable);
        QFETCH(bool, selectable);
        QFETCH(bool, data14);
        QFETCH(bool, data16);
        QFETCH(bool, data17);
        LmActivitieBasePixmapItem item;
        item.delegate()->setLmFlags(0xff);
        item.setFlag(QGraphicsItem::ItemIsMovable, true);
        if (state == 0)
            item.setFixedState();
        else if (state == 1)
            item.setDragState();
        else
            item.setEditState();
        QCOMPARE(item.isDraggable(), draggable);
        QCOMPARE(bool(item.flags() & QGraphicsItem::ItemIsSelectable), selectable);
        QVERIFY(!(item.flags() & QGraphicsItem::ItemIsMovable));
        QCOMPARE(item.delegate()->lmflags(), 0);
        QCOMPARE(item.data(14).toBool(), data14);
        QCOMPARE(item.data(2).toBool(), true);
        QCOMPARE(item.data(16).toBool(), data16);
        QCOMPARE(item.data(17).toBool(), data17);
    }

    // Dragging with the mouse: small steps add up until they pass the start
    // distance, then the item follows and the settle timer restarts.
    void dragThreshold_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("draggable");
        QTest::addColumn<int>("button");
        QTest::newRow("drag") << true << true << int(Qt::LeftButton);
        QTest::newRow("not draggable") << true << false << int(Qt::LeftButton);
        QTest::newRow("not running") << false << true << int(Qt::LeftButton);
        QTest::newRow("right button") << true << true << int(Qt::RightButton);
    }

    void dragThreshold()
    {
        QFETCH(bool, running);
        QFETCH(bool, draggable);
        QFETCH(int, button);
        LmGraphicsScene page;
        page.setSceneRect(-400, -300, 800, 600);
        auto* other = new CountingItem;
        other->setSizeF(QSizeF(100, 100));
        other->setZValue(5);
        other->setPos(200, 0);
        page.addItem(other);
        auto* item = new CountingItem;
        item->setSizeF(QSizeF(100, 100));
        item->setZValue(1); // below the other one until pressed
        page.addItem(item);
        if (draggable) {
            item->setDragState();
        } else {
            item->setFixedState();
            item->setFlag(QGraphicsItem::ItemIsSelectable, true);
        }
        item->setRunning(running);
        QGraphicsView view(&page);
        view.resize(800, 600);
        view.setTransformationAnchor(QGraphicsView::NoAnchor);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const int dd = QApplication::startDragDistance();
        const QPointF start(50, 50);
        QTest::mousePress(view.viewport(), Qt::MouseButton(button), {}, view.mapFromScene(start));
        const bool takes = running && button == Qt::LeftButton;
        QCOMPARE(item->isPressed(), takes);
        QCOMPARE(item->pressed, takes ? 1 : 0);
        // A press raises a draggable item above the others of its kind.
        QCOMPARE(item->zValue() > other->zValue(), takes && draggable);

        moveTo(view, start + QPointF(dd / 2, 0));
        QCOMPARE(item->pos(), QPointF(0, 0));
        QCOMPARE(item->moved, 0);
        QVERIFY(!item->settleTimer()->isActive());
        moveTo(view, start + QPointF(dd + 3, 0));
        QCOMPARE(item->moved, takes ? 1 : 0);
        QCOMPARE(item->settleTimer()->isActive(), takes);
        QCOMPARE(item->pos(), takes && draggable ? QPointF(dd + 3, 0) : QPointF(0, 0));
        QTest::mouseRelease(view.viewport(), Qt::MouseButton(button), {}, view.mapFromScene(start + QPointF(dd + 3, 0)));
        QCOMPARE(item->released, takes ? 1 : 0);
        QVERIFY(!item->isPressed());
    }

    // The activity items a dragged item meets, in the page's order, the
    // probe itself included; other items are left out.
    void collidingItems()
    {
        LmGraphicsScene page;
        auto* a = new CountingItem;
        auto* b = new CountingItem;
        auto* far = new CountingItem;
        for (CountingItem* item : {a, b, far}) {
            item->setSizeF(QSizeF(100, 100));
            page.addItem(item);
        }
        b->setPos(80, 80);
        far->setPos(500, 0);
        auto* plain = new QGraphicsRectItem(0, 0, 300, 300);
        page.addItem(plain);
        QCOMPARE(a->collidingActivityItems(b), (QList<QGraphicsItem*>{a, b}));
        QCOMPARE(a->collidingActivityItems(plain), (QList<QGraphicsItem*>{a, b}));
        QVERIFY(CountingItem().collidingActivityItems(a).isEmpty()); // not on a page
    }

    // The bases cannot copy their content: no copy is offered, and neither
    // the delegate's duplicate nor a paste puts an empty item on the page.
    void noEmptyCopies()
    {
        LmGraphicsScene page;
        auto* item = new LmActivitieBasePixmapItem;
        item->changeItemBackground(png("a.png", QSize(400, 300)), false);
        page.addItem(item);
        QCOMPARE(item->deepCopy(), nullptr);
        QCOMPARE(item->data(LmDataCanCopy).toBool(), false);
        QVERIFY(!(item->delegate()->lmflags() & LmGraphicsFlagDuplicate));
        const int before = page.items().size();
        QCOMPARE(item->delegate()->duplicate(), nullptr);
        QCOMPARE(page.items().size(), before);
    }

    // A resource copy that finishes after its item is gone changes nothing.
    void resourceCopyAfterItemGone()
    {
        LmMainController::ResourceDone pending;
        QString asked;
        const auto hook = c->addResourceInserter([&](const QString& file, LmMainController::ResourceDone done) {
            asked = file;
            pending = std::move(done);
        });
        auto* item = new LmActivitieBasePixmapItem;
        item->changeItemBackground(png("a.png", QSize(400, 300)), false);
        QVERIFY(pending);
        delete item;
        pending(asked, QStringLiteral("late.png"));
        c->removeResourceInserter(hook);
    }
};

QTEST_MAIN(tst_Items)
#include "tst_items.moc"
