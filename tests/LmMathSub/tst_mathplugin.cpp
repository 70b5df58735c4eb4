// The mathematics plug-in in the board's windows: its panels and pop-ups in
// both scenarios, the dispatch of a chosen word to the current page (items,
// dialog requests, pictures, usage logs), paste, the page section, and the
// page's input shared with the pen and text cores.

#include "LmMathCore.h"
#include "LmMathPopups.h"
#include "LmMathSubImpl.h"
#include "LmSolidFigureItems.h"
#include "LmTestEventBus.h"
#include "LmTestUsageLog.h"

#include "LmBoardTool.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmPrepareMainUI.h"
#include "LmScenario.h"
#include "LmSubjectArea.h"
#include "LmToolAction.h"

#include <QDomDocument>
#include <QGridLayout>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

namespace {

const QString kAddImg = QStringLiteral("org/vantrel/view/addImg");
const QString kMathDialog = QStringLiteral("org/vantrel/LmBoard/LmMath");
const QString kFunctionDialog = QStringLiteral("org/vantrel/LmBoard/Function");
const QString kImg = QStringLiteral(":/mathsub/res/imgs/4k_img/4k_%1.png");

QList<QGraphicsItem*> itemsOfType(QGraphicsScene* page, int type)
{
    QList<QGraphicsItem*> list;
    for (QGraphicsItem* item : page->items())
        if (item->type() == type)
            list << item;
    return list;
}

QList<QToolButton*> panelButtons(QWidget* panel)
{
    QList<QToolButton*> list;
    for (QToolButton* b : panel->findChildren<QToolButton*>())
        if (b->objectName().startsWith(QLatin1String(":/mathsub/res/imgs/icon_img/")))
            list << b;
    return list;
}

// A core that takes every press of its styluses and counts what it gets.
class RecordingCore : public QObject, public LmObjectCore
{
public:
    RecordingCore(QObject* parent, QList<int> styluses) : QObject(parent) { setSurportTypeList(styluses); }
    bool inputDevicePress(const QPointF&, const double&) override { ++presses; return true; }
    bool inputDeviceMove(const QPointF&, const double&) override { ++moves; return true; }
    bool inputDeviceRelease() override { ++releases; return true; }
    QString exportName() const override { return QStringLiteral("Recording%1").arg(surportTypeList().first()); }
    void exportSceneXml(QDomDocument*, QDomElement*, const QString&) override {}
    void importSceneXml(QDomDocument*, QDomElement*, const QString&) override {}
    int presses = 0, moves = 0, releases = 0;
};

// A core asked first that turns a press into a selection press, as the
// instruments do with a pen press on their edge.
class TakeOverCore : public RecordingCore
{
public:
    TakeOverCore(QObject* parent, LmGraphicsView* view) : RecordingCore(parent, {0}), m_view(view)
    {
        setProperty("inputCoreFirst", true);
    }
    bool inputDevicePress(const QPointF& pos, const double& pressure) override
    {
        RecordingCore::inputDevicePress(pos, pressure);
        m_view->setStylus(3);
        return true;
    }
    bool inputDeviceRelease() override
    {
        RecordingCore::inputDeviceRelease();
        m_view->setStylus(0);
        return true;
    }

private:
    LmGraphicsView* m_view;
};

} // namespace

class tst_MathPlugin : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_storage;
    ctkPluginContext* m_context = nullptr;
    LmTestEventRecorder m_recorder;
    LmMainController* c = nullptr;
    LmMathSubImpl* m_impl = nullptr;

    void start(int scenario, bool windows = true)
    {
        delete LmMainController::getInstance();
        delete m_impl;
        c = LmMainController::getInstance();
        c->setScenarioType(scenario);
        if (windows)
            c->initUI();
        m_impl = new LmMathSubImpl(m_context);
        m_impl->installTranslator(QStringLiteral("CN"));
        if (windows)
            c->addCoreInterface(m_impl);
    }

    LmGraphicsScene* page() const { return c->mainView()->lmScene(); }

    // Every event posted before this call has been delivered when it returns.
    void flushEvents()
    {
        static int serial = 0;
        const QString mark = QString::number(++serial);
        lmPostEvent(m_context, kAddImg, QStringLiteral("flush"), mark, QStringLiteral("test"));
        auto arrived = [this, mark]() {
            for (const ctkEvent& e : m_recorder.events(kAddImg))
                if (e.getProperty(QStringLiteral("content")).toString() == mark)
                    return true;
            return false;
        };
        QTRY_VERIFY(arrived());
    }

    int addImgCount() const
    {
        int n = 0;
        for (const ctkEvent& e : m_recorder.events(kAddImg))
            n += e.getProperty(QStringLiteral("title")).toString() != QLatin1String("flush");
        return n;
    }

