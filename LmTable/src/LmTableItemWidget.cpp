/*
 * Builds the cells, a table view over a standard item model inside fixed margins, and keeps the
 * widget as large as its rows and columns need. Structural changes and refits go through
 * SizeChangedByColumnRow, which fixes the new size and emits SigUpdateItem for the item outside;
 * the add buttons are then moved to the new boundaries. Text heights are remembered per cell and
 * per row, so that typing measures only the edited cell where possible. The resize mode decides
 * whether columns or rows follow the text. There is no model until createTable has run, which is
 * why many methods check for one first.
 */
#include "LmTableItemWidget.h"

#include "LmTableCells.h"
#include "LmTableGlobal.h"
#include "LmTableItemWidgetPrivate.h"
#include "LmTableTextEditDelegate.h"
#include "LmTableView.h"
#include "LmCoreGraphicsScene.h"
#include <QGraphicsProxyWidget>

#include <QButtonGroup>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QVBoxLayout>

// Info is the lowest level on by default, so the debug lines about refits and measured cells
// appear only when logging rules enable them.
Q_LOGGING_CATEGORY(lmTableLog, "lm.table", QtInfoMsg)

namespace {

// The selection has no background of its own; a selected cell shows by its border alone.
const QString kScheme0Sheet = QStringLiteral(
    "QTableView{gridline-color:#CCCCCC;background-color:#FFFFFF;alternate-background-color:#FFFFFF;"
    "selection-background-color:transparent;}"
    "QTableView::item:selected{border:2px solid #DE6F6F;}");

} // namespace

LmTableItemWidget::LmTableItemWidget(QWidget* parent) : QWidget(parent), d(new LmTableItemWidgetPrivate(this))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LmTableItemWidget"));
    resize(653, 470);
    setWindowTitle(tr("Form"));
    // The rule matches by the object name, so it clears this widget's background without reaching
    // the cells or buttons inside.
    setStyleSheet(QStringLiteral("QWidget#LmTableItemWidget{background-color:rgba(255,255,255,0);}"));
    // The page shows through the margins around the cells. Not a see-through
    // window: on the X server such a window is painted by itself, and its
    // cells came out a second time at its corner, besides the copy the page
    // draws where the cells are.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    d->outer = new QVBoxLayout(this);
    d->outer->setObjectName(QStringLiteral("verticalLayout_2"));
    d->outer->setSpacing(0);
    // The add buttons stand in these margins, 6 pixels from the widget's edge.
    d->outer->setContentsMargins(26, 23, 26, 23);
    d->inner = new QWidget(this);
    d->inner->setObjectName(QStringLiteral("widget"));
    d->outer->addWidget(d->inner);
    d->innerLayout = new QVBoxLayout(d->inner);
    d->innerLayout->setObjectName(QStringLiteral("verticalLayout"));
    d->innerLayout->setSpacing(0);
    d->innerLayout->setContentsMargins(0, 0, 0, 0);
    d->view = new LmTableView(d->inner);
    d->view->setObjectName(QStringLiteral("tableView"));
    d->view->setAutoScroll(false);
    d->view->setEditTriggers(QAbstractItemView::DoubleClicked);
    d->view->setTabKeyNavigation(false);
    d->view->setProperty("showDropIndicator", false);
    d->view->setDragDropOverwriteMode(false);
    d->view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    d->innerLayout->addWidget(d->view);
    QMetaObject::connectSlotsByName(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Lets a switch to fitted columns settle for 50 ms before the table is resized; starting it
    // again restarts the wait.
    d->fitTimer.setSingleShot(true);
    d->fitTimer.setInterval(50);
    connect(&d->fitTimer, &QTimer::timeout, this, &LmTableItemWidget::finishColumnsFit);
    setCellEditable(false);
}

// Model, delegate and button groups have no parent and must be deleted by hand. The view is still
// alive at this point, so it lets go of the model first.
LmTableItemWidget::~LmTableItemWidget()
{
    d->view->setModel(nullptr);
    delete d->model;
    delete d->delegate;
    d->clearButtons();
}

// ---------------------------------------------------------------- cells

QVariant LmTableCellItem::data(int role) const
{
    // The measured height lives in a member, not among the item's data; -1 stands for not measured
    // and is given out as an invalid value.
    if (role == LmTableItemWidgetPrivate::kCellHeightRole)
        return m_height >= 0 ? QVariant(m_height) : QVariant();
    return QStandardItem::data(role);
}

