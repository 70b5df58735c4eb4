// The teaching board as a teacher meets it: started with "classing", the
// default pen draws visibly on the page, the lesson saves, and the saved
// lesson opens again with the same page.

#include "LmBoardE2E.h"
#include "LmShellController.h"

#include <LmBoardTool.h>
#include <LmGraphicsCoreGlobal.h>
#include <LmGraphicsScene.h>
#include <LmGraphicsView.h>
#include <LmImportService.h>
#include <LmLazyLibrary.h>
#include <LmMainWidget.h>
#include <LmNavigatorWidget.h>
#include <LmPluginKit.h>
#include <LmToolAction.h>

#include <QTemporaryDir>
#include <QUndoStack>
#include <QUuid>

class tst_ClassingBoard : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    LmE2EDialogs m_dialogs;
    LmMainController* c = nullptr;

    LmGraphicsView* view() const { return c->mainView(); }

    // The first frame, as the teacher met it: the tools on the bar, the
    // tool in hand, and the item the stroke drawn at once made.
    QStringList m_firstBar;
    int m_firstStylus = -1;
    QUuid m_firstStroke;

    static QUuid newItem(LmGraphicsScene* page, int before)
    {
        const QList<QGraphicsItem*> items = page->getFastAccessItems();
        auto* item = items.size() == before + 1 ? dynamic_cast<LmItem*>(items.last()) : nullptr;
        return item ? item->uuid() : QUuid();
    }

