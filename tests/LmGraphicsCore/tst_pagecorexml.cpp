// The page-core helper: a core's items of one kind written one element each,
// in stacking order, and read back into new items, with a bound and a filter.

#include "tst_support.h"

#include "LmPageCoreXml.h"
#include "LmTextKit.h"
#include "LmXmlWriter.h"

#include <QtTest>

namespace {

// Sets the height before adding and hands the box over to the page; the returned pointer is only
// borrowed and lasts as long as the box does.
TstBoxItem* addBox(LmCoreGraphicsScene& page, const QString& label, qreal z)
{
    auto* box = new TstBoxItem;
    box->label = label;
    box->setZValue(z);
    page.addItem(box);
    return box;
}

QStringList childTags(const QDomElement& section)
{
    QStringList tags;
    for (QDomElement e = section.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        tags << e.tagName() + QLatin1Char(':') + LmQtConvert::readDomString(e, QStringLiteral("label"));
    return tags;
}

QStringList labels(const QList<TstBoxItem*>& boxes)
{
    QStringList out;
    for (TstBoxItem* b : boxes)
        out << b->label;
    return out;
}

// An item that shows part of its element: its label cut to three
// characters, its first two "part" children, its position, a "size" of at
// most 10; an attribute of another board ("extra") it does not read at all.
class TstPartItem : public QGraphicsRectItem, public LmItem
{
public:
    enum { Type = 65601 };
    QString label;
    QStringList parts;
    // -1 stands for no size attribute; 0 is a real value and is written.
    int size = -1;

    TstPartItem() : QGraphicsRectItem(0, 0, 10, 10) {}
    int type() const override { return Type; }
    // Both bases have a scene(), so an unqualified call would be ambiguous without this override.
    LmCoreGraphicsScene* scene() const override { return LmItem::scene(); }
    QString exportName() const override { return QStringLiteral("TstPart"); }

    // Writes only what the item holds now, so a cut label goes out as "abc". Putting back what was
    // not shown is left to LmPageCoreXml::exportItems, which the tests call instead of this
    // method.
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString&) override
    {
        LmQtConvert::insertDomString(doc, element, QStringLiteral("pos"), LmQtConvert::pointFToString(pos()));
        element->setAttribute(QStringLiteral("label"), label);
        if (size >= 0)
            element->setAttribute(QStringLiteral("size"), size);
        for (const QString& part : qAsConst(parts))
            LmQtConvert::insertDomString(doc, element, QStringLiteral("part"), part);
    }
    // Measures the whole element first and keeps it if anything will be cut, and only then takes
    // the shown part; after the cut, the members no longer tell that something is missing.
    void importItemXml(QDomDocument*, QDomElement* element, const QString&) override
    {
        setPos(LmQtConvert::stringToPointF(LmQtConvert::readDomString(element, QStringLiteral("pos"))));
        const QString full = element->attribute(QStringLiteral("label"));
        QDomElement part = element->firstChildElement(QStringLiteral("part"));
        int count = 0;
        for (QDomElement e = part; !e.isNull(); e = e.nextSiblingElement(QStringLiteral("part")))
            ++count;
        if (element->hasAttribute(QStringLiteral("size")))
            size = element->attribute(QStringLiteral("size")).toInt();
        // The limits are inclusive: a label of three characters, two parts and a size of 10 are
        // shown whole, and nothing is kept. "abcdef" with four parts goes past two of the limits.
        if (lmCharacterCount(full) > 3 || count > 2 || size > 10)
            keepElementRead(*element, QStringLiteral("Shown in part."));
        label = cutCharacters(full, 3);
        // An absent size stays -1, since qMin(-1, 10) is -1, while 25 becomes 10.
        size = qMin(size, 10);
        // Stops on the length of the member list, so it counts on a new item whose parts are still
        // empty.
        for (; !part.isNull() && parts.size() < 2; part = part.nextSiblingElement(QStringLiteral("part")))
            parts << part.text();
    }
};

} // namespace

