// The grid's property ids, cell formatting and merged cells.

#include "LmTableItemWidget.h"

#include "LmTableGlobal.h"
#include "LmTableItemWidgetPrivate.h"
#include "LmTableTextEditDelegate.h"
#include "LmTableView.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStandardItemModel>

namespace {

// Reads and writes the grid's formatting by property id and keeps its merged cells.
// getTableProperty answers from the current cell, while setTableProperty passes each id on to a
// setter, to the row and column methods or to the selection. Text formatting goes through
// formatTargets, which picks the cells, and is stored in the model under the item roles. Merged
// cells are held twice, as text records in d->spans and as spans of the view. A change to them
// parses the records with spanBlocks, edits that list and hands it to setSpanBlocks, which
// rewrites both copies together.
struct Scheme
{
    // Background of the cells.
    const char* cell;
    // Border of a selected cell.
    const char* frame;
};

// Indexed by the scheme number that setTableColor receives. The array has SchemeCount entries
// whatever is listed here, so raising that count without adding a row leaves null names at the
// end.
const Scheme kSchemes[LmTable::SchemeCount] = {
    {"#FFFFFF", "#DE6F6F"}, {"#D0D0D0", "#00FF7F"}, {"#EBF5FF", "#00FF7F"},
    {"#BAD6A7", "#00FF7F"}, {"#EDCAB0", "#00FF7F"}, {"#D1CEE5", "#00FF7F"},
};

// The scheme must lie in 0..SchemeCount-1, because it indexes kSchemes directly; setTableColor
// checks this before calling. Scheme 0 leaves the text colour of selected cells alone, the others
// turn it white.
QString schemeSheet(int scheme)
{
    const Scheme& s = kSchemes[scheme];
    QString sheet = QStringLiteral(
                        "QTableView{gridline-color:#CCCCCC;background-color:%1;alternate-background-color:#FFFFFF;"
                        "selection-background-color:transparent;}"
                        "QTableView::item:selected{border:2px solid %2;%3}")
                        .arg(QLatin1String(s.cell), QLatin1String(s.frame),
                             scheme == 0 ? QString() : QStringLiteral("color:white;"));
    return sheet;
}

// Accepts a QColor or anything QVariant can turn into one, such as a "#FF0000" string. Other
// values give an invalid QColor, which callers can tell by isValid().
QColor asColour(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<QColor>())
        return value.value<QColor>();
    if (value.canConvert<QColor>())
        return value.value<QColor>();
    return QColor();
}

// Keeps the alpha channel in the name: opaque black becomes "#ff000000".
QString argb(const QColor& colour)
{
    return colour.name(QColor::HexArgb);
}

} // namespace

// ---------------------------------------------------------------- reading