// A height is stored without telling the model, so keeping a measure cannot set off
// slotDataChanged. An invalid value or one that is no number clears the measure.
void LmTableCellItem::setData(const QVariant& value, int role)
{
    if (role == LmTableItemWidgetPrivate::kCellHeightRole) {
        bool ok = false;
        const int height = value.toInt(&ok);
        keepHeight(value.isValid() && ok ? height : -1);
        return;
    }
    QStandardItem::setData(value, role);
}

// The model makes its cells by cloning the prototype, so without this they would be plain items
// and lose the fast way to their kept height.
QStandardItem* LmTableCellItem::clone() const
{
    return new LmTableCellItem(*this);
}

// ---------------------------------------------------------------- building

void LmTableItemWidget::createTable(int rows, int cols)
{
    // A count below 1 becomes 1 and one above the limit is cut, so the rest can rely on at least
    // one cell.
    rows = qBound(1, rows, LmTable::MaxRows);
    cols = qBound(1, cols, LmTable::MaxCols);
    // The old model and delegate are deleted only after the view has been given the new ones, so
    // it never points at a deleted object. The delegate's colour is carried over.
    QStandardItemModel* old = d->model;
    d->model = new QStandardItemModel(rows, cols);
    d->model->setItemPrototype(new LmTableCellItem);
    connect(d->model, &QStandardItemModel::dataChanged, this, &LmTableItemWidget::slotDataChanged);
    // The kept row fits follow no rows or columns that come, go or move.
    auto forgetFits = [this]() { d->rowFits.clear(); };
    connect(d->model, &QStandardItemModel::rowsInserted, this, forgetFits);
    connect(d->model, &QStandardItemModel::rowsRemoved, this, forgetFits);
    connect(d->model, &QStandardItemModel::columnsInserted, this, forgetFits);
    connect(d->model, &QStandardItemModel::columnsRemoved, this, forgetFits);
    connect(d->model, &QStandardItemModel::rowsMoved, this, forgetFits);
    connect(d->model, &QStandardItemModel::columnsMoved, this, forgetFits);
    connect(d->model, &QStandardItemModel::modelReset, this, forgetFits);
    connect(d->model, &QStandardItemModel::layoutChanged, this, forgetFits);
    LmTableTextEditDelegate* oldDelegate = d->delegate;
    d->delegate = new LmTableTextEditDelegate;
    if (oldDelegate)
        d->delegate->setColor(oldDelegate->color());
    d->view->setModel(d->model);
    d->view->setItemDelegate(d->delegate);
    delete old;
    delete oldDelegate;
    // Spans are noted here and set in the view as well; both have to be emptied or the old ones
    // would lie over the new cells.
    d->spans.clear();
    d->view->clearSpans();
    d->initTableView();
    const QMargins m = d->outer->contentsMargins();
    // With the margins set in the constructor this adds 26 + 26 + 2 = 54 to the columns' width and
    // 23 + 23 + 2 = 48 to the rows' height.
    setFixedSize(m.left() + cols * LmTable::DefaultColumnWidth + m.right() + 2,
                 m.top() + rows * LmTable::DefaultRowHeight + m.bottom() + 2);
    // Lays the widgets out at once, because rebuildButtons below reads the inner widget's
    // position.
    d->outer->activate();
    // The headers belong to the view and outlive each model. Without unique connections a second
    // createTable would make every size change arrive twice and upset the pairing in the two
    // slots.
    connect(d->view->verticalHeader(), &QHeaderView::sectionResized, this, &LmTableItemWidget::slotSectionResized,
            Qt::UniqueConnection);
    connect(d->view->horizontalHeader(), &QHeaderView::sectionResized, this,
            &LmTableItemWidget::slotColSectionResized, Qt::UniqueConnection);
    d->rebuildButtons();
}

void LmTableItemWidgetPrivate::initTableView()
{
    view->setShowGrid(false);
    view->setWordWrap(true);
    view->setAlternatingRowColors(false);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setAutoScroll(false);
    view->setStyleSheet(kScheme0Sheet);
    // Rows have fixed sections in both cases and are sized from code; only the columns may follow
    // their contents by themselves.
    if (resizeMode == LmTable::ResizeColumnsFit) {
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    } else {
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    }
    // The default sizes are also the smallest ones, so neither a short text nor a set height
    // brings a section below them.
    view->verticalHeader()->setMinimumSectionSize(LmTable::DefaultRowHeight);
    view->verticalHeader()->setDefaultSectionSize(LmTable::DefaultRowHeight);
    view->horizontalHeader()->setMinimumSectionSize(LmTable::DefaultColumnWidth);
    view->horizontalHeader()->setDefaultSectionSize(LmTable::DefaultColumnWidth);
    if (resizeMode == LmTable::ResizeColumnsFit)
        view->resizeColumnsToContents();
    clearButtons();
    colButtons = new QButtonGroup;
    rowButtons = new QButtonGroup;
    // A button's id is the index at which the new column or row goes in: 0 is before the first,
    // and the count itself is after the last.
    QObject::connect(colButtons, &QButtonGroup::idClicked, q, &LmTableItemWidget::addCol);
    QObject::connect(rowButtons, &QButtonGroup::idClicked, q, &LmTableItemWidget::addRow);
}

