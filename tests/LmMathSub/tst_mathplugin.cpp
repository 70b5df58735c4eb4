// The mathematics plug-in in the board's windows: its panels and pop-ups in
// both scenarios, the dispatch of a chosen word to the current page (items,
// dialog requests, pictures, usage logs), paste, the page section, and the
// page's input shared with the pen and text cores.

#include "LmInsertPlacement.h"
#include "LmMathCore.h"
#include "LmMathPopups.h"
#include "LmMathSubImpl.h"
#include "LmSolidFigureItems.h"
#include "LmGauge/LmGaugeItems.h"
#include "LmGauge/LmGaugeObject.h"
#include "LmGauge/LmGraphicsProtractor.h"
#include "LmGauge/LmGraphicsRuler.h"
#include "LmGauge/LmGraphicsSetSquare.h"
#include "LmGauge/LmGraphicsWCompass.h"
#include "LmLineStylePopup.h"
#include "LmPlaneFigure/LmPlaneFigureItems.h"
#include "LmPlaneFigure/LmPlaneFigureItemDelegate.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>
#include <QSignalSpy>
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

// A drag on the view's viewport with the left button held during the moves.
void dragOnView(QGraphicsView* view, const QPoint& from, const QPoint& to)
{
    QWidget* port = view->viewport();
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, from);
    for (const QPoint& p : {(from + to) / 2, to}) {
        QMouseEvent move(QEvent::MouseMove, p, port->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &move);
    }
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, to);
}