QVariant LmTableItemWidget::getTableProperty(int id) const
{
    const QModelIndex current = d->view->currentIndex();
    // A cell that was never given text has no display data at all, and the font and text colour
    // ids then return an invalid QVariant rather than a default.
    const bool hasText = current.isValid() && current.data(Qt::DisplayRole).isValid();
    const QFont font = hasText ? current.data(Qt::FontRole).value<QFont>() : QFont();
    switch (id) {
    case LmTablePropertyFont:
        return hasText ? QVariant(font.family()) : QVariant();
    case LmTablePropertyColor: {
        if (!hasText)
            return QVariant();
        const QVariant fore = current.data(Qt::ForegroundRole);
        // setCellColor stores a QBrush, but the role may also hold a plain colour, so both forms
        // are read. Text without a colour of its own counts as black.
        const QColor c = fore.userType() == qMetaTypeId<QBrush>() ? fore.value<QBrush>().color()
                         : fore.isValid()                         ? asColour(fore)
                                                                  : QColor(Qt::black);
        return argb(c);
    }
    case LmTablePropertyFontBold:
        return hasText ? QVariant(font.weight() >= 58) : QVariant();
    case LmTablePropertyFontItalic:
        return hasText ? QVariant(font.style() != QFont::StyleNormal) : QVariant();
    case LmTablePropertyFontUnderLine:
        return hasText ? QVariant(font.underline()) : QVariant();
    case LmTablePropertyFontPixelSize:
        // QFont gives -1 here when the size was set in points rather than pixels.
        return hasText ? QVariant(font.pixelSize()) : QVariant();
    case LmPropertyType_Table_BackgroundColor:
        return d->tableColor;
    case LmPropertyType_Table_CellColor: {
        if (!current.isValid())
            return QVariant();
        const QVariant fill = current.data(Qt::BackgroundRole);
        // A cell without a fill is reported as white, so this id can't tell "no fill" from a white
        // one; cellBackgrounds keeps the two apart.
        if (!fill.isValid())
            return QColor(QStringLiteral("#FFFFFF"));
        return fill.userType() == qMetaTypeId<QBrush>() ? fill.value<QBrush>().color() : asColour(fill);
    }
    case LmPropertyType_Table_BorderColor:
        // The delegate's colour comes first; the widget's own copy only stands in when there is no
        // delegate.
        return d->delegate ? d->delegate->color() : d->lineColor;
    case LmPropertyType_Table_SelectedCells:
        return QVariant::fromValue(selectedCells());
    case LmTablePropertyTextState:
        // The value is a whole LmTableSnapshot, the same type that LmTablePropertyRestoreTextState
        // takes back.
        return QVariant::fromValue(snapshot());
    default:
        return QVariant();
    }
}

QMap<int, QVariant> LmTableItemWidget::getTablePropertys() const
{
    QMap<int, QVariant> map;
    for (int id : {int(LmPropertyType_Table_BackgroundColor), int(LmPropertyType_Table_CellColor),
                   int(LmPropertyType_Table_BorderColor), int(LmTablePropertyFont), int(LmTablePropertyFontPixelSize),
                   int(LmTablePropertyColor), int(LmTablePropertyFontBold), int(LmTablePropertyFontItalic),
                   int(LmTablePropertyFontUnderLine), int(LmPropertyType_Table_SelectedCells)})
        map.insert(id, getTableProperty(id));
    // The key is present with an invalid value, so a caller that walks the map still finds the id.
    map.insert(LmTablePropertyParagraphEnabled, QVariant());
    return map;
}

QModelIndexList LmTableItemWidget::selectedCells() const
{
    return d->view->selectionModel() ? d->view->selectionModel()->selectedIndexes() : QModelIndexList();
}

// ---------------------------------------------------------------- writing

void LmTableItemWidget::setTableProperty(int id, const QVariant& value)
{
    switch (id) {
    case LmTablePropertyFont:
        setCellFontFamily(value.toString());
        break;
    case LmTablePropertyColor:
        setCellColor(asColour(value));
        break;
    case LmTablePropertyFontBold:
        setCellFontBold(value.toBool());
        break;
    case LmTablePropertyFontItalic:
        setCellFontItalic(value.toBool());
        break;
    case LmTablePropertyFontUnderLine:
        setCellFontUnderline(value.toBool());
        break;
    case LmTablePropertyFontPixelSize:
        setCellFontPixelSize(value);
        break;
    case LmPropertyType_Table_BackgroundColor:
        setTableColor(value.toInt());
        break;
    case LmTablePropertyRestoreTextState:
        // A variant of another type is ignored; value() would otherwise yield a default snapshot
        // of 0 x 0 cells and restore would be run on it.
        if (value.userType() == qMetaTypeId<LmTableSnapshot>())
            restore(value.value<LmTableSnapshot>());
        break;
    case LmPropertyType_Table_InsertRow:
    case LmPropertyType_Table_InsertCol: {
        const bool rows = id == LmPropertyType_Table_InsertRow;
        // Zero inserts before, any other value after. With nothing selected that means the start
        // or the end of the table; with a selection the current cell decides, so current row 2
        // gives 2 for before and 3 for after.
        const bool after = value.toInt() != 0;
        int at = 0;
        if (selectedCells().isEmpty()) {
            at = after ? (rows ? rowCount() : columnCount()) : 0;
        } else {
            const QModelIndex current = d->view->currentIndex();
            // This leaves the switch, so nothing is inserted.
            if (!current.isValid())
                break;
            at = (rows ? current.row() : current.column()) + (after ? 1 : 0);
        }
        if (rows)
            addRow(at);
        else
            addCol(at);
        break;
    }
    case LmPropertyType_Table_DelRowCol:
        deleteRowCol(value.toInt());
        break;
    case LmPropertyType_Table_MergeOrSplit:
        mergeOrSplit(value.toInt());
        break;
    case LmPropertyType_Table_CellColor: {
        const QColor colour = asColour(value);
        // Fills the selected cells whether or not they hold text, unlike the font setters. With no
        // selection nothing changes.
        for (const QModelIndex& index : selectedCells())
            d->model->setData(index, QBrush(colour), Qt::BackgroundRole);
        break;
    }
    case LmPropertyType_Table_BorderColor:
        setLineColor(asColour(value));
        break;
    case LmPropertyType_Table_ColumnsToContents:
        switchToColumnsFit(value.toInt());
        break;
    case LmPropertyType_Table_RowToContents:
        switchToRowsFit(value.toInt());
        break;
    default:
        break;
    }
}

