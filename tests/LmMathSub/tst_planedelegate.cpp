// The delegate of the plane figures (its buttons per kind, the adjust,
// angle and line-style buttons with their undo steps, locking, handles
// that follow the figure), the line-style pop-up and the polygon vertex
// input, on a page of the teaching board.

#include "LmLineStylePopup.h"
#include "LmMathCore.h"
#include "LmMathParameterUndoCommand.h"
#include "LmPlaneFigure/LmPlaneFigureItemDelegate.h"
#include "LmPlaneFigure/LmPlaneFigureItems.h"

#include "LmCheckDelegateButton.h"
#include "LmDelegateButton.h"
#include "LmGraphicsDelegateFrame.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmScenario.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

class tst_PlaneDelegate : public QObject
{
    Q_OBJECT

private:
    LmMainController* c = nullptr;
    LmGraphicsScene* page = nullptr;
    LmMathCore* core = nullptr;
    QUndoStack* stack() const { return c->mainView()->undoStack(); }

    LmPlaneFigureGraphicsItem* addSelected(int type)
    {
        LmPlaneFigureGraphicsItem* figure = lmCreatePlaneFigure(type);
        page->addItem(figure);
        figure->setSelected(true);
        page->updateSelectionFrame();
        return figure;
    }

    static LmPlaneFigureItemDelegate* delegateOf(LmPlaneFigureGraphicsItem* figure)
    {
        return qobject_cast<LmPlaneFigureItemDelegate*>(figure->delegate());
    }

    static void freeDeferred()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void init()
    {
        c = LmMainController::getInstance();
        c->setScenarioType(LmScenarioClassing);
        c->initUI();
        page = c->mainView()->lmScene();
        core = new LmMathCore(page);
        core->currentSceneChanged(page);
    }

    void cleanup()
    {
        delete LmMainController::getInstance();
        freeDeferred();
        page = nullptr;
        core = nullptr;
    }