QPushButton* LmTableItemWidgetPrivate::makeAddButton()
{
    auto* b = new QPushButton(q);
    b->setFixedSize(LmTable::AddButtonSize, LmTable::AddButtonSize);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{border-image:url(:/trans/res/addRowBtnNormal.svg);border:none;"
                                    "border-radius:6px;}"
                                    "QPushButton:hover{border-image:url(:/trans/res/addRowBtnClicked.svg);}"));
    return b;
}

// The button is centred by a fixed 6 pixels around the boundary after the first id columns. With
// the inner widget at 26 and columns of 100 and 120, button 2 goes to 26 + 220 - 6 = 240.
void LmTableItemWidgetPrivate::addColButton(int id)
{
    QPushButton* b = makeAddButton();
    b->setObjectName(QStringLiteral("addColBtn%1").arg(id));
    b->move(inner->x() + sumWidths(id) - 6, 6);
    b->show();
    colButtons->addButton(b, id);
}

void LmTableItemWidgetPrivate::addRowButton(int id)
{
    QPushButton* b = makeAddButton();
    b->setObjectName(QStringLiteral("addRowBtn%1").arg(id));
    b->move(6, inner->y() + sumHeights(id) - 6);
    b->show();
    rowButtons->addButton(b, id);
}

// The buttons are children of the widget, not of the groups, so deleting a group alone would leave
// them on screen. The pointers are cleared because other methods test them.
void LmTableItemWidgetPrivate::clearButtons()
{
    for (QButtonGroup* g : {rowButtons, colButtons}) {
        if (!g)
            continue;
        const QList<QAbstractButton*> buttons = g->buttons();
        for (QAbstractButton* b : buttons)
            delete b;
        delete g;
    }
    rowButtons = nullptr;
    colButtons = nullptr;
}

void LmTableItemWidgetPrivate::rebuildButtons()
{
    if (!colButtons || !rowButtons)
        return;
    // New groups are empty and count as shown, so a freshly created table shows its buttons until
    // showAddButtons(false) is called. A later rebuild keeps the state it finds.
    const bool shown = colButtons->buttons().isEmpty() || colButtons->buttons().first()->isVisibleTo(q);
    for (QButtonGroup* g : {rowButtons, colButtons}) {
        const QList<QAbstractButton*> buttons = g->buttons();
        for (QAbstractButton* b : buttons) {
            g->removeButton(b);
            delete b;
        }
    }
    // There is one button more than there are columns: three columns get the ids 0 to 3.
    for (int id = 0; id <= model->columnCount(); ++id)
        addColButton(id);
    for (int id = 0; id <= model->rowCount(); ++id)
        addRowButton(id);
    q->showAddButtons(shown);
}

// Adds the first cols widths. A larger number gives the whole width, and without a model the sum
// is 0.
int LmTableItemWidgetPrivate::sumWidths(int cols) const
{
    int sum = 0;
    for (int c = 0; c < cols && model && c < model->columnCount(); ++c)
        sum += view->columnWidth(c);
    return sum;
}

int LmTableItemWidgetPrivate::sumHeights(int rows) const
{
    int sum = 0;
    for (int r = 0; r < rows && model && r < model->rowCount(); ++r)
        sum += view->rowHeight(r);
    return sum;
}

// Each button sits on the boundary after its column or row: one running
// sum over the sections, not a sum for every button.
void LmTableItemWidget::updateColButtons()
{
    if (!d->colButtons)
        return;
    int sum = 0;
    // Begins at 1 because button 0 stands at the left edge, which no column width moves.
    for (int id = 1; id <= columnCount(); ++id) {
        sum += d->view->columnWidth(id - 1);
        if (QAbstractButton* b = d->colButtons->button(id))
            b->move(d->inner->x() + sum - 6, 6);
    }
}

void LmTableItemWidget::updateRowButtons()
{
    if (!d->rowButtons)
        return;
    int sum = 0;
    for (int id = 1; id <= rowCount(); ++id) {
        sum += d->view->rowHeight(id - 1);
        if (QAbstractButton* b = d->rowButtons->button(id))
            b->move(6, d->inner->y() + sum - 6);
    }
}

