// The controller's windows around the board view: pages added, activated
// and removed through the windows reach the handed interfaces in order;
// undo, selection, toasts, loading, save and quit requests; pictures of the
// classroom and the preparation windows for a reviewer.
#include "AskDlg.h"
#include "LmBoardTool.h"
#include "LmCoreInterface.h"
#include "LmDialogHelper.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmLoading.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmNavigatorWidget.h"
#include "LmPrepareMainUI.h"
#include "LmPrepareToolButton.h"
#include "LmToast.h"
#include "LmToolAction.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsSimpleTextItem>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>
#include <QWindow>

#include <cmath>

namespace {
// Records the scene calls of the board core with pages named in order of
// first appearance (#1, #2, ...).
class RecordingIface : public LmCoreInterface
{
public:
    // Calls since the last take(), written as verb plus page name, such as "add#1".
    QStringList calls;
    // Kept across take(), so a page has the same name for the whole test, also when it is removed
    // and comes back through undo.
    QHash<LmCoreGraphicsScene*, int> names;
    QString name(LmCoreGraphicsScene* s)
    {
        if (!s)
            return "#null";
        // Numbers start at 1 and are not reused: with two pages known, the next unknown pointer
        // becomes #3.
        if (!names.contains(s))
            names.insert(s, names.size() + 1);
        return "#" + QString::number(names.value(s));
    }
    void addScene(LmCoreGraphicsScene* s) override { calls << "add" + name(s); }
    void removeScene(LmCoreGraphicsScene* s) override { calls << "remove" + name(s); }
    void setCurrentScene(LmCoreGraphicsScene* s) override { calls << "current" + name(s); }
    bool initInterface() override { return true; }
    // Hands over the record and empties it, so each comparison covers just the calls since the
    // previous one. An empty list shows that an action did not reach the interface.
    QStringList take()
    {
        QStringList c = calls;
        calls.clear();
        return c;
    }
};

// Makes undo and redo visible in a counter owned by the test, which must stay alive as long as the
// command can run. QUndoStack::push() calls redo() at once, so the counter reads 1 right after the
// push.
class CountCommand : public QUndoCommand
{
public:
    explicit CountCommand(int* v) : m_v(v) {}
    void redo() override { ++*m_v; }
    void undo() override { --*m_v; }

private:
    int* m_v;
};

// Looks a button up by its object name. An unknown name gives null and the tests click the result
// unchecked, so the names here must match those set by the navigator.
LmToolAction* navButton(LmMainWidget* w, const char* name)
{
    return w->getNavigator()->findChild<LmToolAction*>(name);
}

// Stands in for the user: questions are answered with the given value and counted if a counter is
// passed. The counter is captured as a plain pointer, so it must outlive the last question. A
// later call replaces the provider.
void answerWith(int answer, int* asked = nullptr)
{
    LmDialogHelper::setAnswerProvider([answer, asked](QDialog*) {
        if (asked)
            ++*asked;
        return answer;
    });
}

// A little lesson content on a page: a formula text, a circle and a stroke.
void drawSomething(LmGraphicsScene* scene, int variant)
{
    // Positions and sizes are fractions of the page rectangle, so the drawing keeps its
    // proportions on a page of another size.
    const QRectF r = scene->normalizedSceneRect();
    auto* text = new QGraphicsSimpleTextItem(variant == 0 ? QString::fromUtf8("x² + y² = r²")
                                                          : QString("Page %1").arg(variant + 1));
    QFont f;
    f.setPixelSize(int(r.height() / 10));
    text->setFont(f);
    text->setBrush(QColor("#FFFFFF"));
    text->setPos(r.left() + r.width() * 0.1, r.top() + r.height() * 0.12);
    scene->addItem(text);
    // The circle is 0.4 of the page height across. It is centred sideways, and since it runs from
    // 0.1 above the middle to 0.3 below, its centre lies 0.1 of the height under the page's
    // centre.
    auto* circle = new QGraphicsEllipseItem(r.center().x() - r.height() * 0.2, r.center().y() - r.height() * 0.1,
                                            r.height() * 0.4, r.height() * 0.4);
    circle->setPen(QPen(QColor("#FDD835"), 6));
    scene->addItem(circle);
    QPainterPath stroke;
    stroke.moveTo(r.left() + r.width() * 0.1, r.bottom() - r.height() * 0.25);
    for (int i = 1; i <= 40; ++i)
        stroke.lineTo(r.left() + r.width() * (0.1 + i * 0.008),
                      r.bottom() - r.height() * (0.25 + 0.08 * std::sin(i / 3.0 + variant)));
    auto* path = new QGraphicsPathItem(stroke);
    path->setPen(QPen(QColor("#E53935"), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    scene->addItem(path);
}

void savePng(QWidget* w, const QString& name)
{
    const QString out = LmTestPaths::testBuildDir() + "/" + name;
    // On failure the macro marks the test as failed but returns from this helper alone; the
    // calling test goes on with its next line.
    QVERIFY2(w->grab().save(out), qPrintable(out));
}
} // namespace

// Each test has its own controller, sets the scenario before initUI() builds the windows, and then
// acts through buttons, signals or the view. Results are read from the windows and from recorders
// that the test handed in.
class TestLmControllerWindows : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function. The provider is set through a static call and
    // would otherwise stay for the next test, holding a pointer to a counter that no longer
    // exists.
    void cleanup() { LmDialogHelper::setAnswerProvider({}); }

    void classingPagesReachInterfacesInOrder()
    {
        // Declared before the controller and so destroyed after it, because the controller is
        // given their addresses.
        RecordingIface a, b;
        LmMainController c;
        c.setScenarioType(LmScenarioClassing);
        QVERIFY(!c.mainWidget());
        c.addCoreInterface(&a); // before the view exists
        c.initUI();
        c.initUI(); // once
        QVERIFY(c.mainWidget());
        QVERIFY(!c.prepareMainWidget());
        QVERIFY(!c.tabMainWidget());
        QCOMPARE(c.getBoardTool(), c.mainWidget()->getBoardTool());
        QVERIFY(c.mainView());
        QCOMPARE(c.mainWidget()->boardView(), static_cast<QWidget*>(c.mainView()));
        QCOMPARE(c.mainView()->sceneCount(), 1);
        // An interface added early hears of the first page once the view is built. A single add
        // also shows that the second initUI() did not build anything again.
        QCOMPARE(a.take(), (QStringList{"add#1", "current#1"}));
        // An interface added late is told about the page that already exists and which one is
        // current, so it starts from the same state as the early one.
        c.addCoreInterface(&b);
        QCOMPARE(b.take(), (QStringList{"add#1", "current#1"}));

        LmMainWidget* w = c.mainWidget();
        QCOMPARE(w->getNavigator()->pageText(), QString("1/1"));
        navButton(w, "navAdd")->click();
        QCOMPARE(c.mainView()->sceneCount(), 2);
        QCOMPARE(a.take(), (QStringList{"add#2", "current#2"}));
        QCOMPARE(b.take(), (QStringList{"add#2", "current#2"}));
        QCOMPARE(w->getNavigator()->pageText(), QString("2/2"));

        navButton(w, "navPrev")->click();
        QCOMPARE(a.take(), QStringList{"current#1"});
        navButton(w, "navPrev")->click(); // first page: nothing
        QCOMPARE(a.take(), QStringList());
        navButton(w, "navAdd")->click(); // a new page goes after the current one
        QCOMPARE(a.take(), (QStringList{"add#3", "current#3"}));
        // The pages now stand in the order #1, #3, #2, since names follow first appearance and not
        // position. That is why the next button leads to #2.
        QCOMPARE(c.mainView()->indexOfScene(c.mainView()->lmScene()), 1);
        QCOMPARE(w->getNavigator()->pageText(), QString("2/3"));
        navButton(w, "navNext")->click();
        QCOMPARE(a.take(), QStringList{"current#2"});

        // Removing asks first; declining keeps the page.
        int asked = 0;
        // The provider must be set before the click, because the question is asked and answered
        // while the click is being handled.
        answerWith(AskDlg::Cancel, &asked);
        navButton(w, "navRemove")->click();
        QCOMPARE(asked, 1);
        QCOMPARE(a.take(), QStringList());
        answerWith(AskDlg::Ok, &asked);
        navButton(w, "navRemove")->click();
        QCOMPARE(asked, 2);
        // The page is kept for undo: the plug-ins keep their cores of it.
        QCOMPARE(a.take(), (QStringList{"current#3"}));
        // Page #2 was the last of three; with it gone, #1 and #3 remain and the last one becomes
        // current, hence 2/2.
        QCOMPARE(c.mainView()->sceneCount(), 2);
        QCOMPARE(w->getNavigator()->pageText(), QString("2/2"));
        w->undoItem();
        // Undo puts #2 back in third place and makes it current. No add is expected, as the
        // interfaces were not told of a removal.
        QCOMPARE(a.take(), (QStringList{"current#2"}));
        QCOMPARE(w->getNavigator()->pageText(), QString("3/3"));
        w->redoItem();
        QCOMPARE(a.take(), (QStringList{"current#3"}));
        QCOMPARE(w->getNavigator()->pageText(), QString("2/2"));

        // Page keys of the window.
        emit w->sigPrevPage();
        QCOMPARE(a.take(), QStringList{"current#1"});
    }

    void undoSelectionToastAndLoading()
    {
        LmMainController c;
        c.setScenarioType(LmScenarioClassing);
        c.initUI();
        LmMainWidget* w = c.mainWidget();
        int value = 0;
        c.mainView()->undoStack()->push(new CountCommand(&value));
        QCOMPARE(value, 1);
        QVERIFY(w->getBoardTool()->undoButton()->isEnabled());
        w->undoItem();
        QCOMPARE(value, 0);
        // Undo went through the window and redo goes through the toolbar button; both have to act
        // on the view's one undo stack.
        w->getBoardTool()->redoButton()->click();
        QCOMPARE(value, 1);

        c.mainView()->setStylus(LmStylusPen);
        auto* pen = new LmToolAction;
        pen->setCheckable(true);
        pen->setProperty("type", 1);
        c.getBoardTool()->addWidget(pen, true);
        pen->click();
        QVERIFY(pen->isChecked());
        QSignalSpy sel(&c, &LmMainController::sigSelected);
        // One call has three effects to check: the signal is emitted once, the stylus becomes the
        // select one, and the check mark moves from the pen to the select button.
        c.setSelected();
        QCOMPARE(sel.count(), 1);
        QCOMPARE(c.mainView()->getStylus(), int(LmStylusSelect));
        QVERIFY(c.getBoardTool()->selectButton()->isChecked());
        QVERIFY(!pen->isChecked());
        // The select tool of the toolbar sets the stylus.
        c.mainView()->setStylus(LmStylusPen);
        c.getBoardTool()->selectButton()->click();
        QCOMPARE(c.mainView()->getStylus(), int(LmStylusSelect));

        w->show();
        c.showLmToast("lmba save success");
        QVERIFY(w->toast()->isShowing());
        QCOMPARE(w->toast()->text(), QString("lmba save success"));
        c.showLoading(true, "lmba saveing");
        QVERIFY(w->loading()->isLoading());
        QCOMPARE(w->loading()->text(), QString("lmba saveing"));
        QVERIFY(c.isLoadingShown());
        c.showLoading(false, "");
        QVERIFY(!c.isLoadingShown());
    }

    void saveAndPasteRequestsFromTheWindow()
    {
        LmMainController c;
        c.setScenarioType(LmScenarioClassing);
        c.initUI();
        QStringList titles;
        // Takes the place of the event admin, so this test needs no plug-in framework. Returning
        // true reports the request as posted.
        c.setEventPoster([&titles](const QString& topic, const QVariantMap& p) {
            if (topic == "org/vantrel/lmmaincontroller")
                titles << p.value("title").toString();
            return true;
        });
        // The entries are found by their visible text. If a label changed, its title would be
        // missing from the list and the comparison below would fail.
        for (QAction* a : c.getBoardTool()->mainMenu()->actions())
            if (a->text() == "Save" || a->text() == "Save as")
                a->trigger();
        emit c.mainWidget()->sigPaste(); // empty clipboard: nothing to paste
        // A paste request would show up here as a third title.
        QCOMPARE(titles, (QStringList{"documentSave", "documentSaveAs"}));
    }

    void quitAsksForAModifiedDocument()
    {
        LmMainController c;
        c.setScenarioType(LmScenarioClassing);
        c.initUI();
        c.showMain();
        int asked = 0;
        answerWith(AskDlg::Cancel, &asked);
        QVERIFY(c.requestQuit()); // nothing changed: no question
        QCOMPARE(asked, 0);
        // An accepted quit hides the window, so it is shown again before the refused one is tried.
        c.showMain();
        c.setModified(true);
        // Cancel is the prepared answer, so the question for the modified document ends in a
        // refusal and the window stays open.
        QVERIFY(!c.requestQuit());
        QCOMPARE(asked, 1);
        QVERIFY(c.mainWidget()->isVisible());
        int guarded = 0;
        c.addQuitGuard([&guarded] {
            ++guarded;
            return false;
        });
        QVERIFY(!c.requestQuit());
        QCOMPARE(guarded, 1);
        // The count is still 1 from the quit before the guard was added: with a guard in place the
        // controller leaves out its own question.
        QCOMPARE(asked, 1); // the guard decides alone
    }

    // Every plug-in's guard is asked, in the order added, until one refuses;
    // a second plug-in's guard never replaces the first one's.
    void quitGuardsAreAllAsked_data()
    {
        QTest::addColumn<QString>("answers");  // one letter per guard added: y allows, n refuses
        QTest::addColumn<QList<int>>("removed"); // guards taken away again
        QTest::addColumn<QString>("asked");    // the guards asked, in order
        QTest::addColumn<bool>("quits");
        QTest::newRow("all allow") << "yy" << QList<int>() << "01" << true;
        QTest::newRow("the second refuses") << "yn" << QList<int>() << "01" << false;
        QTest::newRow("the first refuses, the second is not asked") << "ny" << QList<int>() << "0" << false;
        // Guards carry the number of their place when added. With number 1 removed, 0 and 2 are
        // asked, which gives "02" and not "01".
        QTest::newRow("the refusing one taken away") << "yny" << QList<int>{1} << "02" << true;
        QTest::newRow("the allowing one taken away") << "yn" << QList<int>{0} << "1" << false;
    }

    void quitGuardsAreAllAsked()
    {
        QFETCH(QString, answers);
        QFETCH(QList<int>, removed);
        QFETCH(QString, asked);
        QFETCH(bool, quits);
        LmMainController c;
        c.setScenarioType(LmScenarioClassing);
        c.initUI();
        c.showMain();
        c.setModified(true);
        int questions = 0;
        // Cancel would refuse the quit, so a question asked by mistake would show in the rows that
        // expect to quit as well as in the counter.
        answerWith(AskDlg::Cancel, &questions);
        QString order;
        QList<LmMainController::HookId> ids;
        for (int i = 0; i < answers.size(); ++i) {
            const bool allow = answers.at(i) == QLatin1Char('y');
            // The number and the answer are captured by value because they differ for each guard
            // and end with the loop turn; the order string is shared by reference.
            ids << c.addQuitGuard([&order, i, allow] {
                order += QString::number(i);
                return allow;
            });
        }
        // The rows name guards by position, and the saved ids translate that for the controller.
        // The id list itself is not shortened, so positions stay valid during several removals.
        for (int i : removed)
            c.removeQuitGuard(ids.at(i));
        QCOMPARE(c.requestQuit(), quits);
        QCOMPARE(order, asked);
        QCOMPARE(questions, 0); // the guards decide, the controller does not ask
        // The window is the outward sign of the result: hidden after an accepted quit, still
        // visible after a refused one.
        QCOMPARE(c.mainWidget()->isVisible(), !quits);
    }

    void preparePagesReachInterfacesInOrder()
    {
        RecordingIface a;
        LmMainController c;
        c.setScenarioType(LmScenarioPrepare);
        c.setDocumentName("Lesson 3");
        c.initUI();
        QVERIFY(c.prepareMainWidget());
        QVERIFY(!c.mainWidget());
        QVERIFY(!c.getBoardTool());
        c.addCoreInterface(&a);
        QCOMPARE(a.take(), (QStringList{"add#1", "current#1"}));
        LmPrepareMainUI* w = c.prepareMainWidget();
        QCOMPARE(w->documentTitle(), QString("Lesson 3"));
        QCOMPARE(w->pageCount(), 1);

        w->findChild<QPushButton*>("prepareAddPage")->click();
        w->findChild<QPushButton*>("prepareAddPage")->click();
        QCOMPARE(a.take(), (QStringList{"add#2", "current#2", "add#3", "current#3"}));
        QCOMPARE(w->pageCount(), 3);
        // Counted from 0 here, so 2 is the third page, whereas the navigator text of the teaching
        // window counts from 1.
        QCOMPARE(w->currentPage(), 2);

        // Choosing a row in the list has to move the board too, which the interface call and the
        // view's index confirm.
        w->pageList()->setCurrentRow(0);
        QCOMPARE(a.take(), QStringList{"current#1"});
        QCOMPARE(c.mainView()->currentSceneIndex(), 0);

        answerWith(AskDlg::Ok);
        // Index 1 is page #2, while the first page is current. Removing a page that is not current
        // changes nothing for the interfaces, so no call is expected.
        emit w->sigRemovePage(1);
        QCOMPARE(a.take(), QStringList());
        QCOMPARE(w->pageCount(), 2);
        QCOMPARE(w->currentPage(), 0);

        // Pages changed elsewhere (a document being read) show up in the list.
        c.mainView()->insertNewScene(-1);
        // -1 puts the page at the end: two pages were left, so the new one has index 2 and becomes
        // current. It is recorded as #4 because the removed page keeps its number.
        QCOMPARE(w->pageCount(), 3);
        QCOMPARE(a.take(), (QStringList{"add#4", "current#4"}));
        QCOMPARE(w->currentPage(), 2);
    }

    // Selecting an item opens the property panel beside the board: the view
    // narrows, but the page must not shrink or slide away under the pointer.
    // Only a new window size fits the page again.
    void sidePanelLeavesThePageInPlace()
    {
        LmMainController c;
        c.setScenarioType(LmScenarioPrepare);
        c.initUI();
        LmPrepareMainUI* w = c.prepareMainWidget();
        w->resize(1280, 800);
        // 7 is the key under which this test later opens the panel; -1 closes it.
        w->addPropertyWidget("Box", 7, new QWidget);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        LmGraphicsView* view = c.mainView();
        QTRY_VERIFY(view->isVisible());
        // Spread over the page so that both a shift and a change of scale are noticed. A scaling
        // around the middle alone would leave (0, 0) where it was.
        const QPointF spots[] = {QPointF(-700, -300), QPointF(0, 0), QPointF(500, 250)};
        auto where = [&] {
            QList<QPoint> at;
            for (const QPointF& p : spots)
                at << view->mapFromScene(p);
            return at;
        };
        // A scroll bar that comes with the narrower view lies over the page's
        // edge: the page does not move.
        auto near = [](const QList<QPoint>& a, const QList<QPoint>& b) {
            // One pixel of difference is accepted in each direction, as mapFromScene() gives whole
            // pixels. A point moving from x 100 to 101 passes; 102 fails and is logged.
            for (int i = 0; i < a.size(); ++i) {
                if (qAbs(a[i].x() - b[i].x()) > 1 || qAbs(a[i].y() - b[i].y()) > 1) {
                    qWarning() << "moved from" << b[i] << "to" << a[i];
                    return false;
                }
            }
            return true;
        };
        // The reference values are taken once the window is exposed and the view visible, when the
        // first layout has been done.
        const double scale = view->getViewScaleFactor();
        const QList<QPoint> before = where();
        const int width = view->width();

        // The teacher taps the item that brings the panel.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(0, 0));
        QCOMPARE(view->getViewScaleFactor(), scale);
        w->showPropertyWidget(7);
        // The layout changes with a delay. Without this wait the checks below could pass on the
        // old width, before the panel had any effect.
        QTRY_VERIFY(view->width() < width);
        QCoreApplication::processEvents();
        QCOMPARE(view->getViewScaleFactor(), scale);
        QVERIFY2(near(where(), before), "the page moved when the panel opened");

        w->showPropertyWidget(-1);
        // Waits for the exact old width, since the positions can be compared with the first ones
        // only when the view has its full room again.
        QTRY_COMPARE(view->width(), width);
        QCoreApplication::processEvents();
        QCOMPARE(view->getViewScaleFactor(), scale);
        QVERIFY2(near(where(), before), "the page moved when the panel closed");

        w->resize(1000, 700);
        // The window is now smaller in both directions, and here the page has to be fitted again,
        // so a smaller scale is the proof.
        QTRY_VERIFY(view->getViewScaleFactor() < scale);

        // A new page that brings the panel before the teacher touched it (an
        // activity page) fits the narrower view whole.
        w->showPropertyWidget(-1);
        // The panel must be gone before the scale is read below; otherwise the value meant for the
        // wide view would come from the narrow one.
        QTRY_VERIFY(!w->findChild<QWidget*>("preparePropertyPanel")->isVisible());
        view->insertNewScene(-1);
        const double wide = view->getViewScaleFactor();
        w->showPropertyWidget(7);
        // The opposite of the earlier panel check: that page had been clicked and kept its scale,
        // this new one has not been and must shrink.
        QTRY_VERIFY(view->getViewScaleFactor() < wide);
        const QRectF page = view->lmScene()->normalizedSceneRect();
        // Mapping a rectangle gives a polygon, so its bounding box is compared. The viewport is
        // widened by one pixel on each side to allow for rounding.
        QTRY_VERIFY(view->viewport()->rect().adjusted(-1, -1, 1, 1).contains(view->mapFromScene(page).boundingRect()));
    }

    void tabScenarioHasAStartWindow()
    {
        LmMainController c;
        c.setScenarioType(LmScenarioTab);
        c.initUI();
        QVERIFY(c.tabMainWidget());
        // In this scenario initUI() makes the start window and no board view, so code that uses
        // mainView() has to expect null.
        QVERIFY(!c.mainView());
        QVERIFY(!c.mainWidget());
        QSignalSpy start(&c, &LmMainController::sigStartPrepare);
        c.tabMainWidget()->findChild<QPushButton*>("tabNewLesson")->click();
        QCOMPARE(start.count(), 1);
    }

    // Each scenario's window is made as a raster window, so that showing it
    // does not wait for the OpenGL driver; a window made afterwards (a
    // browser's) may compose with OpenGL again.
    void scenarioWindowIsRaster_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::newRow("teaching board") << int(LmScenarioClassing);
        QTest::newRow("preparation board") << int(LmScenarioPrepare);
        QTest::newRow("start window") << int(LmScenarioTab);
    }

