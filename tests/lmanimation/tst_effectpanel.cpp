// The item effect page of the side panel: the record each click hands to
// the controller, the rows shown, remembered directions, exit labels, the
// selection's records shown, and a time change through the real controller
// that keeps each item's own trigger and trigger source.

#include "ItemController.h"
#include "ItemEffectWidget.h"
#include "PanelCalls.h"
#include "PanelControls.h"
#include "tst_lessonpage.h"

#include "LmGraphicsView.h"
#include "LmTestUsageLog.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// Keeps what the panel hands over instead of changing items.
class Recorder : public PanelCalls
{
public:
    // Records are kept in the order of the calls, so last() is the result of the latest click and
    // the size tells how many times the panel handed something over.
    void applyToSelection(const QVariantHash& record) override { records << record; }
    QList<QVariantHash> records;
};

// Builds the full record expected for a newly chosen effect, with trigger 0 and no trigger source.
// A type without directions passes an invalid QVariant, but the "direction" key is still there,
// and comparing two hashes takes the keys into account.
QVariantHash effect(int action, int type, int duration, const QVariant& direction)
{
    return {{"duration", duration}, {"direction", direction}, {"type", type},
            {"trigger", 0},         {"triggersource", QString()}, {"action", action}};
}

QString pngPath(const QString& name)
{
    const QString dir = LmTestPaths::testBuildDir("/png");
    // Saving a picture does not create missing folders, so the folder is made first.
    QDir().mkpath(dir);
    return dir + '/' + name;
}

// Picks a direction as a user would, by opening the drop-down and clicking an entry. Menu entries
// and combo items share their order, so the index of the wanted value among the items is also the
// index of the entry to click.
void chooseDirection(ComboBox* combo, int value)
{
    QTest::mouseClick(combo, Qt::LeftButton);
    Menu* menu = combo->findChild<Menu*>();
    QVERIFY(menu);
    const QList<QPair<int, QString>> items = combo->items();
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).first == value) {
            menu->entries().at(i)->click();
            return;
        }
    }
    QFAIL("no such direction entry");
}

} // namespace