// Chooses the cells a text format applies to: the selected ones that have text or, with no
// selection at all, every cell with text. A selection of only textless cells gives an empty list
// and does not fall back to the whole table.
QModelIndexList LmTableItemWidgetPrivate::formatTargets() const
{
    QModelIndexList targets;
    const QModelIndexList selected = q->selectedCells();
    if (!selected.isEmpty()) {
        for (const QModelIndex& index : selected) {
            if (index.data(Qt::DisplayRole).isValid())
                targets << index;
        }
        return targets;
    }
    for (int r = 0; model && r < model->rowCount(); ++r) {
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex index = model->index(r, c);
            if (index.data(Qt::DisplayRole).isValid())
                targets << index;
        }
    }
    return targets;
}

// Runs change on a copy of each target's font and stores it back, so the attributes that change
// doesn't touch survive, even when the cells have different fonts. The template is defined here,
// so it can only be instantiated where this definition is visible.
template <class F>
void LmTableItemWidgetPrivate::formatCells(F&& change)
{
    if (!model)
        return;
    for (const QModelIndex& index : formatTargets()) {
        QStandardItem* item = model->itemFromIndex(index);
        if (!item)
            continue;
        QFont font = item->font();
        change(font);
        item->setFont(font);
    }
}

void LmTableItemWidget::setCellFontFamily(const QString& family)
{
    d->formatCells([&family](QFont& f) { f.setFamily(family); });
}

void LmTableItemWidget::setCellColor(const QColor& colour)
{
    if (!d->model)
        return;
    for (const QModelIndex& index : d->formatTargets())
        d->model->setData(index, QBrush(colour), Qt::ForegroundRole);
}

void LmTableItemWidget::setCellFontBold(bool on)
{
    d->formatCells([on](QFont& f) { f.setWeight(on ? QFont::Bold : QFont::Normal); });
}

void LmTableItemWidget::setCellFontItalic(bool on)
{
    d->formatCells([on](QFont& f) { f.setItalic(on); });
}

void LmTableItemWidget::setCellFontUnderline(bool on)
{
    d->formatCells([on](QFont& f) { f.setUnderline(on); });
}

void LmTableItemWidget::setCellFontPixelSize(const QVariant& pixels)
{
    const int size = pixels.toInt();
    // A value that isn't a number converts to 0 and is dropped here too; QFont accepts only sizes
    // above zero.
    if (size <= 0)
        return;
    d->formatCells([size](QFont& f) { f.setPixelSize(size); });
}

void LmTableItemWidget::setTableColor(int scheme)
{
    d->tableColor = scheme;
    // Scheme 0 has one background for all rows; the others alternate their cell colour with white.
    d->view->setAlternatingRowColors(scheme != 0);
    // Keeps schemeSheet within its table. For a number outside it the view keeps the style sheet
    // it had.
    if (scheme >= 0 && scheme < LmTable::SchemeCount)
        d->view->setStyleSheet(schemeSheet(scheme));
    d->view->viewport()->update();
}