// Builds small pages in memory and checks LmPageCoreXml from both ends: itemsOfType picks and
// orders the items, exportItems writes them under a section, and importItems makes new items from
// such a section. Elements past a bound stay with the page, and an element shown in part stays
// with its item. The tests check that neither is lost, and that droppedBySave reports an item only
// when an edit replaces a value that cannot be merged.
class tst_PageCoreXml : public QObject
{
    Q_OBJECT

private slots:
    void itemsOfOneKindInStackingOrder_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("expected");
        // inner has height 0, yet comes above middle: a child's height counts among its siblings,
        // and Qt stacks it over its parent by default. From the bottom that makes bottom, middle,
        // inner, top.
        QTest::newRow("top first") << int(Qt::DescendingOrder) << QStringList{"top", "inner", "middle", "bottom"};
        QTest::newRow("bottom first") << int(Qt::AscendingOrder) << QStringList{"bottom", "middle", "inner", "top"};
    }

    void itemsOfOneKindInStackingOrder()
    {
        QFETCH(int, order);
        QFETCH(QStringList, expected);
        LmCoreGraphicsScene page;
        addBox(page, QStringLiteral("bottom"), 1);
        TstBoxItem* middle = addBox(page, QStringLiteral("middle"), 2);
        addBox(page, QStringLiteral("top"), 3);
        // A box nested in another counts too; an item of another kind does not.
        auto* inner = new TstBoxItem;
        inner->label = QStringLiteral("inner");
        // The parent is on the page already, so the child joins the page with it and needs no
        // addItem.
        inner->setParentItem(middle);
        page.addItem(new TstRefItem);
        QList<TstBoxItem*> found;
        for (LmItem* item : LmPageCoreXml::itemsOfType(&page, TstBoxItem::Type, Qt::SortOrder(order)))
            found << dynamic_cast<TstBoxItem*>(item);
        QCOMPARE(labels(found), expected);
        QVERIFY(LmPageCoreXml::itemsOfType(nullptr, TstBoxItem::Type).isEmpty());
    }

    void exportWritesOneElementPerItem()
    {
        LmCoreGraphicsScene page;
        addBox(page, QStringLiteral("a"), 1);
        addBox(page, QStringLiteral("b"), 2);
        QDomDocument doc;
        QDomElement section = doc.createElement(QStringLiteral("boxes"));
        doc.appendChild(section);
        // No order is passed, so the default of top first applies: b at height 2 is written before
        // a at height 1.
        LmPageCoreXml::exportItems(&doc, &section, QString(), LmPageCoreXml::itemsOfType(&page, TstBoxItem::Type));
        QCOMPARE(childTags(section), (QStringList{"TstBox:b", "TstBox:a"}));
        // Nothing to write into: nothing written, nothing broken.
        LmPageCoreXml::exportItems(nullptr, &section, QString(), LmPageCoreXml::itemsOfType(&page, TstBoxItem::Type));
        LmPageCoreXml::exportItems(&doc, nullptr, QString(), LmPageCoreXml::itemsOfType(&page, TstBoxItem::Type));
        QCOMPARE(section.childNodes().count(), 2);
    }

    void importReadsTheElementsOfItsTag_data()
    {
        QTest::addColumn<QStringList>("elements"); // "tag:label"
        QTest::addColumn<int>("maxCount");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("kept"); // past the bound, unread, written back later
        const QStringList mixed{"TstBox:a", "Other:x", "TstBox:b", "TstBox:drop", "TstBox:c"};
        QTest::newRow("every box, in document order") << mixed << -1 << QStringList{"a", "b", "c"} << QStringList();
        // Reading stops after two boxes. drop is kept here although the filter would refuse it,
        // because the filter sees only items that were read; Other:x is not kept, being of another
        // tag.
        QTest::newRow("bounded") << mixed << 2 << QStringList{"a", "b"} << QStringList{"drop", "c"};
        // Four TstBox elements meet the bound of 4: one is refused, three are added, and none is
        // left to keep.
        QTest::newRow("bound met exactly") << mixed << 4 << QStringList{"a", "b", "c"} << QStringList();
        // a, b and drop use up the three, so c is kept even though only two items were added.
        QTest::newRow("refused items count toward the bound")
            << mixed << 3 << QStringList{"a", "b"} << QStringList{"c"};
        QTest::newRow("empty section") << QStringList() << -1 << QStringList() << QStringList();
        QTest::newRow("nothing of the tag") << QStringList{"Other:x"} << -1 << QStringList() << QStringList();
    }

    void importReadsTheElementsOfItsTag()
    {
        QFETCH(QStringList, elements);
        QFETCH(int, maxCount);
        QFETCH(QStringList, added);
        QFETCH(QStringList, kept);
        QDomDocument doc;
        QDomElement section = doc.createElement(QStringLiteral("boxes"));
        doc.appendChild(section);
        for (const QString& entry : elements) {
            QDomElement e;
            LmQtConvert::createDomElement(&doc, &section, e, entry.section(QLatin1Char(':'), 0, 0));
            LmQtConvert::insertDomString(&doc, &e, QStringLiteral("label"), entry.section(QLatin1Char(':'), 1));
        }
        LmCoreGraphicsScene page;
        // Taken before the import, so the difference counts only boxes the import made; a refused
        // box that was not deleted would push it above the number added.
        const int before = TstBoxItem::liveCount;
        const QList<TstBoxItem*> read = LmPageCoreXml::importItems<TstBoxItem>(
            &page, &doc, &section, QString(), QStringLiteral("TstBox"), maxCount,
            [](TstBoxItem* box) { return box->label != QLatin1String("drop"); });
        QCOMPARE(labels(read), added);
        for (TstBoxItem* box : read)
            QCOMPARE(box->QGraphicsRectItem::scene(), static_cast<QGraphicsScene*>(&page));
        // The refused item is gone, not left behind.
        QCOMPARE(TstBoxItem::liveCount - before, added.size());
        QStringList keptLabels;
        for (const QDomElement& e : page.keptSectionElements(QStringLiteral("boxes")))
            keptLabels << e.firstChildElement(QStringLiteral("label")).text();
        QCOMPARE(keptLabels, kept);
    }

    // An item shown in part is written back as its element merged with what
    // the teacher changed: nothing it did not show, or did not read, is lost.
    void itemShownInPartKeepsTheRest_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("dropped"); // the save must ask first
        // Of this element the item shows "abc", p1, p2 and the position. It leaves out "def", p3
        // and p4 and does not read extra, so a save that wrote only the members would lose all
        // four.
        const QString lesson = QStringLiteral("<TstPart extra=\"e\" label=\"abcdef\"><pos>1,2</pos>"
                                              "<part>p1</part><part>p2</part><part>p3</part><part>p4</part></TstPart>");
        QTest::newRow("unchanged") << lesson << "" << lesson << false;
        QTest::newRow("moved") << lesson << "move"
                               << "<TstPart extra=\"e\" label=\"abcdef\"><pos>41,2</pos>"
                                  "<part>p1</part><part>p2</part><part>p3</part><part>p4</part></TstPart>"
                               << false;
        // The edit replaces the shown "abc" by "xy", and the cut tail "def" is put back behind it:
        // "xydef".
        QTest::newRow("cut label edited")
            << lesson << "label" << "<TstPart extra=\"e\" label=\"xydef\"><pos>1,2</pos>"
                                    "<part>p1</part><part>p2</part><part>p3</part><part>p4</part></TstPart>"
            << false;
        QTest::newRow("second part edited")
            << lesson << "part" << "<TstPart extra=\"e\" label=\"abcdef\"><pos>1,2</pos>"
                                   "<part>p1</part><part>new</part><part>p3</part><part>p4</part></TstPart>"
            << false;
        // Removing p1 leaves only p2 in the item. The merge must not bring p1 back from the kept
        // element, nor take p2 for the missing one.
        QTest::newRow("first part removed")
            << lesson << "remove" << "<TstPart extra=\"e\" label=\"abcdef\"><pos>1,2</pos>"
                                     "<part>p2</part><part>p3</part><part>p4</part></TstPart>"
            << false;
        // The item then holds p1, p2 and added, but p3 and p4 keep their place right behind p2, so
        // the new part goes last.
        QTest::newRow("part added after the shown ones")
            << lesson << "add" << "<TstPart extra=\"e\" label=\"abcdef\"><pos>1,2</pos>"
                                  "<part>p1</part><part>p2</part><part>p3</part><part>p4</part><part>added</part></TstPart>"
            << false;
        // Characters outside the basic plane are cut whole.
        const QString wide = QString::fromUtf8("\xf0\xa0\x80\x80\xf0\xa0\x80\x81\xf0\xa0\x80\x82\xf0\xa0\x80\x83");
        // Each character takes two UTF-16 units, eight in all. A cut after three characters keeps
        // six units, while one after three units would split the second pair.
        QTest::newRow("wide characters, moved")
            << QStringLiteral("<TstPart label=\"%1\"><pos>1,2</pos></TstPart>").arg(wide) << "move"
            << QStringLiteral("<TstPart label=\"%1\"><pos>41,2</pos></TstPart>").arg(wide) << false;
        // A value the item shows other than it came, not as a cut, cannot
        // keep it once edited: written as shown, and the save asks first.
        QTest::newRow("clamped value edited")
            << QStringLiteral("<TstPart label=\"ab\" size=\"25\"><pos>1,2</pos></TstPart>") << "size"
            << QStringLiteral("<TstPart label=\"ab\" size=\"7\"><pos>1,2</pos></TstPart>") << true;
        // The item shows 10 for 25. As 10 is still there at the save, the size counts as unedited
        // and 25 is written.
        QTest::newRow("clamped value kept while moved")
            << QStringLiteral("<TstPart label=\"ab\" size=\"25\"><pos>1,2</pos></TstPart>") << "move"
            << QStringLiteral("<TstPart label=\"ab\" size=\"25\"><pos>41,2</pos></TstPart>") << false;
    }

    void itemShownInPartKeepsTheRest()
    {
        QFETCH(QString, element);
        QFETCH(QString, change);
        QFETCH(QString, written);
        QFETCH(bool, dropped);
        QDomDocument doc;
        QVERIFY(doc.setContent(QStringLiteral("<section>%1</section>").arg(element)));
        QDomElement section = doc.documentElement();
        LmCoreGraphicsScene page;
        const QList<TstPartItem*> read =
            LmPageCoreXml::importItems<TstPartItem>(&page, &doc, &section, QString(), QStringLiteral("TstPart"));
        QCOMPARE(read.size(), 1);
        TstPartItem* item = read.first();
        // Every row must go past at least one limit of the item, or nothing would be kept and
        // there would be no merge to test.
        QVERIFY(!item->notShown().isEmpty());
        if (change == QLatin1String("move"))
            item->moveBy(40, 0);
        else if (change == QLatin1String("label"))
            item->label = QStringLiteral("xy");
        else if (change == QLatin1String("part"))
            item->parts[1] = QStringLiteral("new");
        else if (change == QLatin1String("remove"))
            item->parts.removeFirst();
        else if (change == QLatin1String("add"))
            item->parts << QStringLiteral("added");
        else if (change == QLatin1String("size"))
            item->size = 7;
        // Asked before the export: one entry for the clamped size that was edited, none where the
        // merge can save everything.
        QCOMPARE(LmPageCoreXml::droppedBySave({&page}, QString()).size(), dropped ? 1 : 0);
        QDomDocument out;
        QDomElement outSection = out.createElement(QStringLiteral("section"));
        out.appendChild(outSection);
        LmPageCoreXml::exportItems(&out, &outSection, QString(), {item});
        QDomDocument expected;
        QVERIFY(expected.setContent(written));
        QDomDocument got;
        // A DOM node belongs to its document, so it is imported, with its children, before it is
        // appended to another.
        got.appendChild(got.importNode(outSection.firstChildElement(), true));
        // Attributes in name order: the DOM writes them in the order of its hash.
        QCOMPARE(LmXmlWriter::fromDom(got, -1), LmXmlWriter::fromDom(expected, -1));
    }

    void importWithoutPageOrSectionReadsNothing()
    {
        QDomDocument doc;
        QDomElement section = doc.createElement(QStringLiteral("boxes"));
        LmCoreGraphicsScene page;
        const int before = TstBoxItem::liveCount;
        QVERIFY(LmPageCoreXml::importItems<TstBoxItem>(nullptr, &doc, &section, QString(), QStringLiteral("TstBox")).isEmpty());
        QVERIFY(LmPageCoreXml::importItems<TstBoxItem>(&page, &doc, nullptr, QString(), QStringLiteral("TstBox")).isEmpty());
        QVERIFY(LmPageCoreXml::elements(nullptr, QStringLiteral("TstBox")).isEmpty());
        QCOMPARE(TstBoxItem::liveCount, before);
    }

    void writtenItemsReadBackAlike()
    {
        LmCoreGraphicsScene first;
        // The height is the number of items already there, worked out before addBox runs: 0, 1 and
        // 2 for one, two and three. Only "two" is red.
        for (const QString& l : {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")})
            addBox(first, l, first.items().size())->setBrush(QColor(l == QLatin1String("two") ? "#ff0000" : "#00ff00"));
        QDomDocument doc;
        QDomElement section = doc.createElement(QStringLiteral("boxes"));
        doc.appendChild(section);
        LmPageCoreXml::exportItems(&doc, &section, QString(), LmPageCoreXml::itemsOfType(&first, TstBoxItem::Type));

        LmCoreGraphicsScene second;
        const QList<TstBoxItem*> read =
            LmPageCoreXml::importItems<TstBoxItem>(&second, &doc, &section, QString(), QStringLiteral("TstBox"));
        // Written top first and read in document order, so the highest box, three, leads.
        QCOMPARE(labels(read), (QStringList{"three", "two", "one"}));
        QCOMPARE(read.at(1)->brush().color(), QColor("#ff0000"));
        // This import keeps the ids: index 0 and the first of itemsOfType are both three, the top
        // box.
        QCOMPARE(read.at(0)->uuid(), dynamic_cast<TstBoxItem*>(LmPageCoreXml::itemsOfType(&first, TstBoxItem::Type).first())->uuid());
    }
};

QTEST_MAIN(tst_PageCoreXml)
#include "tst_pagecorexml.moc"
