/*
 * Lays out the board's tool buttons in one row and keeps the bar exactly as wide as they are.
 * Adding a button or changing the language leads to updateBoardHeight(), which sizes each button
 * again, sums the widths and moves the bar within its parent. Listeners learn of a new size or
 * place through sizeChanged().
 */
#include "LmMemoryBoardTool.h"

#include "LmToolAction.h"

#include <QButtonGroup>
#include <QHBoxLayout>

LmMemoryBoardTool::LmMemoryBoardTool(QWidget* parent) : QWidget(parent)
{
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    setStyleSheet(QStringLiteral("background:#FFFFFF;border-radius:6px;border: 1px solid #EEEEEE;"));
    setAcceptDrops(true);
    // A QWidget subclass needs this attribute to paint the background and border of its style
    // sheet.
    setAttribute(Qt::WA_StyledBackground);
}

int LmMemoryBoardTool::buttonCount() const
{
    return m_layout->count();
}

void LmMemoryBoardTool::addBoardButton(QAbstractButton* button, bool isGroup)
{
    // The cast yields null for a null button or another button class; these are ignored, as is a
    // button already in the row.
    auto* action = qobject_cast<LmToolAction*>(button);
    if (!action || m_layout->indexOf(action) >= 0)
        return;
    m_layout->addWidget(action);
    action->setIsPopButton(false);
    action->setFixedSize(62, 62);
    action->setToolButtonStyle(m_textUnderIcon ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    action->updateStype();
    if (isGroup)
        m_group->addButton(action);
    updateBoardHeight();
}

void LmMemoryBoardTool::updateBoardHeight()
{
    // A button is 62 square, or as wide as its text under the icon needs.
    int width = 0;
    for (int i = 0; i < m_layout->count(); ++i) {
        if (auto* a = qobject_cast<LmToolAction*>(m_layout->itemAt(i)->widget())) {
            a->setToolButtonStyle(m_textUnderIcon ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
            // With the 12 pixels of padding, a text 40 wide stays at 62, while one 70 wide makes
            // the button 82.
            const int text = m_textUnderIcon ? a->fontMetrics().horizontalAdvance(a->text()) + 12 : 0;
            a->setFixedSize(qMax(62, text), 62);
            width += a->width();
        }
    }
    // The plain sum is enough because the layout has neither margins nor spacing.
    setFixedWidth(width);
    setFixedHeight(62);
    // Keeps x and leaves 17 pixels below the bar: in a parent 600 high, y is 600 - 62 - 17 = 521.
    if (parentWidget())
        move(x(), parentWidget()->height() - height() - 17);
    m_last = pos();
    emit sizeChanged();
}

void LmMemoryBoardTool::setToolBtnSize(QAbstractButton* btn)
{
    if (btn)
        btn->setFixedSize(62, 62);
}

void LmMemoryBoardTool::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The buttons' texts changed language before their bar hears of it.
    if (event->type() == QEvent::LanguageChange)
        updateBoardHeight();
}

void LmMemoryBoardTool::placeAtBottom()
{
    // Centres the bar with 6 pixels below it: a bar 310 wide in a 1000 x 600 parent goes to (345,
    // 532).
    if (QWidget* p = parentWidget())
        move((p->width() - width()) / 2, p->height() - height() - 6);
    show();
    emit sizeChanged();
}
