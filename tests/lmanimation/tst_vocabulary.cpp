// The effect vocabulary: the type lists per action, the names in Chinese
// from the plug-in's catalogue, and the record a selection has in common.

#include "ItemController.h"
#include "ItemEffectTypes.h"
#include "tst_animsupport.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QtTest>

#include <memory>

using Record = QVariantHash;

// Qt Test calls initTestCase first and the other slots in the order of their declaration, and it
// finds a slot's rows by its name with _data added. The slots share the installed translator and
// the one ItemController, so a slot that changed the controller's static lists or tables would
// spoil the ones after it.
class TstVocabulary : public QObject
{
    Q_OBJECT

private slots:
    // The order is load, install, then first use of the controller. With the controller made
    // before the translator is installed, the tables would hold untranslated texts and the rows of
    // names() would fail.
    void initTestCase()
    {
        // The names are translated when the controller is made.
        QVERIFY(m_translator.load(QStringLiteral(":/trans/LmAnimation_CN")));
        // The application does not take ownership of a translator, so it is a member of the test
        // object and stays alive while the slots run.
        QCoreApplication::installTranslator(&m_translator);
        QVERIFY(ItemController::instance());
    }

    // The types are numbered through across the actions: 1 to 7 for action 0, 8 to 12 for action 1
    // and 13 to 19 for action 2. Type 0, no effect, is expected in none of the answers.
    void effectTypes_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QList<int>>("types");
        QTest::newRow("entrance") << 0 << QList<int>{1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("emphasis") << 1 << QList<int>{8, 9, 10, 11, 12};
        QTest::newRow("exit") << 2 << QList<int>{13, 14, 15, 16, 17, 18, 19};
        // Action 3 is one past the last action and must give an empty list, not an access out of
        // range.
        QTest::newRow("no such action") << 3 << QList<int>{};
    }
    void effectTypes()
    {
        QFETCH(int, action);
        QFETCH(QList<int>, types);
        QCOMPARE(ItemController::instance()->effectTypes(action), types);
        // The answer is a copy: the controller's own lists keep ET_None first.
        ItemController::instance()->effectTypes(action).clear();
        // The clear() above emptied a temporary. Each static list is one longer than the answer
        // for its action, because ET_None stands in front: 8 against 7, 6 against 5 and 8 against
        // 7.
        QCOMPARE(ItemController::inTypes.first(), int(ET_None));
        QCOMPARE(ItemController::inTypes.size(), 8);
        QCOMPARE(ItemController::doingTypes.size(), 6);
        QCOMPARE(ItemController::outTypes.size(), 8);
    }

