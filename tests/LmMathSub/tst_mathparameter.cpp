// Changes of pen, drawn state, line style and angle display: the parameter
// undo step, the outline button of one item's delegate and the frame around
// several items, on a page of the teaching board.

#include "LmMathCore.h"
#include "LmMathGraphicsItemDelegate.h"
#include "LmMathParameterUndoCommand.h"
#include "LmSolidFigureItems.h"

#include "LmCheckDelegateButton.h"
#include "LmDelegateButton.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmScenario.h"
#include "LmSetColorWgt.h"
#include "LmShapePropertyPopup.h"

#include <QGraphicsRectItem>
#include <QPushButton>
#include <QUndoStack>
#include <QtTest>

namespace {

// A mathematics item that keeps every named parameter, so each kind of
// step can be checked on one item; its type is chosen by the test.
class FakeMathItem : public LmMathGraphicsItem, public QGraphicsRectItem
{
public:
    explicit FakeMathItem(int type) : m_type(type)
    {
        setRect(0, 0, 40, 40);
        setFlag(ItemIsSelectable, true);
        m_values[QStringLiteral("pen")] = QVariant::fromValue(QPen(Qt::black, 2));
        m_values[QStringLiteral("isDraw")] = true;
        m_values[QStringLiteral("lineStyle")] = 0;
        m_values[QStringLiteral("showAngle")] = false;
    }
    int type() const override { return m_type; }
    void setParameter(const QString& key, QVariant value) override
    {
        QPen pen = m_values.value(QStringLiteral("pen")).value<QPen>();
        if (key == QLatin1String("penWidth"))
            pen.setWidth(value.toInt());
        else if (key == QLatin1String("penColor"))
            pen.setColor(value.value<QColor>());
        else if (key == QLatin1String("penStyle"))
            pen.setStyle(value.value<Qt::PenStyle>());
        else
            m_values[key] = value;
        m_values[QStringLiteral("pen")] = QVariant::fromValue(pen);
    }
    QVariant parameter(const QString& key) const override { return m_values.value(key); }
    QPen pen() const { return m_values.value(QStringLiteral("pen")).value<QPen>(); }

private:
    int m_type;
    QVariantMap m_values;
};

QList<QString> objectNames(const QList<LmDelegateButton*>& buttons)
{
    QList<QString> names;
    for (LmDelegateButton* b : buttons)
        names << b->objectName();
    return names;
}

} // namespace

class tst_MathParameter : public QObject
{
    Q_OBJECT

private:
    LmMainController* c = nullptr;
    LmGraphicsScene* page = nullptr;
    LmMathCore* core = nullptr;
    QUndoStack* stack() const { return c->mainView()->undoStack(); }

    template <class T>
    T* addSolid(const QColor& color, const QPointF& pos)
    {
        auto* item = new T(nullptr);
        item->prepareNew();
        item->setParameter(QStringLiteral("penColor"), color);
        item->setPos(pos);
        page->addItem(item);
        return item;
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
        page = nullptr;
        core = nullptr;
    }

