// The common part of every board item's XML, copies, paste and effect records.

#include "ItemEffectData.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "SceneEffectData.h"
#include "tst_support.h"

#include <QtTest>

// Sends board items, their pasted copies and a page's effect record through XML and compares what
// comes back, then checks a page's stacking order as items are added, removed and moved. fill sets
// up the box that the round trip and the paste test export, with values unlike a plain item's, so
// a value lost on the way shows up. Qt Test pairs each slot ending in _data with the slot of the
// same name and runs that once per row. The tests share a static count of live boxes, so each must
// free its own before it ends.
class TstItemBase : public QObject
{
    Q_OBJECT
private slots:
    void uuidTextReadsAsQUuidReadsIt_data();
    void uuidTextReadsAsQUuidReadsIt();
    // Runs after every test and every data row, once the test's locals are gone, so a box left
    // behind fails the row that leaked it. The count is not reset, so later rows would fail as
    // well.
    void cleanup() { QCOMPARE(TstBoxItem::liveCount, 0); }
    void baseXmlRoundTrip();
    void baseXmlOrderOfCalls();
    void pasteGivesNewIdentity();
    void scenePasteRoutesByType();
    void effectRecords();
    void maskLayer();
    void zOrderCommand();
    void newItemsLandOnTop_data();
    void newItemsLandOnTop();
};

static void fill(TstBoxItem& box)
{
    // The label mixes non-ASCII text with <, & and >, so both encoding and escaping are put to the
    // test.
    box.label = QStringLiteral("板书 <&>");
    box.setPos(12.25, -40.5);
    box.setZValue(7);
    box.resize(320, 180);
    // Gives x' = 1.5x + 0.2y and y' = y, so (10, 10) maps to (17, 10). Rotation and origin are
    // separate properties in Qt and are not folded into this matrix.
    box.setTransform(QTransform().shear(0.2, 0).scale(1.5, 1));
    box.setRotation(15);
    box.setTransformOriginPoint(160, 90);
    box.setOpacity(0.5);
    box.setVisible(false);
    box.setColor(QColor(QStringLiteral("#80ff0000")));
    box.setSourceUrl(QStringLiteral("res/abc.png"));
    box.delegate()->setLmFlags(0x14A4);
    box.delegate()->setLocked(true);
    box.delegate()->setSuperLinkInfo({{QStringLiteral("url"), QStringLiteral("https://example.org")}}, false);
    box.showMaskLayer(true, false, false);
    QPainterPath hole;
    hole.addRect(10, 10, 40, 20);
    box.addMaskPath(hole, true);
    QVariantHash record{{QStringLiteral("action"), 0}, {QStringLiteral("type"), 3}, {QStringLiteral("duration"), 800}};
    // The slot number matches the record's action, and a type other than 0 makes getValidID list
    // it.
    box.itemEffectData()->setEffectData(0, record);
}

void TstItemBase::baseXmlRoundTrip()
{
    TstBoxItem source;
    fill(source);
    QDomDocument doc;
    QDomElement element = doc.createElement(source.exportName());
    doc.appendChild(element);
    source.exportItemXml(&doc, &element, QString());

    // Through text, as in a page file.
    QDomDocument reread;
    // The second document shares no nodes with the first, so the target can only see what the text
    // carried.
    QVERIFY(reread.setContent(doc.toString()));
    QDomElement e = reread.documentElement();
    TstBoxItem target;
    target.importItemXml(&reread, &e, QString());

    QCOMPARE(target.uuid(), source.uuid());
    QCOMPARE(target.label, source.label);
    QCOMPARE(target.pos(), source.pos());
    // Numbers written out, not read from the source, so a setter that dropped its value would not
    // pass by being equal on both sides.
    QCOMPARE(target.zValue(), 7.0);
    QCOMPARE(target.size(), QSizeF(320, 180));
    QCOMPARE(target.rect(), QRectF(0, 0, 320, 180));
    QCOMPARE(target.transform(), source.transform());
    QCOMPARE(target.rotation(), 15.0);
    QCOMPARE(target.transformOriginPoint(), QPointF(160, 90));
    QCOMPARE(target.opacity(), 0.5);
    QVERIFY(!target.isVisible());
    QCOMPARE(target.color(), QColor(QStringLiteral("#80ff0000")));
    QCOMPARE(target.sourceUrl(), QStringLiteral("res/abc.png"));
    QCOMPARE(target.delegate()->lmflags(), 0x14A4);
    QVERIFY(target.delegate()->isLocked());
    QCOMPARE(target.delegate()->getSuperLinkInfo().value(QStringLiteral("url")).toString(), QStringLiteral("https://example.org"));
    QVERIFY(target.isMaskShown());
    QCOMPARE(target.data(LmDataMaskShown).toBool(), true);
    QCOMPARE(target.maskPath().boundingRect(), QRectF(10, 10, 40, 20));
    QCOMPARE(target.itemEffectData()->getEffectData(0).value(QStringLiteral("type")).toInt(), 3);
    // A plain import keeps the effect's id, unlike a paste. The list below holds just this one,
    // since fill stored an effect in slot 0 alone.
    QCOMPARE(target.itemEffectData()->getID(0), source.itemEffectData()->getID(0));
    QCOMPARE(target.itemEffectData()->getValidID(), QStringList{source.itemEffectData()->getID(0)});
}