// Most tests click or sync a fresh panel while the recorder stands in for the controller, then
// compare the last record and the visible rows. The last test takes the recorder away, so that the
// same panel changes real items. Sections are addressed by action throughout: 0 for entrance, 1
// for emphasis, 2 for exit.
class TstEffectPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_translator.load(QStringLiteral(":/trans/LmAnimation_CN")));
        // Installed before the first panel is built, because the label tests compare translated
        // text. The application keeps only a pointer, which is why the translator is a member and
        // not a local.
        QCoreApplication::installTranslator(&m_translator);
    }
    void init()
    {
        PanelCalls::setCurrent(&m_recorder);
        m_recorder.records.clear();
        // A new panel for each test and data row starts without the selections and times left by
        // the one before.
        m_panel.reset(new ItemEffectWidget);
        m_panel->resize(330, 900);
        m_panel->show();
    }
    void cleanup()
    {
        // The panel goes first, so that the recorder is still in place while it is being
        // destroyed.
        m_panel.reset();
        PanelCalls::setCurrent(nullptr);
    }

    void clicks_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("type");
        // With -1 no entry is clicked and the record must hold the type's starting direction, such
        // as 12 for the entrance blinds or 0 for the exit erase.
        QTest::addColumn<int>("direction"); // chosen afterwards, -1 for none
        QTest::addColumn<QVariantHash>("handed");
        QTest::addColumn<bool>("durationShown");
        QTest::addColumn<bool>("directionShown");
        const QVariant none;
        // Choosing none hands over just the type and the action, without time, direction or
        // trigger.
        QTest::newRow("in none") << 0 << 0 << -1 << QVariantHash{{"type", 0}, {"action", 0}} << false << false;
        QTest::newRow("fade in") << 0 << 1 << -1 << effect(0, 1, 600, none) << true << false;
        QTest::newRow("blinds in") << 0 << 2 << -1 << effect(0, 2, 600, 12) << true << true;
        QTest::newRow("erase in from the right") << 0 << 3 << 2 << effect(0, 3, 600, 2) << true << true;
        QTest::newRow("float in from below") << 0 << 4 << 6 << effect(0, 4, 600, 6) << true << true;
        QTest::newRow("scale in") << 0 << 5 << -1 << effect(0, 5, 600, none) << true << false;
        // The record still carries the 600 although this type shows no row for the time.
        QTest::newRow("drop in") << 0 << 7 << -1 << effect(0, 7, 600, none) << false << false;
        QTest::newRow("flash") << 1 << 8 << -1 << effect(1, 8, 600, none) << true << false;
        QTest::newRow("turn") << 1 << 11 << -1 << effect(1, 11, 600, none) << true << false;
        QTest::newRow("doing none") << 1 << 0 << -1 << QVariantHash{{"type", 0}, {"action", 1}} << false << false;
        QTest::newRow("blinds out vertical") << 2 << 14 << 13 << effect(2, 14, 600, 13) << true << true;
        QTest::newRow("erase out") << 2 << 15 << -1 << effect(2, 15, 600, 0) << true << true;
        QTest::newRow("jump out down") << 2 << 19 << 4 << effect(2, 19, 600, 4) << true << true;
        QTest::newRow("scale out") << 2 << 17 << -1 << effect(2, 17, 600, none) << true << false;
        QTest::newRow("rotate out") << 2 << 18 << -1 << effect(2, 18, 600, none) << true << false;
    }
    void clicks()
    {
        QFETCH(int, action);
        QFETCH(int, type);
        QFETCH(int, direction);
        QFETCH(QVariantHash, handed);
        QFETCH(bool, durationShown);
        QFETCH(bool, directionShown);
        // Counted before the click and compared as a difference, since earlier rows may have
        // logged the same type already.
        const int logged = lmUsageLogCount(121008 + type);
        QTest::mouseClick(m_panel->typeGroup(action)->button(type), Qt::LeftButton);
        if (direction >= 0)
            chooseDirection(m_panel->directionBox(action), direction);
        // The type click hands over one record and the direction click a second one, which holds
        // both choices.
        QCOMPARE(m_recorder.records.size(), direction >= 0 ? 2 : 1);
        QCOMPARE(m_recorder.records.last(), handed);
        // isHidden() reads the row's own flag, so the result does not depend on whether its
        // parents are visible.
        QCOMPARE(!m_panel->durationRow(action)->isHidden(), durationShown);
        QCOMPARE(!m_panel->directionRow(action)->isHidden(), directionShown);
        // Choosing none logs nothing. Choosing a direction adds no entry either, so rows with two
        // records still expect one.
        QCOMPARE(lmUsageLogCount(121008 + type) - logged, type == 0 ? 0 : 1);
        if (directionShown)
            QCOMPARE(m_panel->directionBox(action)->text(),
                     ItemEffectWidget::directionLabel(action, handed.value("direction").toInt()));
        // The other sections stay as they were.
        for (int other = 0; other < 3; ++other) {
            if (other != action)
                QVERIFY(m_panel->typeGroup(other)->button(0)->isChecked());
        }
    }

    // The last direction chosen for a type is where it starts next time.
    void rememberedBlindsDirection()
    {
        QTest::mouseClick(m_panel->typeGroup(0)->button(ET_ShuttersIn), Qt::LeftButton);
        QCOMPARE(m_recorder.records.last().value("direction").toInt(), int(ED_Horizontal));
        chooseDirection(m_panel->directionBox(0), ED_Verticality);
        QCOMPARE(m_recorder.records.last().value("direction").toInt(), int(ED_Verticality));
        QTest::mouseClick(m_panel->typeGroup(0)->button(ET_FloatIn), Qt::LeftButton);
        // The vertical direction chosen for the blinds does not carry over to another type, which
        // begins with its own.
        QCOMPARE(m_recorder.records.last().value("direction").toInt(), int(ED_L2R));
        QTest::mouseClick(m_panel->typeGroup(0)->button(ET_ShuttersIn), Qt::LeftButton);
        QCOMPARE(m_recorder.records.last().value("direction").toInt(), int(ED_Verticality));
        // The exit blinds remember their own.
        QTest::mouseClick(m_panel->typeGroup(2)->button(ET_ShuttersOut), Qt::LeftButton);
        QCOMPARE(m_recorder.records.last().value("direction").toInt(), int(ED_Horizontal));
        // Emphasis has no directions to offer.
        QTest::mouseClick(m_panel->directionBox(1), Qt::LeftButton);
        // Clicking the emphasis drop-down is allowed, but its list stays empty.
        QVERIFY(m_panel->directionBox(1)->items().isEmpty());
    }

    void directionLabels_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("label");
        QTest::newRow("in 0") << 0 << 0 << "自左侧";
        QTest::newRow("in 6") << 0 << 6 << "自下方";
        // The same number reads the other way round for an exit: 0 is "from the left" on entrance
        // but "to the right" on exit, while 12 and 13 name an axis.
        QTest::newRow("out 0") << 2 << 0 << "向右侧";
        QTest::newRow("out 2") << 2 << 2 << "向左侧";
        QTest::newRow("out 4") << 2 << 4 << "向下方";
        QTest::newRow("out 6") << 2 << 6 << "向上方";
        QTest::newRow("out 12") << 2 << 12 << "水平";
        QTest::newRow("out 13") << 2 << 13 << "垂直";
    }
    void directionLabels()
    {
        QFETCH(int, action);
        QFETCH(int, direction);
        QFETCH(QString, label);
        QCOMPARE(ItemEffectWidget::directionLabel(action, direction), label);
        // A shown record labels its drop-down the same way.
        QList<QVariantHash> records{{{"type", 0}}, {{"type", 0}}, {{"type", 0}}};
        // The list index is the action, so only the tested section gets an effect. The label
        // depends on action and direction alone, which is why 12 and 13 can be shown with exit
        // type 15 as well.
        records[action] = effect(action, action == 0 ? 3 : 15, 700, direction);
        m_panel->syncEffectData(records);
        QCOMPARE(m_panel->directionBox(action)->text(), label);
        QVERIFY(m_recorder.records.isEmpty()); // showing hands nothing over
    }

    void syncShowsTheSelection()
    {
        // Nothing selected: "none" everywhere, no rows.
        m_panel->syncEffectData({{{"type", 0}}, {{"type", 0}}, {{"type", 0}}});
        // After three "none" records, each section checks its button 0 and hides both rows.
        for (int action = 0; action < 3; ++action) {
            QVERIFY(m_panel->typeGroup(action)->button(0)->isChecked());
            QVERIFY(m_panel->durationRow(action)->isHidden());
            QVERIFY(m_panel->directionRow(action)->isHidden());
        }
        // An empty list changes nothing.
        m_panel->syncEffectData({effect(0, 2, 2000, 13)});
        // The sync before it filled only the entrance section; the empty list must leave that as
        // it is and not reset it to "none".
        m_panel->syncEffectData({});
        QVERIFY(m_panel->typeGroup(0)->button(2)->isChecked());
        // Records hold milliseconds and the controls show seconds, so 2000 reads 2.0.
        QCOMPARE(m_panel->durationSpinBox(0)->value(), 2.0);
        QCOMPARE(m_panel->durationSlider(0)->value(), 2.0);
        QCOMPARE(m_panel->directionBox(0)->text(), QStringLiteral("垂直"));
        // A section's new effect takes the time last shown there.
        QTest::mouseClick(m_panel->typeGroup(0)->button(ET_DanIn), Qt::LeftButton);
        // The 2000 comes from the record that was shown, in place of the 600 a fresh panel would
        // hand over.
        QCOMPARE(m_recorder.records.last().value("duration").toInt(), 2000);
        // The shown blinds direction is remembered.
        QTest::mouseClick(m_panel->typeGroup(0)->button(ET_ShuttersIn), Qt::LeftButton);
        // The vertical direction was only shown by the sync and never clicked, yet it counts as
        // the last one used for the blinds.
        QCOMPARE(m_recorder.records.last().value("direction").toInt(), int(ED_Verticality));

        // Two items, as the controller merges them: the entrance types differ,
        // their times agree; the emphasis is the same; the exits differ in time.
        resetController();
        LessonPage lesson("PP");
        // The effects are set on the items directly; the controller serves here only to merge
        // them, and the recorder stays in place.
        lesson.items.at(0)->itemEffectData()->setEffectData(0, effect(0, 3, 800, 0));
        lesson.items.at(1)->itemEffectData()->setEffectData(0, effect(0, 4, 800, 2));
        lesson.items.at(0)->itemEffectData()->setEffectData(1, effect(1, 9, 500, QVariant()));
        lesson.items.at(1)->itemEffectData()->setEffectData(1, effect(1, 9, 500, QVariant()));
        lesson.items.at(0)->itemEffectData()->setEffectData(2, effect(2, 13, 900, QVariant()));
        lesson.items.at(1)->itemEffectData()->setEffectData(2, effect(2, 13, 1000, QVariant()));
        const QList<LmItem*> items{lesson.items.at(0), lesson.items.at(1)};
        m_panel->syncEffectData(ItemController::instance()->commonEffectData(items));
        // QButtonGroup reports -1 when no button is checked, which differs from "none", whose
        // button has id 0.
        QCOMPARE(m_panel->typeGroup(0)->checkedId(), -1); // mixed: nothing checked
        QVERIFY(!m_panel->durationRow(0)->isHidden());
        // Both entrances last 800, so the shared time is shown as 0.8 although the types differ.
        QCOMPARE(m_panel->durationSpinBox(0)->value(), 0.8);
        QVERIFY(m_panel->directionRow(0)->isHidden()); // mixed direction
        QCOMPARE(m_panel->typeGroup(1)->checkedId(), 9);
        QVERIFY(!m_panel->durationRow(1)->isHidden());
        QCOMPARE(m_panel->typeGroup(2)->checkedId(), 13);
        // The exit type is shared and stays checked, but 900 and 1000 have no common value to
        // show.
        QVERIFY(m_panel->durationRow(2)->isHidden()); // mixed time
        QApplication::processEvents(); // pending layouts, as the event loop would
        QVERIFY(m_panel->grab().save(pngPath("effect_panel_mixed.png")));
    }

    // A time change made for two selected items through the real controller:
    // each keeps its own trigger and trigger source; an item that had no
    // entrance gets one that starts on the page key.
    void timeChangeKeepsTriggers()
    {
        // Takes the recorder out, so that the panel's change reaches the real controller and the
        // items.
        PanelCalls::setCurrent(nullptr);
        resetController();
        LmGraphicsView view;
        ItemController* controller = ItemController::instance();
        controller->setView(&view);
        // The fields are item, action, type, trigger and, optionally, the trigger source item.
        // "1:0:1:2:2" gives item 1 an entrance of type 1 that starts after (2) and names item 2 as
        // its source. Item 2 itself has no effect.
        LessonPage lesson("PPP", {"0:0:1:1", "1:0:1:2:2"});
        controller->onImportComplete({lesson.page.get()}, false);
        controller->setCurrentScene(lesson.page.get());
        for (EffectItem* item : lesson.items) {
            // The flag has to come first, because Qt ignores selecting an item that is not
            // selectable. The loop selects all three items.
            item->setFlag(QGraphicsItem::ItemIsSelectable);
            item->setSelected(true);
        }
        const QString source = lesson.items.at(2)->uuidString();
        // The panel shows the data of the first two items only, but the change goes to the whole
        // selection, so the third item is affected too.
        m_panel->syncEffectData(controller->commonEffectData({lesson.items.at(0), lesson.items.at(1)}));
        auto* spin = m_panel->durationSpinBox(0);
        spin->setValue(2.3);
        // Setting the value from code does not emit this signal, so it is sent by hand, as Enter
        // or leaving the field would do.
        emit spin->editingFinished();

        const QVariantHash first = lesson.items.at(0)->itemEffectData()->getEffectData(0);
        const QVariantHash second = lesson.items.at(1)->itemEffectData()->getEffectData(0);
        const QVariantHash third = lesson.items.at(2)->itemEffectData()->getEffectData(0);
        QCOMPARE(first.value("duration").toInt(), 2300);
        QCOMPARE(second.value("duration").toInt(), 2300);
        QCOMPARE(first.value("trigger").toInt(), int(ETR_Sync));
        QCOMPARE(first.value("triggersource").toString(), QString());
        // The first item starts together with its predecessor and the second after it; a merged
        // record written back whole would have given both the same trigger and source.
        QCOMPARE(second.value("trigger").toInt(), int(ETR_After));
        QCOMPARE(second.value("triggersource").toString(), source);
        // The third item had no entrance, so it receives a new one with the changed time, the page
        // trigger and no source.
        QCOMPARE(third.value("duration").toInt(), 2300);
        QCOMPARE(third.value("trigger").toInt(), int(ETR_Page));
        QCOMPARE(third.value("triggersource").toString(), QString());
        // The change to all three items is one undo step.
        QCOMPARE(view.undoStack()->count(), 1);
        controller->stop();
        // The view is a local while the controller lives on, so the controller has to let go of it
        // before the function ends.
        controller->setView(nullptr);
        // init() of this class does not reset the controller, so the test clears up what it left
        // there.
        resetController();
    }

private:
    QTranslator m_translator;
    Recorder m_recorder;
    // Declared after the recorder and therefore destroyed before it.
    std::unique_ptr<ItemEffectWidget> m_panel;
};

QTEST_MAIN(TstEffectPanel)
#include "tst_effectpanel.moc"
