/*
 * Puts an outline button on a mathematics item's frame and wires the pop-up it opens to the item's
 * named parameters. A signal from the pop-up first changes the item through setParameter and then,
 * where a step is due, builds an undo command. That order matters, because the command reads the
 * new value from the item when it is constructed. The width slider is split over three signals, so
 * that a whole drag becomes one step.
 */
#include "LmMathGraphicsItemDelegate.h"

#include "LmMathGraphicsItem.h"
#include "LmMathParameterUndoCommand.h"

#include "LmCheckDelegateButton.h"
#include "LmDelegateButton.h"
#include "LmGraphicsDelegateFrame.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmShapePropertyPopup.h"

#include <QGraphicsView>

namespace {

constexpr char kOutlineUp[] = ":/btnImage/res/btnImage/btnOutLineUp.svg";
constexpr char kOutlineDown[] = ":/btnImage/res/btnImage/btnOutLineDown.svg";

// An item that answers "pen" with nothing convertible yields a default QPen, so the callers need
// no check of their own.
QPen penOf(const LmMathGraphicsItem* item)
{
    const QVariant v = item->parameter(QStringLiteral("pen"));
    return v.canConvert<QPen>() ? v.value<QPen>() : QPen();
}

} // namespace

LmMathGraphicsItemDelegate::LmMathGraphicsItemDelegate(QGraphicsItem* item, QObject* parent, int flags)
    : LmGraphicsItemDelegate(item, parent, flags)
{
    setMinSize(10, 10);
}

LmMathGraphicsItemDelegate::~LmMathGraphicsItemDelegate() = default;

// The base call comes first, then the list is emptied. buildButtons takes an empty list as the
// sign to create the outline button again, so pointers left here would suppress it.
void LmMathGraphicsItemDelegate::freeControls()
{
    LmGraphicsItemDelegate::freeControls();
    m_buttons.clear();
}

void LmMathGraphicsItemDelegate::buildButtons()
{
    // Repeated builds keep the existing button. Any button already added through addPushButton or
    // addCheckButton also makes this test fail, and the outline button is then not created.
    if (m_buttons.isEmpty()) {
        LmMathGraphicsItem* item = LmMathGraphicsItem::fromItem(delegated());
        LmDelegateButton* outline = addPushButton(QLatin1String(kOutlineUp), QLatin1String(kOutlineDown));
        outline->setObjectName(QStringLiteral("outline"));
        connect(outline, &LmDelegateButton::clicked, this, [this, item]() {
            if (item)
                openOutlinePopup(item);
        });
    }
    LmGraphicsItemDelegate::buildButtons();
}

LmDelegateButton* LmMathGraphicsItemDelegate::addPushButton(const QString& normalSvg, const QString& pressedSvg)
{
    Q_UNUSED(pressedSvg)
    auto* button = new LmDelegateButton(normalSvg, delegated(), static_cast<QGraphicsItem*>(frame()),
                                        Qt::BottomRightSection);
    addButton(button);
    m_buttons.append(button);
    return button;
}

LmCheckDelegateButton* LmMathGraphicsItemDelegate::addCheckButton(const QString& normalSvg, const QString& pressedSvg)
{
    auto* button = new LmCheckDelegateButton(normalSvg, delegated(), static_cast<QGraphicsItem*>(frame()),
                                             Qt::BottomRightSection);
    // The second picture is the one for the checked state; the constructor takes only the normal
    // one.
    button->setCheckedFileName(pressedSvg);
    addButton(button);
    m_buttons.append(button);
    return button;
}

// For a 200 by 120 pop-up and a button corner at global (500, 300), the result starts at (300,
// 310). The corner goes from item to scene, to viewport, to global coordinates. Without a button
// or view the point stays (0, 0), which gives (-200, 10).
QRect LmMathGraphicsItemDelegate::popupGeometry(QGraphicsItem* firstButton, QGraphicsView* view, const QSize& size)
{
    QPoint p;
    if (firstButton && view) {
        const QPoint scenePoint = firstButton->mapToScene(firstButton->boundingRect().bottomRight()).toPoint();
        p = view->viewport()->mapToGlobal(view->mapFromScene(scenePoint));
    }
    return QRect(QPoint(p.x() - size.width(), p.y() + 10), size);
}

