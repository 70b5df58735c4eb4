#ifndef LMTABLEITEMWIDGETPRIVATE_H
#define LMTABLEITEMWIDGETPRIVATE_H

#include "LmTableGlobal.h"
#include "LmTableItemWidget.h"
#include "LmTableTextMeasure.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPointer>
#include <QRect>
#include <QStandardItem>
#include <QStringList>
#include <QTimer>
#include <QVector>

class QButtonGroup;
class QPushButton;
class QStandardItemModel;
class QVBoxLayout;
class LmTableView;
class LmTableTextEditDelegate;

// One merged block: anchor row and column, row and column span.
struct LmTableSpan
{
    int row = 0;
    int col = 0;
    int rowSpan = 1;
    int colSpan = 1;
    QRect rect() const { return QRect(col, row, colSpan, rowSpan); }
    QString record() const { return QStringLiteral("%1,%2,%3,%4;").arg(row).arg(col).arg(rowSpan).arg(colSpan); }
};

// A cell of the grid's model (its item prototype): the measure the grid
// keeps for it (LmTableItemWidgetPrivate::kCellHeightRole) is held beside
// its content and set without a notification of the model, as it is no
// content; every other role is the standard item's.
class LmTableCellItem : public QStandardItem
{
public:
    enum { Type = QStandardItem::UserType + 0x7a };
    LmTableCellItem() = default;
    QVariant data(int role) const override;
    void setData(const QVariant& value, int role) override;
    QStandardItem* clone() const override;
    int type() const override { return Type; }
    // The kept measure, -1 for none.
    int keptHeight() const { return m_height; }
    void keepHeight(int height) { m_height = height >= 0 ? height : -1; }

private:
    LmTableCellItem(const LmTableCellItem& other) = default;
    int m_height = -1;
};

class LmTableItemWidgetPrivate
{
public:
    explicit LmTableItemWidgetPrivate(LmTableItemWidget* q) : q(q) {}

    LmTableItemWidget* q;
    QVBoxLayout* outer = nullptr;   // "verticalLayout_2"
    QWidget* inner = nullptr;       // "widget"
    QVBoxLayout* innerLayout = nullptr;
    LmTableView* view = nullptr;
    QStandardItemModel* model = nullptr;
    LmTableTextEditDelegate* delegate = nullptr;
    QButtonGroup* rowButtons = nullptr;
    QButtonGroup* colButtons = nullptr;
    int lastRow[3] = {-99, 0, 0};
    int lastCol[3] = {-99, 0, 0};
    int tableColor = 0;
    QColor lineColor = QColor(LmTable::DefaultLineColor);
    QStringList spans;
    int resizeMode = 0;
    bool editable = false;
    bool restoring = false;
    QTimer fitTimer;
    int pendingMode = 0;
    // The add buttons hidden while the page's picture is drawn.
    QList<QPointer<QAbstractButton>> hiddenForPicture;

    void initTableView();
    QPushButton* makeAddButton();
    void addColButton(int id);
    void addRowButton(int id);
    void clearButtons();
    void rebuildButtons();
    int sumWidths(int cols) const;
    int sumHeights(int rows) const;
    int lineCount(const QString& text, const QFont& font) const;
    // The height a cell's trimmed text needs (0 for none), measured once and
    // kept in the cell until its text or font changes: a row is refitted
    // from its cells' kept measures, not by measuring every cell again.
    static constexpr int kCellHeightRole = Qt::UserRole + 0x100;
    int cellHeight(QStandardItem* item) const;
    // The kept measure of a cell, -1 for none; kept (-1: forgotten).
    static int keptCellHeight(const QStandardItem* item);
    void keepCellHeight(QStandardItem* item, int height) const;
    void forgetCellHeights(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    // Each row's fit from its cells' kept measures (calcRowHeight), kept
    // while typing changes one cell at a time; -1 where it is to be found
    // again. Emptied when rows or columns come, go or move.
    mutable QVector<int> rowFits;
    int rowFit(int row) const;
    void keepRowFit(int row, int height) const;
    void forgetRowFits(int first, int last);
    // A typed cell's kept measure went from before to after (-1: none kept).
    void noteCellHeight(int row, int before, int after);
    // Formatting targets: the selected cells with text, or every cell with text.
    QModelIndexList formatTargets() const;
    template <class F>
    void formatCells(F&& change);

    // Spans: records as blocks, and the view set from the blocks.
    QList<LmTableSpan> spanBlocks() const;
    void setSpanBlocks(const QList<LmTableSpan>& blocks);
    // Records follow an inserted (count 1) or removed (count -1) row or column.
    void shiftSpans(bool rows, int at, int count);
};

#endif // LMTABLEITEMWIDGETPRIVATE_H