int LmTableItemWidget::tableColor() const
{
    return d->tableColor;
}

void LmTableItemWidget::setLineColor(const QColor& colour)
{
    // The colour is kept in both places: the delegate's copy is read first by getTableProperty and
    // paintOuterLines, while lineColor() returns the widget's. Setting just one would make them
    // disagree.
    if (d->delegate)
        d->delegate->setColor(colour);
    d->lineColor = colour;
    d->view->viewport()->update();
    update();
}

QColor LmTableItemWidget::lineColor() const
{
    return d->lineColor;
}

void LmTableItemWidget::paintOuterLines(QPainter* painter) const
{
    if (!d->model || !d->view->isVisible())
        return;
    const QWidget* port = d->view->viewport();
    // The position of the first column is negative once the view is scrolled, so it is held at the
    // viewport's edge.
    const int left = qMax(0, d->view->columnViewportPosition(0));
    const int top = qMax(0, d->view->rowViewportPosition(0));
    // The frame ends at the last column or at the viewport's edge, whichever comes first: columns
    // 300 wide in a viewport of 250 give 250.
    const int right = qMin(port->width(), left + d->view->horizontalHeader()->length());
    const int bottom = qMin(port->height(), top + d->view->verticalHeader()->length());
    // Also catches a grid without rows or columns, whose header length is 0.
    if (right <= left || bottom <= top)
        return;
    // From viewport coordinates to those of this widget, in which the painter is expected to work.
    const QPointF origin(port->mapTo(this, QPoint(left, top)));
    QColor colour = d->delegate ? d->delegate->color() : d->lineColor;
    if (!colour.isValid())
        colour = QColor(QLatin1String(LmTable::DefaultLineColor));
    painter->save();
    painter->setPen(QPen(colour, 1));
    painter->setBrush(Qt::NoBrush);
    // The same place as the cells' own lines: the pixel just inside.
    painter->drawRect(QRectF(origin, QSizeF(right - left, bottom - top)).adjusted(0.5, 0.5, -0.5, -0.5));
    painter->restore();
}

void LmTableItemWidget::setCellsBackground(const QVariant& indexes, const QVariant& colour)
{
    if (!d->model)
        return;
    const QModelIndexList list = indexes.value<QModelIndexList>();
    const QColor c = asColour(colour);
    for (const QModelIndex& index : list) {
        // The indexes come from outside in a variant, so those that are invalid or belong to
        // another model are passed over.
        if (index.isValid() && index.model() == d->model)
            d->model->setData(index, QBrush(c), Qt::BackgroundRole);
    }
}

// Points hold the column in x and the row in y. The result has one entry for each cell asked for,
// in the same order, so it can go straight back to setCellBackgrounds with the same list.
QVector<QVariant> LmTableItemWidget::cellBackgrounds(const QVector<QPoint>& cells) const
{
    QVector<QVariant> fills;
    for (const QPoint& cell : cells) {
        const QStandardItem* item = d->model ? d->model->item(cell.y(), cell.x()) : nullptr;
        fills << (item ? item->data(Qt::BackgroundRole) : QVariant());
    }
    return fills;
}

void LmTableItemWidget::setCellBackgrounds(const QVector<QPoint>& cells, const QVector<QVariant>& fills)
{
    if (!d->model)
        return;
    // Pairs cells and fills by position and stops at the end of the shorter list.
    for (int i = 0; i < cells.size() && i < fills.size(); ++i) {
        const QModelIndex index = d->model->index(cells.at(i).y(), cells.at(i).x());
        if (!index.isValid())
            continue;
        if (fills.at(i).isValid()) {
            d->model->setData(index, fills.at(i), Qt::BackgroundRole);
        } else if (QStandardItem* item = d->model->itemFromIndex(index)) {
            // An invalid value removes the role, so the cell returns to having no fill instead of
            // getting an empty brush.
            item->setData(QVariant(), Qt::BackgroundRole);
        }
    }
}