void LmTableItemWidget::showAddButtons(bool show)
{
    for (QButtonGroup* g : {d->rowButtons, d->colButtons}) {
        if (!g)
            continue;
        const QList<QAbstractButton*> buttons = g->buttons();
        for (QAbstractButton* b : buttons)
            b->setVisible(show);
    }
}

// Switching on hides only the buttons not hidden already and remembers them; switching off shows
// just those again, so buttons that were hidden before stay hidden. Guarded pointers are used
// because a button may be deleted in between.
void LmTableItemWidget::setPictureMode(bool on)
{
    if (d->delegate)
        d->delegate->setPlain(on);
    if (!on) {
        for (const QPointer<QAbstractButton>& b : qAsConst(d->hiddenForPicture))
            if (b)
                b->setVisible(true);
        d->hiddenForPicture.clear();
        return;
    }
    for (QButtonGroup* g : {d->rowButtons, d->colButtons}) {
        if (!g)
            continue;
        const QList<QAbstractButton*> buttons = g->buttons();
        for (QAbstractButton* b : buttons) {
            if (b->isHidden())
                continue;
            d->hiddenForPicture << b;
            b->setVisible(false);
        }
    }
}

// Takes numbers of rows and columns, not indexes. Two columns of 100 and two rows of 40 give 200 +
// 54 by 80 + 48, that is 254 x 128. The signal comes last because its receiver reads the finished
// size.
void LmTableItemWidget::SizeChangedByColumnRow(int rows, int cols)
{
    const int h = d->sumHeights(rows);
    const int w = d->sumWidths(cols);
    const QMargins m = d->outer->contentsMargins();
    setFixedSize(w + m.left() + m.right() + 2, h + m.top() + m.bottom() + 2);
    d->outer->activate();
    qCDebug(lmTableLog) << "refit to" << rows << "rows," << cols << "columns:" << w << "x" << h;
    emit SigUpdateItem();
}

// ---------------------------------------------------------------- rows and columns

void LmTableItemWidget::addCol(int index)
{
    // A table at its limit is left unchanged, without a signal.
    if (!d->model || d->model->columnCount() >= LmTable::MaxCols)
        return;
    index = qBound(0, index, d->model->columnCount());
    d->model->insertColumn(index);
    // The spans are stored apart from the model and would otherwise stay on the old column
    // numbers.
    d->shiftSpans(false, index, 1);
    SizeChangedByColumnRow(rowCount(), columnCount());
    if (d->colButtons) {
        const bool shown = !d->colButtons->buttons().isEmpty() && d->colButtons->buttons().first()->isVisibleTo(this);
        // The new button gets the next free id, wherever the column went in: inserting at 1 among
        // three columns adds button 4 to 0 to 3. updateColButtons then puts them in place, so none
        // is renumbered.
        d->addColButton(d->colButtons->buttons().size());
        d->colButtons->buttons().last()->setVisible(shown);
    }
    updateColButtons();
}

// Works as addCol does, down to the id of the new button; the inserted row starts at the default
// height.
void LmTableItemWidget::addRow(int index)
{
    if (!d->model || d->model->rowCount() >= LmTable::MaxRows)
        return;
    index = qBound(0, index, d->model->rowCount());
    d->model->insertRow(index);
    d->view->setRowHeight(index, LmTable::DefaultRowHeight);
    d->shiftSpans(true, index, 1);
    SizeChangedByColumnRow(rowCount(), columnCount());
    if (d->rowButtons) {
        const bool shown = !d->rowButtons->buttons().isEmpty() && d->rowButtons->buttons().first()->isVisibleTo(this);
        d->addRowButton(d->rowButtons->buttons().size());
        d->rowButtons->buttons().last()->setVisible(shown);
    }
    updateRowButtons();
}

// Mode 0 removes a row, any other value a column. It needs a selection and a current cell, and
// takes only the current cell's row or column, even when more are selected. The last one is never
// removed.
void LmTableItemWidget::deleteRowCol(int mode)
{
    if (!d->model || !d->view->selectionModel())
        return;
    const QModelIndex current = d->view->currentIndex();
    if (d->view->selectionModel()->selectedIndexes().isEmpty() || !current.isValid())
        return;
    const bool rows = mode == 0;
    QButtonGroup* group = rows ? d->rowButtons : d->colButtons;
    if ((rows ? d->model->rowCount() : d->model->columnCount()) <= 1)
        return;
    const int at = rows ? current.row() : current.column();
    if (rows)
        d->model->removeRow(at);
    else
        d->model->removeColumn(at);
    d->shiftSpans(rows, at, -1);
    // The button with the highest id goes, not the one beside the removed section, so the ids stay
    // without a gap: deleting column 1 of four removes button 4 and leaves 0 to 3.
    if (group) {
        int highest = -1;
        for (QAbstractButton* b : group->buttons())
            highest = qMax(highest, group->id(b));
        if (QAbstractButton* b = group->button(highest)) {
            group->removeButton(b);
            delete b;
        }
    }
    SizeChangedByColumnRow(rowCount(), columnCount());
    updateRowButtons();
    updateColButtons();
}

