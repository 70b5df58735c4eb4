/*
 * Records parameter changes on mathematics items for undo, and gives a multiple selection the
 * buttons and pop-ups that make such changes. The frame collects the old values, writes the new
 * one to each mathematics item and then builds a command, which reads the new values back from the
 * items. Old and new values are matched to items by position alone, so the frame and the command
 * both filter the selection through LmMathGraphicsItem::fromItem and keep its order.
 */
#include "LmMathParameterUndoCommand.h"

#include "LmLineStylePopup.h"
#include "LmMathGraphicsItem.h"
#include "LmMathGraphicsItemDelegate.h"
#include "LmMathKinds.h"
#include "LmMathSubLog.h"

#include "LmCheckDelegateButton.h"
#include "LmDelegateButton.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmShapePropertyPopup.h"

#include <QGraphicsView>
#include <QPen>

namespace {

// Indexed by the command's Kind, so the order must follow the enum: kKeys[1] is "penColor" because
// PenColor is 1.
const char* const kKeys[] = {"penWidth", "penColor", "penStyle", "isDraw", "lineStyle", "showAngle"};

// The value a command keeps for its kind, read from an item.
QVariant currentValue(int kind, const LmMathGraphicsItem* item)
{
    // The three pen kinds keep the whole pen, the same form in which the callers hand over their
    // old values. applyValue later picks out the one property it needs.
    switch (kind) {
    case LmMathParameterUndoCommand::PenWidth:
    case LmMathParameterUndoCommand::PenColor:
    case LmMathParameterUndoCommand::PenStyle:
        return item->parameter(QStringLiteral("pen"));
    case LmMathParameterUndoCommand::IsDraw:
        return item->parameter(QStringLiteral("isDraw"));
    case LmMathParameterUndoCommand::LineStyle:
        return item->parameter(QStringLiteral("lineStyle"));
    case LmMathParameterUndoCommand::ShowAngle:
        // An item that has no "showAngle" answers an invalid variant, which toBool turns into
        // false, so a real bool is stored.
        return QVariant(item->parameter(QStringLiteral("showAngle")).toBool());
    default:
        return QVariant();
    }
}

// Writes back just the property the kind stands for. Undoing a PenColor step whose old pen was red
// and 3 wide sets the colour to red and leaves the item's present width alone.
void applyValue(int kind, LmMathGraphicsItem* item, const QVariant& value)
{
    // Keeps the index inside kKeys, which has entries 0 to 5; other kinds change nothing.
    if (kind < 0 || kind > 5)
        return;
    const QString key = QLatin1String(kKeys[kind]);
    // Read for every kind but used by the three pen kinds alone; for other values the conversion
    // just yields a default pen.
    const QPen pen = value.value<QPen>();
    switch (kind) {
    case LmMathParameterUndoCommand::PenWidth: item->setParameter(key, pen.width()); break;
    case LmMathParameterUndoCommand::PenColor: item->setParameter(key, pen.color()); break;
    // The style is passed on as a Qt::PenStyle and not as a plain int, the same form the pop-up
    // handlers use.
    case LmMathParameterUndoCommand::PenStyle: item->setParameter(key, QVariant::fromValue(pen.style())); break;
    case LmMathParameterUndoCommand::IsDraw: item->setParameter(key, value.toBool()); break;
    case LmMathParameterUndoCommand::LineStyle: item->setParameter(key, value.toInt()); break;
    case LmMathParameterUndoCommand::ShowAngle: item->setParameter(key, value.toBool()); break;
    default: break;
    }
}

constexpr char kOutlineUp[] = ":/btnImage/res/btnImage/btnOutLineUp.svg";
constexpr char kLineStyleUp[] = ":/btnImage/res/btnImage/btnLineStyleUp.svg";
constexpr char kAngleUp[] = ":/btnImage/res/btnImage/btnAngleUp.svg";
constexpr char kAngleDown[] = ":/btnImage/res/btnImage/btnAngleDown.svg";

} // namespace

class LmMathParameterUndoCommandPrivate : public QObject
{
public:
    explicit LmMathParameterUndoCommandPrivate(LmMathParameterUndoCommand* q) : q(q) {}