private slots:
    void initTestCase()
    {
        m_context = lmStartEventBus(m_storage.path());
        QVERIFY(m_context);
        m_recorder.listen(m_context, kAddImg);
        m_recorder.listen(m_context, kMathDialog);
        m_recorder.listen(m_context, kFunctionDialog);
    }

    void cleanup()
    {
        delete LmMainController::getInstance();
        delete m_impl;
        m_impl = nullptr;
        m_recorder.clear();
    }

    void cleanupTestCase()
    {
        ctkPluginFrameworkLauncher::stop();
    }

    // A panel choice: the item it makes (type, 0 for none), the event it
    // posts (topic, empty for none) and the usage log it writes.
    void dispatch_data()
    {
        QTest::addColumn<QString>("dest");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<int>("log");
        QTest::newRow("cone") << kImg.arg("cone") << 65600 << QString() << 113018;
        QTest::newRow("cube") << kImg.arg("cube") << 65601 << QString() << 113016;
        QTest::newRow("cylinder") << kImg.arg("cylinder") << 65602 << QString() << 113017;
        QTest::newRow("cone and cube") << QStringLiteral("cube_cone") << 65600 << QString() << 113018;
        QTest::newRow("formula") << QStringLiteral("LmMathEquation") << 0 << kMathDialog << 0;
        QTest::newRow("function") << QStringLiteral("LmMathFunction") << 0 << kFunctionDialog << 0;
        QTest::newRow("unknown word") << QStringLiteral(":/pics/sun.png") << 0 << kAddImg << 0;
    }

    void dispatch()
    {
        QFETCH(QString, dest);
        QFETCH(int, type);
        QFETCH(QString, topic);
        QFETCH(int, log);
        start(LmScenarioClassing);
        QVERIFY(m_impl->initInterface());
        QUndoStack* stack = c->mainView()->undoStack();
        const int steps = stack->count();
        const int logs = log ? lmUsageLogCount(log) : 0;
        m_impl->slotShowSubjectPic(dest, 120, 90, 0x14A4, 0, 0);
        flushEvents();
        if (type) {
            const QList<QGraphicsItem*> made = itemsOfType(page(), type);
            QCOMPARE(made.size(), 1);
            QCOMPARE(made.first(), m_impl->lastCreated());
            QCOMPARE(made.first()->pos(), QPointF(0, 0));
            QVERIFY(made.first()->isSelected());
            QCOMPARE(stack->count(), steps + 1);
            QCOMPARE(lmUsageLogCount(log), logs + 1);
            stack->undo();
            QVERIFY(itemsOfType(page(), type).isEmpty());
        } else {
            QCOMPARE(stack->count(), steps);
        }
        QCOMPARE(m_recorder.count(kMathDialog), topic == kMathDialog ? 1 : 0);
        QCOMPARE(m_recorder.count(kFunctionDialog), topic == kFunctionDialog ? 1 : 0);
        QCOMPARE(addImgCount(), topic == kAddImg ? 1 : 0);
        if (!topic.isEmpty()) {
            const ctkEvent e = m_recorder.events(topic).first();
            if (topic == kAddImg) {
                QCOMPARE(e.getProperty(QStringLiteral("title")).toString(), QStringLiteral("addImg"));
                QCOMPARE(e.getProperty(QStringLiteral("content")).toString(), dest);
                QCOMPARE(e.getProperty(QStringLiteral("imgWidth")).toInt(), 120);
                QCOMPARE(e.getProperty(QStringLiteral("imgHeight")).toInt(), 90);
                QCOMPARE(e.getProperty(QStringLiteral("flags")).toInt(), 0x14A4);
            } else {
                QCOMPARE(e.getProperty(QStringLiteral("title")).toString(),
                         topic == kMathDialog ? QStringLiteral("openMathDialog") : QStringLiteral("openFunctionDialog"));
                QCOMPARE(e.getProperty(QStringLiteral("sender")).toString(), QStringLiteral("LmMathSub"));
            }
        }
    }

    // A tool word on a page without a core (or a tool whose items come
    // later) makes nothing and posts no picture of its carrier path.
    void toolWithoutCore_data()
    {
        QTest::addColumn<QString>("dest");
        QTest::addColumn<bool>("removeCore");
        QTest::newRow("cone, no core") << kImg.arg("cone") << true;
        QTest::newRow("ruler, not yet") << kImg.arg("ruler") << false;
        QTest::newRow("triangle, not yet") << kImg.arg("triangle") << false;
    }

    void toolWithoutCore()
    {
        QFETCH(QString, dest);
        QFETCH(bool, removeCore);
        start(LmScenarioClassing);
        QVERIFY(m_impl->initInterface());
        if (removeCore)
            m_impl->removeScene(page());
        const int items = page()->items().size();
        m_impl->slotShowSubjectPic(dest, 100, 100, 0, 0, 0);
        flushEvents();
        QCOMPARE(addImgCount(), 0);
        QCOMPARE(page()->items().size(), items);
        QVERIFY(!m_impl->createItemByDest(dest));
    }

    // The teaching board: the panel titled "数学" in subject slot 1 with its
    // twenty buttons in three groups of 7, 10 and 3; a second call builds
    // nothing; the tab scenario takes nothing.
    void classroom()
    {
        start(LmScenarioClassing);
        QVERIFY(m_impl->initInterface());
        LmBaseSubLib* panel = m_impl->classroomPanel();
        QVERIFY(panel);
        LmSubjectArea* area = c->mainWidget()->getBoardTool()->subjectArea();
        QVERIFY(area);
        const int index = area->indexOf(panel);
        QVERIFY(index >= 0);
        QCOMPARE(area->tabText(index), QString::fromUtf8("数学"));
        QCOMPARE(panelButtons(panel).size(), 20);
        QVERIFY(m_impl->initInterface());
        QCOMPARE(area->subjectPanels().count(panel), 1);
        const QList<QJsonObject> groups = lmMathConfigGroups(QStringLiteral(":/mathsub/res/button_config.json"));
        QCOMPARE(groups.size(), 3);
        QList<int> sizes;
        for (const QJsonObject& g : groups) {
            sizes << g.value(QStringLiteral("button")).toArray().size();
            for (const QJsonValue& b : g.value(QStringLiteral("button")).toArray())
                QVERIFY(QFile::exists(b.toObject().value(QStringLiteral("icon_normal")).toString()));
        }
        QCOMPARE(sizes, (QList<int>{7, 10, 3}));
        panel->resize(420, 640);
        panel->grab().save(QStringLiteral(LM_TEST_BUILD_DIR "/math_panel_classroom.png"));

        // The panel's cone button puts a cone on the page.
        for (QToolButton* b : panelButtons(panel))
            if (b->objectName().endsWith(QLatin1String("icon_cone.svg")))
                b->click();
        QCOMPARE(itemsOfType(page(), 65600).size(), 1);

        start(LmScenarioTab);
        QVERIFY(!m_impl->initInterface());
    }

    // Preparation: the panel and the two tools pop-up buttons, added once.
    void preparation()
    {
        start(LmScenarioPrepare);
        QVERIFY(m_impl->initInterface());
        QVERIFY(m_impl->preparePanel());
        // The preparation panel builds when it is first shown.
        c->prepareMainWidget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(c->prepareMainWidget()));
        QTRY_VERIFY(m_impl->preparePanel()->isVisible());
        QCOMPARE(panelButtons(m_impl->preparePanel()).size(), 20);
        const QList<QWidget*> buttons = m_impl->toolButtons();
        QCOMPARE(buttons.size(), 2);
        QWidget* tools = c->prepareMainWidget()->getToolsPopupWidget();
        for (QWidget* b : buttons)
            QCOMPARE(b->parentWidget(), tools);
        QCOMPARE(static_cast<LmToolAction*>(buttons[0])->text(), QString::fromUtf8("几何"));
        QCOMPARE(static_cast<LmToolAction*>(buttons[1])->text(), QString::fromUtf8("尺规"));
        const int inTools = tools->findChildren<LmToolAction*>().size();
        QVERIFY(m_impl->initInterface());
        QCOMPARE(m_impl->toolButtons().size(), 2);
        QCOMPARE(tools->findChildren<LmToolAction*>().size(), inTools);
        m_impl->preparePanel()->resize(420, 640);
        m_impl->preparePanel()->grab().save(QStringLiteral(LM_TEST_BUILD_DIR "/math_panel_prepare.png"));
    }

    // The instrument pop-up: the five instruments in order, no formula or
    // function; the figure pop-up: ten plane figures in rows of five and the
    // three solids. Opening logs; a choice makes its item, logs, closes and
    // frees the pop-up.
    void popups()
    {
        start(LmScenarioPrepare);
        QVERIFY(m_impl->initInterface());
        const int gaugeLogs = lmUsageLogCount(113038);
        m_impl->slotShowGaugePopup();
        QPointer<LmGaugePopup> gauge = m_impl->gaugePopup();
        QVERIFY(gauge);
        QCOMPARE(lmUsageLogCount(113038), gaugeLogs + 1);
        QStringList words;
        for (QToolButton* b : gauge->itemButtons())
            words << LmMathSubImpl::toolWords().value(LmMathSubImpl::toolIndex(b->property("destFile").toString()));
        QCOMPARE(words, (QStringList{"trianglePlate1", "trianglePlate2", "ruler", "protractor", "compasses"}));
        gauge->grab().save(QStringLiteral(LM_TEST_BUILD_DIR "/math_popup_gauge.png"));
        gauge->close();
        QTRY_VERIFY(!gauge);

        const int figureLogs = lmUsageLogCount(113044);
        m_impl->slotShowGeometryPopup();
        QPointer<LmGeomertyPopup> figures = m_impl->geometryPopup();
        QVERIFY(figures);
        QCOMPARE(lmUsageLogCount(113044), figureLogs + 1);
        const QList<QToolButton*> plane = figures->planeButtons();
        QCOMPARE(plane.size(), 10);
        const QStringList order{"line", "horn", "arc", "circular", "triangle",
                                "square", "parallelogram", "diamond", "polygon", "trapezoid"};
        auto* grid = qobject_cast<QGridLayout*>(plane.first()->parentWidget()->layout());
        QVERIFY(grid);
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(LmMathSubImpl::toolWords().value(LmMathSubImpl::toolIndex(plane[i]->property("destFile").toString())),
                     order[i]);
            int row, column, rs, cs;
            grid->getItemPosition(grid->indexOf(plane[i]), &row, &column, &rs, &cs);
            QCOMPARE(row, i / 5);
            QCOMPARE(column, i % 5);
        }
        QCOMPARE(figures->solidButtons().size(), 3);
        figures->grab().save(QStringLiteral(LM_TEST_BUILD_DIR "/math_popup_figures.png"));
        const int coneLogs = lmUsageLogCount(113057);
        for (QToolButton* b : figures->solidButtons())
            if (b->property("destFile").toString().contains(QLatin1String("cone")))
                b->click();
        QCOMPARE(itemsOfType(page(), 65600).size(), 1);
        QCOMPARE(lmUsageLogCount(113057), coneLogs + 1);
        QTRY_VERIFY(!figures);
    }

    // A configuration of four groups builds no item buttons in either
    // pop-up; a missing one neither.
    void popupsBadConfig_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("four groups") << QByteArray("[{\"button\":[{\"dest\":\"a\"}]},{},{},{}]");
        QTest::newRow("not json") << QByteArray("{{{");
        QTest::newRow("missing") << QByteArray();
    }

    void popupsBadConfig()
    {
        QFETCH(QByteArray, json);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("config.json"));
        if (!json.isNull()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(json);
        }
        LmGaugePopup gauge;
        gauge.setAttribute(Qt::WA_DeleteOnClose, false);
        gauge.initPopup(path);
        gauge.setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(gauge.itemButtons().isEmpty());
        LmGeomertyPopup figures;
        figures.initPopup(path);
        figures.setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(figures.planeButtons().isEmpty());
        QVERIFY(figures.solidButtons().isEmpty());
    }

    // Paste: solids are rebuilt from their element with the source's turn;
    // an instrument or a foreign type adds nothing; nothing without plug-in.
    void paste()
    {
        start(LmScenarioClassing);
        LmMathCore* core = m_impl->core(page());
        QVERIFY(core);
        LmConusGraphicsItem source(nullptr);
        source.prepareNew();
        source.turnBy(QPointF(0, 0), QPointF(30, 12));
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("paste"));
        doc.appendChild(root);
        source.exportPasteItemXml(&doc, &root, QString());
        QDomElement element = root.firstChildElement();
        QList<QGraphicsItem*> items;
        core->pasteItem(doc, element, items);
        QCOMPARE(items.size(), 1);
        auto* cone = dynamic_cast<LmConusGraphicsItem*>(items.first());
        QVERIFY(cone);
        QCOMPARE(cone->matrix(), source.matrix());
        delete cone;
        items.clear();

        for (int type : {65547, 65548, 65549, 65551, 65599, 65606, 4711}) {
            QDomElement other = doc.createElement(QStringLiteral("gauge"));
            other.setAttribute(QStringLiteral("itemType"), type);
            core->pasteItem(doc, other, items);
        }
        QVERIFY(items.isEmpty());
        core->setPlugin(nullptr);
        core->pasteItem(doc, element, items);
        QVERIFY(items.isEmpty());
    }

    // The page section "LmMathSub" holds the solids, topmost first, and the
    // page read back shows them again with their turns.
    void pageSection()
    {
        start(LmScenarioClassing);
        QVERIFY(m_impl->initInterface());
        m_impl->slotShowSubjectPic(kImg.arg("cube"), 0, 0, 0, 0, 0);
        auto* cube = static_cast<LmCubeGraphicsItem*>(m_impl->lastCreated());
        cube->turnBy(QPointF(0, 0), QPointF(-20, 44));
        m_impl->slotShowSubjectPic(kImg.arg("cone"), 0, 0, 0, 0, 0);
        m_impl->lastCreated()->setZValue(cube->zValue() + 1);
        const QByteArray xml = page()->exportPageXml(QString());
        QDomDocument doc;
        QVERIFY(doc.setContent(xml));
        const QDomNodeList sections = doc.elementsByTagName(QStringLiteral("LmMathSub"));
        QCOMPARE(sections.size(), 1);
        QStringList tags;
        for (QDomElement e = sections.at(0).firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            tags << e.tagName();
        QCOMPARE(tags, (QStringList{"LmConusGraphicsItem", "LmCubeGraphicsItem"}));

        LmGraphicsScene other;
        m_impl->addScene(&other);
        QVERIFY(other.importPageXml(xml, QString()));
        const QList<QGraphicsItem*> cubes = itemsOfType(&other, 65601);
        QCOMPARE(cubes.size(), 1);
        QCOMPARE(static_cast<LmCubeGraphicsItem*>(cubes.first())->matrix(), cube->matrix());
        QCOMPARE(itemsOfType(&other, 65600).size(), 1);
        m_impl->removeScene(&other);
    }

    // The page's input with the mathematics core beside a pen core (stylus
    // 0) and a text core (stylus 16): every core listing the stylus gets
    // the gesture, and the items beneath only under the selection stylus,
    // so drawing, writing and selecting work as before.
    void sharedInput_data()
    {
        QTest::addColumn<int>("stylus");
        QTest::addColumn<int>("pen");
        QTest::addColumn<int>("text");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("takeOver");
        QTest::newRow("pen") << 0 << 1 << 0 << false << false;
        QTest::newRow("pen taken over") << 0 << 0 << 0 << true << true;
        QTest::newRow("eraser") << 1 << 1 << 0 << false << false;
        QTest::newRow("text") << 16 << 0 << 1 << false << false;
        QTest::newRow("selection") << 3 << 0 << 0 << true << false;
    }

    void sharedInput()
    {
        QFETCH(int, stylus);
        QFETCH(int, pen);
        QFETCH(int, text);
        QFETCH(bool, selected);
        QFETCH(bool, takeOver);
        start(LmScenarioClassing);
        TakeOverCore* first = takeOver ? new TakeOverCore(page(), c->mainView()) : nullptr;
        if (first)
            first->currentSceneChanged(page());
        auto* penCore = new RecordingCore(page(), {0, 1, 2});
        penCore->currentSceneChanged(page());
        auto* textCore = new RecordingCore(page(), {16});
        textCore->currentSceneChanged(page());
        QVERIFY(m_impl->createItemByDest(kImg.arg("cube")));
        QGraphicsItem* cube = m_impl->lastCreated();
        page()->clearSelection();
        LmGraphicsView* view = c->mainView();
        c->mainWidget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(c->mainWidget()));
        view->setStylus(stylus);
        const QPoint at = view->mapFromScene(cube->mapToScene(cube->boundingRect().center()));
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseMove(view->viewport(), at + QPoint(3, 3));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at + QPoint(3, 3));
        QCOMPARE(penCore->presses, pen);
        QCOMPARE(penCore->releases, pen);
        QCOMPARE(textCore->presses, text);
        QCOMPARE(cube->isSelected(), selected);
        if (first) {
            QCOMPARE(first->presses, 1);
            QCOMPARE(first->releases, 1);
            QCOMPARE(view->getStylus(), 0);
        }
    }
};

QTEST_MAIN(tst_MathPlugin)
#include "tst_mathplugin.moc"
