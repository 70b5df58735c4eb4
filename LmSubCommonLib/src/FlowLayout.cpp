/*
 * Settles the gaps of a flow of widgets in steps. A given gap of 0 or more wins, else smartSpacing
 * asks the parent, and itemSpacing turns an answer that is still negative into a usable gap.
 */
#include "FlowLayout.h"

#include <QWidget>

FlowLayout::FlowLayout(QWidget* parent, int margin, int hSpacing, int vSpacing)
    : LmFlowLayout(parent, margin, hSpacing, vSpacing)
{
}

FlowLayout::FlowLayout(int margin, int hSpacing, int vSpacing) : LmFlowLayout(margin, hSpacing, vSpacing) {}

FlowLayout::~FlowLayout() = default;

int FlowLayout::horizontalSpacing() const
{
    const int given = givenHorizontalSpacing();
    return given >= 0 ? given : smartSpacing(QStyle::PM_LayoutHorizontalSpacing);
}

int FlowLayout::verticalSpacing() const
{
    const int given = givenVerticalSpacing();
    return given >= 0 ? given : smartSpacing(QStyle::PM_LayoutVerticalSpacing);
}

int FlowLayout::itemSpacing(QLayoutItem* item, Qt::Orientation orientation) const
{
    const int spacing = orientation == Qt::Horizontal ? horizontalSpacing() : verticalSpacing();
    if (spacing >= 0)
        return spacing;
    const QWidget* w = item ? item->widget() : nullptr;
    if (!w)
        return 0;
    // A style may answer with a negative number for "no uniform spacing"; 0 then keeps neighbours
    // from overlapping.
    return qMax(0, w->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, orientation));
}

int FlowLayout::smartSpacing(QStyle::PixelMetric pm) const
{
    QObject* parent = this->parent();
    // The -1 makes itemSpacing go on to the style.
    if (!parent)
        return -1;
    if (parent->isWidgetType()) {
        auto* pw = static_cast<QWidget*>(parent);
        return pw->style()->pixelMetric(pm, nullptr, pw);
    }
    // A layout's parent is a widget or another layout, so the cast holds here.
    return static_cast<QLayout*>(parent)->spacing();
}
