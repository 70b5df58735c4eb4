/*
 * Lets the user pick a table size by pointing at a grid of labels. The constructor lays the labels
 * out and gives each its row and column counted from 1. A pointer move goes through hover, which
 * marks the cells up to the pointer and keeps the block's size in m_rows and m_cols. A button
 * release sends this size with SigCreateTable, then clears the marks and closes the window; while
 * no cell is marked both numbers are 0 and no table is asked for.
 */
#include "LmTableSettingWidget.h"

#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// Ten cells of 27 x 18 with gaps of 3 need 297 x 207 pixels, which must fit the window size set
// below; a larger side needs a larger window.
constexpr int kSide = 10;
const QString kPlain = QStringLiteral("QLabel{border: 1px solid #979797;}");
const QString kMarked = QStringLiteral("QLabel{border: 1px solid #DE6F6F;}");

} // namespace

LmTableSettingWidget::LmTableSettingWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LmTableSettingWidget"));
    resize(346, 310);
    setMinimumSize(346, 310);
    setMaximumSize(346, 320);
    setWindowTitle(tr("Form"));
    setStyleSheet(QStringLiteral("QLabel\n{\nborder: 1px solid #979797;\n}\n"));
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(10, 10, 10, 10);
    m_frame = new QWidget(this);
    m_frame->setObjectName(QStringLiteral("widget_2"));
    m_frame->setStyleSheet(QStringLiteral("QWidget#widget_2\n{\n\tbackground-color: rgb(255, 255, 255);\n"
                                          "\tborder-radius: 5px;\nborder: 1px solid #cccccc\n}"));
    m_frame->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(m_frame);
    auto* frameLayout = new QVBoxLayout(m_frame);
    frameLayout->setSpacing(1);
    frameLayout->setContentsMargins(2, 2, 2, 5);
    auto* head = new QHBoxLayout;
    head->setContentsMargins(20, 10, 0, 0);
    m_label = new QLabel(m_frame);
    m_label->setObjectName(QStringLiteral("lblTable"));
    m_label->setFixedSize(120, 20);
    // The widget's own sheet gives QLabel a border, so this label has to turn it off.
    m_label->setStyleSheet(QStringLiteral("QLabel#lblTable\n{\nborder:none;\n}"));
    head->addWidget(m_label);
    head->addStretch(1);
    frameLayout->addLayout(head);
    m_area = new QWidget(m_frame);
    m_area->setObjectName(QStringLiteral("widget"));
    m_area->setStyleSheet(
        QStringLiteral("QWidget#widget\n{\n\tbackground-color: rgb(255, 255, 255);\n\tborder-radius: 5px;\n}"));
    frameLayout->addWidget(m_area, 1);
    auto* areaLayout = new QVBoxLayout(m_area);
    areaLayout->setSpacing(0);
    areaLayout->setContentsMargins(3, 0, 0, 0);
    auto* grid = new QGridLayout;
    grid->setSpacing(3);
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            auto* cell = new QLabel(m_area);
            cell->setFixedSize(27, 18);
            grid->addWidget(cell, r, c);
        }
    }
    areaLayout->addLayout(grid);

    setWindowFlags(windowFlags() | Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // Moves without a pressed button reach only widgets with mouse tracking, so the frame, the
    // area and each cell need it too; what they do not handle passes up to mouseMoveEvent here.
    setMouseTracking(true);
    m_area->setMouseTracking(true);
    m_frame->setMouseTracking(true);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 30));
    shadow->setBlurRadius(16);
    m_frame->setGraphicsEffect(shadow);
    m_cells = m_area->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    for (int i = 0; i < m_cells.size(); ++i) {
        int r = 0, c = 0, rs = 0, cs = 0;
        // The labels were made and added to the grid in the same order, so index i means the same
        // cell in both: i = 23 is at (2, 3) and gets row 3, col 4.
        grid->getItemPosition(i, &r, &c, &rs, &cs);
        m_cells[i]->setMouseTracking(true);
        m_cells[i]->setProperty("row", r + 1);
        m_cells[i]->setProperty("col", c + 1);
    }
    m_label->setText(tr("0 × 0 Table"));
}

LmTableSettingWidget::~LmTableSettingWidget() = default;

int LmTableSettingWidget::hoveredRows() const
{
    return m_rows;
}

int LmTableSettingWidget::hoveredCols() const
{
    return m_cols;
}

QLabel* LmTableSettingWidget::sizeLabel() const
{
    return m_label;
}

QWidget* LmTableSettingWidget::cellArea() const
{
    return m_area;
}

QList<QLabel*> LmTableSettingWidget::cells() const
{
    return m_cells;
}

// The cells are visited row by row, so the last one marked is the bottom-right cell of the block
// and its numbers remain: a block over 3 rows and 4 columns ends with m_rows 3 and m_cols 4.
void LmTableSettingWidget::hover(const QPoint& global)
{
    const QPoint p = m_area->mapFromGlobal(global);
    const QRect block(0, 0, p.x(), p.y());
    for (QLabel* cell : qAsConst(m_cells)) {
        if (!block.isEmpty() && block.intersects(cell->geometry())) {
            cell->setStyleSheet(kMarked);
            m_rows = cell->property("row").toInt();
            m_cols = cell->property("col").toInt();
            m_label->setText(tr("%1 × %2 Table").arg(m_rows).arg(m_cols));
        } else {
            cell->setStyleSheet(kPlain);
        }
    }
    // A pointer left of or above the area gives an empty block, and one short of the first cell
    // touches nothing. Without this reset the size from the previous move would remain.
    if (m_cells.isEmpty() || block.isEmpty() || !block.intersects(m_cells.first()->geometry())) {
        m_label->setText(tr("0 × 0 Table"));
        m_rows = 0;
        m_cols = 0;
    }
}

void LmTableSettingWidget::mouseMoveEvent(QMouseEvent* event)
{
    hover(event->globalPos());
}

void LmTableSettingWidget::reset()
{
    for (QLabel* cell : qAsConst(m_cells))
        cell->setStyleSheet(kPlain);
    m_label->setText(tr("0 × 0 Table"));
    m_rows = 0;
    m_cols = 0;
}

void LmTableSettingWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_rows == 0 && m_cols == 0) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Must come before reset, which sets both numbers to 0.
    emit SigCreateTable(m_rows, m_cols);
    reset();
    close();
}
