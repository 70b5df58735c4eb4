// The function tool on the teaching board: the button in the board's tool
// panel, graphs inserted, edited and saved there, and the edit button among
// the frame's buttons.

#include "LmFunctionTestKit.h"

#include "LmDocFixture.h"
#include "LmExportLmba.h"
#include "LmImportImpl.h"

#include "LmBoardTool.h"
#include "LmDelegateButton.h"
#include "LmFunctionCore.h"
#include "LmFunctionImpl.h"
#include "LmFunctionMainWidget.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmTestUsageLog.h"
#include "PlotView.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

// Takes the function tool through a teaching board's whole round: a graph goes in, is edited, is
// saved to a lesson file and read back. One tool object, registered with the main controller once
// the board stands, serves the whole run, while init() puts a new document under each test. The
// tests look for graphs on the view's current page, so the view fetched at the start has to stay
// valid until the board is torn down.
class tst_FunctionClassing : public QObject
{
    Q_OBJECT

private:
    LmFunctionImpl m_impl;
    QTemporaryDir m_out;
    LmGraphicsView* m_view = nullptr;

    // Asked of the view at each call and not kept, because editAndSave() swaps the document
    // halfway and graphs() must then look at the new page.
    LmGraphicsScene* page() const { return m_view->lmScene(); }
    QList<LmGraphicsFuctionItem*> graphs() const { return LmFunctionTest::graphsOn(page()); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_out.isValid());
        m_view = LmDocFixture::board(nullptr, LmScenarioClassing);
        QVERIFY(m_view);
        QCOMPARE(LmMainController::getInstance()->getScenarioType(), int(LmScenarioClassing));
        LmMainController::getInstance()->addCoreInterface(&m_impl);
        QVERIFY(m_impl.initInterface());
    }

    void init() { LmDocFixture::newDocument(1); }

    void cleanupTestCase() { LmDocFixture::tearDown(); }

    // The button sits in the board's tool panel; it opens the dialog over
    // the board, whose insert places a graph that one undo takes away.
    void buttonDialogInsert()
    {
        LmToolAction* button = m_impl.toolButton();
        QVERIFY(button);
        LmMainWidget* main = LmMainController::getInstance()->mainWidget();
        QVERIFY(main);
        QVERIFY(main->getBoardTool()->isAncestorOf(button) || button->parentWidget());
        // The counts are compared as differences, so entries logged earlier in the run do not
        // matter.
        const int logged = lmUsageLogCount(LmFunctionImpl::kUsageOpen);
        button->click();
        // The dialog is destroyed after an insert; the QPointer then turns null, which is what the
        // wait below looks for. A plain pointer would dangle.
        QPointer<LmFunctionMainWidget> dialog = m_impl.dialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(main));
        QCOMPARE(lmUsageLogCount(LmFunctionImpl::kUsageOpen), logged + 1);
        // Presets log nothing on the teaching board.
        const int presetLogged = lmUsageLogCount(115007);
        dialog->presetButtons().at(5)->click();
        QCOMPARE(lmUsageLogCount(115007), presetLogged);
        // Read right before the insert, so that steps + 1 proves the whole insert to be a single
        // undo command.
        const int steps = m_view->undoStack()->count();
        dialog->insertButton()->click();
        QTRY_VERIFY(!dialog);
        QCOMPARE(graphs().size(), 1);
        QCOMPARE(m_view->undoStack()->count(), steps + 1);
        QVERIFY(graphs().first()->isSelected());
        m_view->undoStack()->undo();
        QVERIFY(graphs().isEmpty());
    }

    // The edit button is one of the frame's buttons; it opens the dialog on
    // the graph, and the edit saves and reopens.
    void editAndSave()
    {
        LmGraphicsFuctionItem* item = m_impl.insertFunction(QStringLiteral("-8"), QStringLiteral("-8"),
                                                            QStringLiteral("8"), QStringLiteral("8"),
                                                            LmFunctionTest::lines(1));
        QVERIFY(item);
        m_impl.core(page())->showFrame(item);
        auto* dg = static_cast<LmGraphicsFunctionItemDelegate*>(item->delegate());
        QVERIFY(dg->editButton());
        QVERIFY(dg->buttons().contains(dg->editButton()));
        // The signal carries the new dialog as its argument, which is how the test gets hold of
        // it.
        QSignalSpy opened(item, &LmGraphicsFuctionItem::sigEditDialogOpened);
        emit dg->editButton()->clicked();
        QCOMPARE(opened.size(), 1);
        QPointer<LmFunctionMainWidget> dialog = qobject_cast<LmFunctionMainWidget*>(opened.first().at(0).value<QWidget*>());
        QVERIFY(dialog);
        // The graph came with one function already plotted, so the preset opens a second row: 1 +
        // 1 gives the 2 expected below.
        dialog->updateFunctionView(LmFunctionMainWidget::presetFormulas().at(3));
        // Zooming moves the range away from the inserted one; without it the comparisons of minX
        // could pass on a range that was never saved.
        dialog->plot()->zoomInStep();
        const QString minX = dialog->plot()->minXText();
        dialog->insertButton()->click();
        QTRY_VERIFY(!dialog);
        QCOMPARE(item->functions().size(), 2);
        QCOMPARE(item->itemWidget()->plotViewMinX(), minX);

        const QString lesson = m_out.filePath(QStringLiteral("classing.lmba"));
        LmExportLmba writer;
        QVERIFY(writer.exportFile(lesson));
        // The import starts from a new document, so the graph found afterwards comes from the
        // file. From here on item belongs to the replaced document and is no longer used.
        LmDocFixture::newDocument(1);
        LmImportImpl reader(nullptr);
        QVERIFY(reader.importFile(lesson, QString(), false));
        QCOMPARE(graphs().size(), 1);
        QCOMPARE(graphs().first()->functions().size(), 2);
        QCOMPARE(graphs().first()->itemWidget()->plotViewMinX(), minX);
    }
};

QTEST_MAIN(tst_FunctionClassing)
#include "tst_functionclassing.moc"