    void names_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("name");
        // The enumerators are the indices 0 to 3 into the tables array of names(), so the two
        // orders must be changed together. The casts to int are needed because a value must have
        // exactly the type its column was declared with.
        enum { Action, Trigger, Direction, Type };
        QTest::newRow("action in") << int(Action) << 0 << QStringLiteral("进入");
        QTest::newRow("action doing") << int(Action) << 1 << QStringLiteral("动作");
        QTest::newRow("action out") << int(Action) << 2 << QStringLiteral("消失");
        QTest::newRow("trigger page") << int(Trigger) << 0 << QStringLiteral("点击下一页触发");
        QTest::newRow("trigger sync") << int(Trigger) << 1 << QStringLiteral("与上一个动画同时");
        QTest::newRow("trigger after") << int(Trigger) << 2 << QStringLiteral("上一个动画之后");
        QTest::newRow("from the left") << int(Direction) << 0 << QStringLiteral("自左侧");
        QTest::newRow("to the right") << int(Direction) << 1 << QStringLiteral("向右侧");
        QTest::newRow("upwards") << int(Direction) << 7 << QStringLiteral("向上方");
        QTest::newRow("diagonal 8") << int(Direction) << 8 << QStringLiteral("自左上方");
        QTest::newRow("diagonal 9") << int(Direction) << 9 << QStringLiteral("自右下方");
        QTest::newRow("diagonal 10") << int(Direction) << 10 << QStringLiteral("自右上方");
        QTest::newRow("diagonal 11") << int(Direction) << 11 << QStringLiteral("自左下方");
        QTest::newRow("horizontal") << int(Direction) << 12 << QStringLiteral("水平");
        QTest::newRow("vertical") << int(Direction) << 13 << QStringLiteral("垂直");
        QTest::newRow("no effect") << int(Type) << 0 << QStringLiteral("无效果");
        QTest::newRow("fade in") << int(Type) << 1 << QStringLiteral("淡入");
        QTest::newRow("drop") << int(Type) << 7 << QStringLiteral("掉落");
        QTest::newRow("heartbeat") << int(Type) << 10 << QStringLiteral("心跳");
        QTest::newRow("rotate doing") << int(Type) << 11 << QStringLiteral("旋转");
        QTest::newRow("flip") << int(Type) << 12 << QStringLiteral("翻转");
        QTest::newRow("blinds out") << int(Type) << 14 << QStringLiteral("百叶窗");
        QTest::newRow("fly out") << int(Type) << 19 << QStringLiteral("飞出");
    }
    void names()
    {
        QFETCH(int, table);
        QFETCH(int, value);
        QFETCH(QString, name);
        // The order follows the enum in names_data(). The row "vertical", for example, carries
        // table 2 and value 13, so it reads directionNames at 13.
        const QHash<int, QString>* tables[] = {&ItemController::actionNames, &ItemController::triggerNames,
                                               &ItemController::directionNames, &ItemController::typeNames};
        // value() gives an empty string for a missing key and does not insert it, so a gap in a
        // table shows up as a failed comparison.
        QCOMPARE(tables[table]->value(value), name);
    }

    // names() looks at samples; the sizes catch an entry that was lost or added elsewhere. The 20
    // type names are type 0 plus 7 entrance, 5 emphasis and 7 exit types.
    void tablesAreWhole()
    {
        QCOMPARE(ItemController::actionNames.size(), 3);
        QCOMPARE(ItemController::triggerNames.size(), 3);
        QCOMPARE(ItemController::directionNames.size(), 14);
        QCOMPARE(ItemController::typeNames.size(), 20);
    }

    // The catalogue also carries the page-key group's title and the refusal.
    void catalogueTexts()
    {
        // translate() returns the source text when the catalogue has no entry, so a missing text
        // would appear here as its key.
        QCOMPARE(QCoreApplication::translate("QObject", "SOURCE_NAME_PAGE"), QStringLiteral("翻页键"));
        QCOMPARE(QCoreApplication::translate("ItemController", "ErrorTriggerSource"),
                 QStringLiteral("动画的触发源不能设置为元素自身"));
    }

    // Each item has three records, placed by action 0, 1 and 2, and the expected answer has three
    // in the same order. With several items, each answer record starts from the first item's
    // record, and type, direction and duration become invalid where the items differ.
    void commonEffectData_data()
    {
        QTest::addColumn<QList<QList<QVariantHash>>>("items"); // per item its three records
        QTest::addColumn<QList<QVariantHash>>("common");
        const Record none0{{"type", 0}, {"action", 0}};
        const Record none1{{"type", 0}, {"action", 1}};
        const Record none2{{"type", 0}, {"action", 2}};
        const Record fade500{{"action", 0}, {"type", 1}, {"duration", 500}, {"trigger", 0}, {"triggersource", ""},
                             {"direction", QVariant()}};
        // The two fades differ in duration and in trigger, but the merged record below blanks the
        // duration alone: the trigger stays 0, as in the first item.
        Record fade800 = fade500;
        fade800.insert("duration", 800);
        fade800.insert("trigger", 2);
        const Record flash{{"action", 1}, {"type", 8}, {"duration", 1000}, {"trigger", 1}};

        Record fadeMixed = fade500;
        fadeMixed.insert("duration", QVariant());
        QTest::newRow("fade in of 500 and of 800 ms")
            << QList<QList<Record>>{{fade500, none1, none2}, {fade800, none1, none2}}
            << QList<Record>{fadeMixed, Record{{"type", 0}, {"action", 1}, {"direction", QVariant()},
                                               {"duration", QVariant()}},
                             Record{{"type", 0}, {"action", 2}, {"direction", QVariant()}, {"duration", QVariant()}}};

        // The first item has no trigger or triggersource in this record, and the merge does not
        // bring them in from the second one. The types 0 and 1 differ, so the type becomes
        // invalid.
        Record mixedType{{"type", QVariant()}, {"action", 0}, {"direction", QVariant()}, {"duration", QVariant()}};
        QTest::newRow("first item without entrance")
            << QList<QList<Record>>{{none0, none1, none2}, {fade500, none1, none2}}
            << QList<Record>{mixedType, Record{{"type", 0}, {"action", 1}, {"direction", QVariant()},
                                               {"duration", QVariant()}},
                             Record{{"type", 0}, {"action", 2}, {"direction", QVariant()}, {"duration", QVariant()}}};

        Record allNone{{"type", 0}, {"action", 0}, {"direction", QVariant()}, {"duration", QVariant()}};
        QTest::newRow("no item with entrance")
            << QList<QList<Record>>{{none0, none1, none2}, {none0, flash, none2}, {none0, none1, none2}}
            << QList<Record>{allNone,
                             Record{{"type", QVariant()}, {"action", 1}, {"direction", QVariant()},
                                    {"duration", QVariant()}},
                             Record{{"type", 0}, {"action", 2}, {"direction", QVariant()}, {"duration", QVariant()}}};

        // A key that became invalid stays invalid, even when later items agree again.
        QTest::newRow("invalid stays invalid")
            << QList<QList<Record>>{{fade500, none1, none2}, {fade800, none1, none2}, {fade500, none1, none2}}
            << QList<Record>{fadeMixed, Record{{"type", 0}, {"action", 1}, {"direction", QVariant()},
                                               {"duration", QVariant()}},
                             Record{{"type", 0}, {"action", 2}, {"direction", QVariant()}, {"duration", QVariant()}}};

        // With one item nothing is merged, so no invalid direction or duration is added: the last
        // record keeps its two keys.
        QTest::newRow("a single item unchanged")
            << QList<QList<Record>>{{fade800, flash, none2}} << QList<Record>{fade800, flash, none2};
        const Record typeNone{{"type", 0}};
        // An empty selection still gives three records, so a caller can index them by action; they
        // hold type 0 and no action key.
        QTest::newRow("no items") << QList<QList<Record>>{} << QList<Record>{typeNone, typeNone, typeNone};
    }
    void commonEffectData()
    {
        QFETCH(QList<QList<QVariantHash>>, items);
        QFETCH(QList<QVariantHash>, common);
        // The list passed to the controller holds plain pointers, so this vector must keep the
        // items alive until the result has been read.
        std::vector<std::unique_ptr<TwoColourItem>> owned;
        QList<LmItem*> list;
        for (const QList<QVariantHash>& records : items) {
            owned.emplace_back(new TwoColourItem);
            for (int a = 0; a < records.size(); ++a)
                owned.back()->itemEffectData()->setEffectData(a, records.at(a));
            list << owned.back().get();
        }
        const QList<QVariantHash> result = ItemController::instance()->commonEffectData(list);
        QCOMPARE(result.size(), 3);
        // The key sets are compared first because value() returns an invalid QVariant for a
        // missing key too; without that check a missing key would pass for one that is present but
        // invalid.
        for (int a = 0; a < 3; ++a) {
            // Compare key by key: an invalid value is a key that holds QVariant().
            QCOMPARE(QSet<QString>(result.at(a).keyBegin(), result.at(a).keyEnd()),
                     QSet<QString>(common.at(a).keyBegin(), common.at(a).keyEnd()));
            for (auto it = common.at(a).begin(); it != common.at(a).end(); ++it) {
                const QVariant got = result.at(a).value(it.key());
                // Two invalid values count as equal without being compared; otherwise both must be
                // valid and the same.
                QVERIFY2(got.isValid() == it.value().isValid() && (!got.isValid() || got == it.value()),
                         qPrintable(QStringLiteral("action %1 key %2: %3").arg(a).arg(it.key(), got.toString())));
            }
        }
    }

private:
    QTranslator m_translator;
};

QTEST_MAIN(TstVocabulary)
#include "tst_vocabulary.moc"
