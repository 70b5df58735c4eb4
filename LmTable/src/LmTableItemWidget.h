#ifndef LMTABLEITEMWIDGET_H
#define LMTABLEITEMWIDGET_H

#include <QColor>
#include <QFontMetrics>
#include <QMap>
#include <QModelIndexList>
#include <QPoint>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QPainter;
class QButtonGroup;
class QStandardItemModel;
class LmTableView;
class LmTableTextEditDelegate;
class LmTableItemWidgetPrivate;

// Everything a table's undo step needs to put the grid back: its shape,
// cells, spans, section sizes and resize mode.
struct LmTableSnapshot
{
    int rows = 0;
    int cols = 0;
    QString cells;
    QString spans;
    QVector<int> rowHeights;
    QVector<int> colWidths;
    int resizeMode = 0;
    bool operator==(const LmTableSnapshot& o) const
    {
        return rows == o.rows && cols == o.cols && cells == o.cells && spans == o.spans
               && rowHeights == o.rowHeights && colWidths == o.colWidths && resizeMode == o.resizeMode;
    }
};
Q_DECLARE_METATYPE(LmTableSnapshot)

// The widget a table item shows: the cell view framed by a margin in which
// small add buttons sit on every column and row boundary. It owns the
// table's shape (rows, columns, their sizes, the widget's own size), the
// cell formatting behind the property ids, and the merged cells.
class LmTableItemWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LmTableItemWidget(QWidget* parent = nullptr);
    ~LmTableItemWidget() override;

    // --- shape
    // A new table of rows x cols empty cells (each clamped to 1..50).
    void createTable(int rows, int cols);
    void deleteRowCol(int mode);
    void SizeChangedByColumnRow(int rows, int cols);
    void showAddButtons(bool show);
    void setCellEditable(bool editable);
    bool isCellEditable() const;
    void setResizeMode(int mode);
    int resizeMode() const;
    int calcRowHeight(int row) const;
    static QString wrapText(const QString& text, const QFontMetrics& metrics, int maxWidth);
    void updateColButtons();
    void updateRowButtons();
    void setRowHeight(int row, int height);
    QStandardItemModel* model() const;
    int rowCount() const;
    int columnCount() const;
    LmTableView* view() const;
    LmTableTextEditDelegate* cellDelegate() const;
    // While the page's picture is drawn: the cells without the frames of
    // those selected and without the add buttons of editing.
    void setPictureMode(bool on);
    QButtonGroup* rowButtons() const;
    QButtonGroup* colButtons() const;
    // The two fit switches (they act only when mode differs from the current
    // one). The columns fit finishes 50 ms later, in finishColumnsFit.
    void switchToColumnsFit(int mode);
    void switchToRowsFit(int mode);
    bool columnsFitPending() const;
    // Refits the rows to their text (resize mode 0).
    void fitRowsToText();

    // --- properties
    QVariant getTableProperty(int id) const;
    virtual QMap<int, QVariant> getTablePropertys() const;
    void setTableProperty(int id, const QVariant& value);
    void setCellFontFamily(const QString& family);
    void setCellColor(const QColor& colour);
    void setCellFontBold(bool on);
    void setCellFontItalic(bool on);
    void setCellFontUnderline(bool on);
    void setCellFontPixelSize(const QVariant& pixels);
    void setTableColor(int scheme);
    int tableColor() const;
    void setLineColor(const QColor& colour);
    QColor lineColor() const;
    // Draws the outer lines of the cells onto a picture of this grid.
    // The cells draw them too, but on the edge of the cell view: drawn at a
    // scale, the view's clip is rounded to whole pixels and may cut them
    // away. Drawn by the item over the whole grid, they stay at every scale.
    void paintOuterLines(QPainter* painter) const;
    void setCellsBackground(const QVariant& indexes, const QVariant& colour);
    // The fill of each cell (an invalid value: no fill), and back.
    QVector<QVariant> cellBackgrounds(const QVector<QPoint>& cells) const;
    void setCellBackgrounds(const QVector<QPoint>& cells, const QVector<QVariant>& fills);
    QModelIndexList selectedCells() const;

    // --- merged cells
    QString getSpanInfo() const;
    void setSpanInfo(const QString& text);
    bool hasSpan(int row, int col) const;
    bool removeSpan(int row, int col);
    void mergeOrSplit(int mode);
    QStringList spanRecords() const;

    // --- undo
    LmTableSnapshot snapshot() const;
    void restore(const LmTableSnapshot& state);

public slots:
    void addRow(int index);
    void addCol(int index);
    void slotSectionResized(int logicalIndex, int oldSize, int newSize);
    void slotColSectionResized(int logicalIndex, int oldSize, int newSize);
    void slotDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles);
    void finishColumnsFit();

signals:
    void SigUpdateItem();

private:
    friend class LmTableItemWidgetPrivate;
    const std::unique_ptr<LmTableItemWidgetPrivate> d;
};

#endif // LMTABLEITEMWIDGET_H