    void scenarioWindowIsRaster()
    {
        QFETCH(int, scenario);
        LmMainController c;
        c.setScenarioType(scenario);
        c.initUI();
        c.showMain();
        QWidget* window = c.scenarioWindow();
        // A widget has no window handle until its native window is created, so showMain() has to
        // come first.
        QVERIFY(window && window->windowHandle());
        QCOMPARE(window->windowHandle()->surfaceType(), QSurface::RasterSurface);
        // The attribute applies to the whole application. Were it still set here, the plain widget
        // created next would become a raster window too.
        QVERIFY(!QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets));
        QWidget later;
        later.show();
        QVERIFY(later.windowHandle());
        QCOMPARE(later.windowHandle()->surfaceType(), QSurface::RasterGLSurface);
        window->hide();
    }

    void renderClassingWindow()
    {
        LmMainController c;
        c.setScenarioType(LmScenarioClassing);
        c.setDocumentId("render-classing", QString());
        c.initUI();
        LmMainWidget* w = c.mainWidget();
        w->resize(1280, 800);
        c.mainView()->setBackColor(QColor("#1E4D3A"));
        drawSomething(c.mainView()->lmScene(), 0);
        c.mainView()->insertNewScene(-1);
        drawSomething(c.mainView()->lmScene(), 1);
        // Inserting made the second page current, which is why the second drawing landed there.
        // Going back gives the picture page 1 and the text 1/2.
        c.mainView()->setActiveScene(0);
        auto* pen = new LmToolAction;
        pen->setText("Pen");
        pen->setCheckable(true);
        pen->setProperty("type", 1);
        c.getBoardTool()->addWidget(pen, true);
        auto* erase = new LmToolAction;
        erase->setText("Erase");
        erase->setCheckable(true);
        erase->setProperty("type", 2);
        c.getBoardTool()->addWidget(erase, true);
        c.getBoardTool()->addMenu(2, QIcon(), "Export")->addAction("Course");
        w->show(); // showMain() would fill the (small) offscreen screen
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::qWait(100);
        savePng(w, "classing_window.png");
        const QImage img = w->grab().toImage();
        // Board colour behind, the white toolbar at the bottom centre.
        QCOMPARE(img.pixelColor(40, 40), QColor("#1E4D3A"));
        const QRect bar = c.getBoardTool()->geometry();
        QVERIFY(bar.bottom() < w->height() && bar.top() > w->height() / 2);
        // At a window width of 1280 the bar's centre may lie at 639 to 641; the one pixel covers
        // rounding with odd and even widths.
        QVERIFY(qAbs(bar.center().x() - w->width() / 2) <= 1);
        QCOMPARE(img.pixelColor(bar.left() + 6, bar.center().y()), QColor("#FFFFFF"));
        QCOMPARE(w->getNavigator()->pageText(), QString("1/2"));
        // The whole page is on the screen: the view shows its four corners.
        const QRectF page = c.mainView()->lmScene()->normalizedSceneRect();
        const QRect shown = c.mainView()->mapFromScene(page).boundingRect();
        QVERIFY2(c.mainView()->viewport()->rect().adjusted(-2, -2, 2, 2).contains(shown),
                 qPrintable(QString("%1x%2").arg(shown.width()).arg(shown.height())));
        // Lying inside the viewport would also be true of a tiny page. This adds that the page
        // fills the window in at least one direction, give or take four pixels.
        QVERIFY(shown.width() >= w->width() - 4 || shown.height() >= w->height() - 4);
    }

    void renderPrepareWindow()
    {
        LmMainController c;
        c.setScenarioType(LmScenarioPrepare);
        c.setDocumentName("Circles - lesson 3");
        c.initUI();
        LmPrepareMainUI* w = c.prepareMainWidget();
        w->resize(1280, 800);
        c.mainView()->setBackColor(QColor("#1E4D3A"));
        drawSomething(c.mainView()->lmScene(), 0);
        for (int i = 1; i < 3; ++i) {
            c.mainView()->insertNewScene(-1);
            drawSomething(c.mainView()->lmScene(), i);
        }
        c.mainView()->setActiveScene(0);
        c.documentOpenFinished();
        const QStringList tools{"Text", "MindMap", "Question Bank", "Activities"};
        // Counts up with each button, so the four tools get the order numbers 17 to 20.
        int order = 17;
        for (const QString& t : tools) {
            auto* b = new LmPrepareToolButton;
            b->setToolText(t);
            b->setFixedHeight(32);
            w->addToolbarButton(false, order++, b);
        }
        auto* share = new QPushButton("Share");
        share->setFixedHeight(28);
        w->addToolbarButton(true, 13, share);
        w->addMenu(3, "Export")->addAction("Course");
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::qWait(100);
        QCOMPARE(w->pageCount(), 3);
        savePng(w, "prepare_window.png");
        // The thumbnail of page 1 shows the board colour.
        const QPixmap thumb = w->pageList()->item(0)->icon().pixmap(LmPrepareMainUI::thumbnailSize());
        QVERIFY(!thumb.isNull());
        const QImage ti = thumb.toImage();
        // Four pixels from the left at half height lies outside the drawing. Comparing name()
        // leaves out alpha and the colour's internal format.
        QCOMPARE(ti.pixelColor(4, ti.height() / 2).name(), QColor("#1E4D3A").name());
        // The view shows where the page ends: past its edge the desk, a
        // shade off the board colour; on the page the board colour. The
        // picture of the page (its thumbnail above) has no desk.
        LmGraphicsView* view = c.mainView();
        QVERIFY(view->isPageEdgeShown());
        const QRect page = view->mapFromScene(view->lmScene()->sceneRect()).boundingRect();
        const QImage shot = view->viewport()->grab().toImage();
        QVERIFY(shot.rect().contains(page.center()));
        // Three pixels above the bottom edge, in the middle: the circle ends 0.3 of the height
        // below the centre and the stroke stops at 42% of the width, so neither covers this point.
        QCOMPARE(shot.pixelColor(page.center() + QPoint(0, page.height() / 2 - 3)), QColor("#1E4D3A"));
        // Where the desk shows depends on the proportions of view and page. With the page's top at
        // 20 there is a strip above and y 16 is sampled; with the top at 0 the point is taken four
        // pixels left of the page.
        const QPoint beyond = page.top() > 6 ? QPoint(page.center().x(), page.top() - 4)
                                             : QPoint(page.left() - 4, page.center().y());
        // pixelColor() needs a point within the image, so this fails clearly if there is no desk
        // on the chosen side.
        QVERIFY(shot.rect().contains(beyond));
        QCOMPARE(shot.pixelColor(beyond).name(), LmGraphicsView::lmDeskColor(QColor("#1E4D3A")).name());
    }
};

QTEST_MAIN(TestLmControllerWindows)
#include "tst_lmcontrollerwindows.moc"
