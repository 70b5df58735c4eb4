/*
 * Gives a figure its adjust, angle and line style buttons and turns their use into parameter
 * changes on the figure. Switching adjust on asks the figure for drag handles, puts them on the
 * frame and keeps them on their points as the figure moves; switching it off drops them. Angle and
 * line style changes are applied to the figure first and then recorded as undo steps holding the
 * old value. Handles and points are matched by index throughout.
 */
#include "LmPlaneFigureItemDelegate.h"

#include "LmLineStylePopup.h"
#include "LmMathParameterUndoCommand.h"
#include "LmMathSubLog.h"
#include "LmPlaneFigureGraphicsItem.h"

#include "LmCheckDelegateButton.h"
#include "LmDelegateButton.h"
#include "LmGraphicsDelegateFrame.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmItemKinds.h"

#include <QDebug>
#include <QGraphicsView>

namespace {

constexpr char kAdjustUp[] = ":/btnImage/res/btnImage/btnAdjustUp.svg";
constexpr char kAdjustDown[] = ":/btnImage/res/btnImage/btnAdjustDown.svg";
constexpr char kAngleUp[] = ":/btnImage/res/btnImage/btnAngleUp.svg";
constexpr char kAngleDown[] = ":/btnImage/res/btnImage/btnAngleDown.svg";
constexpr char kLineStyleUp[] = ":/btnImage/res/btnImage/btnLineStyleUp.svg";
constexpr char kLineStyleDown[] = ":/btnImage/res/btnImage/btnLineStyleDown.svg";

} // namespace

LmPlaneFigureItemDelegate::LmPlaneFigureItemDelegate(QGraphicsItem* item, QObject* parent, int flags)
    : LmMathGraphicsItemDelegate(item, parent, flags)
{
}

LmPlaneFigureItemDelegate::~LmPlaneFigureItemDelegate()
{
    // Handles on the frame go with it; the others are freed here.
    for (LmHandleEllipseItem* handle : qAsConst(m_handles)) {
        if (!handle->parentItem())
            delete handle;
    }
    m_handles.clear();
    // The pop-up has no parent, so it is deleted here; if it is already gone, the guarded pointer
    // is null and the delete does nothing.
    delete m_popup.data();
}

// deleteLater() frees the handle only once control returns to the event loop, so it is hidden now
// to vanish at once.
void LmPlaneFigureItemDelegate::dropHandle(LmHandleEllipseItem* handle)
{
    if (!handle)
        return;
    handle->hide();
    handle->setParent(nullptr);
    handle->deleteLater();
}

// Takes over the handles after dropping the former ones, so two sets are never kept together. An
// empty list just removes what was there.
void LmPlaneFigureItemDelegate::setHandles(const QList<LmHandleEllipseItem*>& handles)
{
    while (!m_handles.isEmpty())
        dropHandle(m_handles.takeFirst());
    if (handles.isEmpty())
        return;
    m_handles = handles;
    updateHandles();
}

// Puts each handle on its point again; handles beyond the number of points stay where they are.
void LmPlaneFigureItemDelegate::updateHandles()
{
    auto* figure = dynamic_cast<LmPlaneFigureGraphicsItem*>(delegated());
    if (!figure)
        return;
    const QList<QPointF> points = figure->handleScenePositions();
    QGraphicsItem* frameItem = frame();
    for (int i = 0; i < m_handles.size() && i < points.size(); ++i) {
        LmHandleEllipseItem* handle = m_handles.at(i);
        // Attaching happens once per frame, and only then is the stored visibility applied, so
        // later calls move a handle without showing or hiding it.
        if (frameItem && handle->parentItem() != frameItem) {
            handle->setParentItem(frameItem);
            handle->setVisible(handle->data(LmHandleEllipseItem::ShownKey).toBool());
        }
        // Without a frame the handle has no parent from here and takes scene coordinates, which is
        // also how the figure reads a handle without a parent.
        handle->setPos(frameItem ? frameItem->mapFromScene(points.at(i)) : points.at(i));
    }
}

void LmPlaneFigureItemDelegate::removeHandles()
{
    LmMathGraphicsItem* figure = LmMathGraphicsItem::fromItem(delegated());
    while (!m_handles.isEmpty()) {
        dropHandle(m_handles.takeFirst());
        if (figure)
            figure->setParameter(QStringLiteral("adjustSize"), false);
    }
}

void LmPlaneFigureItemDelegate::freeControls()
{
    // Handles and button pointers go before the base class frees its controls, so nothing here
    // refers to them afterwards.
    removeHandles();
    m_adjust = nullptr;
    m_angle = nullptr;
    m_lineStyle = nullptr;
    LmMathGraphicsItemDelegate::freeControls();
}

QVariant LmPlaneFigureItemDelegate::itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant& value)
{
    // The base class reacts first, so the handles are placed relative to the frame as it stands
    // after the change.
    const QVariant result = LmMathGraphicsItemDelegate::itemChange(change, value);
    QGraphicsItem* item = delegated();
    if (item && !item->data(LmDataNoHandles).toBool()) {
        // Only gaining the selection places the handles; losing it does not.
        if ((change == QGraphicsItem::ItemSelectedHasChanged && value.toBool())
            || change == QGraphicsItem::ItemPositionHasChanged || change == QGraphicsItem::ItemTransformHasChanged
            || change == QGraphicsItem::ItemRotationChange)
            updateHandles();
    }
    return result;
}