// ---------------------------------------------------------------- merged cells

QString LmTableItemWidget::getSpanInfo() const
{
    // The records are joined without a separator, relying on each one bringing its own ';'. Only
    // the last ';' is cut, which spares setSpanInfo an empty final part.
    QString text = d->spans.join(QString());
    if (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    return text;
}

QStringList LmTableItemWidget::spanRecords() const
{
    return d->spans;
}

// Parses the records as row, column, row span, column span: "1,2,3,1;" is a block at row 1, column
// 2, three rows high. Records with fewer than four fields are left out.
QList<LmTableSpan> LmTableItemWidgetPrivate::spanBlocks() const
{
    QList<LmTableSpan> blocks;
    for (QString record : spans) {
        if (record.endsWith(QLatin1Char(';')))
            record.chop(1);
        const QStringList f = record.split(QLatin1Char(','));
        if (f.size() < 4)
            continue;
        blocks << LmTableSpan{f.at(0).toInt(), f.at(1).toInt(), f.at(2).toInt(), f.at(3).toInt()};
    }
    return blocks;
}

// Replaces all spans in the view and in the records. It checks nothing itself: the blocks must lie
// in the grid, must not overlap and should cover more than one cell.
void LmTableItemWidgetPrivate::setSpanBlocks(const QList<LmTableSpan>& blocks)
{
    view->clearSpans();
    spans.clear();
    for (const LmTableSpan& b : blocks) {
        view->setSpan(b.row, b.col, b.rowSpan, b.colSpan);
        spans << b.record();
    }
}

// Moves the spans along when rows or columns come or go. A positive count inserts that many lines
// before line at; any other count means that the one line at was removed.
void LmTableItemWidgetPrivate::shiftSpans(bool rows, int at, int count)
{
    if (spans.isEmpty())
        return;
    QList<LmTableSpan> moved;
    for (LmTableSpan b : spanBlocks()) {
        // References into the loop's copy, so one set of rules serves both directions.
        int& start = rows ? b.row : b.col;
        int& length = rows ? b.rowSpan : b.colSpan;
        if (count > 0) {
            // For a block on rows 2 to 4, inserting one row at 2 moves it to start 3, at 4
            // stretches it to length 4, and at 5 leaves it alone.
            if (start >= at)
                start += count;
            else if (at < start + length)
                length += count;
        } else {
            // For the same block, removing row 1 moves the start to 1, while removing row 2 or 3
            // keeps the start at 2 and shortens the length to 2.
            if (start > at)
                start -= 1;
            else if (at < start + length)
                length -= 1;
        }
        // A block whose only line was removed, or that has shrunk to a single cell, is no longer a
        // span.
        if (length < 1 || (b.rowSpan == 1 && b.colSpan == 1))
            continue;
        moved << b;
    }
    setSpanBlocks(moved);
}

// Adds the spans in the text to those already there; it doesn't replace them, and an empty text
// changes nothing. Records that don't fit are skipped one by one, so the rest still apply.
void LmTableItemWidget::setSpanInfo(const QString& text)
{
    if (text.isEmpty())
        return;
    QList<LmTableSpan> blocks = d->spanBlocks();
    const QStringList parts = text.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    for (const QString& part : parts) {
        const QStringList f = part.split(QLatin1Char(','));
        if (f.size() < 4) {
            qCDebug(lmTableLog) << "span record with" << f.size() << "fields skipped";
            continue;
        }
        bool ok[4] = {false, false, false, false};
        LmTableSpan b{f.at(0).toInt(&ok[0]), f.at(1).toInt(&ok[1]), f.at(2).toInt(&ok[2]), f.at(3).toInt(&ok[3])};
        // The start must be inside the grid before the lengths are bounded below, otherwise the
        // upper limit of qBound would fall under 1.
        if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || b.row < 0 || b.col < 0 || b.row >= rowCount()
            || b.col >= columnCount()) {
            qCDebug(lmTableLog) << "span record outside the table skipped:" << part;
            continue;
        }
        // Spans reach no further than the grid.
        b.rowSpan = qBound(1, b.rowSpan, rowCount() - b.row);
        // With 5 columns, a record starting at column 3 with a span of 4 is cut to 2; zero or
        // negative spans become 1.
        b.colSpan = qBound(1, b.colSpan, columnCount() - b.col);
        if (b.rowSpan == 1 && b.colSpan == 1)
            continue;
        bool overlaps = false;
        // blocks also holds the records accepted earlier in this text, so of two that overlap the
        // first wins, and giving the same text twice adds nothing.
        for (const LmTableSpan& other : qAsConst(blocks))
            overlaps = overlaps || other.rect().intersects(b.rect());
        if (overlaps) {
            qCDebug(lmTableLog) << "span record overlapping another skipped:" << part;
            continue;
        }
        blocks << b;
    }
    d->setSpanBlocks(blocks);
}

