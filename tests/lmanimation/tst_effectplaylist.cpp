// The effect controller's views of a page: the playlist grouped by what
// starts the effects, the number labels, the item names and the trigger
// steps, rebuilt as effects change.

#include "EffectMarkers.h"
#include "ItemController.h"
#include "tst_lessonpage.h"

#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

namespace {

// The title expected for the page-key entry while the translator from initTestCase() is installed.
const QString PageKey = QStringLiteral("翻页键");

// Writes the numbers of a playlist as text, with commas between rows and "|" between entries. An
// entry without rows adds nothing after its bar, so "-1,-1|" is an entry with two rows followed by
// an empty one.
QString numbersText(const Playlist& playlist)
{
    QStringList entries;
    for (const PlaylistEntry& entry : playlist) {
        QStringList numbers;
        for (const QVariantHash& row : entry.second) {
            // A row without a number gives an invalid variant, which toInt() would turn into 0.
            // The "_" keeps a missing number apart from a real one.
            const QVariant n = row.value("number");
            numbers << (n.isValid() ? QString::number(n.toInt()) : QStringLiteral("_"));
        }
        entries << numbers.join(',');
    }
    return entries.join('|');
}

// Each item's number labels in item order: "-" for an item without a marker,
// "tag" for a marker without labels.
QString labelsText(const LessonPage& lesson)
{
    QStringList texts;
    // One word per item in the order of the kinds string, so the position in the text tells which
    // item a label belongs to.
    for (EffectItem* item : lesson.items) {
        NumberName* marker = ItemController::instance()->marker(item->uuidString());
        if (!marker) {
            texts << QStringLiteral("-");
            continue;
        }
        QStringList numbers;
        for (const auto& pair : marker->numberItem()->numbers())
            numbers << QString::number(pair.second);
        texts << (numbers.isEmpty() ? QStringLiteral("tag") : numbers.join(','));
    }
    return texts.join(' ');
}

} // namespace