void LmPlaneFigureItemDelegate::setLocked(bool locked)
{
    // Read before the base call, which may change it; comparing afterwards would miss the change.
    const bool was = isLocked();
    LmMathGraphicsItemDelegate::setLocked(locked);
    // Only a change of the lock selects or deselects: reading a page sets
    // the lock of every figure and must not select them all.
    if (QGraphicsItem* item = delegated()) {
        if (was != locked)
            item->setSelected(!locked);
    }
}

void LmPlaneFigureItemDelegate::buildButtons()
{
    // Keeps a repeated call from adding a second set of buttons.
    if (!ownButtons().isEmpty())
        return;
    LmMathGraphicsItemDelegate::buildButtons();
    LmMathGraphicsItem* item = LmMathGraphicsItem::fromItem(delegated());
    if (!item)
        return;
    // A figure that shows its handles on selection gets no button for switching them on.
    if (!item->parameter(QStringLiteral("showHandleBySelect")).toBool()) {
        m_adjust = addCheckButton(QLatin1String(kAdjustUp), QLatin1String(kAdjustDown));
        m_adjust->setObjectName(QStringLiteral("adjust"));
        connect(m_adjust, &LmDelegateButton::clicked, this, [this](bool checked) { adjust(checked); });
    }
    if (item->parameter(QStringLiteral("hasAngleTipItem")).toBool()) {
        m_angle = addCheckButton(QLatin1String(kAngleUp), QLatin1String(kAngleDown));
        m_angle->setObjectName(QStringLiteral("angle"));
        // Sets the starting state only; later changes reach the button through syncAngleButton(),
        // called when the figure's "showAngle" is set.
        m_angle->setChecked(item->parameter(QStringLiteral("showAngle")).toBool());
        connect(m_angle, &LmDelegateButton::clicked, this, [this](bool checked) { toggleAngle(checked); });
    }
    // A negative style means the kind has no line style to choose; 0 already counts as a style.
    if (item->parameter(QStringLiteral("lineStyle")).toInt() >= 0) {
        m_lineStyle = addPushButton(QLatin1String(kLineStyleUp), QLatin1String(kLineStyleDown));
        m_lineStyle->setObjectName(QStringLiteral("lineStyle"));
        connect(m_lineStyle, &LmDelegateButton::clicked, this, [this]() { openLineStylePopup(); });
    }
}

// The frame's own handles are hidden while the point handles are shown, and return when adjusting
// ends, so only one set can be dragged at a time.
void LmPlaneFigureItemDelegate::adjust(bool checked)
{
    auto* figure = dynamic_cast<LmPlaneFigureGraphicsItem*>(delegated());
    if (!figure)
        return;
    if (checked) {
        figure->setParameter(QStringLiteral("adjustSize"), true);
        setHandles(figure->createHandles());
        if (frame())
            frame()->setHandlesVisible(false);
    } else {
        if (frame())
            frame()->setHandlesVisible(true);
        removeHandles();
    }
}

void LmPlaneFigureItemDelegate::toggleAngle(bool checked)
{
    LmMathGraphicsItem* item = LmMathGraphicsItem::fromItem(delegated());
    if (!item)
        return;
    // The figure changes first; the step keeps the value it had, and reads
    // the new one from the figure.
    const QVariant old = item->parameter(QStringLiteral("showAngle")).toBool();
    item->setParameter(QStringLiteral("showAngle"), checked);
    push(new LmMathParameterUndoCommand(LmMathParameterUndoCommand::ShowAngle, delegated(), old));
}

// Opens one pop-up at a time, deleting the former one first. The current style is ticked before
// the signal is connected, so ticking it cannot be taken for a choice.
LmLineStylePopup* LmPlaneFigureItemDelegate::openLineStylePopup()
{
    LmMathGraphicsItem* item = LmMathGraphicsItem::fromItem(delegated());
    if (!item)
        return nullptr;
    delete m_popup.data();
    auto* popup = new LmLineStylePopup(nullptr);
    popup->setCheckedStyle(item->parameter(QStringLiteral("lineStyle")).toInt());
    const QList<LmDelegateButton*> all = buttons();
    popup->setGeometry(popupGeometry(all.isEmpty() ? nullptr : all.first(), viewPort(), popup->size()));
    connect(popup, &LmLineStylePopup::sigLineStyleSelected, this, [this](int style) { chooseLineStyle(style); });
    m_popup = popup;
    popup->show();
    return popup;
}

void LmPlaneFigureItemDelegate::chooseLineStyle(int style)
{
    LmMathGraphicsItem* item = LmMathGraphicsItem::fromItem(delegated());
    if (!item || style < 0)
        return;
    const QVariant old = item->parameter(QStringLiteral("lineStyle"));
    // Choosing the style in use leaves no undo step: with style 1 set, choosing 1 returns here,
    // while choosing 2 records a step that holds 1.
    if (old.toInt() == style)
        return;
    item->setParameter(QStringLiteral("lineStyle"), style);
    push(new LmMathParameterUndoCommand(LmMathParameterUndoCommand::LineStyle, delegated(), old));
}

// Takes over the command, so callers must not touch it afterwards. Without a scene or view it is
// deleted, and the change already made to the figure stays without an undo step.
void LmPlaneFigureItemDelegate::push(LmUndoCommand* command)
{
    LmGraphicsScene* scene = castLmGraphicsScene();
    if (scene && scene->getView()) {
        scene->getView()->pushUndoCommand(command, true);
        return;
    }
    delete command;
}