    void apply(const QList<QVariant>& values)
    {
        int n = 0;
        for (const QPointer<QObject>& guard : qAsConst(items)) {
            auto* item = qobject_cast<LmMathGraphicsItem*>(guard.data());
            if (!item)
                continue;
            // A values list shorter than the item list leaves the remaining items as they are:
            // with three items and two values the third is not touched.
            if (n < values.size())
                applyValue(kind, item, values.at(n));
            ++n;
        }
    }

    LmMathParameterUndoCommand* q;
    // A command can stay on the undo stack longer than its items live; the QPointer then reads
    // null, so no dangling pointer is followed.
    QList<QPointer<QObject>> items;   // mathematics items, in the caller's order
    int kind = 0;
    // Set by the first redo, which finds the change already made on the items.
    bool firstRedoDone = false;
    QList<QVariant> oldValues;
    QList<QVariant> newValues;
};

LmMathParameterUndoCommand::LmMathParameterUndoCommand(int kind, QGraphicsItem* item, QVariant oldValue)
    : LmMathParameterUndoCommand(kind, QList<QGraphicsItem*>{item}, QList<QVariant>{oldValue})
{
}

// Must be called after the change, since the new values are read here. The old values need one
// entry per mathematics item, with no gap for others: for a selection of A, a foreign item and B,
// pass two values, those of A and B.
LmMathParameterUndoCommand::LmMathParameterUndoCommand(int kind, QList<QGraphicsItem*> items, QList<QVariant> oldValues)
    : d(new LmMathParameterUndoCommandPrivate(this))
{
    d->kind = kind;
    d->oldValues = oldValues;
    for (QGraphicsItem* item : items) {
        LmMathGraphicsItem* math = LmMathGraphicsItem::fromItem(item);
        if (!math)
            continue;
        d->items << QPointer<QObject>(math);
        // A kind outside 0 to 5 stores no new values, and applyValue ignores it too, so such a
        // command changes nothing.
        if (kind >= 0 && kind <= 5)
            d->newValues << currentValue(kind, math);
    }
}

// Defined here because QScopedPointer needs the complete private class to delete it, and the
// header only declares that class.
LmMathParameterUndoCommand::~LmMathParameterUndoCommand() = default;

// For a width changed from 2 to 6, the push calls redo once and nothing is written; undo then sets
// 2, and the next redo sets 6.
void LmMathParameterUndoCommand::redo()
{
    LmUndoCommand::redo();
    if (!d->firstRedoDone) {
        d->firstRedoDone = true;
        return;
    }
    d->apply(d->newValues);
}

void LmMathParameterUndoCommand::undo()
{
    LmUndoCommand::undo();
    d->apply(d->oldValues);
}

int LmMathParameterUndoCommand::getType() const
{
    return kType;
}

int LmMathParameterUndoCommand::kind() const
{
    return d->kind;
}

QList<QVariant> LmMathParameterUndoCommand::oldValues() const
{
    return d->oldValues;
}

QList<QVariant> LmMathParameterUndoCommand::newValues() const
{
    return d->newValues;
}

// ------------------------------------------------------------ LmMathSelectFrame

LmMathSelectFrame::LmMathSelectFrame() = default;

LmMathSelectFrame::~LmMathSelectFrame() = default;

// Keeps plain pointers that later calls dereference, so the items must stay alive for as long as
// the frame holds them.
void LmMathSelectFrame::setItems(QList<QGraphicsItem*> items)
{
    m_items = items;
}

// Applies the same filter as the command's constructor. That is why old values gathered over this
// list line up with the items of a command that is given the unfiltered m_items.
QList<QGraphicsItem*> LmMathSelectFrame::mathItems() const
{
    QList<QGraphicsItem*> list;
    for (QGraphicsItem* item : m_items) {
        if (LmMathGraphicsItem::fromItem(item))
            list << item;
    }
    return list;
}