// The tests load pages into the shared controller and compare its views as short texts, where "|"
// separates steps or entries. Each test starts from a reset controller, but the translation stays
// for the whole run.
class TstEffectPlaylist : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Runs once, before the first test. Titles are compared as translated text, so a
        // translation that does not load stops the run here.
        QVERIFY(m_translator.load(QStringLiteral(":/trans/LmAnimation_CN")));
        QCoreApplication::installTranslator(&m_translator);
    }
    void init() { resetController(); }

    void playlist_data()
    {
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QStringList>("effects");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<QString>("labels");
        QTest::addColumn<QString>("pageSteps");
        // The steps of the first item as trigger source.
        QTest::addColumn<QString>("itemSteps");

        // A page without effects has no page-key entry either, and its items get no markers.
        QTest::newRow("no effects") << "PP" << QStringList{} << QStringList{} << "" << "- -" << "" << "";
        // The playlist leaves the number of the second effect blank because it starts with the
        // first, while the label on the item repeats the 1 of the step it joins.
        QTest::newRow("two effects of one item, with the previous")
            << "P" << QStringList{"0:0:1:0", "0:1:8:1"} << QStringList{PageKey} << "1,_" << "1,1" << "0+1" << "";
        // Triggered effects are numbered -1. The page-key entry is still listed, with no rows,
        // which accounts for the bar at the end. Item A is labelled "tag" since it only triggers,
        // and one click plays both effects in turn: "0/1".
        QTest::newRow("A triggers two effects of B")
            << "PP" << QStringList{"1:0:1:0:0", "1:1:8:2:0"} << QStringList{"Picture1", PageKey} << "-1,-1|"
            << "tag -1,-1" << "" << "0/1";
        // Effect 2 has a number of its own although it belongs to the same press as the others:
        // numbers 1, blank and 2, but a single step "0+1/2".
        QTest::newRow("triggers 0, 1 and 2")
            << "PPP" << QStringList{"0:0:1:0", "1:0:1:1", "2:0:1:2"} << QStringList{PageKey} << "1,_,2"
            << "1 1 2" << "0+1/2" << "";
        QTest::newRow("two page-key steps")
            << "PP" << QStringList{"0:0:1:0", "1:2:13:0"} << QStringList{PageKey} << "1,2" << "1 2" << "0|1" << "";
        // There is no earlier effect to join, so this one opens a step itself. Its row stays blank
        // and its label shows 1.
        QTest::newRow("the first effect with the previous")
            << "P" << QStringList{"0:0:1:1"} << QStringList{PageKey} << "_" << "1" << "0" << "";
        // The triggered effect lies between the two page-key effects but uses up none of their
        // numbers: they get 1 and 2, and their steps are effects 0 and 2.
        QTest::newRow("triggered and page-key effects on one item")
            << "PP" << QStringList{"1:0:1:0", "1:1:8:0:0", "1:2:13:0"} << QStringList{"Picture1", PageKey}
            << "-1|1,2" << "tag -1,1,2" << "0|2" << "1";
        // With its source missing, the effect falls to the page key and is row 1 there, while the
        // label on the item shows -1.
        QTest::newRow("a trigger source not on the page")
            << "P" << QStringList{"0:0:1:0:x"} << QStringList{PageKey} << "1" << "-1" << "0" << "";
    }
    void playlist()
    {
        QFETCH(QString, kinds);
        QFETCH(QStringList, effects);
        QFETCH(QStringList, titles);
        QFETCH(QString, numbers);
        QFETCH(QString, labels);
        QFETCH(QString, pageSteps);
        QFETCH(QString, itemSteps);

        ItemController* c = ItemController::instance();
        LessonPage lesson(kinds, effects);
        // The spy is set up just before loading, so the single signal counted below comes from the
        // load itself.
        QSignalSpy changed(c, &ItemController::sgnlPlaylistChanged);
        c->onImportComplete({lesson.page.get()}, false);

        const Playlist list = c->playlist(lesson.page.get());
        QStringList gotTitles;
        for (const PlaylistEntry& entry : list)
            gotTitles << entry.first;
        QCOMPARE(gotTitles, titles);
        QCOMPARE(numbersText(list), numbers);
        QCOMPARE(labelsText(lesson), labels);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().value<Playlist>().size(), titles.size());

        QCOMPARE(lesson.stepsText(c->triggerSteps(lesson.page.get(), "page_source")), pageSteps);
        // The page has not been made current, so loading alone must be enough for the steps to be
        // known.
        QCOMPARE(c->hasNextStep(lesson.page.get()), !pageSteps.isEmpty());
        QVERIFY(!c->hasPreviousStep(lesson.page.get()));
        QCOMPARE(lesson.stepsText(c->triggerSteps(lesson.page.get(), lesson.items.first()->uuidString())), itemSteps);
    }

    void rowsCarryTheirItem()
    {
        ItemController* c = ItemController::instance();
        LessonPage lesson("PA", {"1:0:1:0:0"});
        c->onImportComplete({lesson.page.get()}, false);
        // The effect sits on the second item, which is still called "Audio1" because it is the
        // first of its type. The index in the row is the item's own create index and not its
        // position on the page.
        const QVariantHash row = c->playlist(lesson.page.get()).first().second.first();
        QCOMPARE(row.value("id").toString(), lesson.ids.first());
        QCOMPARE(row.value("item_name").toString(), QStringLiteral("Audio1"));
        QCOMPARE(row.value("item_index").toLongLong(), lesson.items.at(1)->getCreateIndex());
        QCOMPARE(row.value("type").toInt(), 1);
    }

    void namesTagBothEndsOfATrigger()
    {
        ItemController* c = ItemController::instance();
        LessonPage lesson("PPP", {"1:0:1:0:0"});
        c->onImportComplete({lesson.page.get()}, false);
        c->setNamesVisible(true);
        // Item 0 triggers and item 1 is played, and both get a name tag. Item 2 is at neither end
        // and gets no marker.
        for (int i : {0, 1}) {
            NumberName* marker = c->marker(lesson.items.at(i)->uuidString());
            QVERIFY(marker);
            QCOMPARE(marker->nameItem()->text(), QStringLiteral("Picture%1").arg(i + 1));
            QVERIFY(marker->nameItem()->isVisible());
        }
        QVERIFY(!c->marker(lesson.items.at(2)->uuidString()));
    }

    void namesCountPerType()
    {
        ItemController* c = ItemController::instance();
        LessonPage lesson("PAPP");
        // The page has no effects and is only made current, not loaded. Its items are offered as
        // trigger sources all the same, each type with its own count.
        c->setCurrentScene(lesson.page.get());
        const QList<QPair<QString, QString>> sources = c->triggerSources();
        QStringList names;
        for (const auto& source : sources)
            names << source.second;
        QCOMPARE(names, (QStringList{"Picture1", "Audio1", "Picture2", "Picture3"}));
        QCOMPARE(sources.at(1).first, lesson.items.at(1)->uuidString());
    }

    void lastEffectRemovedEmptiesThePage()
    {
        ItemController* c = ItemController::instance();
        LessonPage lesson("P", {"0:0:1:0"});
        LessonPage other("P", {"0:0:1:0"});
        c->onImportComplete({lesson.page.get(), other.page.get()}, false);
        c->setCurrentScene(lesson.page.get());
        QVERIFY(c->marker(lesson.items.first()->uuidString()));

        // The effect is kept in two places, as a record on the item and as an entry in the page's
        // list. Both are cleared before updatePlaylist() rebuilds the views.
        lesson.items.first()->itemEffectData()->setEffectData(0, {{"action", 0}, {"type", 0}});
        lesson.page->sceneEffectData()->setItemEffectList({});
        QSignalSpy changed(c, &ItemController::sgnlPlaylistChanged);
        c->updatePlaylist(lesson.page.get());
        // The change to an empty playlist has to be announced too, or a listener would go on
        // showing the old rows.
        QCOMPARE(changed.count(), 1);
        QVERIFY(changed.first().first().value<Playlist>().isEmpty());
        QVERIFY(!c->marker(lesson.items.first()->uuidString()));
        QVERIFY(!c->hasNextStep(lesson.page.get()));

        // Back on the page later, it is still empty.
        c->setCurrentScene(other.page.get());
        c->setCurrentScene(lesson.page.get());
        QVERIFY(changed.last().first().value<Playlist>().isEmpty());
        QVERIFY(c->playlist(lesson.page.get()).isEmpty());
    }

    void reloadKeepsOneMarker()
    {
        // Loading the same pages again leaves one label column and one tag.
        ItemController* c = ItemController::instance();
        LessonPage lesson("PP", {"1:0:1:0:0", "1:1:8:0"});
        c->onImportComplete({lesson.page.get()}, false);
        c->onImportComplete({lesson.page.get()}, false);
        c->setNamesVisible(true);
        EffectItem* item = lesson.items.at(1);
        int markers = 0;
        // The label column and the name tag answer to the same type, so one of each makes 2. A
        // second load that left the old markers in place would count more.
        for (QGraphicsItem* child : item->childItems())
            markers += child->type() == ItemNumber::Type;
        QCOMPARE(markers, 2);
        // The number item stored with the item's data must be the one attached to it now, not one
        // from the first load.
        QCOMPARE(item->itemEffectData()->numberItem()->parentItem(), item);
    }

    void markersFollowTheShownPage()
    {
        // After loading, the page shown while preparing has its own markers.
        ItemController* c = ItemController::instance();
        LessonPage first("P", {"0:0:1:0"});
        LessonPage second("P", {"0:0:1:0"});
        c->onImportComplete({first.page.get(), second.page.get()}, false);
        c->setCurrentScene(first.page.get());
        NumberName* marker = c->marker(first.items.first()->uuidString());
        QVERIFY(marker);
        QVERIFY(marker->numberItem()->isVisible());
        // The second page was loaded last, but markers belong to the page being shown, so its item
        // has none.
        QVERIFY(!c->marker(second.items.first()->uuidString()));
    }

private:
    // installTranslator() does not take ownership, so the translator is a member and lives as long
    // as the tests.
    QTranslator m_translator;
};

QTEST_MAIN(TstEffectPlaylist)
#include "tst_effectplaylist.moc"