void TstItemBase::baseXmlOrderOfCalls()
{
    // The item's own children follow the base data, and the plain item keeps defaults.
    TstBoxItem plain;
    QDomDocument doc;
    QDomElement element = doc.createElement(QStringLiteral("TstBox"));
    doc.appendChild(element);
    plain.exportItemXml(&doc, &element, QString());
    QStringList tags;
    // Collects the direct children in document order, so the comparison checks the order and also
    // that no other element was written.
    for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        tags << c.tagName();
    QCOMPARE(tags, QStringList({QStringLiteral("pos"), QStringLiteral("transform"), QStringLiteral("label"),
                                QStringLiteral("fill")}));
    QCOMPARE(element.attribute(QStringLiteral("size")), QStringLiteral("100,50"));
    QCOMPARE(element.attribute(QStringLiteral("id")), LmItem::uuidText(plain.uuid()));
    QCOMPARE(element.attribute(QStringLiteral("itemType")), QStringLiteral("65600"));
    // An item that is visible and unlocked writes neither attribute, so a reader has to take their
    // absence as the default.
    QVERIFY(!element.hasAttribute(QStringLiteral("visible")));
    QVERIFY(!element.hasAttribute(QStringLiteral("locked")));
}

void TstItemBase::pasteGivesNewIdentity()
{
    TstBoxItem source;
    fill(source);
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("copy"));
    doc.appendChild(root);
    source.exportPasteItemXml(&doc, &root, QString());
    // exportPasteItemXml adds an element of its own under the root, while exportItemXml fills one
    // the caller made.
    QDomElement element = root.firstChildElement();
    QCOMPARE(element.tagName(), QStringLiteral("TstBox"));
    QCOMPARE(element.attribute(QStringLiteral("id")), LmItem::uuidText(source.uuid()));

    TstBoxItem pasted;
    pasted.importPasteInfo(doc, element);
    QVERIFY(pasted.uuid() != source.uuid());
    // The id can be read from the item and from its data under LmDataUuid, and both must give the
    // new one after a paste.
    QCOMPARE(pasted.data(LmDataUuid).toUuid(), pasted.uuid());
    QCOMPARE(pasted.pos(), source.pos());
    QCOMPARE(pasted.label, source.label);
    // Effects travel, their ids do not.
    QCOMPARE(pasted.itemEffectData()->getEffectData(0), source.itemEffectData()->getEffectData(0));
    QVERIFY(pasted.itemEffectData()->getID(0) != source.itemEffectData()->getID(0));

    // deepCopy hands over a new item that nothing else here frees; without the unique_ptr the
    // count in cleanup would not return to 0.
    std::unique_ptr<LmItem> copy(source.deepCopy());
    QVERIFY(copy);
    QVERIFY(copy->itemEffectData()->getID(0) != source.itemEffectData()->getID(0));
}

