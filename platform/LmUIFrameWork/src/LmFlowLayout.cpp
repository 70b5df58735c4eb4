/*
 * Places items from left to right and starts a new row when the next one no longer fits.
 * setGeometry() and heightForWidth() share doLayout(), once to move the items and once just to
 * measure, so the reported height matches the real placement.
 */
#include "LmFlowLayout.h"

#include <QWidget>

LmFlowLayout::LmFlowLayout(QWidget* parent, int margin, int hSpacing, int vSpacing)
    : QLayout(parent), m_hSpace(hSpacing), m_vSpace(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

LmFlowLayout::LmFlowLayout(int margin, int hSpacing, int vSpacing) : m_hSpace(hSpacing), m_vSpace(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

LmFlowLayout::~LmFlowLayout()
{
    // The layout owns its items; takeAt(0) returns null once the list is empty and ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void LmFlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

int LmFlowLayout::horizontalSpacing() const
{
    return m_hSpace;
}

int LmFlowLayout::verticalSpacing() const
{
    return m_vSpace;
}

int LmFlowLayout::itemSpacing(QLayoutItem* item, Qt::Orientation orientation) const
{
    Q_UNUSED(item)
    return orientation == Qt::Horizontal ? horizontalSpacing() : verticalSpacing();
}

Qt::Orientations LmFlowLayout::expandingDirections() const
{
    return {};
}

bool LmFlowLayout::hasHeightForWidth() const
{
    return true;
}

int LmFlowLayout::heightForWidth(int width) const
{
    return doLayout(QRect(0, 0, width, 0), true);
}

int LmFlowLayout::count() const
{
    return m_items.size();
}

QLayoutItem* LmFlowLayout::itemAt(int index) const
{
    // value() gives null for an index out of range, which is how QLayout callers detect the end.
    return m_items.value(index);
}

QLayoutItem* LmFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

void LmFlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

QSize LmFlowLayout::sizeHint() const
{
    return minimumSize();
}

QSize LmFlowLayout::minimumSize() const
{
    QSize size;
    // Large enough for the biggest single item, since rows can wrap down to one item each.
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

int LmFlowLayout::doLayout(const QRect& rect, bool testOnly) const
{
    const QMargins m = contentsMargins();
    const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    for (QLayoutItem* item : m_items) {
        // Hidden widgets take no space; items without a widget, such as spacers, still count.
        if (item->widget() && item->widget()->isHidden())
            continue;
        const int spaceX = itemSpacing(item, Qt::Horizontal);
        const int spaceY = itemSpacing(item, Qt::Vertical);
        const QSize hint = item->sizeHint();
        int nextX = x + hint.width() + spaceX;
        // For an area 100 wide, spacing 10 and items of 45 by 20, the second ends exactly at 100
        // and fits; the third would end at 155 and moves down to y = 30, for a total height of 50.
        // The lineHeight test keeps an item wider than the area from leaving an empty row above
        // it.
        if (nextX - spaceX > area.right() + 1 && lineHeight > 0) {
            x = area.x();
            y += lineHeight + spaceY;
            nextX = x + hint.width() + spaceX;
            lineHeight = 0;
        }
        if (!testOnly)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x = nextX;
        lineHeight = qMax(lineHeight, hint.height());
    }
    // y already includes the top margin, so only the bottom one is added.
    return y + lineHeight - rect.y() + m.bottom();
}