    // A selected figure's own buttons, and how many handles its selection
    // shows at once (segment and arc: without an adjust button).
    void buttons_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("own");
        QTest::addColumn<int>("handles");
        const QStringList adjust{"outline", "adjust"};
        const QStringList angle{"outline", "adjust", "angle"};
        QTest::newRow("segment") << 65606 << QStringList{"outline", "lineStyle"} << 2;
        QTest::newRow("angle") << 65607 << angle << 0;
        QTest::newRow("arc") << 65608 << QStringList{"outline"} << 0;
        QTest::newRow("ellipse") << 65609 << adjust << 0;
        QTest::newRow("triangle") << 65610 << angle << 0;
        QTest::newRow("square") << 65611 << adjust << 0;
        QTest::newRow("parallelogram") << 65612 << angle << 0;
        QTest::newRow("rhombus") << 65613 << adjust << 0;
        QTest::newRow("trapezoid") << 65614 << adjust << 0;
        QTest::newRow("polygon") << 65615 << adjust << 0;
    }

    void buttons()
    {
        QFETCH(int, type);
        QFETCH(QStringList, own);
        QFETCH(int, handles);
        LmPlaneFigureGraphicsItem* figure = addSelected(type);
        LmPlaneFigureItemDelegate* dg = delegateOf(figure);
        QVERIFY(dg);
        QStringList names;
        for (LmDelegateButton* b : dg->ownButtons())
            names << b->objectName();
        QCOMPARE(names, own);
        QCOMPARE(dg->handles().size(), handles);
        for (LmHandleEllipseItem* h : dg->handles()) {
            QVERIFY(h->isVisible());
            QCOMPARE(h->parentItem(), static_cast<QGraphicsItem*>(dg->frame()));
        }
        if (dg->angleButton())
            QVERIFY(dg->angleButton()->isChecked());
    }

    // The adjust button shows the figure's handles (hidden ones kept for
    // the dependent points) and takes them away again.
    void adjust_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("handles");
        QTest::addColumn<int>("shown");
        QTest::newRow("triangle") << 65610 << 3 << 3;
        QTest::newRow("parallelogram") << 65612 << 6 << 3;
        QTest::newRow("trapezoid") << 65614 << 5 << 2;
        QTest::newRow("ellipse") << 65609 << 4 << 4;
    }

    void adjust()
    {
        QFETCH(int, type);
        QFETCH(int, handles);
        QFETCH(int, shown);
        LmPlaneFigureGraphicsItem* figure = addSelected(type);
        LmPlaneFigureItemDelegate* dg = delegateOf(figure);
        dg->adjust(true);
        QVERIFY(figure->adjustSize());
        QCOMPARE(dg->handles().size(), handles);
        int visible = 0;
        for (LmHandleEllipseItem* h : dg->handles())
            visible += h->isVisible();
        QCOMPARE(visible, shown);
        // The handles follow the figure when it moves.
        figure->moveBy(35, -12);
        const QList<QPointF> points = figure->handleScenePositions();
        for (int i = 0; i < dg->handles().size(); ++i)
            QVERIFY((dg->handles().at(i)->scenePos() - points.at(i)).manhattanLength() < 1e-6);
        QPointer<LmHandleEllipseItem> first = dg->handles().first();
        dg->adjust(false);
        QVERIFY(dg->handles().isEmpty());
        QVERIFY(!figure->adjustSize());
        QVERIFY(first && !first->isVisible());
        freeDeferred();
        QVERIFY(!first);
    }

    // Handles stay where they are while the figure's item data 2 is set.
    void handlesKeptWithNoHandlesData()
    {
        LmPlaneFigureGraphicsItem* figure = addSelected(65606);
        LmPlaneFigureItemDelegate* dg = delegateOf(figure);
        QCOMPARE(dg->handles().size(), 2);
        const QPointF before = dg->handles().first()->scenePos();
        figure->setData(2, true);
        figure->moveBy(40, 0);
        QCOMPARE(dg->handles().first()->scenePos(), before);
        figure->setData(2, false);
        figure->moveBy(1, 0);
        QCOMPARE(dg->handles().first()->scenePos(), figure->mapToScene(figure->points().first()));
    }

    // Locking deselects the figure, unlocking selects it.
    void locking()
    {
        LmPlaneFigureGraphicsItem* figure = addSelected(65611);
        LmPlaneFigureItemDelegate* dg = delegateOf(figure);
        dg->setLocked(true);
        QVERIFY(dg->isLocked());
        QVERIFY(!figure->isSelected());
        dg->setLocked(false);
        QVERIFY(figure->isSelected());
        // Setting the lock it already has changes no selection.
        page->clearSelection();
        dg->setLocked(false);
        QVERIFY(!figure->isSelected());
    }

    // The angle button changes the figure and records one step that undoes
    // and redoes it (the step reads the new value after the change); the
    // button follows the figure through undo and redo.
    void angleToggle_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("angle") << 65607;
        QTest::newRow("triangle") << 65610;
        QTest::newRow("parallelogram") << 65612;
    }

    void angleToggle()
    {
        QFETCH(int, type);
        auto* figure = static_cast<LmLabelledFigureGraphicsItem*>(addSelected(type));
        LmPlaneFigureItemDelegate* dg = delegateOf(figure);
        QVERIFY(dg->angleButton());
        const int steps = stack()->count();
        dg->toggleAngle(false);
        QVERIFY(!figure->showAngle());
        QVERIFY(!figure->labels().first()->isVisible());
        QVERIFY(!dg->angleButton()->isChecked());
        QCOMPARE(stack()->count(), steps + 1);
        stack()->undo();
        QVERIFY(figure->showAngle());
        for (ArcAngleTipGraphicsItem* label : figure->labels())
            QVERIFY(label->isVisible());
        QVERIFY(dg->angleButton()->isChecked());
        stack()->redo();
        QVERIFY(!figure->showAngle());
        for (ArcAngleTipGraphicsItem* label : figure->labels())
            QVERIFY(!label->isVisible());
        QVERIFY(!dg->angleButton()->isChecked());
    }

    // A style chosen in the segment's pop-up is one step (kind 4); the
    // pop-up marks the current style; choosing the same style again is no
    // step.
    void lineStyleFromDelegate()
    {
        LmPlaneFigureGraphicsItem* figure = addSelected(65606);
        LmPlaneFigureItemDelegate* dg = delegateOf(figure);
        figure->setParameter(QStringLiteral("lineStyle"), 2);
        LmLineStylePopup* popup = dg->openLineStylePopup();
        QVERIFY(popup);
        QVERIFY(popup->styleButtons().at(2)->isChecked());
        const int steps = stack()->count();
        QTest::mouseClick(popup->styleButtons().at(6), Qt::LeftButton);
        QCOMPARE(figure->parameter(QStringLiteral("lineStyle")).toInt(), 6);
        QCOMPARE(stack()->count(), steps + 1);
        const auto* step = dynamic_cast<const LmMathParameterUndoCommand*>(stack()->command(stack()->count() - 1));
        QVERIFY(step);
        QCOMPARE(step->kind(), int(LmMathParameterUndoCommand::LineStyle));
        stack()->undo();
        QCOMPARE(figure->parameter(QStringLiteral("lineStyle")).toInt(), 2);
        stack()->redo();
        QCOMPARE(figure->parameter(QStringLiteral("lineStyle")).toInt(), 6);
        dg->chooseLineStyle(6);
        QCOMPARE(stack()->count(), steps + 1);
    }

    // The frame around several segments: its line-style button's pop-up
    // sets the style of all of them as one step.
    void lineStyleFromFrame()
    {
        QList<LmPlaneFigureGraphicsItem*> lines;
        for (int i = 0; i < 2; ++i) {
            LmPlaneFigureGraphicsItem* line = lmCreatePlaneFigure(65606);
            line->setParameter(QStringLiteral("lineStyle"), i);
            page->addItem(line);
            line->setSelected(true);
            lines << line;
        }
        LmMathSelectFrame* frame = core->selectFrame();
        QVERIFY(frame && frame->lineStyleButton());
        LmLineStylePopup* popup = frame->openLineStylePopup();
        QVERIFY(popup);
        const int steps = stack()->count();
        QTest::mouseClick(popup->styleButtons().at(4), Qt::LeftButton);
        QCOMPARE(stack()->count(), steps + 1);
        for (LmPlaneFigureGraphicsItem* line : lines)
            QCOMPARE(line->parameter(QStringLiteral("lineStyle")).toInt(), 4);
        stack()->undo();
        QCOMPARE(lines.at(0)->parameter(QStringLiteral("lineStyle")).toInt(), 0);
        QCOMPARE(lines.at(1)->parameter(QStringLiteral("lineStyle")).toInt(), 1);
    }

    // The line-style pop-up: ten auto-exclusive buttons; a click reports
    // its index, also on the checked one; the pop-up is freed when it
    // closes.
    void lineStylePopup()
    {
        QPointer<LmLineStylePopup> popup = new LmLineStylePopup(nullptr);
        QCOMPARE(popup->styleButtons().size(), 10);
        QVERIFY(popup->styleButtons().first()->isChecked());
        popup->setCheckedStyle(9);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(popup->styleButtons().at(i)->isChecked(), i == 9);
        QCOMPARE(popup->styleButtons().at(9)->objectName(), QStringLiteral("btnStyle10"));
        QSignalSpy spy(popup.data(), &LmLineStylePopup::sigLineStyleSelected);
        popup->show();
        QTest::mouseClick(popup->styleButtons().at(9), Qt::LeftButton);
        QTest::mouseClick(popup->styleButtons().at(3), Qt::LeftButton);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(0).at(0).toInt(), 9);
        QCOMPARE(spy.at(1).at(0).toInt(), 3);
        QVERIFY(popup->isVisible());
        popup->grab().save(LmTestPaths::testBuildDir("/linestylepopup.png"));
        popup->close();
        freeDeferred();
        QVERIFY(popup.isNull());
    }

    // The vertex input: digits up to 360 only; the button or Return reports
    // the number (0 for an empty field) and closes and frees the widget.
    void vertexInput_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("returnKey");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("reported");
        QTest::newRow("5, Return") << "5" << true << "5" << 5;
        QTest::newRow("361 cannot be typed") << "361" << false << "36" << 36;
        QTest::newRow("360") << "360" << true << "360" << 360;
        QTest::newRow("empty, button") << "" << false << "" << 0;
        QTest::newRow("letters ignored") << "a7b" << false << "7" << 7;
    }

    void vertexInput()
    {
        QFETCH(QString, typed);
        QFETCH(bool, returnKey);
        QFETCH(QString, text);
        QFETCH(int, reported);
        QPointer<LmPolygonVertexInputWidget> input = new LmPolygonVertexInputWidget(nullptr);
        auto* validator = qobject_cast<const QIntValidator*>(input->lineEdit()->validator());
        QVERIFY(validator);
        QCOMPARE(validator->bottom(), 0);
        QCOMPARE(validator->top(), 360);
        QSignalSpy spy(input.data(), &LmPolygonVertexInputWidget::sigVertexNumSelected);
        input->show();
        QTest::keyClicks(input->lineEdit(), typed);
        QCOMPARE(input->lineEdit()->text(), text);
        if (returnKey)
            QTest::keyClick(input->lineEdit(), Qt::Key_Return);
        else
            QTest::mouseClick(input->okButton(), Qt::LeftButton);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().toInt(), reported);
        freeDeferred();
        QVERIFY(input.isNull());
    }
};

QTEST_MAIN(tst_PlaneDelegate)
#include "tst_planedelegate.moc"
