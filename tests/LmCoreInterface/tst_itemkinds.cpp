// The registry of item kinds: no two kinds share a type id, a page section or
// an element name, no two data keys share a value, and the board's items and
// cores answer what the registry says of them.

#include "LmItemKinds.h"

#include "LmCoreGraphicsScene.h"
#include "LmGroupCore.h"
#include "LmGroupItem.h"
#include "LmPenCore.h"
#include "LmStrokeItem.h"
#include "LmTextItem.h"
#include "LmTextItemCore.h"

#include <QtTest>

#include <memory>
#include <vector>

// QTest::addColumn and QFETCH carry values through Qt's meta-type system, so both vector types are
// declared here, ahead of the class that uses them as table columns.
Q_DECLARE_METATYPE(std::vector<LmItemKindInfo>)
Q_DECLARE_METATYPE(std::vector<LmItemDataKeyInfo>)

class tst_ItemKinds : public QObject
{
    Q_OBJECT

private slots:
    void theRegistryHasNoClash()
    {
        // This runs on the registry's real lists. The clashes are joined one to a line, so a
        // failing run names each of them and not just the first.
        const QStringList clashes = lmItemKindClashes(lmItemKinds, lmItemDataKeys);
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
    }

    void clashesAreFound_data()
    {
        QTest::addColumn<std::vector<LmItemKindInfo>>("kinds");
        QTest::addColumn<std::vector<LmItemDataKeyInfo>>("keys");
        QTest::addColumn<QStringList>("clashes");

        // The fixed partner of the clash rows. Each of those rows adds a B that repeats just one
        // of its fields, so exactly one message is due: a B with type 65700 but "sb" and "eb"
        // clashes by type id alone.
        const LmItemKindInfo a{65700, "A", "sa", "ea"};
        // A kind with neither section nor element. Two of these in one list must not count as
        // sharing a name, although both hold null there.
        const LmItemKindInfo helper{65537, "H", nullptr, nullptr};
        const std::vector<LmItemDataKeyInfo> keys{{5, "Kind"}, {6, "Uuid"}};
        QTest::newRow("distinct") << std::vector<LmItemKindInfo>{a, {65701, "B", "sb", "eb"}, helper} << keys
                                  << QStringList();
        QTest::newRow("two helpers without sections")
            << std::vector<LmItemKindInfo>{helper, {65538, "H2", nullptr, nullptr}} << keys << QStringList();
        QTest::newRow("same type id") << std::vector<LmItemKindInfo>{a, {65700, "B", "sb", "eb"}} << keys
                                      << QStringList{"A and B: type id 65700"};
        QTest::newRow("same section") << std::vector<LmItemKindInfo>{a, {65701, "B", "sa", "eb"}} << keys
                                      << QStringList{"A and B: section \"sa\""};
        QTest::newRow("same element") << std::vector<LmItemKindInfo>{a, {65701, "B", "sb", "ea"}} << keys
                                      << QStringList{"A and B: element \"ea\""};
        // 65536 is QGraphicsItem::UserType. The bound is exclusive: 65536 is reported, while the
        // helper's 65537 passes in the rows above.
        QTest::newRow("type id of Qt's own range")
            << std::vector<LmItemKindInfo>{{65536, "Q", "sq", "eq"}} << keys
            << QStringList{"Q: type id 65536 is not above 65536"};
        // The equal keys are the first and the third, with 29 between them, so a check of
        // neighbours alone would miss the pair. The message names them in list order.
        QTest::newRow("same data key")
            << std::vector<LmItemKindInfo>{a} << std::vector<LmItemDataKeyInfo>{{5, "Kind"}, {29, "X"}, {5, "Y"}}
            << QStringList{"data keys Kind and Y: 5"};
    }

    void clashesAreFound()
    {
        QFETCH(std::vector<LmItemKindInfo>, kinds);
        QFETCH(std::vector<LmItemDataKeyInfo>, keys);
        QFETCH(QStringList, clashes);
        // The whole list is compared, so a surplus message or another order fails just as a
        // missing one does.
        QCOMPARE(lmItemKindClashes(kinds, keys), clashes);
    }

    // Each board item and its core say what the registry says.
    void itemsAndCoresFollowTheRegistry_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("section");

        LmCoreGraphicsScene page;
        // The caller passes one item twice, as LmItem for its exportName and as QGraphicsItem for
        // its type. All values are read into the row at once, so the item may go when its block
        // ends.
        auto row = [&page](const char* name, int kind, LmItem* item, QGraphicsItem* asItem, LmObjectCore* core) {
            QTest::newRow(name) << kind << asItem->type() << item->exportName() << core->exportName();
            Q_UNUSED(page)
        };
        {
            auto text = std::make_unique<LmTextItem>(nullptr);
            LmTextItemCore core(nullptr);
            row("text", LmItemKind::Text, text.get(), text.get(), &core);
        }
        {
            auto stroke = std::make_unique<LmStrokeItem>();
            auto* core = new LmPenCore(&page);
            row("stroke", LmItemKind::Stroke, stroke.get(), stroke.get(), core);
        }
        {
            auto group = std::make_unique<LmGroupItem>();
            auto* core = new LmGroupCore(&page, nullptr);
            row("group", LmItemKind::Group, group.get(), group.get(), core);
        }
    }

    void itemsAndCoresFollowTheRegistry()
    {
        QFETCH(int, kind);
        QFETCH(int, type);
        QFETCH(QString, element);
        QFETCH(QString, section);
        const LmItemKindInfo* info = nullptr;
        for (const LmItemKindInfo& k : lmItemKinds) {
            if (k.type == kind)
                info = &k;
        }
        // A kind missing from the registry leaves info null. The test stops here, before the lines
        // below read through it.
        QVERIFY(info);
        QCOMPARE(type, info->type);
        // The item answers for the element name and the core for the section name; the row was
        // filled in that order.
        QCOMPARE(element, QString::fromLatin1(info->element));
        QCOMPARE(section, QString::fromLatin1(info->section));
    }
};

QTEST_MAIN(tst_ItemKinds)
#include "tst_itemkinds.moc"