// ---------------------------------------------------------------- editing and modes

void LmTableItemWidget::setCellEditable(bool editable)
{
    // Changing the selection mode does not undo an existing selection, so it is cleared here, or
    // its border would remain after editing. Before createTable the view has no selection model.
    d->editable = editable;
    if (editable) {
        d->view->setEditTriggers(QAbstractItemView::DoubleClicked);
        d->view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    } else {
        d->view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        d->view->setSelectionMode(QAbstractItemView::NoSelection);
        if (d->view->selectionModel()) {
            d->view->selectionModel()->clearCurrentIndex();
            d->view->selectionModel()->clearSelection();
        }
    }
}

bool LmTableItemWidget::isCellEditable() const
{
    return d->editable;
}

// Only notes the mode; the headers take it up at the next createTable. A table already showing is
// changed with the two switch methods.
void LmTableItemWidget::setResizeMode(int mode)
{
    d->resizeMode = mode;
}

int LmTableItemWidget::resizeMode() const
{
    return d->resizeMode;
}

// Asking for the mode already in force does nothing. Rows go back to the default height because
// columns now make room for the text. Until the timer ends, resizeMode() still gives the old mode.
void LmTableItemWidget::switchToColumnsFit(int mode)
{
    if (!d->model || mode == d->resizeMode)
        return;
    d->view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    d->view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    d->view->resizeColumnsToContents();
    for (int r = 0; r < rowCount(); ++r)
        d->view->setRowHeight(r, LmTable::DefaultRowHeight);
    d->pendingMode = mode;
    d->fitTimer.start();
}

bool LmTableItemWidget::columnsFitPending() const
{
    return d->fitTimer.isActive();
}

// Stops the timer first, so a direct call is not followed by a second run from it.
void LmTableItemWidget::finishColumnsFit()
{
    d->fitTimer.stop();
    SizeChangedByColumnRow(rowCount(), columnCount());
    updateRowButtons();
    updateColButtons();
    d->resizeMode = d->pendingMode;
}

void LmTableItemWidget::switchToRowsFit(int mode)
{
    if (!d->model || mode == d->resizeMode)
        return;
    // A columns fit still waiting would otherwise finish later and put its own mode back.
    d->fitTimer.stop();
    // Columns must be fixed before their widths are set, since a header that sizes to contents
    // decides them itself.
    d->view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    d->view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int c = 0; c < columnCount(); ++c)
        d->view->setColumnWidth(c, LmTable::DefaultColumnWidth);
    for (int r = 0; r < rowCount(); ++r)
        d->view->setRowHeight(r, calcRowHeight(r));
    SizeChangedByColumnRow(rowCount(), columnCount());
    updateColButtons();
    updateRowButtons();
    d->resizeMode = mode;
}

void LmTableItemWidget::fitRowsToText()
{
    for (int r = 0; r < rowCount(); ++r)
        d->view->setRowHeight(r, calcRowHeight(r));
    SizeChangedByColumnRow(rowCount(), columnCount());
    updateColButtons();
    updateRowButtons();
}

// ---------------------------------------------------------------- text fitting

QString LmTableItemWidget::wrapText(const QString& text, const QFontMetrics& metrics, int maxWidth)
{
    // lmBreakCellText does the breaking. The first function tells it whether the text from a
    // position onward fits the width, the second how wide a single character is.
    return lmBreakCellText(
        text, maxWidth, [&](int start) { return metrics.horizontalAdvance(start == 0 ? text : text.mid(start)) <= maxWidth; },
        [&](int i) { return metrics.horizontalAdvance(text.at(i)); });
}

// The result is a height in pixels for the fixed wrap width, not a number of lines.
int LmTableItemWidgetPrivate::lineCount(const QString& text, const QFont& font) const
{
    // With the metrics of each font kept and only texts near the width laid out.
    return LmTableTextMeasure::shared().height(text, font, LmTable::WrapWidth);
}

// Measures the trimmed text once and keeps the result. An empty cell is kept as 0, which is a
// valid measure, unlike -1.
int LmTableItemWidgetPrivate::cellHeight(QStandardItem* item) const
{
    const int kept = keptCellHeight(item);
    if (kept >= 0)
        return kept;
    const QString text = item->text().trimmed();
    const int height = text.isEmpty() ? 0 : lineCount(text, item->font());
    keepCellHeight(item, height);
    return height;
}

