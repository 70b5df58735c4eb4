// The page-transition page of the side panel driven by clicks: the records
// it hands to the real page-transition controller (stored on the current
// page as undo steps), the rows it shows, the usage-log codes, apply to all,
// and an empty record putting the panel back to its start values.

#include "PanelControls.h"
#include "SceneBase.h"
#include "SceneController.h"
#include "SceneEffectWidget.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmTestUsageLog.h"
#include "SceneEffectData.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QUndoStack>
#include <QtTest>

#include <memory>

namespace {

constexpr int kPages = 3;

QVariantHash record(int type, int duration, int direction)
{
    return {{"type", type}, {"duration", duration}, {"direction", direction}};
}

QString pngPath(const QString& name)
{
    const QString dir = LmTestPaths::testBuildDir("/png");
    QDir().mkpath(dir);
    return dir + '/' + name;
}

} // namespace

class TstTransitionPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_translator.load(QStringLiteral(":/trans/LmAnimation_CN")));
        QCoreApplication::installTranslator(&m_translator);
    }
    void init()
    {
        m_view.reset(new LmGraphicsView);
        m_view->resize(320, 180);
        m_pages.clear();
        QList<LmGraphicsScene*> list;
        for (int i = 0; i < kPages; ++i) {
            m_pages.emplace_back(new LmGraphicsScene);
            m_pages.back()->setSceneRect(0, 0, 320, 180);
            list << m_pages.back().get();
        }
        SceneController* c = SceneController::instance();
        c->setView(m_view.get());
        c->setSceneList(list);
        c->resetPages();
        c->setTeaching(false);
        c->setCurrentPage(1);
        m_panel.reset(new SceneEffectWidget);
        m_panel->resize(330, 420);
        m_panel->show();
    }
    void cleanup()
    {
        SceneController* c = SceneController::instance();
        c->stopTransition();
        m_panel.reset();
        c->setSceneList({});
        c->setView(nullptr);
        m_view.reset();
        m_pages.clear();
    }

    void startsWithoutTransition()
    {
        QVERIFY(m_panel->typeGroup()->button(SET_None)->isChecked());
        QVERIFY(m_panel->findChild<QWidget*>("wdDuration")->isHidden());
        QVERIFY(m_panel->findChild<QWidget*>("wdDirection")->isHidden());
        QCOMPARE(m_panel->findChild<QDoubleSpinBox*>("sbDuration")->value(), 0.5);
        // The type buttons carry the translated names, in type order.
        const QStringList names{"无效果", "淡入", "推入", "旋转", "分割", "交换", "圆形", "揭开"};
        for (int type = 0; type < names.size(); ++type) {
            auto* name = m_panel->typeGroup()->button(type)->findChild<QLabel*>("name");
            QCOMPARE(name->text(), names.at(type));
        }
    }

    // Clicks on type buttons (and a direction or a typed time after them).
    void clicks_data()
    {
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<int>("direction"); // chosen in the drop-down, -1 for none
        QTest::addColumn<double>("seconds"); // typed into the spin box, 0 for none
        QTest::addColumn<QVariantHash>("stored");
        QTest::addColumn<bool>("durationShown");
        QTest::addColumn<bool>("directionShown");
        QTest::addColumn<int>("steps");
        QTest::newRow("fade") << QList<int>{SET_Dan} << -1 << 0.0 << record(1, 500, 0) << true << false << 1;
        QTest::newRow("push") << QList<int>{SET_Push} << -1 << 0.0 << record(2, 500, 0) << true << true << 1;
        QTest::newRow("uncover to the bottom")
            << QList<int>{SET_UnCover} << int(SED_ToBottom) << 0.0 << record(7, 500, 3) << true << true << 2;
        QTest::newRow("none after push")
            << QList<int>{SET_Push, SET_None} << -1 << 0.0 << record(0, 500, 0) << false << false << 2;
        QTest::newRow("rotate for 2.3 s")
            << QList<int>{SET_Rotate} << -1 << 2.3 << record(3, 2300, 0) << true << false << 2;
        QTest::newRow("circle clicked twice")
            << QList<int>{SET_Circle, SET_Circle} << -1 << 0.0 << record(6, 500, 0) << true << false << 2;
    }
    void clicks()
    {
        QFETCH(QList<int>, types);
        QFETCH(int, direction);
        QFETCH(double, seconds);
        QFETCH(QVariantHash, stored);
        QFETCH(bool, durationShown);
        QFETCH(bool, directionShown);
        QFETCH(int, steps);
        QHash<int, int> logsBefore;
        for (int type = SET_None; type <= SET_UnCover; ++type)
            logsBefore.insert(type, lmUsageLogCount(121001 + type));

        for (int type : types)
            QTest::mouseClick(m_panel->typeGroup()->button(type), Qt::LeftButton);
        if (direction >= 0) {
            auto* combo = m_panel->findChild<ComboBox*>("cbDrct");
            QTest::mouseClick(combo, Qt::LeftButton);
            auto* menu = combo->findChild<Menu*>();
            QVERIFY(menu);
            // The four push directions, never in or out.
            QCOMPARE(menu->entries().size(), 4);
            QCOMPARE(menu->entries().at(direction)->text(), SceneController::sceneEffectDirectionNames.value(direction));
            menu->entries().at(direction)->click();
            QCOMPARE(combo->text(), SceneController::sceneEffectDirectionNames.value(direction));
        }
        if (seconds > 0) {
            auto* spin = m_panel->findChild<QDoubleSpinBox*>("sbDuration");
            spin->setValue(seconds);
            emit spin->editingFinished();
        }

        QCOMPARE(m_pages.at(1)->sceneEffectData()->getEffectData(), stored);
        QCOMPARE(m_pages.at(0)->sceneEffectData()->getEffectData(), QVariantHash());
        QCOMPARE(m_view->undoStack()->count(), steps);
        QCOMPARE(!m_panel->findChild<QWidget*>("wdDuration")->isHidden(), durationShown);
        QCOMPARE(!m_panel->findChild<QWidget*>("wdDirection")->isHidden(), directionShown);
        QVERIFY(m_panel->typeGroup()->button(types.last())->isChecked());
        // One log line per click on a type other than none.
        for (int type = SET_None; type <= SET_UnCover; ++type) {
            const int clicked = type == SET_None ? 0 : int(types.count(type));
            QCOMPARE(lmUsageLogCount(121001 + type) - logsBefore.value(type), clicked);
        }
        // Every commit previews from the page before into the current one.
        QCOMPARE(SceneController::instance()->animation()->state() == QAbstractAnimation::Running,
                 stored.value("type").toInt() != SET_None);
        if (direction >= 0) {
            QApplication::processEvents(); // pending layouts, as the event loop would
            QVERIFY(m_panel->grab().save(pngPath("transition_panel_uncover.png")));
        }
    }

    void applyToAll()
    {
        m_pages.at(2)->sceneEffectData()->setEffectData(record(5, 900, 0));
        QTest::mouseClick(m_panel->typeGroup()->button(SET_Dan), Qt::LeftButton);
        auto* spin = m_panel->findChild<QDoubleSpinBox*>("sbDuration");
        spin->setValue(1.5);
        emit spin->editingFinished();
        const int steps = m_view->undoStack()->count();
        QTest::mouseClick(m_panel->findChild<QPushButton*>("pbApplyAll"), Qt::LeftButton);
        for (const auto& page : m_pages)
            QCOMPARE(page->sceneEffectData()->getEffectData(), record(1, 1500, 0));
        QCOMPARE(m_view->undoStack()->count(), steps + 1); // one macro
        m_view->undoStack()->undo();
        QCOMPARE(m_pages.at(0)->sceneEffectData()->getEffectData(), QVariantHash());
        QCOMPARE(m_pages.at(2)->sceneEffectData()->getEffectData(), record(5, 900, 0));
    }

    // A page without a transition shows "none" and the start values, so that
    // apply to all sends no values of the page shown before.
    void emptyRecordResets()
    {
        m_panel->syncSceneEffect(record(SET_Push, 3000, SED_ToTop));
        QVERIFY(m_panel->typeGroup()->button(SET_Push)->isChecked());
        QCOMPARE(m_panel->findChild<QDoubleSpinBox*>("sbDuration")->value(), 3.0);
        QCOMPARE(m_panel->findChild<ComboBox*>("cbDrct")->text(), SceneController::sceneEffectDirectionNames.value(2));
        QVERIFY(!m_panel->findChild<QWidget*>("wdDirection")->isHidden());
        QCOMPARE(m_view->undoStack()->count(), 0); // showing commits nothing

        m_panel->syncSceneEffect(QVariantHash());
        QVERIFY(m_panel->typeGroup()->button(SET_None)->isChecked());
        QVERIFY(m_panel->findChild<QWidget*>("wdDuration")->isHidden());
        QVERIFY(m_panel->findChild<QWidget*>("wdDirection")->isHidden());
        QCOMPARE(m_panel->findChild<QDoubleSpinBox*>("sbDuration")->value(), 0.5);
        QTest::mouseClick(m_panel->findChild<QPushButton*>("pbApplyAll"), Qt::LeftButton);
        for (const auto& page : m_pages)
            QCOMPARE(page->sceneEffectData()->getEffectData(), record(0, 500, 0));

        // A type the panel does not know checks nothing new and keeps the rows.
        m_panel->syncSceneEffect(record(SET_Circle, 800, 0));
        m_panel->syncSceneEffect(record(42, 100, 0));
        QVERIFY(m_panel->typeGroup()->button(SET_Circle)->isChecked());
        QVERIFY(!m_panel->findChild<QWidget*>("wdDuration")->isHidden());
        QCOMPARE(m_panel->duration(), 800);
    }

    // The controller's page switch reaches the panel through the side panel;
    // here the page's record is shown straight from the controller.
    void showsThePageRecord()
    {
        m_pages.at(1)->sceneEffectData()->setEffectData(record(SET_UnCover, 1200, SED_ToRight));
        connect(SceneController::instance(), &SceneController::sgnlSwitchScenePage, m_panel.get(),
                &SceneEffectWidget::syncSceneEffect);
        SceneController::instance()->refreshScenePage();
        QVERIFY(m_panel->typeGroup()->button(SET_UnCover)->isChecked());
        QCOMPARE(m_panel->findChild<QDoubleSpinBox*>("sbDuration")->value(), 1.2);
        QCOMPARE(m_panel->findChild<ComboBox*>("cbDrct")->text(), SceneController::sceneEffectDirectionNames.value(1));
        QApplication::processEvents(); // pending layouts, as the event loop would
        QVERIFY(m_panel->grab().save(pngPath("transition_panel_page_record.png")));
    }

    // A time being typed when the panel goes is not committed by its end.
    void closingCommitsNothing()
    {
        auto* spin = m_panel->findChild<QDoubleSpinBox*>("sbDuration");
        QApplication::setActiveWindow(m_panel.get());
        spin->setFocus();
        spin->setValue(4.0);
        const int steps = m_view->undoStack()->count();
        m_panel.reset();
        QCOMPARE(m_view->undoStack()->count(), steps);
    }

private:
    QTranslator m_translator;
    std::unique_ptr<LmGraphicsView> m_view;
    std::vector<std::unique_ptr<LmGraphicsScene>> m_pages;
    std::unique_ptr<SceneEffectWidget> m_panel;
};

QTEST_MAIN(TstTransitionPanel)
#include "tst_transitionpanel.moc"