// Error lines of the usage log whose data names the error type.
int errorLogCount(const QString& errorType)
{
    QFile f(LmMainController::usageLogPath());
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    int n = 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        n += o.value(QStringLiteral("type")).toString() == QLatin1String("error")
             && o.value(QStringLiteral("data")).toObject().value(QStringLiteral("error_type")).toString() == errorType;
    }
    return n;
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
        QTest::newRow("angle") << kImg.arg("horn") << 65607 << QString() << 113007;
        QTest::newRow("arc") << kImg.arg("arc") << 65608 << QString() << 113008;
        QTest::newRow("circle") << kImg.arg("circular") << 65609 << QString() << 113009;
        QTest::newRow("triangle") << kImg.arg("triangle") << 65610 << QString() << 113010;
        QTest::newRow("square") << kImg.arg("square") << 65611 << QString() << 113011;
        QTest::newRow("parallelogram") << kImg.arg("parallelogram") << 65612 << QString() << 113012;
        QTest::newRow("rhombus") << kImg.arg("diamond") << 65613 << QString() << 113013;
        QTest::newRow("trapezoid") << kImg.arg("trapezoid") << 65614 << QString() << 113014;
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
            // Solids stand at the origin, plane figures centred on it.
            const bool plane = type >= 65606 && type <= 65615;
            QCOMPARE(made.first()->pos(), plane ? -made.first()->boundingRect().center() : QPointF(0, 0));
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

    // A tool word on a page without a core makes nothing and posts no
    // picture of its carrier path.
    void toolWithoutCore_data()
    {
        QTest::addColumn<QString>("dest");
        QTest::addColumn<bool>("removeCore");
        QTest::newRow("cone, no core") << kImg.arg("cone") << true;
        QTest::newRow("protractor, no core") << kImg.arg("protractor") << true;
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
        panel->grab().save(LmTestPaths::testBuildDir("/math_panel_classroom.png"));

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
        m_impl->preparePanel()->grab().save(LmTestPaths::testBuildDir("/math_panel_prepare.png"));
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
        gauge->grab().save(LmTestPaths::testBuildDir("/math_popup_gauge.png"));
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
        figures->grab().save(LmTestPaths::testBuildDir("/math_popup_figures.png"));
        const int coneLogs = lmUsageLogCount(113057);
        for (QToolButton* b : figures->solidButtons())
            if (b->property("destFile").toString().contains(QLatin1String("cone")))
                b->click();
        QCOMPARE(itemsOfType(page(), 65600).size(), 1);
        QCOMPARE(lmUsageLogCount(113057), coneLogs + 1);
        QTRY_VERIFY(!figures);
    }

    // Pop-up; its texts (the back button's, the section titles, the item
    // names, the words around the count of sides) in Chinese and in English.
    void popupsLanguage_data()
    {
        QTest::addColumn<QString>("popup");
        QTest::addColumn<QStringList>("chinese");
        QTest::addColumn<QStringList>("english");
        QTest::newRow("instruments")
            << "instruments"
            << QStringList{"返回", "三角板", "三角板", "直尺", "量角器", "圆规"}
            << QStringList{"Back", "Set square\n30°/60°", "Set square\n45°", "Ruler", "Protractor", "Compasses"};
        QTest::newRow("figures")
            << "figures"
            << QStringList{"返回", "平面图形", "线段", "角", "弧", "圆", "三角形", "正方形", "平行四边形",
                           "菱形", "多边形", "梯形", "立体图形", "立方体", "圆柱体", "圆锥体"}
            << QStringList{"Back", "Plane figures", "Line segment", "Angle", "Arc", "Circle", "Triangle",
                           "Square", "Parallelogram", "Rhombus", "Polygon", "Trapezoid", "Solid figures",
                           "Cube", "Cylinder", "Cone"};
        QTest::newRow("polygon sides") << "polygon sides" << QStringList{"我要创建一个", "边形"}
                                       << QStringList{"Make a polygon of", "sides"};
    }

    // A pop-up opened speaks the board's language and follows a switch
    // while it is open.
    void popupsLanguage()
    {
        QFETCH(QString, popup);
        QFETCH(QStringList, chinese);
        QFETCH(QStringList, english);
        start(LmScenarioPrepare);
        c->installOwnTranslators(QStringLiteral("CN"));
        QVERIFY(m_impl->initInterface());
        const auto open = [this, popup]() -> QWidget* {
            if (popup == QLatin1String("figures")) {
                m_impl->slotShowGeometryPopup();
                return m_impl->geometryPopup();
            }
            if (popup == QLatin1String("polygon sides")) {
                auto* input = new LmPolygonVertexInputWidget(c->prepareMainWidget());
                input->show();
                return input;
            }
            m_impl->slotShowGaugePopup();
            return m_impl->gaugePopup();
        };
        const auto texts = [](const QWidget* popup) {
            QStringList shown;
            for (const QObject* o : popup->findChildren<QObject*>()) {
                if (auto* button = qobject_cast<const QPushButton*>(o)) {
                    if (!button->text().isEmpty())
                        shown << button->text();
                } else if (auto* label = qobject_cast<const QLabel*>(o)) {
                    shown << label->text();
                }
            }
            return shown;
        };
        QPointer<QWidget> shown = open();
        QVERIFY(shown);
        QCOMPARE(texts(shown), chinese);
        c->switchLanguage(QStringLiteral("CN"), QStringLiteral("EN"));
        QTRY_COMPARE(texts(shown), english);
        shown->close();
        QTRY_VERIFY(!shown);

        shown = open();
        QVERIFY(shown);
        QCOMPARE(texts(shown), english);
        c->switchLanguage(QStringLiteral("EN"), QStringLiteral("CN"));
        QTRY_COMPARE(texts(shown), chinese);
        shown->close();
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

        for (int type : {65547, 65548, 65549, 65551, 65599, 4711}) {
            QDomElement other = doc.createElement(QStringLiteral("gauge"));
            other.setAttribute(QStringLiteral("itemType"), type);
            core->pasteItem(doc, other, items);
        }
        QVERIFY(items.isEmpty());
        core->setPlugin(nullptr);
        core->pasteItem(doc, element, items);
        QVERIFY(items.isEmpty());
    }

    // The polygon tool asks for the vertex count first (its log is written
    // at once): below 3 (an empty field) makes nothing; 5 makes a regular
    // pentagon centred on the page origin with a vertex at the top.
    void polygonTool_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("vertices");
        QTest::newRow("5") << "5" << 5;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("2") << "2" << 0;
        QTest::newRow("360") << "360" << 360;
    }

    void polygonTool()
    {
        QFETCH(QString, typed);
        QFETCH(int, vertices);
        start(LmScenarioClassing);
        QVERIFY(m_impl->initInterface());
        QUndoStack* stack = c->mainView()->undoStack();
        const int steps = stack->count();
        const int logs = lmUsageLogCount(113015);
        m_impl->slotShowSubjectPic(kImg.arg("polygon"), 0, 0, 0, 0, 0);
        QCOMPARE(lmUsageLogCount(113015), logs + 1);
        QPointer<LmPolygonVertexInputWidget> input = m_impl->vertexInput();
        QVERIFY(input);
        QVERIFY(input->isVisible());
        QCOMPARE(input->parentWidget(), static_cast<QWidget*>(c->mainWidget()));
        QVERIFY(itemsOfType(page(), 65615).isEmpty());
        QTest::keyClicks(input->lineEdit(), typed);
        QTest::mouseClick(input->okButton(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(input.isNull());
        const QList<QGraphicsItem*> made = itemsOfType(page(), 65615);
        if (!vertices) {
            QVERIFY(made.isEmpty());
            QCOMPARE(stack->count(), steps);
            return;
        }
        QCOMPARE(made.size(), 1);
        auto* polygon = static_cast<LmPlaneFigurePolygonGraphicsItem*>(made.first());
        QCOMPARE(polygon->points().size(), vertices);
        QVERIFY(qAbs(polygon->points().first().x()) < 1e-9);
        QCOMPARE(polygon->points().first().y(), -100.0);
        QCOMPARE(polygon->pos(), -polygon->boundingRect().center());
        QVERIFY(polygon->isSelected());
        QCOMPARE(stack->count(), steps + 1);
    }

    // The line tool in the teaching board's window: a drag with the mouse
    // draws one segment from the press to the release, selected, with its
    // two handles; the next drag draws nothing more; the page returns to
    // selection.
    void lineToolInWindow()
    {
        start(LmScenarioClassing);
        QVERIFY(m_impl->initInterface());
        LmGraphicsView* view = c->mainView();
        c->mainWidget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(c->mainWidget()));
        const int logs = lmUsageLogCount(113006);
        m_impl->slotShowSubjectPic(kImg.arg("line"), 0, 0, 0, 0, 0);
        QCOMPARE(lmUsageLogCount(113006), logs + 1);
        QCOMPARE(view->getStylus(), 16);
        const QPoint from = view->mapFromScene(QPointF(-100, 40));
        const QPoint to = view->mapFromScene(QPointF(60, 40));
        dragOnView(view, from, to);
        QList<QGraphicsItem*> lines = itemsOfType(page(), 65606);
        QCOMPARE(lines.size(), 1);
        auto* line = static_cast<LmPlaneFigureLineGraphicsItem*>(lines.first());
        QVERIFY2(qAbs(line->length() - 160) < 2, qPrintable(QStringLiteral("%1 at %2,%3").arg(line->length()).arg(line->pos().x()).arg(line->pos().y())));
        QVERIFY(line->isSelected());
        auto* dg = qobject_cast<LmPlaneFigureItemDelegate*>(line->delegate());
        QVERIFY(dg);
        QCOMPARE(dg->handles().size(), 2);
        QCOMPARE(view->getStylus(), 3);
        c->mainWidget()->grab().save(LmTestPaths::testBuildDir("/linetool.png"));
        // The end handle dragged with the mouse: one more step, undone.
        QUndoStack* stack = view->undoStack();
        const int steps = stack->count();
        const QPoint handle = view->mapFromScene(dg->handles().at(1)->scenePos());
        const QPoint target = handle + QPoint(0, 50);
        dragOnView(view, handle, target);
        QCOMPARE(stack->count(), steps + 1);
        const QPointF got = line->mapToScene(line->points().at(1));
        const QPointF want = view->mapToScene(target);
        QVERIFY2((got - want).manhattanLength() < 2,
                 qPrintable(QStringLiteral("%1,%2 / %3,%4 / line %5,%6").arg(got.x()).arg(got.y()).arg(want.x()).arg(want.y()).arg(line->pos().x()).arg(line->pos().y())));
        stack->undo();
        QVERIFY((line->mapToScene(line->points().at(1)) - QPointF(60, 40)).manhattanLength() < 2);
        // The tool has ended: another drag draws nothing.
        view->setStylus(16);
        dragOnView(view, from + QPoint(0, 100), to + QPoint(0, 100));
        QCOMPARE(itemsOfType(page(), 65606).size(), 1);
    }

    // A new figure, from the panel or drawn with the line tool, is the only
    // selection, whatever was selected before (a drag then moves it alone).
    void newFigureAlone_data()
    {
        QTest::addColumn<QString>("dest");
        QTest::addColumn<int>("type");
        QTest::newRow("triangle from the panel") << kImg.arg("triangle") << 65610;
        QTest::newRow("cube from the panel") << kImg.arg("cube") << 65601;
        QTest::newRow("segment drawn") << kImg.arg("line") << 65606;
    }

    void newFigureAlone()
    {
        QFETCH(QString, dest);
        QFETCH(int, type);
        start(LmScenarioClassing);
        QVERIFY(m_impl->initInterface());
        LmGraphicsView* view = c->mainView();
        c->mainWidget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(c->mainWidget()));
        QVERIFY(m_impl->createItemByDest(kImg.arg("square")));
        QGraphicsItem* square = m_impl->lastCreated();
        QVERIFY(square->isSelected());
        QVERIFY(m_impl->createItemByDest(dest));
        if (type == 65606)
            dragOnView(view, view->mapFromScene(QPointF(-100, 40)), view->mapFromScene(QPointF(60, 40)));
        const QList<QGraphicsItem*> made = itemsOfType(page(), type);
        QCOMPARE(made.size(), 1);
        QCOMPARE(page()->selectedItems(), made);
        QVERIFY(!square->isSelected());
    }

    // Every figure of the page in the section, saved and read back.
    void planeSection()
    {
        start(LmScenarioClassing);
        QVERIFY(m_impl->initInterface());
        for (const char* word : {"horn", "arc", "circular", "triangle", "square", "parallelogram", "diamond", "trapezoid"})
            QVERIFY(m_impl->createItemByDest(kImg.arg(word)));
        m_impl->createPolygon(7);
        LmPlaneFigureGraphicsItem* line = lmCreatePlaneFigure(65606);
        line->setParameter(QStringLiteral("endPos"), QPointF(80, 20));
        line->setParameter(QStringLiteral("lineStyle"), 5);
        page()->addItem(line);
        const QByteArray xml = page()->exportPageXml(QString());
        QDomDocument doc;
        QVERIFY(doc.setContent(xml));
        const QDomElement section = doc.elementsByTagName(QStringLiteral("LmMathSub")).at(0).toElement();
        QStringList tags;
        for (QDomElement e = section.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            tags << e.tagName();
        QCOMPARE(tags.size(), 10);

        LmGraphicsScene other;
        m_impl->addScene(&other);
        QVERIFY(other.importPageXml(xml, QString()));
        for (int type = 65606; type <= 65615; ++type) {
            const QList<QGraphicsItem*> mine = itemsOfType(page(), type);
            const QList<QGraphicsItem*> theirs = itemsOfType(&other, type);
            QCOMPARE(theirs.size(), 1);
            auto* a = static_cast<LmPlaneFigureGraphicsItem*>(mine.first());
            auto* b = static_cast<LmPlaneFigureGraphicsItem*>(theirs.first());
            QCOMPARE(b->points(), a->points());
            QCOMPARE(b->pos(), a->pos());
        }
        // Reading the page selects none of them.
        QVERIFY(other.selectedItems().isEmpty());
        QCOMPARE(static_cast<LmPlaneFigureGraphicsItem*>(itemsOfType(&other, 65606).first())
                     ->parameter(QStringLiteral("lineStyle")).toInt(), 5);
        m_impl->removeScene(&other);
    }

    // Paste of each plane figure: the same kind with the source's points,
    // pen and style, under a new identity.
    void pastePlane_data()
    {
        QTest::addColumn<int>("type");
        for (int type = 65606; type <= 65615; ++type)
            QTest::newRow(qPrintable(QString::number(type))) << type;
    }

    void pastePlane()
    {
        QFETCH(int, type);
        start(LmScenarioClassing);
        LmMathCore* core = m_impl->core(page());
        QScopedPointer<LmPlaneFigureGraphicsItem> source(lmCreatePlaneFigure(type));
        if (type == 65615)
            static_cast<LmPlaneFigurePolygonGraphicsItem*>(source.data())->initFigure(8);
        source->setParameter(QStringLiteral("changHandlePos"),
                             QVariantMap{{QStringLiteral("index"), 1},
                                         {QStringLiteral("pos"), source->points().at(1) + QPointF(5, 9)}});
        source->setParameter(QStringLiteral("penColor"), QColor(Qt::red));
        source->setParameter(QStringLiteral("lineStyle"), 7);
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("paste"));
        doc.appendChild(root);
        source->exportPasteItemXml(&doc, &root, QString());
        QDomElement element = root.firstChildElement();
        QList<QGraphicsItem*> items;
        core->pasteItem(doc, element, items);
        QCOMPARE(items.size(), 1);
        QScopedPointer<QGraphicsItem> guard(items.first());
        auto* figure = dynamic_cast<LmPlaneFigureGraphicsItem*>(items.first());
        QVERIFY(figure);
        QCOMPARE(figure->type(), type);
        QCOMPARE(figure->points(), source->points());
        QCOMPARE(figure->pen().color(), QColor(Qt::red));
        QCOMPARE(figure->parameter(QStringLiteral("lineStyle")), source->parameter(QStringLiteral("lineStyle")));
        QVERIFY(figure->uuid() != source->uuid());
        QVERIFY(figure->delegate());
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

    // Turned about their needle through a whole circle, the compasses stay in
    // the part of the page shown; where the sweep is larger, they stand whole
    // in it as they are.
    static bool turnsShown(const QGraphicsItem* compasses, const QPointF& needle, const QRectF& shown)
    {
        const QRectF body = compasses->sceneBoundingRect();
        qreal reach = 0;
        for (const QPointF& corner : {body.topLeft(), body.topRight(), body.bottomLeft(), body.bottomRight()})
            reach = qMax(reach, QLineF(needle, corner).length());
        if (2 * reach > shown.width() || 2 * reach > shown.height())
            return shown.adjusted(-1, -1, 1, 1).contains(body);
        for (int a = 0; a < 360; a += 15) {
            QTransform turn;
            turn.translate(needle.x(), needle.y());
            turn.rotate(a);
            turn.translate(-needle.x(), -needle.y());
            if (!shown.adjusted(-1, -1, 1, 1).contains(turn.mapRect(body)))
                return false;
        }
        return true;
    }

    // Instruments from the panel: centred on the page origin (the compasses
    // with their frame widened to the left, moved in so that a whole turn
    // stays on the screen), unselected and
    // outside the undo history; a set square is logged as a triangle, the
    // ruler as an error; a second choice adds a second instrument.
    void instrumentDispatch_data()
    {
        QTest::addColumn<QString>("dest");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("log");
        QTest::newRow("30-60 set square") << kImg.arg("4k_trianglePlate1") << 65551 << 113010;
        QTest::newRow("45 set square") << kImg.arg("4k_trianglePlate2") << 65599 << 113010;
        QTest::newRow("ruler") << kImg.arg("4k_ruler") << 65547 << 0;
        QTest::newRow("protractor") << kImg.arg("4k_protractor") << 65549 << 0;
        QTest::newRow("compasses") << kImg.arg("4k_compasses") << 65548 << 0;
    }

    void instrumentDispatch()
    {
        QFETCH(QString, dest);
        QFETCH(int, type);
        QFETCH(int, log);
        start(LmScenarioClassing);
        QVERIFY(m_impl->initInterface());
        // The teaching board is on the screen, as when a teacher picks an
        // instrument.
        c->mainView()->window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(c->mainView()->window()));
        QUndoStack* stack = c->mainView()->undoStack();
        const int steps = stack->count();
        const int logs = log ? lmUsageLogCount(log) : errorLogCount(QStringLiteral("mathsub_error"));
        m_impl->slotShowSubjectPic(dest, 120, 90, 0, 0, 0);
        m_impl->slotShowSubjectPic(dest, 120, 90, 0, 0, 0);
        flushEvents();
        const QList<QGraphicsItem*> made = itemsOfType(page(), type);
        QCOMPARE(made.size(), 2);
        for (QGraphicsItem* item : made) {
            // The compasses' frame is widened to the left by half its width.
            QRectF r = item->boundingRect();
            if (type == 65548) {
                auto* compasses = static_cast<LmGraphicsWCompass*>(item);
                QGraphicsView* view = c->mainView();
                QVERIFY(turnsShown(item, compasses->needleScenePos(), LmInsertPlacement::shownArea(view->scene())));
            } else {
                QCOMPARE(item->pos(), -r.center());
            }
            QVERIFY(!item->isSelected());
        }
        QCOMPARE(stack->count(), steps);
        QCOMPARE(addImgCount(), 0);
        if (log)
            QCOMPARE(lmUsageLogCount(log), logs + 2);
        else
            QCOMPARE(errorLogCount(QStringLiteral("mathsub_error")), logs + 2);
    }

    // A page with a ruler, a line drawn along it, an arc, a cube and a plane
    // triangle: its section lists what the instruments hold, then the solids,
    // then the plane figures, and reads back as the same items.
    void gaugeSection()
    {
        start(LmScenarioClassing);
        QVERIFY(m_impl->initInterface());
        QVERIFY(m_impl->createItemByDest(kImg.arg("triangle")));
        QVERIFY(m_impl->createItemByDest(kImg.arg("cube")));
        QVERIFY(m_impl->createItemByDest(kImg.arg("ruler")));
        auto* ruler = static_cast<LmGraphicsRuler*>(m_impl->lastCreated());
        LmMathCore* core = m_impl->core(page());
        const QPointF onEdge = ruler->mapToScene(QPointF(100, -2));
        core->inputDevicePress(onEdge, 1.0);
        core->inputDeviceMove(ruler->mapToScene(QPointF(337, -2)), 1.0);
        core->inputDeviceRelease();
        auto* arc = new LmGaugeCompassDraw(nullptr);
        arc->setRadius(80);
        arc->setCenterPoint(QPointF(300, 300));
        arc->setStartAngle(30);
        arc->setSpanAngle(120);
        page()->addItem(arc);
        arc->setZValue(ruler->zValue() + 1);
        const QByteArray xml = page()->exportPageXml(QString());
        QDomDocument doc;
        QVERIFY(doc.setContent(xml));
        const QDomNodeList sections = doc.elementsByTagName(QStringLiteral("LmMathSub"));
        QCOMPARE(sections.size(), 1);
        QStringList tags;
        for (QDomElement e = sections.at(0).firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            tags << e.tagName();
        QCOMPARE(tags.size(), 5);
        QCOMPARE(tags.first(), QStringLiteral("gaugeSectorItem"));
        QCOMPARE(QSet<QString>(tags.begin(), tags.begin() + 3),
                 (QSet<QString>{"gaugeSectorItem", "gaugeLineItem", "gaugeRuler"}));
        QCOMPARE(tags.mid(3), (QStringList{"LmCubeGraphicsItem", "LmPlaneFigureTriangleGraphicsItem"}));

        LmGraphicsScene other;
        m_impl->addScene(&other);
        QVERIFY(other.importPageXml(xml, QString()));
        for (int type : {65547, 65616, 65617, 65601, 65610})
            QCOMPARE(itemsOfType(&other, type).size(), 1);
        auto* line = static_cast<LmGaugeLineItem*>(itemsOfType(&other, 65616).first());
        QCOMPARE(line->length(), 237.0);
        auto* readRuler = static_cast<LmGraphicsRuler*>(itemsOfType(&other, 65547).first());
        QCOMPARE(readRuler->rect(), ruler->rect());
        QCOMPARE(readRuler->transform(), ruler->transform());
        auto* readArc = static_cast<LmGaugeCompassDraw*>(itemsOfType(&other, 65617).first());
        QCOMPARE(readArc->arcPoints(), arc->arcPoints());
        m_impl->removeScene(&other);
    }

    // With the pen on, a stroke away from the instruments reaches the pen;
    // one on the ruler's edge goes to the ruler (the page is in selection
    // while it lasts) and draws a line; the pen comes back at the release.
    // The pen's colour and width reach the pages there are and the pages
    // made later, so lines drawn along an instrument on a new page are in the
    // teacher's colour (white on the dark classroom page), not black.
    void penColourOnNewPages()
    {
        start(LmScenarioClassing);
        QVERIFY(m_impl->initInterface());
        // Heard as the plug-in's activator registers it.
        QList<ctkServiceRegistration> registrations =
            lmRegisterEventHandler(m_context, m_impl, LmMathSubImpl::pluginEventTopics());
        auto unregister = qScopeGuard([&registrations] {
            for (ctkServiceRegistration& r : registrations)
                r.unregister();
        });
        auto gauge = [this](LmCoreGraphicsScene* scene) -> LmGaugeObject* {
            LmMathCore* core = m_impl->core(scene);
            for (LmMathObject* object : core ? core->objects() : QList<LmMathObject*>())
                if (auto* g = qobject_cast<LmGaugeObject*>(object))
                    return g;
            return nullptr;
        };
        lmPostEvent(m_context, "org/vantrel/view/penColorChanged", "penColorChanged", QStringLiteral("#ffffff"),
                    "test");
        lmPostEvent(m_context, "org/vantrel/view/penWidthChanged", "penWidthChanged", 5, "test");
        flushEvents();
        // Two events, each delivered on its own.
        QTRY_COMPARE(gauge(page())->penColor(), QColor(Qt::white));
        QTRY_COMPARE(gauge(page())->penWidth(), 5);
        c->mainView()->insertNewScene();
        QVERIFY(gauge(page()));
        QCOMPARE(gauge(page())->penColor(), QColor(Qt::white));
        QCOMPARE(gauge(page())->penWidth(), 5);
        // A protractor put on the page later draws in them too.
        QVERIFY(m_impl->createItemByDest(kImg.arg("protractor")));
        auto* protractor = static_cast<LmGraphicsProtractor*>(m_impl->lastCreated());
        QCOMPARE(protractor->lineColor(), QColor(Qt::white));
        QCOMPARE(protractor->lineWidth(), 5);
    }

    // Until the teacher picks a pen colour, plane figures, solids and lines
    // along the instruments take the page's ink colour, as the pen does:
    // white on a dark page, black on a light one.
    void figuresTakeThePageInk_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QColor>("back");
        QTest::addColumn<QColor>("ink");
        const QColor dark(0x21, 0x21, 0x21), light(Qt::white);
        QTest::newRow("triangle on a dark page") << "triangle" << dark << QColor(Qt::white);
        QTest::newRow("cube on a dark page") << "cube" << dark << QColor(Qt::white);
        QTest::newRow("cone on a light page") << "cone" << light << QColor(Qt::black);
        QTest::newRow("square on a light page") << "square" << light << QColor(Qt::black);
    }
    void figuresTakeThePageInk()
    {
        QFETCH(QString, word);
        QFETCH(QColor, back);
        QFETCH(QColor, ink);
        start(LmScenarioClassing);
        QVERIFY(m_impl->initInterface());
        page()->setBackColor(back);
        QVERIFY(m_impl->createItemByDest(kImg.arg(word)));
        LmMathGraphicsItem* figure = LmMathGraphicsItem::fromItem(m_impl->lastCreated());
        QVERIFY(figure);
        QCOMPARE(figure->parameter(QStringLiteral("pen")).value<QPen>().color(), ink);
        QVERIFY(m_impl->createItemByDest(kImg.arg("protractor")));
        QCOMPARE(static_cast<LmGraphicsProtractor*>(m_impl->lastCreated())->lineColor(), ink);
    }

    // A page read back stacks the items of each kind of mathematics tool
    // (instruments and their lines, plane figures, solids) as they stood,
    // also those of equal z (the section lists them top first).
    void stackingAfterReading()
    {
        start(LmScenarioClassing);
        QVERIFY(m_impl->initInterface());
        QVERIFY(m_impl->createItemByDest(kImg.arg("ruler")));
        auto* ruler = static_cast<LmGraphicsRuler*>(m_impl->lastCreated());
        LmMathCore* core = m_impl->core(page());
        core->inputDevicePress(ruler->mapToScene(QPointF(100, -2)), 1.0);
        core->inputDeviceMove(ruler->mapToScene(QPointF(337, -2)), 1.0);
        core->inputDeviceRelease();
        for (const char* tool : {"protractor", "triangle", "square", "cube", "cone"})
            QVERIFY(m_impl->createItemByDest(kImg.arg(tool)));
        // Ruler, its line and protractor; triangle and square; cube and cone.
        const QList<QSet<int>> groups{{65547, 65616, 65549}, {65610, 65611}, {65601, 65600}};
        auto stacking = [](QGraphicsScene* scene, const QSet<int>& kinds) {
            QList<int> types;
            for (QGraphicsItem* item : scene->items(Qt::DescendingOrder))
                if (kinds.contains(item->type()))
                    types << item->type();
            return types;
        };
        const QByteArray xml = page()->exportPageXml(QString());
        LmGraphicsScene other;
        m_impl->addScene(&other);
        QVERIFY(other.importPageXml(xml, QString()));
        for (const QSet<int>& kinds : groups) {
            QCOMPARE(stacking(page(), kinds).size(), kinds.size());
            QCOMPARE(stacking(&other, kinds), stacking(page(), kinds));
        }
    }

    void penBesideRuler_data()
    {
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<int>("penPresses");
        QTest::addColumn<int>("lines");
        QTest::newRow("away from the ruler") << QPointF(200, -300) << 1 << 0;
        QTest::newRow("on the ruler's edge") << QPointF(100, -2) << 0 << 1;
    }

    void penBesideRuler()
    {
        QFETCH(QPointF, from);
        QFETCH(int, penPresses);
        QFETCH(int, lines);
        start(LmScenarioClassing);
        QVERIFY(m_impl->initInterface());
        QVERIFY(m_impl->createItemByDest(kImg.arg("ruler")));
        auto* ruler = static_cast<LmGraphicsRuler*>(m_impl->lastCreated());
        auto* penCore = new RecordingCore(page(), {0, 1, 2});
        penCore->currentSceneChanged(page());
        LmGraphicsView* view = c->mainView();
        c->mainWidget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(c->mainWidget()));
        view->setStylus(0);
        view->centerOn(ruler);
        // The board hears of no stylus change: its toolbar keeps the pen.
        QSignalSpy announced(view, &LmGraphicsView::sigStylusChanged);
        const QPointF scene = ruler->mapToScene(from);
        const QPoint at = view->mapFromScene(scene);
        const QPoint to = view->mapFromScene(ruler->mapToScene(from + QPointF(120, 0)));
        QVERIFY(view->viewport()->rect().contains(at));
        dragOnView(view, at, to);
        QCOMPARE(penCore->presses, penPresses);
        QCOMPARE(itemsOfType(page(), 65616).size(), lines);
        QCOMPARE(view->getStylus(), 0);
        QCOMPARE(announced.count(), 0);
        QCOMPARE(ruler->pos(), -ruler->boundingRect().center());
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
