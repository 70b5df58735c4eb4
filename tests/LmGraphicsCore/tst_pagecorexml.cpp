// The page-core helper: a core's items of one kind written one element each,
// in stacking order, and read back into new items, with a bound and a filter.

#include "tst_support.h"

#include "LmPageCoreXml.h"

#include <QtTest>

namespace {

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

} // namespace

class tst_PageCoreXml : public QObject
{
    Q_OBJECT

private slots:
    void itemsOfOneKindInStackingOrder_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("expected");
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
        QTest::newRow("bounded") << mixed << 2 << QStringList{"a", "b"} << QStringList{"drop", "c"};
        QTest::newRow("bound met exactly") << mixed << 4 << QStringList{"a", "b", "c"} << QStringList();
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
        for (const QString& l : {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")})
            addBox(first, l, first.items().size())->setBrush(QColor(l == QLatin1String("two") ? "#ff0000" : "#00ff00"));
        QDomDocument doc;
        QDomElement section = doc.createElement(QStringLiteral("boxes"));
        doc.appendChild(section);
        LmPageCoreXml::exportItems(&doc, &section, QString(), LmPageCoreXml::itemsOfType(&first, TstBoxItem::Type));

        LmCoreGraphicsScene second;
        const QList<TstBoxItem*> read =
            LmPageCoreXml::importItems<TstBoxItem>(&second, &doc, &section, QString(), QStringLiteral("TstBox"));
        QCOMPARE(labels(read), (QStringList{"three", "two", "one"}));
        QCOMPARE(read.at(1)->brush().color(), QColor("#ff0000"));
        QCOMPARE(read.at(0)->uuid(), dynamic_cast<TstBoxItem*>(LmPageCoreXml::itemsOfType(&first, TstBoxItem::Type).first())->uuid());
    }
};

QTEST_MAIN(tst_PageCoreXml)
#include "tst_pagecorexml.moc"