// True only for the top left cell of a span; the cells it covers give false.
bool LmTableItemWidget::hasSpan(int row, int col) const
{
    for (const LmTableSpan& b : d->spanBlocks()) {
        if (b.row == row && b.col == col)
            return true;
    }
    return false;
}

// Like hasSpan, this matches only the cell where the span starts. Without a match the view and the
// records are left as they are.
bool LmTableItemWidget::removeSpan(int row, int col)
{
    QList<LmTableSpan> kept;
    bool removed = false;
    for (const LmTableSpan& b : d->spanBlocks()) {
        if (b.row == row && b.col == col)
            removed = true;
        else
            kept << b;
    }
    if (removed) {
        d->setSpanBlocks(kept);
        d->view->setSpan(row, col, 1, 1);
    }
    return removed;
}

// Mode 0 merges the selection; any other mode splits the span that starts at the first selected
// cell.
void LmTableItemWidget::mergeOrSplit(int mode)
{
    const QModelIndexList selected = selectedCells();
    if (mode != 0) {
        if (!selected.isEmpty())
            removeSpan(selected.first().row(), selected.first().column());
        return;
    }
    if (selected.size() < 2 || !d->model)
        return;
    // The block the selection covers, however it was dragged.
    int top = selected.first().row(), bottom = top;
    int left = selected.first().column(), right = left;
    for (const QModelIndex& index : selected) {
        top = qMin(top, index.row());
        bottom = qMax(bottom, index.row());
        left = qMin(left, index.column());
        right = qMax(right, index.column());
    }
    // Selected cells from row 1, column 2 to row 3, column 4 give {1, 2, 3, 3}. The block is the
    // full rectangle, even if the selection has gaps.
    const LmTableSpan block{top, left, bottom - top + 1, right - left + 1};
    // Checked before any text is written, so a refused merge leaves the cells untouched.
    for (const LmTableSpan& other : d->spanBlocks()) {
        if (other.rect().intersects(block.rect())) {
            qCDebug(lmTableLog) << "merge refused: the block overlaps the span at" << other.row << other.col;
            return;
        }
    }
    QString merged;
    // Texts are trimmed and joined in selection order with nothing between them: "a " and "b" give
    // "ab".
    for (const QModelIndex& index : selected) {
        const QString text = index.data(Qt::DisplayRole).toString().trimmed();
        merged += text;
    }
    // The joined text goes to the top left cell alone; the other cells keep theirs in the model.
    // If all are blank, that cell isn't rewritten either.
    if (!merged.isEmpty()) {
        QStandardItem* anchor = d->model->item(top, left);
        // A cell can have no item yet. Cloning the prototype gives it the item type the model
        // uses, and setItem hands ownership to the model.
        if (!anchor) {
            anchor = d->model->itemPrototype() ? d->model->itemPrototype()->clone() : new QStandardItem;
            d->model->setItem(top, left, anchor);
        }
        anchor->setText(merged);
    }
    QList<LmTableSpan> blocks = d->spanBlocks();
    blocks << block;
    d->setSpanBlocks(blocks);
}