// Each button is created when first needed and reused on later calls. The outline button is in the
// answer every time, and at most one of the other two joins it, chosen by the type the items
// share.
QList<LmDelegateButton*> LmMathSelectFrame::buttonsForFlags(int flags)
{
    QList<LmDelegateButton*> own;
    QGraphicsItem* first = m_items.isEmpty() ? nullptr : m_items.first();
    if (!m_outline) {
        m_outline = new LmDelegateButton(QLatin1String(kOutlineUp), this, nullptr, Qt::BottomRightSection);
        m_outline->setObjectName(QStringLiteral("mathOutline"));
        connect(m_outline, &LmDelegateButton::clicked, this, [this]() { openOutlinePopup(); });
    }
    own << m_outline;
    // Starts false for an empty selection, so first is not dereferenced below. One item of another
    // type is enough to clear it: a 65606 together with a 65616 gets just the outline button,
    // although either type alone would get the line-style button.
    bool sameType = first != nullptr;
    for (QGraphicsItem* item : qAsConst(m_items)) {
        if (first && item->type() != first->type())
            sameType = false;
    }
    if (sameType) {
        const int type = first->type();
        if (type == LmMathKind::PlaneFirst || type == LmMathKind::GaugeLine) {
            if (!m_lineStyle) {
                m_lineStyle = new LmDelegateButton(QLatin1String(kLineStyleUp), this, nullptr, Qt::BottomRightSection);
                m_lineStyle->setObjectName(QStringLiteral("mathLineStyle"));
                connect(m_lineStyle, &LmDelegateButton::clicked, this, [this]() { openLineStylePopup(); });
            }
            // Types 65606 and 65616 arrive here; 65607, 65610 and 65612 take the angle branch
            // below.
            own << m_lineStyle;
        } else if (type == LmMathKind::PlaneFirst + 1 || type == LmMathKind::PlaneFirst + 4
                   || type == LmMathKind::PlaneFirst + 6) {
            if (!m_angle) {
                m_angle = new LmCheckDelegateButton(QLatin1String(kAngleUp), this, nullptr, Qt::BottomRightSection);
                m_angle->setCheckedFileName(QLatin1String(kAngleDown));
                m_angle->setObjectName(QStringLiteral("mathAngle"));
                connect(m_angle, &LmDelegateButton::clicked, this, [this](bool checked) { setShowAngle(checked); });
            }
            LmMathGraphicsItem* math = LmMathGraphicsItem::fromItem(first);
            // Refreshed on every call, because the reused button may still show the state of an
            // earlier selection. The first item decides for all.
            m_angle->setChecked(math && math->parameter(QStringLiteral("showAngle")).toBool());
            own << m_angle;
        }
    }
    return LmSelectionFrame::buttonsForFlags(flags) + own;
}

// Uses the delegate's placement rule, measured from the first of all the frame's buttons and not
// from the one that was clicked. The size is read before the pop-up is shown.
void LmMathSelectFrame::placePopup(QWidget* popup)
{
    const QList<LmDelegateButton*> all = buttons();
    popup->setGeometry(LmMathGraphicsItemDelegate::popupGeometry(all.isEmpty() ? nullptr : all.first(), viewPort(),
                                                                  popup->size()));
    popup->show();
}