int LmTableItemWidgetPrivate::keptCellHeight(const QStandardItem* item)
{
    if (item->type() == LmTableCellItem::Type)
        return static_cast<const LmTableCellItem*>(item)->keptHeight();
    const QVariant kept = item->data(kCellHeightRole);
    return kept.isValid() ? kept.toInt() : -1;
}

// A negative height means that the cell has to be measured again.
void LmTableItemWidgetPrivate::keepCellHeight(QStandardItem* item, int height) const
{
    if (item->type() == LmTableCellItem::Type) {
        static_cast<LmTableCellItem*>(item)->keepHeight(height);
        return;
    }
    // A cell made elsewhere keeps it as data, set without a notification:
    // it is no content of the cell.
    if (height < 0 && !item->data(kCellHeightRole).isValid())
        return;
    const QSignalBlocker quiet(model);
    item->setData(height >= 0 ? QVariant(height) : QVariant(), kCellHeightRole);
}

void LmTableItemWidgetPrivate::forgetCellHeights(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    for (int r = topLeft.row(); r <= bottomRight.row(); ++r) {
        for (int c = topLeft.column(); c <= bottomRight.column(); ++c) {
            // The model has no item for a cell nobody has filled, so there is nothing to forget.
            if (QStandardItem* item = model->item(r, c))
                keepCellHeight(item, -1);
        }
    }
}

// The tallest cell decides, but never below the default height. With a default under 84, cells
// needing 0, 60 and 84 give 84. The result is also kept as the row's fit for slotDataChanged.
int LmTableItemWidget::calcRowHeight(int row) const
{
    int height = LmTable::DefaultRowHeight;
    if (!d->model || columnCount() == 0)
        return height;
    for (int c = 0; c < columnCount(); ++c) {
        if (QStandardItem* item = d->model->item(row, c))
            height = qMax(height, d->cellHeight(item));
    }
    d->keepRowFit(row, height);
    return height;
}

// Gives -1 for a row out of range as well as for one not fitted yet; callers treat both as
// unknown.
int LmTableItemWidgetPrivate::rowFit(int row) const
{
    return row >= 0 && row < rowFits.size() ? rowFits.at(row) : -1;
}

void LmTableItemWidgetPrivate::keepRowFit(int row, int height) const
{
    if (row < 0 || !model || row >= model->rowCount())
        return;
    // After rows or columns changed the list is empty or of the wrong length; it starts again with
    // each row unknown.
    if (rowFits.size() != model->rowCount())
        rowFits = QVector<int>(model->rowCount(), -1);
    rowFits[row] = height;
}

void LmTableItemWidgetPrivate::forgetRowFits(int first, int last)
{
    for (int r = qMax(0, first); r <= last && r < rowFits.size(); ++r)
        rowFits[r] = -1;
}

// Updates a known fit without looking at the other cells. With a fit of 80, a cell going from 40
// to 90 makes it 90, one going from 40 to 30 leaves it, and one going from 80 to 50 makes it
// unknown, because another cell may now be the tallest.
void LmTableItemWidgetPrivate::noteCellHeight(int row, int before, int after)
{
    const int fit = rowFit(row);
    if (fit < 0)
        return;
    if (after < 0)
        rowFits[row] = -1; // the cell's text is measured trimmed when the row is
    else if (after >= before)
        rowFits[row] = qMax(fit, after);
    else if (before >= fit)
        rowFits[row] = -1; // the cell that set the row's fit shrank
}