LmShapePropertyPopup* LmMathGraphicsItemDelegate::openOutlinePopup(LmMathGraphicsItem* item)
{
    QGraphicsView* view = viewPort();
    if (!item || !view)
        return nullptr;
    auto* popup = new LmShapePropertyPopup(view);
    const QPen pen = penOf(item);
    // The starting values are set before any signal is connected, so filling the pop-up can
    // neither change the item nor record a step.
    popup->setPenColor(pen.color());
    popup->setPenStyle(pen.style());
    popup->setPenWidth(pen.width());
    popup->setIsDraw(item->parameter(QStringLiteral("isDraw")).toBool());
    const QList<LmDelegateButton*> all = buttons();
    popup->setGeometry(popupGeometry(all.isEmpty() ? nullptr : all.first(), view, popup->size()));
    popup->show();

    // The pop-up stays open after this method returns, and the item may be destroyed meanwhile.
    // The handlers therefore hold a QPointer, which turns null, and not the bare pointer.
    QPointer<LmMathGraphicsItem> guard(item);
    connect(popup, &LmShapePropertyPopup::penWidthChanged, this, [guard](int w) {
        if (guard)
            guard->setParameter(QStringLiteral("penWidth"), w);
    });
    connect(popup, &LmShapePropertyPopup::sliderPressed, this, [this](int w) { m_pressedWidth = w; });
    connect(popup, &LmShapePropertyPopup::sliderReleased, this, [this, guard](int) {
        if (!guard)
            return;
        // By now the live changes have altered the item's pen, so the old pen is rebuilt from the
        // current one with the width kept at the press. If the press reported 2 and the drag ended
        // at 6, the command gets 2 as old and reads 6 as new.
        QPen old = penOf(guard);
        old.setWidth(m_pressedWidth);
        push(new LmMathParameterUndoCommand(LmMathParameterUndoCommand::PenWidth, dynamic_cast<QGraphicsItem*>(guard.data()), QVariant::fromValue(old)));
    });
    connect(popup, &LmShapePropertyPopup::penColorChanged, this, [this, guard](const QColor& c) {
        if (!guard)
            return;
        const QVariant old = guard->parameter(QStringLiteral("pen"));
        guard->setParameter(QStringLiteral("penColor"), c);
        push(new LmMathParameterUndoCommand(LmMathParameterUndoCommand::PenColor, dynamic_cast<QGraphicsItem*>(guard.data()), old));
    });
    connect(popup, &LmShapePropertyPopup::penStyleChanged, this, [this, guard](Qt::PenStyle s) {
        if (!guard)
            return;
        const QVariant old = guard->parameter(QStringLiteral("pen"));
        guard->setParameter(QStringLiteral("penStyle"), QVariant::fromValue(s));
        push(new LmMathParameterUndoCommand(LmMathParameterUndoCommand::PenStyle, dynamic_cast<QGraphicsItem*>(guard.data()), old));
    });
    connect(popup, &LmShapePropertyPopup::isDrawChanged, this, [this, guard](bool b) {
        if (!guard)
            return;
        const QVariant old = guard->parameter(QStringLiteral("isDraw"));
        // A signal that repeats the present value still reaches the item but adds no undo step.
        if (old.toBool() == b) {
            guard->setParameter(QStringLiteral("isDraw"), b);
            return;
        }
        guard->setParameter(QStringLiteral("isDraw"), b);
        push(new LmMathParameterUndoCommand(LmMathParameterUndoCommand::IsDraw, dynamic_cast<QGraphicsItem*>(guard.data()), old));
    });
    return popup;
}

// Takes ownership of the command: it goes to the view or, without a scene or view, is deleted
// here. In the second case the change stays on the item but cannot be undone.
void LmMathGraphicsItemDelegate::push(LmUndoCommand* command)
{
    LmGraphicsScene* scene = castLmGraphicsScene();
    if (scene && scene->getView()) {
        scene->getView()->pushUndoCommand(command, true);
        return;
    }
    delete command;
}