// Shows the values of the first selected item, though changes go to all. If that first item is not
// a mathematics item, no pop-up opens, even when later ones are.
LmShapePropertyPopup* LmMathSelectFrame::openOutlinePopup()
{
    LmMathGraphicsItem* first = m_items.isEmpty() ? nullptr : LmMathGraphicsItem::fromItem(m_items.first());
    if (!first)
        return nullptr;
    auto* popup = new LmShapePropertyPopup(nullptr);
    const QVariant v = first->parameter(QStringLiteral("pen"));
    const QPen pen = v.canConvert<QPen>() ? v.value<QPen>() : QPen();
    popup->setPenColor(pen.color());
    popup->setPenStyle(pen.style());
    popup->setPenWidth(pen.width());
    popup->setIsDraw(first->parameter(QStringLiteral("isDraw")).toBool());
    placePopup(popup);

    // Each change: every item's old value, the change on every item, one step.
    auto change = [this](int kind, const QString& oldKey, const QString& key, const QVariant& value) {
        QList<QVariant> old;
        const QList<QGraphicsItem*> items = mathItems();
        for (QGraphicsItem* item : items) {
            LmMathGraphicsItem* math = LmMathGraphicsItem::fromItem(item);
            // The old value has to be read before the write replaces it. The two keys differ for
            // pen changes: the whole "pen" is saved while only "penColor" or "penStyle" is set.
            old << math->parameter(oldKey);
            math->setParameter(key, value);
        }
        // Built after the loop, so that the command finds the new value on every item.
        push(new LmMathParameterUndoCommand(kind, m_items, old));
    };
    // Follows the slider live without recording anything; the release below makes the single step
    // for the whole drag.
    connect(popup, &LmShapePropertyPopup::penWidthChanged, this, [this](int w) {
        for (QGraphicsItem* item : mathItems())
            LmMathGraphicsItem::fromItem(item)->setParameter(QStringLiteral("penWidth"), w);
    });
    // Each item's own pen is kept, since the widths may differ: items 2 and 4 wide, both dragged
    // to 6, return to 2 and 4 on undo. Clearing first drops the pens of the previous drag.
    connect(popup, &LmShapePropertyPopup::sliderPressed, this, [this](int) {
        m_oldPens.clear();
        for (QGraphicsItem* item : mathItems())
            m_oldPens << LmMathGraphicsItem::fromItem(item)->parameter(QStringLiteral("pen"));
    });
    connect(popup, &LmShapePropertyPopup::sliderReleased, this, [this](int) {
        push(new LmMathParameterUndoCommand(LmMathParameterUndoCommand::PenWidth, m_items, m_oldPens));
    });
    connect(popup, &LmShapePropertyPopup::penColorChanged, this, [change](const QColor& c) {
        change(LmMathParameterUndoCommand::PenColor, QStringLiteral("pen"), QStringLiteral("penColor"), c);
    });
    connect(popup, &LmShapePropertyPopup::penStyleChanged, this, [change](Qt::PenStyle s) {
        change(LmMathParameterUndoCommand::PenStyle, QStringLiteral("pen"), QStringLiteral("penStyle"),
               QVariant::fromValue(s));
    });
    connect(popup, &LmShapePropertyPopup::isDrawChanged, this, [change](bool b) {
        change(LmMathParameterUndoCommand::IsDraw, QStringLiteral("isDraw"), QStringLiteral("isDraw"), b);
    });
    return popup;
}

LmLineStylePopup* LmMathSelectFrame::openLineStylePopup()
{
    LmMathGraphicsItem* first = m_items.isEmpty() ? nullptr : LmMathGraphicsItem::fromItem(m_items.first());
    if (!first)
        return nullptr;
    // Leaves at most one line-style pop-up. If the earlier one is already gone the QPointer is
    // null, and deleting null does nothing.
    delete m_lineStylePopup.data();
    auto* popup = new LmLineStylePopup(nullptr);
    // Set before the connection is made, so marking the current style cannot trigger setLineStyle.
    popup->setCheckedStyle(first->parameter(QStringLiteral("lineStyle")).toInt());
    connect(popup, &LmLineStylePopup::sigLineStyleSelected, this, [this](int style) { setLineStyle(style); });
    m_lineStylePopup = popup;
    placePopup(popup);
    return popup;
}

void LmMathSelectFrame::setLineStyle(int style)
{
    // A negative style counts as no choice: no item changes and no step is recorded.
    if (style < 0)
        return;
    QList<QVariant> old;
    for (QGraphicsItem* item : mathItems()) {
        LmMathGraphicsItem* math = LmMathGraphicsItem::fromItem(item);
        old << math->parameter(QStringLiteral("lineStyle"));
        math->setParameter(QStringLiteral("lineStyle"), style);
    }
    push(new LmMathParameterUndoCommand(LmMathParameterUndoCommand::LineStyle, m_items, old));
}

// Gives every item the same state, whatever it had before, while the old states are kept one by
// one. After a mixed selection is switched on, undo hides the angles only on the items where they
// were hidden.
void LmMathSelectFrame::setShowAngle(bool checked)
{
    QList<QVariant> old;
    for (QGraphicsItem* item : mathItems()) {
        LmMathGraphicsItem* math = LmMathGraphicsItem::fromItem(item);
        old << math->parameter(QStringLiteral("showAngle"));
        math->setParameter(QStringLiteral("showAngle"), checked);
    }
    push(new LmMathParameterUndoCommand(LmMathParameterUndoCommand::ShowAngle, m_items, old));
}

// The command belongs to this method once passed in. It is handed to the view, or deleted when the
// frame has no scene or view, and the change already made then stays without an undo step.
void LmMathSelectFrame::push(LmUndoCommand* command)
{
    LmGraphicsScene* scene = lmscene();
    if (scene && scene->getView()) {
        scene->getView()->pushUndoCommand(command, true);
        return;
    }
    delete command;
}