private slots:
    void initTestCase()
    {
        LmDialogHelper::setProvider(&m_dialogs);
        c = LmMainController::getInstance();
        // The teacher writes the moment the board shows.
        QVERIFY(lmStartBoard({QStringLiteral("classing")}, m_dir.filePath("ctk"), [this] {
            for (QWidget* tool : c->mainWidget()->getBoardTool()->toolWidgets())
                m_firstBar << tool->objectName();
            m_firstStylus = view()->getStylus();
            LmGraphicsScene* page = view()->lmScene();
            const int before = page->getFastAccessItems().size();
            lmDrawStroke(view()->viewport(), QPoint(120, 100), QPoint(420, 260));
            m_firstStroke = newItem(page, before);
        }));
        QVERIFY(c->mainWidget());
        QVERIFY(view());
        c->mainWidget()->resize(1280, 720);
        QCoreApplication::processEvents();
    }

    void cleanupTestCase()
    {
        LmDialogHelper::setProvider(nullptr);
    }

    // A stroke drawn in the first frame is on the page, and stays there once
    // every plug-in started behind the window: the pen is in hand and on the
    // bar from the start, not Select until the plug-ins are there.
    void takesAStrokeFromTheFirstFrame()
    {
        QCOMPARE(m_firstStylus, int(LmStylusPen));
        // Every tool of the bar is there from the start, in the bar's order.
        const QStringList bar{QStringLiteral("penButton"), QStringLiteral("eraseButton"),
                              QStringLiteral("fourLineButton"), QStringLiteral("chineseCharacters"),
                              QStringLiteral("chinesePinyin")};
        QStringList later;
        for (QWidget* tool : c->mainWidget()->getBoardTool()->toolWidgets())
            later << tool->objectName();
        QCOMPARE(m_firstBar, later);
        for (const QString& name : bar)
            QVERIFY2(m_firstBar.contains(name), qPrintable(m_firstBar.join(' ')));
        QVERIFY(!m_firstStroke.isNull());
        bool onPage = false;
        for (QGraphicsItem* item : view()->lmScene()->getFastAccessItems()) {
            if (auto* lm = dynamic_cast<LmItem*>(item))
                onPage = onPage || lm->uuid() == m_firstStroke;
        }
        QVERIFY(onPage);
        auto* pen = c->mainWidget()->findChild<LmToolAction*>(QStringLiteral("penButton"));
        QVERIFY(pen && pen->isChecked());
        QCOMPARE(view()->getStylus(), int(LmStylusPen));
        // The document's open at the end of the start left the pen as it
        // was: no pop-up over the page.
        auto* popup = c->mainWidget()->findChild<QWidget*>(QStringLiteral("LmPenPopup"));
        QVERIFY(popup && !popup->isVisible());
    }

    // The board comes up without the media stack, the web engine or OpenCV:
    // they load when a teacher first uses a feature that needs them (first
    // here, before any test uses one).
    void heavyLibrariesWaitForFirstUse_data()
    {
        QTest::addColumn<QByteArray>("library");
        QTest::newRow("libmpv") << QByteArray("libmpv.so");
        QTest::newRow("FFmpeg") << QByteArray("libavcodec.so");
        QTest::newRow("OpenCV") << QByteArray("libopencv_core.so");
        QTest::newRow("web engine") << QByteArray("libQt5WebEngineCore.so");
    }

    void heavyLibrariesWaitForFirstUse()
    {
        QFETCH(QByteArray, library);
        QVERIFY(c->mainWidget()->isVisible());
        QVERIFY2(!LmLazyLibrary::isLoaded(library.constData()), library.constData());
    }

    // The board's own pen, as it comes, leaves a mark the class can see.
    void defaultPenIsVisible()
    {
        QVERIFY(!c->getDocumentId().isEmpty());
        LmGraphicsScene* page = view()->lmScene();
        QVERIFY(page);
        const int before = page->getFastAccessItems().size();
        QWidget* surface = view()->viewport();
        lmDrawStroke(surface, QPoint(300, 200), QPoint(700, 420));
        QCOMPARE(page->getFastAccessItems().size(), before + 1);
        QCoreApplication::processEvents();
        const QImage shot = surface->grab().toImage();
        QVERIFY(lmPixelsUnlike(shot, QRect(280, 180, 440, 280), page->getBackColor()) > 200);
        QVERIFY(lmSaveRender(c->mainWidget(), QStringLiteral("classing_board")));
    }

    // A light page (as a prepared lesson brings) gets a dark pen until the
    // teacher picks a colour; the picked colour then stays on every page.
    void penShowsOnALightPage()
    {
        LmGraphicsScene* light = view()->lmScene();
        light->setBackColor(Qt::white);
        LmNavigatorWidget* nav = c->mainWidget()->getNavigator();
        QTest::mouseClick(nav->findChild<QWidget*>(QStringLiteral("navAdd")), Qt::LeftButton);
        QCOMPARE(view()->sceneCount(), 2);
        QVERIFY(view()->lmScene()->getBackColor().lightness() < 64);
        QTest::mouseClick(nav->findChild<QWidget*>(QStringLiteral("navPrev")), Qt::LeftButton);
        QCOMPARE(view()->lmScene(), light);
        lmDrawStroke(view()->viewport(), QPoint(300, 450), QPoint(700, 600));
        QCoreApplication::processEvents();
        QVERIFY(lmPixelsUnlike(view()->viewport()->grab().toImage(), QRect(280, 430, 440, 200), Qt::white) > 200);
        QVERIFY(lmSaveRender(c->mainWidget(), QStringLiteral("classing_light_page")));

        // The teacher picks red in the pen's pop-up: red on the dark page too.
        auto* pen = c->mainWidget()->findChild<QWidget*>(QStringLiteral("penButton"));
        QVERIFY(pen);
        auto* popup = c->mainWidget()->findChild<QWidget*>(QStringLiteral("LmPenPopup"));
        if (!popup->isVisible())
            QTest::mouseClick(pen, Qt::LeftButton);
        QTRY_VERIFY(popup->isVisible());
        auto* red = popup->findChild<QWidget*>(QStringLiteral("color_ff0000"));
        QVERIFY(red);
        QTest::mouseClick(red, Qt::LeftButton);
        QTest::mouseClick(nav->findChild<QWidget*>(QStringLiteral("navNext")), Qt::LeftButton);
        QCOMPARE(view()->sceneCount(), 2);
        QVERIFY(view()->lmScene() != light);
        lmDrawStroke(view()->viewport(), QPoint(300, 200), QPoint(700, 420));
        QCoreApplication::processEvents();
        const QImage shot = view()->viewport()->grab().toImage();
        QVERIFY(lmPixelsUnlike(shot, QRect(280, 180, 440, 280), view()->lmScene()->getBackColor()) > 200);
        QVERIFY(lmPixelsUnlike(shot, QRect(280, 180, 440, 280), Qt::white) > 200);
        // Back to the first page for the save below.
        QTest::mouseClick(nav->findChild<QWidget*>(QStringLiteral("navPrev")), Qt::LeftButton);
    }

    // Ctrl+S on the board writes the lesson; opening it again shows the page.
    void savesAndOpensAgain()
    {
        const QString file = m_dir.filePath("lesson.lmba");
        m_dialogs.saveAnswer = file;
        LmMainWidget* main = c->mainWidget();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        const QImage drawn = view()->lmScene()->renderThumbImage(QSize(320, 180));
        const int items = view()->lmScene()->getFastAccessItems().size();

        QTest::keyClick(main, Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(file).size() > 0, 20000);
        QTRY_VERIFY(!c->isModified());
        QCOMPARE(c->getLocalFilePath(), QFileInfo(file).absoluteFilePath());

        // Opened again: the same page, stroke for stroke.
        view()->lmScene()->clearItems(false);
        auto* import = lmService<LmImportService>(c->getContext());
        QVERIFY(import);
        QVERIFY(import->importFile(file, QString(), false));
        QCOMPARE(view()->sceneCount(), 2);
        QCOMPARE(view()->currentSceneIndex(), 0);
        QCOMPARE(view()->lmScene()->getFastAccessItems().size(), items);
        QCOMPARE(view()->lmScene()->renderThumbImage(QSize(320, 180)), drawn);
    }

    // A lesson file opening over a page the teacher already wrote on (the
    // board takes strokes before the lesson of its command line opened):
    // the strokes go onto the lesson's page, as one undo step.
    void strokesDrawnBeforeALessonOpensStayOnItsPage()
    {
        const QString file = m_dir.filePath("lesson.lmba"); // saved just before
        QVERIFY(QFileInfo(file).size() > 0);
        const QPoint from(820, 90), to(1120, 150);
        const QPointF drawn = view()->mapToScene(QRect(from, to).center());
        auto strokesAt = [this](const QPointF& p) {
            int n = 0;
            for (QGraphicsItem* item : view()->lmScene()->getFastAccessItems())
                n += item->sceneBoundingRect().contains(p) ? 1 : 0;
            return n;
        };
        QCOMPARE(strokesAt(drawn), 0);
        // The teacher writes on the page as it comes.
        auto* pen = c->mainWidget()->findChild<LmToolAction*>(QStringLiteral("penButton"));
        QVERIFY(pen);
        if (!pen->isChecked())
            pen->click();
        QCOMPARE(view()->getStylus(), int(LmStylusPen));
        lmDrawStroke(view()->viewport(), from, to);
        QCOMPARE(strokesAt(drawn), 1);

        LmShellSystemController system(c->getContext());
        QVERIFY(system.importFile(file));
        c->setModified(false);
        system.restoreAfterOpen();
        QCOMPARE(view()->currentSceneIndex(), 0);
        QCOMPARE(strokesAt(drawn), 1);
        QVERIFY(c->isModified());
        // The pen is still in hand, with no pop-up over the page.
        QVERIFY(pen->isChecked());
        QCOMPARE(view()->getStylus(), int(LmStylusPen));
        QVERIFY(!c->mainWidget()->findChild<QWidget*>(QStringLiteral("LmPenPopup"))->isVisible());
        view()->undoStack()->undo();
        QCOMPARE(strokesAt(drawn), 0);
        view()->undoStack()->redo();
        QCOMPARE(strokesAt(drawn), 1);
    }

    // A deleted page comes back with the undo button, with its ink, and
    // undo still reaches the steps of the other pages.
    void deletedPageComesBackWithUndo()
    {
        LmMainWidget* main = c->mainWidget();
        LmNavigatorWidget* nav = main->getNavigator();
        LmToolAction* undo = main->getBoardTool()->undoButton();
        LmToolAction* redo = main->getBoardTool()->redoButton();
        LmGraphicsScene* first = view()->lmScene();
        const int firstItems = first->getFastAccessItems().size();
        // The lesson was opened again: the teacher takes the pen.
        if (view()->getStylus() != LmStylusPen)
            QTest::mouseClick(main->findChild<QWidget*>(QStringLiteral("penButton")), Qt::LeftButton);
        if (auto* popup = main->findChild<QWidget*>(QStringLiteral("LmPenPopup")))
            popup->hide();
        QCOMPARE(view()->getStylus(), int(LmStylusPen));
        lmDrawStroke(view()->viewport(), QPoint(320, 240), QPoint(640, 300));
        QCOMPARE(first->getFastAccessItems().size(), firstItems + 1);

        QTest::mouseClick(nav->findChild<QWidget*>(QStringLiteral("navAdd")), Qt::LeftButton);
        LmGraphicsScene* added = view()->lmScene();
        QVERIFY(added != first);
        lmDrawStroke(view()->viewport(), QPoint(320, 240), QPoint(640, 400));
        QCOMPARE(added->getFastAccessItems().size(), 1);
        const int pages = view()->sceneCount();

        QTest::mouseClick(nav->findChild<QWidget*>(QStringLiteral("navRemove")), Qt::LeftButton);
        QCOMPARE(view()->sceneCount(), pages - 1);
        QCOMPARE(view()->indexOfScene(added), -1);
        QVERIFY(lmSaveRender(main, QStringLiteral("classing_page_deleted")));
        QVERIFY(undo->isEnabled());

        QTest::mouseClick(undo, Qt::LeftButton);
        QCOMPARE(view()->sceneCount(), pages);
        QCOMPARE(view()->lmScene(), added);
        QCOMPARE(added->getFastAccessItems().size(), 1);
        QTest::mouseClick(undo, Qt::LeftButton); // the stroke on the page
        QCOMPARE(added->getFastAccessItems().size(), 0);
        QTest::mouseClick(undo, Qt::LeftButton); // the stroke on the first page
        QCOMPARE(first->getFastAccessItems().size(), firstItems);

        // And forward again, down to the page's removal.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(redo->isEnabled());
            QTest::mouseClick(redo, Qt::LeftButton);
        }
        QCOMPARE(first->getFastAccessItems().size(), firstItems + 1);
        QCOMPARE(view()->sceneCount(), pages - 1);
    }

    // The window's close button runs the quit path: with changes the board
    // offers to save first, and a refusal keeps it open.
    void closeButtonRunsTheQuitPath()
    {
        LmMainWidget* main = c->mainWidget();
        lmDrawStroke(view()->viewport(), QPoint(400, 300), QPoint(600, 500));
        QVERIFY(c->isModified());
        m_dialogs.shown.clear();
        m_dialogs.modalAnswer = QDialog::Rejected;
        main->close();
        QTRY_COMPARE(m_dialogs.shown.size(), 1);
        QCOMPARE(m_dialogs.shown.first(), QStringLiteral("LmExportQuitDialog"));
        QTest::qWait(50);
        QVERIFY(main->isVisible());

        // Saved meanwhile: the close goes through at once.
        c->setModified(false);
        main->close();
        QTRY_VERIFY(!main->isVisible());
        QCOMPARE(m_dialogs.shown.size(), 1);
    }
};

QTEST_MAIN(tst_ClassingBoard)
#include "tst_classingboard.moc"