void LmTableItemWidget::slotDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                        const QVector<int>& roles)
{
    // In Qt an empty role list means that anything may have changed. It counts as changed text, so
    // kept heights are dropped, but no single cell is measured for it.
    bool textChanged = roles.isEmpty();
    bool editChanged = false;
    bool fontChanged = false;
    for (const int role : roles) {
        editChanged = editChanged || role == Qt::EditRole;
        textChanged = textChanged || role == Qt::EditRole || role == Qt::DisplayRole;
        fontChanged = fontChanged || role == Qt::FontRole;
    }
    // Text the teacher typed into a cell changes the page (its picture, its
    // need to be written).
    if (!d->restoring && textChanged && d->view->isEditing()) {
        // Walks up to the widget that sits in a graphics proxy, the only one that knows the scene.
        // Text set from code while no editor is open does not mark the page.
        for (QWidget* w = this; w; w = w->parentWidget()) {
            if (QGraphicsProxyWidget* proxy = w->graphicsProxyWidget()) {
                if (auto* page = qobject_cast<LmCoreGraphicsScene*>(proxy->scene()))
                    page->setModified(true);
                break;
            }
        }
    }
    // Measuring pays only for one cell with a named text or font change. While a state is
    // restored, or when columns fit the text, the kept measures are dropped and the row is left
    // alone.
    const bool measured = !d->restoring && d->resizeMode != LmTable::ResizeColumnsFit && topLeft == bottomRight
        && (editChanged || fontChanged);
    QStandardItem* item = measured ? d->model->itemFromIndex(topLeft) : nullptr;
    // A cell without a kept measure counts nothing in its row's kept fit.
    const int oldHeight = item ? LmTableItemWidgetPrivate::keptCellHeight(item) : -1;
    // The old measure was read just before, because noteCellHeight needs it; from here on it no
    // longer matches the text.
    if (item) {
        d->keepCellHeight(item, -1);
    } else if (textChanged || fontChanged) {
        d->forgetCellHeights(topLeft, bottomRight);
        if (!measured)
            d->forgetRowFits(topLeft.row(), bottomRight.row());
    }
    if (!measured)
        return;
    // Only the changed cell is measured (the others keep their measure) and
    // the table is refitted only when its row's height changes.
    const QString text = item ? item->text() : QString();
    const QVariant fontValue = item ? item->data(Qt::FontRole) : QVariant();
    // A cell with no font of its own is measured with the default font, as cellHeight does through
    // the item.
    const QFont font = fontValue.userType() == QMetaType::QFont ? *static_cast<const QFont*>(fontValue.constData())
        : fontValue.isValid() && fontValue.canConvert<QFont>()  ? fontValue.value<QFont>()
                                                                : QFont();
    const int row = topLeft.row();
    // A text without surrounding blanks needs what the row's measure of it
    // needs: it is not measured twice.
    const bool trimmed = text.isEmpty() || (!text.front().isSpace() && !text.back().isSpace());
    // A text near the cell's width is laid out only when its row's height
    // may depend on how it breaks. It cannot while the row keeps its fit,
    // is as high as that fit, the text needs no more than it in any case,
    // and the cell did not set it: then the cell is measured only when its
    // row is fitted again.
    const LmTableTextMeasure::Heights range = LmTableTextMeasure::shared().heights(text, font, LmTable::WrapWidth);
    if (range.least != range.most && trimmed) {
        const int fit = d->rowFit(row);
        // With a row 80 high and fitted at 80, a cell that needed 40 and now needs between 40 and
        // 60 cannot change the row, so its exact height is left open.
        if (fit >= 0 && range.most <= fit && oldHeight < fit && d->view->rowHeight(row) == fit) {
            qCDebug(lmTableLog) << "cell" << row << topLeft.column() << "needs at most" << range.most << "px";
            return;
        }
    }
    const int needed = range.least == range.most ? range.least : d->lineCount(text, font);
    qCDebug(lmTableLog) << "cell" << row << topLeft.column() << "needs" << needed << "px";
    // Text with blanks around it is measured here as it stands, while cellHeight measures it
    // trimmed. Such a result is not kept, and the -1 makes noteCellHeight forget the row's fit.
    int kept = -1;
    if (trimmed && item) {
        kept = text.isEmpty() ? 0 : needed;
        d->keepCellHeight(item, kept);
    }
    d->noteCellHeight(row, qMax(0, oldHeight), kept);
    const int before = d->view->rowHeight(row);
    int height = needed;
    // A cell that needs more than the row has sets the height itself. Otherwise the row may
    // shrink, but only as far as its other cells allow: if a cell drops from 80 to 40 beside one
    // needing 60, the row becomes 60, given a smaller default.
    if (needed <= before) {
        const int fit = d->rowFit(row);
        height = fit >= 0 ? fit : calcRowHeight(row);
    }
    // A row that keeps its height is not set again.
    if (height == before)
        return;
    d->view->setRowHeight(row, height);
    // The header may hold the row at its minimum size; then nothing moved and no refit is needed.
    if (d->view->rowHeight(row) == before)
        return;
    SizeChangedByColumnRow(rowCount(), columnCount());
    updateRowButtons();
}

// The two header notifications: a first one is taken as it comes and set
// again; one that repeats a value of the kept one ends the pair with a refit.
void LmTableItemWidget::slotSectionResized(int logicalIndex, int oldSize, int newSize)
{
    // Starting from -99, 0, 0, a change of row 2 from 40 to 70 differs in all three values and is
    // only kept. A next one for row 2, from 70 to 90, repeats the row, so the values are reset and
    // the table is refitted. Since a change may thus pass without a refit, methods that set many
    // heights call SizeChangedByColumnRow themselves at the end.
    int* k = d->lastRow;
    if (k[0] != logicalIndex && k[1] != oldSize && k[2] != newSize) {
        k[0] = logicalIndex;
        k[1] = oldSize;
        k[2] = newSize;
        d->view->setRowHeight(logicalIndex, newSize);
        return;
    }
    k[0] = -99;
    k[1] = 0;
    k[2] = 0;
    SizeChangedByColumnRow(rowCount(), columnCount());
    updateRowButtons();
}