    // Each kind keeps its value and applies it by its key: the push changes
    // nothing, undo gives the old value, redo the new one again.
    void kinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("pen width") << 0 << "penWidth" << QVariant(9);
        QTest::newRow("pen colour") << 1 << "penColor" << QVariant(QColor(Qt::red));
        QTest::newRow("pen style") << 2 << "penStyle" << QVariant::fromValue(Qt::DashLine);
        QTest::newRow("drawn") << 3 << "isDraw" << QVariant(false);
        QTest::newRow("line style") << 4 << "lineStyle" << QVariant(7);
        QTest::newRow("angles") << 5 << "showAngle" << QVariant(true);
    }

    void kinds()
    {
        QFETCH(int, kind);
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        auto* item = new FakeMathItem(65610);
        page->addItem(item);
        const QString oldKey = kind <= 2 ? QStringLiteral("pen") : key;
        const QVariant before = item->parameter(oldKey);
        item->setParameter(key, value);
        const QVariant after = item->parameter(oldKey);
        QVERIFY(before != after);
        auto* command = new LmMathParameterUndoCommand(kind, item, before);
        QCOMPARE(command->getType(), 8);
        const int steps = stack()->count();
        c->mainView()->pushUndoCommand(command, true);
        QCOMPARE(stack()->count(), steps + 1);
        QCOMPARE(item->parameter(oldKey), after);
        stack()->undo();
        QCOMPARE(item->parameter(oldKey), before);
        stack()->redo();
        QCOMPARE(item->parameter(oldKey), after);
    }

    // Items that are not mathematics items are passed over and take no value.
    void foreignItemsSkipped()
    {
        auto* rect = new QGraphicsRectItem(0, 0, 5, 5);
        page->addItem(rect);
        auto* item = new FakeMathItem(65610);
        page->addItem(item);
        LmMathParameterUndoCommand command(4, QList<QGraphicsItem*>{rect, item}, QList<QVariant>{3});
        QCOMPARE(command.newValues().size(), 1);
        command.redo();
        command.undo();
        QCOMPARE(item->parameter(QStringLiteral("lineStyle")).toInt(), 3);
        LmMathParameterUndoCommand none(2, rect, QVariant());
        QVERIFY(none.newValues().isEmpty());
    }

    // The frame's own buttons follow the items: the outline button always,
    // the line-style button for segments or lines along instruments of one
    // kind, the angle button (checked as the first item shows its angles)
    // for angles, triangles or parallelograms of one kind.
    void frameButtons_data()
    {
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<bool>("angles");
        QTest::addColumn<QStringList>("own");
        QTest::addColumn<bool>("checked");
        QTest::newRow("three segments") << QList<int>{65606, 65606, 65606} << false
                                        << QStringList{"mathOutline", "mathLineStyle"} << false;
        QTest::newRow("segment and ruler line") << QList<int>{65606, 65616} << false
                                                << QStringList{"mathOutline"} << false;
        QTest::newRow("angle and triangle") << QList<int>{65607, 65610} << true << QStringList{"mathOutline"} << false;
        QTest::newRow("two triangles") << QList<int>{65610, 65610} << true
                                       << QStringList{"mathOutline", "mathAngle"} << true;
        QTest::newRow("two parallelograms, no angles") << QList<int>{65612, 65612} << false
                                                       << QStringList{"mathOutline", "mathAngle"} << false;
        QTest::newRow("solids") << QList<int>{65600, 65601} << false << QStringList{"mathOutline"} << false;
    }

    void frameButtons()
    {
        QFETCH(QList<int>, types);
        QFETCH(bool, angles);
        QFETCH(QStringList, own);
        QFETCH(bool, checked);
        QList<QGraphicsItem*> items;
        for (int type : types) {
            auto* item = new FakeMathItem(type);
            item->setParameter(QStringLiteral("showAngle"), angles);
            page->addItem(item);
            item->setSelected(true);
            items << item;
        }
        LmMathSelectFrame* frame = core->selectFrame();
        QVERIFY(frame);
        QVERIFY(frame->isVisible());
        QCOMPARE(frame->items().size(), items.size());
        const QList<QString> names = objectNames(frame->buttons());
        QStringList mine;
        for (const QString& n : names)
            if (n.startsWith(QLatin1String("math")))
                mine << n;
        QCOMPARE(mine, own);
        QVERIFY(names.contains(QStringLiteral("remove")));
        if (own.contains(QStringLiteral("mathAngle")))
            QCOMPARE(frame->angleButton()->isChecked(), checked);
        // The page's own frame stays away meanwhile.
        QVERIFY(!page->selectionFrame() || !page->selectionFrame()->isVisible());
        // A second multi-selection reuses the frame.
        page->clearSelection();
        QVERIFY(!frame->isVisible());
        for (QGraphicsItem* item : items)
            item->setSelected(true);
        QCOMPARE(core->selectFrame(), frame);
        QVERIFY(frame->isVisible());
    }

    // Three solids of three colours recoloured through the frame's pop-up:
    // one step; undo gives each its own colour back, redo the new one.
    void recolourThree()
    {
        const QList<QColor> colours{Qt::red, Qt::green, Qt::blue};
        QList<LmSolidFigureGraphicsItem*> solids{addSolid<LmConusGraphicsItem>(colours[0], QPointF(-300, 0)),
                                                 addSolid<LmCubeGraphicsItem>(colours[1], QPointF(0, 0)),
                                                 addSolid<LmCylinderGraphicsItem>(colours[2], QPointF(300, 0))};
        for (auto* s : solids)
            s->setSelected(true);
        LmMathSelectFrame* frame = core->selectFrame();
        QVERIFY(frame && frame->outlineButton());
        const int steps = stack()->count();
        LmShapePropertyPopup* popup = frame->openOutlinePopup();
        QVERIFY(popup);
        // The pop-up shows the pen of the frame's first item.
        QCOMPARE(popup->penColor(), dynamic_cast<LmSolidFigureGraphicsItem*>(frame->items().first())->pen().color());
        auto* swatch = popup->findChild<QPushButton*>(QStringLiteral("color_fdd835"));
        QVERIFY(swatch);
        swatch->click();
        QCOMPARE(stack()->count(), steps + 1);
        for (auto* s : solids)
            QCOMPARE(s->pen().color(), QColor(QStringLiteral("#fdd835")));
        stack()->undo();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(solids[i]->pen().color(), colours[i]);
        stack()->redo();
        for (auto* s : solids)
            QCOMPARE(s->pen().color(), QColor(QStringLiteral("#fdd835")));
        popup->close();
    }

    // The width slider of the frame: live changes while it moves, one step
    // on release whose undo gives each item its own former width.
    void frameWidthSlider()
    {
        auto* a = addSolid<LmConusGraphicsItem>(Qt::black, QPointF(-200, 0));
        auto* b = addSolid<LmCubeGraphicsItem>(Qt::black, QPointF(200, 0));
        a->setParameter(QStringLiteral("penWidth"), 2);
        b->setParameter(QStringLiteral("penWidth"), 5);
        a->setSelected(true);
        b->setSelected(true);
        LmShapePropertyPopup* popup = core->selectFrame()->openOutlinePopup();
        const int steps = stack()->count();
        emit popup->sliderPressed(2);
        for (int w = 3; w <= 8; ++w)
            emit popup->penWidthChanged(w);
        QCOMPARE(a->pen().width(), 8);
        QCOMPARE(stack()->count(), steps);
        emit popup->sliderReleased(8);
        QCOMPARE(stack()->count(), steps + 1);
        stack()->undo();
        QCOMPARE(a->pen().width(), 2);
        QCOMPARE(b->pen().width(), 5);
        stack()->redo();
        QCOMPARE(b->pen().width(), 8);
        popup->close();
    }

    // One selected solid: its delegate builds the outline and rotation
    // buttons once per set of controls; the pop-up's changes are steps,
    // a drawn state that does not change is none, and the pop-up stands
    // under the outline button.
    void delegateOutline()
    {
        auto* cone = addSolid<LmConusGraphicsItem>(Qt::black, QPointF(0, 0));
        cone->setParameter(QStringLiteral("penWidth"), 2);
        cone->setSelected(true);
        auto* dg = qobject_cast<LmSolidFigureItemDelegate*>(cone->delegate());
        QVERIFY(dg);
        QCOMPARE(dg->ownButtons().size(), 2);
        QCOMPARE(objectNames(dg->buttons()).count(QStringLiteral("outline")), 1);
        dg->buildButtons();
        QCOMPARE(objectNames(dg->buttons()).count(QStringLiteral("outline")), 1);
        QCOMPARE(dg->buttons().first()->objectName(), QStringLiteral("outline"));

        c->mainWidget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(c->mainWidget()));
        const int steps = stack()->count();
        LmShapePropertyPopup* popup = dg->openOutlinePopup(cone);
        QVERIFY(popup);
        const QRect expected =
            LmMathGraphicsItemDelegate::popupGeometry(dg->buttons().first(), c->mainView(), popup->size());
        QCOMPARE(popup->geometry(), expected);
        QGraphicsItem* outline = dg->buttons().first();
        const QPoint corner = c->mainView()->viewport()->mapToGlobal(
            c->mainView()->mapFromScene(outline->mapToScene(outline->boundingRect().bottomRight()).toPoint()));
        QCOMPARE(popup->geometry().right() + 1, corner.x());
        QCOMPARE(popup->geometry().top(), corner.y() + 10);

        emit popup->sliderPressed(2);
        for (int w = 3; w <= 6; ++w) {
            emit popup->penWidthChanged(w);
            QCOMPARE(cone->pen().width(), w);
        }
        emit popup->penColorChanged(QColor(Qt::red));
        emit popup->sliderReleased(6);
        QCOMPARE(stack()->count(), steps + 2);
        emit popup->isDrawChanged(true);
        QCOMPARE(stack()->count(), steps + 2);
        emit popup->isDrawChanged(false);
        QCOMPARE(stack()->count(), steps + 3);
        stack()->undo();
        QVERIFY(cone->parameter(QStringLiteral("isDraw")).toBool());
        stack()->undo();
        QCOMPARE(cone->pen().width(), 2);
        QCOMPARE(cone->pen().color(), QColor(Qt::red));
        stack()->undo();
        QCOMPARE(cone->pen().color(), QColor(Qt::black));
        stack()->redo();
        stack()->redo();
        QCOMPARE(cone->pen().width(), 6);
        popup->close();

        // The rotation toggle switches the mode without an undo step.
        LmCheckDelegateButton* rotation = dg->rotationButton();
        QVERIFY(rotation);
        const int before = stack()->count();
        emit rotation->clicked(true);
        QVERIFY(cone->rotationMode());
        QCOMPARE(stack()->count(), before);

        // After the controls are freed the buttons are built again.
        dg->freeControls();
        QVERIFY(dg->ownButtons().isEmpty());
        dg->createControls();
        dg->buildButtons();
        QCOMPARE(dg->ownButtons().size(), 2);
    }
};

QTEST_MAIN(tst_MathParameter)
#include "tst_mathparameter.moc"