void TstItemBase::scenePasteRoutesByType()
{
    // Declared before the view and so destroyed after it, even when a failed check returns early
    // and skips removeCoreInterface.
    TstInterface iface;
    LmGraphicsView view;
    view.addCoreInterface(&iface);
    LmGraphicsScene* page = view.insertNewScene();
    auto* box = new TstBoxItem;
    box->label = QStringLiteral("copied");
    box->setPos(5, 5);
    page->addItem(box);
    const QString xml = page->copyItemsXml({box});
    // The point is an offset added to the copied position: (5, 5) plus (100, 0) gives (105, 5).
    const QList<QGraphicsItem*> pasted = page->pasteItemsXml(xml, QPointF(100, 0), true);
    QCOMPARE(pasted.size(), 1);
    auto* copy = dynamic_cast<TstBoxItem*>(pasted.first());
    QVERIFY(copy);
    QCOMPARE(copy->label, QStringLiteral("copied"));
    QCOMPARE(copy->pos(), QPointF(105, 5));
    QCOMPARE(page->boardItems().size(), 2);
    view.undo();
    QCOMPARE(page->boardItems().size(), 1);
    // Text that does not parse, and below it an element of an unknown kind, both give an empty
    // list, not a null entry.
    QVERIFY(page->pasteItemsXml(QStringLiteral("<not xml"), QPointF(), true).isEmpty());
    QVERIFY(page->pasteItemsXml(QStringLiteral("<lmcopy><Foo itemType=\"1\"/></lmcopy>"), QPointF(), true).isEmpty());
    view.removeCoreInterface(&iface);
}

void TstItemBase::effectRecords()
{
    // Slot 1 has an id before anything is stored in it, though it is not listed as valid. Slot 7
    // is out of range and gives an empty id instead of failing.
    ItemEffectData data;
    QVERIFY(data.getValidID().isEmpty());
    QVERIFY(!data.getID(1).isEmpty());
    QCOMPARE(data.getID(1), data.getID(1)); // stable
    QVERIFY(data.getID(7).isEmpty());
    data.setEffectData(2, {{QStringLiteral("action"), 2}, {QStringLiteral("type"), 0}});
    QVERIFY(data.getValidID().isEmpty()); // type 0 is no effect
    data.setEffectData(1, {{QStringLiteral("action"), 1}, {QStringLiteral("type"), 9}});
    QCOMPARE(data.getValidID(), QStringList{data.getID(1)});
    QCOMPARE(data.getData(data.getID(1)).value(QStringLiteral("type")).toInt(), 9);
    QCOMPARE(data.getAllData().size(), 3);

    LmGraphicsScene page;
    page.sceneEffectData()->setEffectData({{QStringLiteral("type"), 4}, {QStringLiteral("duration"), 500}});
    page.sceneEffectData()->setItemEffectList({QStringLiteral("x"), QStringLiteral("y")});
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    QVERIFY(page.exportXmlScene(&doc, &root, QString()));
    LmGraphicsScene again;
    QVERIFY(again.importXmlScene(&doc, &root, QString()));
    QCOMPARE(again.sceneEffectData()->getEffectData().value(QStringLiteral("type")).toInt(), 4);
    QCOMPARE(again.sceneEffectData()->getItemEffectList(), QStringList({QStringLiteral("x"), QStringLiteral("y")}));
    QCOMPARE(again.uuid(), page.uuid());
}

void TstItemBase::maskLayer()
{
    TstBoxItem box;
    TstBoxItem other;
    box.showMaskLayer(true, false, false);
    QPainterPath p;
    p.addEllipse(0, 0, 20, 20);
    box.addMaskPath(p, true);
    // Copies the shown state along with the path, so other needs no showMaskLayer call first.
    box.copyMaskLayer(&other);
    QVERIFY(other.isMaskShown());
    QCOMPARE(other.maskPath().boundingRect(), p.boundingRect());
    box.showMaskLayer(false, false, false);
    QVERIFY(!box.isMaskShown());
    QVERIFY(box.maskPath().isEmpty());
    QVERIFY(!LmGraphicsItem::getItemData(&box, LmDataMaskShown).toBool());
    // A null item yields an invalid QVariant instead of a crash.
    QVERIFY(!LmGraphicsItem::getItemData(nullptr, LmDataMaskShown).isValid());
}

void TstItemBase::zOrderCommand()
{
    LmGraphicsView view;
    LmGraphicsScene* page = view.insertNewScene();
    QList<TstBoxItem*> boxes;
    for (int i = 0; i < 3; ++i) {
        boxes << new TstBoxItem;
        boxes.last()->setZValue(i);
        page->addItem(boxes.last());
    }
    // Positions count from 0 at the bottom. From 0, 1, 2, moving box 0 to position 2 gives 1, 2,
    // 0, so box 0 is on top until the undo.
    page->changeZLevelTo(boxes[0], 2, true);
    QCOMPARE(page->boardItems(Qt::DescendingOrder).first(), boxes[0]);
    view.undo();
    QCOMPARE(page->boardItems(Qt::DescendingOrder).first(), boxes[2]);
    // Box 2 moved to position 1 gives 0, 2, 1. The fast access list keeps the order of entry, 0,
    // 1, 2, whatever the heights.
    page->changeZLevelTo(boxes[2], 1, true);
    QCOMPARE(page->boardItems(Qt::AscendingOrder), QList<QGraphicsItem*>({boxes[0], boxes[2], boxes[1]}));
    QCOMPARE(page->getFastAccessItems(), QList<QGraphicsItem*>({boxes[0], boxes[1], boxes[2]}));
}