void LmTableItemWidget::slotColSectionResized(int logicalIndex, int oldSize, int newSize)
{
    // Columns have their own kept values, so a row change arriving in between does not break up a
    // pair.
    int* k = d->lastCol;
    if (k[0] != logicalIndex && k[1] != oldSize && k[2] != newSize) {
        k[0] = logicalIndex;
        k[1] = oldSize;
        k[2] = newSize;
        d->view->setColumnWidth(logicalIndex, newSize);
        return;
    }
    k[0] = -99;
    k[1] = 0;
    k[2] = 0;
    SizeChangedByColumnRow(rowCount(), columnCount());
    updateColButtons();
}

// ---------------------------------------------------------------- accessors

void LmTableItemWidget::setRowHeight(int row, int height)
{
    // Does not refit the table itself; that is left to slotSectionResized.
    d->view->setRowHeight(row, height);
}

// Null before createTable and a different object after each further call, so the pointer should
// not be held across one.
QStandardItemModel* LmTableItemWidget::model() const
{
    return d->model;
}

int LmTableItemWidget::rowCount() const
{
    return d->model ? d->model->rowCount() : 0;
}

int LmTableItemWidget::columnCount() const
{
    return d->model ? d->model->columnCount() : 0;
}

LmTableView* LmTableItemWidget::view() const
{
    return d->view;
}

LmTableTextEditDelegate* LmTableItemWidget::cellDelegate() const
{
    return d->delegate;
}

// The groups are replaced by createTable too; fetch them again afterwards.
QButtonGroup* LmTableItemWidget::rowButtons() const
{
    return d->rowButtons;
}

QButtonGroup* LmTableItemWidget::colButtons() const
{
    return d->colButtons;
}

// ---------------------------------------------------------------- undo

LmTableSnapshot LmTableItemWidget::snapshot() const
{
    // Sizes are taken from the view as they are shown, not computed from the text. The colours are
    // not stored here, which is why copying an item sets them separately.
    LmTableSnapshot s;
    s.rows = rowCount();
    s.cols = columnCount();
    s.cells = LmTableCells::toString(d->model);
    s.spans = getSpanInfo();
    for (int r = 0; r < s.rows; ++r)
        s.rowHeights << d->view->rowHeight(r);
    for (int c = 0; c < s.cols; ++c)
        s.colWidths << d->view->columnWidth(c);
    s.resizeMode = d->resizeMode;
    return s;
}

// Refills the existing model instead of making a new one, so its connections stay. A state without
// rows or columns is ignored.
void LmTableItemWidget::restore(const LmTableSnapshot& state)
{
    if (!d->model || state.rows < 1 || state.cols < 1)
        return;
    // A columns fit started before would otherwise end later and overwrite the restored mode.
    d->fitTimer.stop();
    // While this is set, filling the cells neither refits the table for each one nor marks the
    // page as modified.
    d->restoring = true;
    d->model->clear();
    d->model->setRowCount(qMin(state.rows, LmTable::MaxRows));
    d->model->setColumnCount(qMin(state.cols, LmTable::MaxCols));
    LmTableCells::fromString(d->model, state.cells, true);
    d->restoring = false;
    d->resizeMode = state.resizeMode;
    // The header modes come before the sizes, because stored column widths hold only in fixed
    // sections.
    d->view->horizontalHeader()->setSectionResizeMode(
        state.resizeMode == LmTable::ResizeColumnsFit ? QHeaderView::ResizeToContents : QHeaderView::Fixed);
    d->view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Stops at the shorter of the two, since a state larger than the limits was cut above.
    for (int r = 0; r < state.rowHeights.size() && r < rowCount(); ++r)
        d->view->setRowHeight(r, state.rowHeights.at(r));
    for (int c = 0; c < state.colWidths.size() && c < columnCount(); ++c)
        d->view->setColumnWidth(c, state.colWidths.at(c));
    d->spans.clear();
    d->view->clearSpans();
    setSpanInfo(state.spans);
    // The buttons come last, as their places are computed from the final sizes; they stay hidden
    // if they were hidden before.
    SizeChangedByColumnRow(rowCount(), columnCount());
    d->rebuildButtons();
}