// An item new to the page at the default height lands above the others; a
// removed item that comes back by undo keeps its own height: board items
// and plain Qt items alike (the page keeps their order of entry apart).
void TstItemBase::newItemsLandOnTop_data()
{
    QTest::addColumn<bool>("boardItem");
    QTest::newRow("board item") << true;
    QTest::newRow("plain Qt item") << false;
}

void TstItemBase::newItemsLandOnTop()
{
    QFETCH(bool, boardItem);
    LmGraphicsView view;
    LmGraphicsScene* page = view.insertNewScene();
    auto* high = new TstBoxItem;
    high->setZValue(7);
    page->addItem(high);
    QGraphicsItem* fresh = boardItem ? static_cast<QGraphicsItem*>(new TstBoxItem) : new QGraphicsRectItem(0, 0, 100, 50);
    // fresh still has Qt's default height of 0, which would put it under 7, so adding it has to
    // raise it.
    page->addItem(fresh);
    QVERIFY(fresh->zValue() > high->zValue());

    // Back on the page, each keeps its own height, also the default one.
    fresh->setZValue(0);
    // The item stays alive after this removal, as the next line adds it again. Its height of 0
    // looks just like a new item's, so the page has to know that it held this one before and leave
    // the height alone.
    page->removeItem(fresh, false);
    page->addItem(fresh);
    QCOMPARE(fresh->zValue(), 0.0);
    page->removeItem(high, false);
    page->addItem(high);
    QCOMPARE(high->zValue(), 7.0);
    QCOMPARE(page->items(Qt::DescendingOrder).first(), high);
}

void TstItemBase::uuidTextReadsAsQUuidReadsIt_data()
{
    QTest::addColumn<QString>("text");
    const QString id = LmItem::uuidText(QUuid::createUuid());
    QTest::newRow("as written") << id;
    QTest::newRow("upper case") << id.toUpper();
    QTest::newRow("mixed case") << QStringLiteral("0aF1b2c3-D4e5-F607-a8B9-CAdbecfd0e1F");
    QTest::newRow("all zero") << QStringLiteral("00000000-0000-0000-0000-000000000000");
    QTest::newRow("all f") << QStringLiteral("ffffffff-ffff-ffff-ffff-ffffffffffff");
    QTest::newRow("in braces") << QLatin1Char('{') + id + QLatin1Char('}');
    QTest::newRow("empty") << QString();
    QTest::newRow("one short") << id.left(35);
    // Still 36 characters, with the first dash one place early, so a check of the length alone
    // would let it through.
    QTest::newRow("dash moved") << QStringLiteral("0aF1b2c-3D4e5-F607-a8B9-CAdbecfd0e1F");
    QTest::newRow("no dashes") << QStringLiteral("0aF1b2c3XD4e5XF607Xa8B9XCAdbecfd0e1F");
    QTest::newRow("not hexadecimal") << QStringLiteral("0aF1b2c3-D4e5-F607-a8B9-CAdbecfd0e1G");
    QTest::newRow("a space") << QStringLiteral("0aF1b2c3-D4e5-F607-a8B9-CAdbecfd0e1 ");
    // U+FF11 is a digit to QChar::isDigit but not an ASCII one, so a parser built on isDigit would
    // differ here.
    QTest::newRow("a full-width digit") << QStringLiteral("0aF1b2c3-D4e5-F607-a8B9-CAdbecfd0e1") + QChar(0xFF11);
}

void TstItemBase::uuidTextReadsAsQUuidReadsIt()
{
    QFETCH(QString, text);
    // QUuid itself supplies the expected value, which is why the rows list no results: the two
    // must agree on malformed text as well.
    QCOMPARE(LmItem::uuidFromText(text), QUuid::fromString(text));
}

QTEST_MAIN(TstItemBase)
#include "tst_itembase.moc"
