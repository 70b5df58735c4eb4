/*
 * Builds the property page for tables and carries edits both ways between its widgets and the
 * selected items. The widgets are made once by initUi, which form, setLmProperty and showEvent
 * call before they touch them. A press goes from a button's slot to applyProperty with a property
 * id and a value, and applyProperty changes the selected items and records undo commands on the
 * main view. The other way, setPropertyItems reads the first selected item, and setLmProperty
 * shows a scheme or colour on the page.
 */
#include "LmTablePropertyUI.h"

#include "LmTableGlobal.h"
#include "LmTableItem.h"
#include "LmTableItemWidget.h"
#include "LmTableUndoCommands.h"

#include "LmSelectBtn.h"

#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmPropertyUndoCommand.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The position in this list is the button's id in the style group and the scheme number sent to
// the tables, so the order matters. The name is also part of the object name and the picture
// paths: entry 2, blue, gives blueTableBtn, blueTable.svg and blueTableCheck.svg.
const char* const kStyleNames[6] = {"white", "grey", "blue", "green", "brown", "purple"};

const QString kTextButtonSheet = QStringLiteral(
    "QPushButton{\nfont-size: 16px;\nfont-weight: 400;\ncolor: #333333;\nline-height: 22px;\nbackground: #EBEBEB;\n"
    "border-radius: 3px;\n}\nQPushButton:hover\n{\nbackground: #FFE3E3;\n}");
const QString kLabelSheet = QStringLiteral("font-size: 16px;\nfont-weight: 400;\ncolor: #333333;\nline-height: 22px;");

// The object name must fit the slot it is to reach, as connectSlotsByName pairs insertAfterRowBtn
// with on_insertAfterRowBtn_clicked. The image is a base name for two resources: insertAfterRow
// gives insertAfterRow.svg, and insertAfterRowClick.svg under the pointer.
QPushButton* imageButton(QWidget* parent, const QString& name, const QString& image, const QSize& size)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setFixedSize(size);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;border-image:url(:/trans/res/%1.svg);}"
                                    "QPushButton:hover{border-image:url(:/trans/res/%1Click.svg);}")
                         .arg(image));
    return b;
}

QPushButton* textButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFixedSize(130, 32);
    b->setStyleSheet(kTextButtonSheet);
    return b;
}

QLabel* label(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(kLabelSheet);
    return l;
}

QFrame* separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("border: 1px solid #D7D7D7;\nbackground-color:#D7D7D7;"));
    return line;
}

// Tells which ids applyProperty records with grid snapshots, as a single old value cannot restore
// what they change. An id left out here falls through to the plain property command. The cell
// colour is absent because applyProperty handles it before it asks.
bool isStructural(int id)
{
    switch (id) {
    case LmPropertyType_Table_InsertRow:
    case LmPropertyType_Table_InsertCol:
    case LmPropertyType_Table_DelRowCol:
    case LmPropertyType_Table_MergeOrSplit:
    case LmPropertyType_Table_ColumnsToContents:
    case LmPropertyType_Table_RowToContents:
        return true;
    default:
        return false;
    }
}

} // namespace

// The widgets in form belong to their Qt parents, so nothing here deletes them; they and
// styleGroup stay null until initUi has run.
struct LmTablePropertyUI::Private
{
    LmTablePropertyForm form;
    QButtonGroup* styleGroup = nullptr;
    bool ready = false;
};

LmTablePropertyUI::LmTablePropertyUI(QWidget* parent) : LmPropertyBase(parent), d(new Private)
{
}

// Defined here, where Private is complete, because unique_ptr needs the full type to delete it.
LmTablePropertyUI::~LmTablePropertyUI() = default;

// Builds the page first, so a caller gets filled pointers even if the page was never shown.
// styleGroup below does not, and returns null until then.
const LmTablePropertyForm* LmTablePropertyUI::form()
{
    initUi();
    return &d->form;
}

QButtonGroup* LmTablePropertyUI::styleGroup() const
{
    return d->styleGroup;
}

void LmTablePropertyUI::initUi()
{
    if (d->ready)
        return;
    // Set before the building starts, so a call that comes back here meanwhile returns at once
    // instead of adding a second set of widgets.
    d->ready = true;
    LmTablePropertyForm& f = d->form;
    setObjectName(QStringLiteral("LmTablePropertyUI"));
    resize(485, 692);
    setWindowTitle(tr("Form"));
    auto* top = new QVBoxLayout(this);
    top->setSpacing(0);
    top->setContentsMargins(20, 9, 20, 0);

    // Colour schemes: two rows of three, the second folded away.
    auto* styles = new QVBoxLayout;
    styles->setContentsMargins(0, 0, 0, 17);
    styles->setSpacing(6);
    QWidget* rows[2] = {new QWidget(this), new QWidget(this)};
    for (int r = 0; r < 2; ++r) {
        auto* row = new QHBoxLayout(rows[r]);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        for (int i = r * 3; i < r * 3 + 3; ++i) {
            const QString name = QLatin1String(kStyleNames[i]);
            auto* b = new QPushButton(rows[r]);
            b->setObjectName(name + QStringLiteral("TableBtn"));
            b->setCheckable(true);
            b->setFixedSize(85, 57);
            b->setCursor(Qt::PointingHandCursor);
            b->setStyleSheet(QStringLiteral("QPushButton{border:none;border-image:url(:/trans/res/%1Table.svg);}"
                                            "QPushButton:checked{border-image:url(:/trans/res/%1TableCheck.svg);}")
                                 .arg(name));
            f.styleButtons[i] = b;
            row->addWidget(b);
        }
        row->addStretch(1);
        styles->addWidget(rows[r]);
    }
    // Lowers only this button's least height from 57 to 50; its greatest height stays 57 from
    // setFixedSize.
    f.styleButtons[0]->setMinimumHeight(50);
    f.styleButtons[0]->setChecked(true);
    f.secondStyleRow = rows[1];
    top->addLayout(styles);

    top->addWidget(separator(this));
    auto* fold = new QHBoxLayout;
    fold->addStretch(1);
    f.hideBtn = new QPushButton(this);
    f.hideBtn->setObjectName(QStringLiteral("hideBtn"));
    // Being checkable, the button passes its new state with clicked, and on_hideBtn_clicked shows
    // or hides the second row by it.
    f.hideBtn->setCheckable(true);
    f.hideBtn->setFixedSize(71, 18);
    f.hideBtn->setStyleSheet(QStringLiteral(
        "QPushButton{border:none;border-image:url(:/trans/res/downNormal.svg);}"
        "QPushButton:hover{border-image:url(:/trans/res/downClick.svg);}"
        "QPushButton:checked{border-image:url(:/trans/res/upNormal.svg);}"
        "QPushButton:checked:hover{border-image:url(:/trans/res/upClick.svg);}"));
    fold->addWidget(f.hideBtn);
    fold->addStretch(1);
    top->addLayout(fold);

    // Insert rows and columns.
    auto* insert = new QVBoxLayout;
    insert->setContentsMargins(0, 17, 0, 17);
    insert->setSpacing(8);
    insert->addWidget(label(this, tr("Insert")));
    const QSize small(38, 22);
    auto* rowLine = new QHBoxLayout;
    QLabel* rowLabel = label(this, tr("行"));
    rowLabel->setFixedSize(16, 22);
    rowLine->addWidget(rowLabel);
    rowLine->addStretch(1);
    f.insertBeforeRowBtn = imageButton(this, QStringLiteral("insertBeforeRowBtn"), QStringLiteral("insertBeforeRow"), small);
    f.insertAfterRowBtn = imageButton(this, QStringLiteral("insertAfterRowBtn"), QStringLiteral("insertAfterRow"), small);
    f.insertBeforeRowBtn->setToolTip(tr("Insert a row above"));
    f.insertAfterRowBtn->setToolTip(tr("Insert a row below"));
    rowLine->addWidget(f.insertBeforeRowBtn);
    rowLine->addWidget(f.insertAfterRowBtn);
    insert->addLayout(rowLine);
    auto* colLine = new QHBoxLayout;
    QLabel* colLabel = label(this, tr("列"));
    colLabel->setFixedSize(16, 22);
    colLine->addWidget(colLabel);
    colLine->addStretch(1);
    f.insertBeforeColBtn = imageButton(this, QStringLiteral("insertBeforeColBtn"), QStringLiteral("insertBeforeCol"), small);
    f.insertAfterColBtn = imageButton(this, QStringLiteral("insertAfterColBtn"), QStringLiteral("insertAfterCol"), small);
    f.insertBeforeColBtn->setToolTip(tr("Insert a column to the left"));
    f.insertAfterColBtn->setToolTip(tr("Insert a column to the right"));
    colLine->addWidget(f.insertBeforeColBtn);
    colLine->addWidget(f.insertAfterColBtn);
    insert->addLayout(colLine);
    top->addLayout(insert);

    // Delete.
    top->addWidget(separator(this));
    auto* del = new QHBoxLayout;
    del->setContentsMargins(0, 17, 0, 17);
    del->addWidget(label(this, tr("Delete rows and columns")));
    del->addStretch(1);
    f.deleteRowBtn = imageButton(this, QStringLiteral("deleteRowBtn"), QStringLiteral("deleteRowBtn"), small);
    f.deleteColBtn = imageButton(this, QStringLiteral("deleteColBtn"), QStringLiteral("deleteColBtn"), small);
    f.deleteRowBtn->setToolTip(tr("Delete the row"));
    f.deleteColBtn->setToolTip(tr("Delete the column"));
    del->addWidget(f.deleteRowBtn);
    del->addWidget(f.deleteColBtn);
    top->addLayout(del);

    // Merge, split, fit.
    top->addWidget(separator(this));
    auto* merge = new QVBoxLayout;
    merge->setContentsMargins(0, 17, 0, 17);
    merge->setSpacing(10);
    auto* mergeRow = new QHBoxLayout;
    f.mergeCellBtn = textButton(this, QStringLiteral("mergeCellBtn"), tr("合并单元格"));
    f.mergeCellBtn->setMaximumWidth(132);
    f.cancelMergeBtn = textButton(this, QStringLiteral("cancelMergeBtn"), tr("取消合并单元格"));
    mergeRow->addWidget(f.mergeCellBtn);
    mergeRow->addWidget(f.cancelMergeBtn);
    merge->addLayout(mergeRow);
    auto* fitRow = new QHBoxLayout;
    f.adaptiveHeightBtn = textButton(this, QStringLiteral("adaptiveHeightBtn"), tr("自适应行高"));
    f.adaptiveWidthBtn = textButton(this, QStringLiteral("adaptiveWidthBtn"), tr("自适应列宽"));
    fitRow->addWidget(f.adaptiveHeightBtn);
    fitRow->addWidget(f.adaptiveWidthBtn);
    merge->addLayout(fitRow);
    top->addLayout(merge);

    // Cell fill and frame lines.
    top->addWidget(separator(this));
    auto* cell = new QHBoxLayout;
    cell->setContentsMargins(0, 17, 0, 17);
    cell->addWidget(label(this, tr("单元格")));
    cell->addStretch(1);
    f.cellColorBtn = new LmSelectBtn(this);
    f.cellColorBtn->setObjectName(QStringLiteral("cellColorBtn"));
    f.cellColorBtn->setFixedSize(74, 27);
    f.cellColorBtn->setToolTip(tr("填充颜色"));
    cell->addWidget(f.cellColorBtn);
    top->addLayout(cell);
    top->addWidget(separator(this));
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 17, 0, 0);
    line->addWidget(label(this, tr("线框")));
    line->addStretch(1);
    f.borderColorBtn = new LmSelectBtn(this);
    f.borderColorBtn->setObjectName(QStringLiteral("borderColorBtn"));
    f.borderColorBtn->setFixedSize(74, 27);
    f.borderColorBtn->setToolTip(tr("Line colour"));
    line->addWidget(f.borderColorBtn);
    top->addLayout(line);
    top->addStretch(1);

    // Looks among the children for the object names used in the on_..._clicked slots, so it must
    // come after they are created and named. A renamed button loses its slot without a compile
    // error. The style and colour buttons have no such slots and are connected by hand below.
    QMetaObject::connectSlotsByName(this);

    d->styleGroup = new QButtonGroup(this);
    d->styleGroup->setExclusive(true);
    for (int i = 0; i < 6; ++i)
        d->styleGroup->addButton(f.styleButtons[i], i);
    // idClicked comes from a click and not from setChecked, so showing a table's scheme in
    // setLmProperty does not send it back as a new edit.
    connect(d->styleGroup, &QButtonGroup::idClicked, this, &LmTablePropertyUI::onButtonGroupidClicked);
    f.secondStyleRow->hide();
    f.cellColorBtn->setSelectType(LmSelectBtn::ColorMode);
    connect(f.cellColorBtn, &LmSelectBtn::SigColorChange, this, &LmTablePropertyUI::slotCellColorChanged);
    f.borderColorBtn->setSelectType(LmSelectBtn::ColorMode);
    connect(f.borderColorBtn, &LmSelectBtn::SigColorChange, this, &LmTablePropertyUI::slotLineColorChanged);
}

void LmTablePropertyUI::showEvent(QShowEvent* event)
{
    initUi();
    LmPropertyBase::showEvent(event);
    QPushButton* before = d->form.insertBeforeRowBtn;
    // Takes only the x of the column button, so the two insert lines start at the same place; y
    // and size stay.
    before->setGeometry(d->form.insertBeforeColBtn->x(), before->y(), before->width(), before->height());
}

void LmTablePropertyUI::setSwatchColor(LmSelectBtn* button, const QColor& colour)
{
    if (!button)
        return;
    // A QVariant without a colour, read by setLmProperty, becomes an invalid QColor and so shows
    // as white.
    button->slotColorSelected(colour.isValid() ? colour : QColor(QStringLiteral("#FFFFFF")));
    button->update();
}

// Reads the colour back from the middle pixel of the button's picture: a 20 x 10 picture is
// sampled at (10, 5). Without a picture the result is an invalid colour. The button must not be
// null.
QColor LmTablePropertyUI::swatchColor(const LmSelectBtn* button) const
{
    const QImage picture = button->iconPixmap().toImage();
    return picture.isNull() ? QColor() : picture.pixelColor(picture.width() / 2, picture.height() / 2);
}

// The page shows the first item's properties, while applyProperty later changes the whole
// selection. Without a main view, with an empty selection or with a first item that is no LmItem,
// no properties are read from it.
void LmTablePropertyUI::setPropertyItems(QList<QGraphicsItem*> items)
{
    LmPropertyBase::setPropertyItems(items);
    if (!LmMainController::getInstance()->mainView() || items.isEmpty())
        return;
    auto* first = dynamic_cast<LmItem*>(items.first());
    if (!first)
        return;
    LmPropertyBase::setLmProperty(first->getLmPropertys());
}

// Ids without a lasting widget state, such as inserting a row, are ignored. It may be called
// before the page is shown, hence initUi.
void LmTablePropertyUI::setLmProperty(const int& id, const QVariant& value)
{
    initUi();
    switch (id) {
    case LmPropertyType_Table_BackgroundColor: {
        bool ok = false;
        const int scheme = value.toInt(&ok);
        // toInt gives 0 for a value it cannot read, which would check the white scheme, so ok is
        // tested too. SchemeCount must not exceed the six buttons. With -1 the present choice
        // stays.
        if (ok && scheme >= 0 && scheme < LmTable::SchemeCount)
            d->form.styleButtons[scheme]->setChecked(true);
        break;
    }
    case LmPropertyType_Table_CellColor:
        setSwatchColor(d->form.cellColorBtn, value.value<QColor>());
        break;
    case LmPropertyType_Table_BorderColor:
        setSwatchColor(d->form.borderColorBtn, value.value<QColor>());
        break;
    default:
        break;
    }
}

// Changes are recorded in one of three ways: a cell colour with the cells' old fills, a structural
// change on a table as the grid before and after, and the rest as a plain property command. With
// no items or no main view nothing happens.
void LmTablePropertyUI::applyProperty(int id, const QVariant& value, const QString& key)
{
    const QList<QGraphicsItem*> items = propertyItems();
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    if (items.isEmpty() || !view)
        return;
    // Two changed tables give two commands but one undo step. The loop below skips items with
    // continue and has no return, as endMacro must follow.
    view->beginMacro(key);
    for (QGraphicsItem* item : items) {
        auto* lm = dynamic_cast<LmItem*>(item);
        if (!lm)
            continue;
        auto* table = dynamic_cast<LmTableItem*>(item);
        if (id == LmPropertyType_Table_CellColor) {
            const QVariant old = lm->getLmProperty(id);
            const QVariant selection = lm->getLmProperty(LmPropertyType_Table_SelectedCells);
            auto* command = new LmTabelPropertyUndoCommand(lm, this, selection, id, old, value);
            // Cells in one selection may have different fills, so a single old colour could not
            // bring them back. The grid is asked for each cell's own fill, and this has to happen
            // before setLmProperty changes them.
            if (table)
                command->setOldFills(table->grid()->cellBackgrounds(command->cells()));
            lm->setLmProperty(id, value);
            view->pushUndoCommand(command, true);
        } else if (table && isStructural(id)) {
            // Rows, columns and spans change together: the command keeps the
            // whole grid before and after.
            const LmTableSnapshot before = table->grid()->snapshot();
            lm->setLmProperty(id, value);
            // A column fit may still be waiting when setLmProperty returns. Finishing it now puts
            // the final sizes into the second snapshot; otherwise redo would bring back the grid
            // as it was ahead of the fit.
            if (table->grid()->columnsFitPending())
                table->grid()->finishColumnsFit();
            const LmTableSnapshot after = table->grid()->snapshot();
            // No command is pushed when nothing changed, for example when a merge leaves the grid
            // as it was.
            if (!(before == after))
                view->pushUndoCommand(new LmTableUndoCommand(table, before, after), true);
        } else {
            // This branch does not set the property itself, unlike the two above; the command gets
            // the old value, read just now, and the new one.
            view->pushUndoCommand(new LmPropertyUndoCommand(lm, id, lm->getLmProperty(id), value, this), true);
        }
    }
    view->endMacro();
}

void LmTablePropertyUI::onButtonGroupidClicked(int id)
{
    applyProperty(LmPropertyType_Table_BackgroundColor, id, QStringLiteral("LmPropertyType_Table_BackgroundColor"));
}

// Changes only the page's own look, so no undo command is made.
void LmTablePropertyUI::on_hideBtn_clicked(bool checked)
{
    d->form.secondStyleRow->setVisible(checked);
}

// 0 asks for a row above and 1, in the next slot, for one below; the column slots use 0 for left
// and 1 for right.
void LmTablePropertyUI::on_insertBeforeRowBtn_clicked()
{
    applyProperty(LmPropertyType_Table_InsertRow, 0, QStringLiteral("LmPropertyType_Table_InsertRow"));
}

void LmTablePropertyUI::on_insertAfterRowBtn_clicked()
{
    applyProperty(LmPropertyType_Table_InsertRow, 1, QStringLiteral("LmPropertyType_Table_InsertRow"));
}

void LmTablePropertyUI::on_insertBeforeColBtn_clicked()
{
    applyProperty(LmPropertyType_Table_InsertCol, 0, QStringLiteral("LmPropertyType_Table_InsertCol"));
}

void LmTablePropertyUI::on_insertAfterColBtn_clicked()
{
    applyProperty(LmPropertyType_Table_InsertCol, 1, QStringLiteral("LmPropertyType_Table_InsertCol"));
}

// Rows and columns share one id here: 0 deletes the row and 1 the column.
void LmTablePropertyUI::on_deleteRowBtn_clicked()
{
    applyProperty(LmPropertyType_Table_DelRowCol, 0, QStringLiteral("LmPropertyType_Table_DelRowCol"));
}

void LmTablePropertyUI::on_deleteColBtn_clicked()
{
    applyProperty(LmPropertyType_Table_DelRowCol, 1, QStringLiteral("LmPropertyType_Table_DelRowCol"));
}

// 0 merges and 1, in the next slot, splits again under the same id.
void LmTablePropertyUI::on_mergeCellBtn_clicked()
{
    applyProperty(LmPropertyType_Table_MergeOrSplit, 0, QStringLiteral("LmPropertyType_Table_MergeOrSplit"));
}

void LmTablePropertyUI::on_cancelMergeBtn_clicked()
{
    applyProperty(LmPropertyType_Table_MergeOrSplit, 1, QStringLiteral("LmPropertyType_Table_MergeOrSplit"));
}

void LmTablePropertyUI::slotCellColorChanged(QColor color)
{
    applyProperty(LmPropertyType_Table_CellColor, color, QStringLiteral("LmPropertyType_Table_CellColor"));
}

// Not a structural id, so the old line colour is enough for undo and a plain command is recorded.
void LmTablePropertyUI::slotLineColorChanged(QColor color)
{
    applyProperty(LmPropertyType_Table_BorderColor, color, QStringLiteral("LmPropertyType_Table_BorderColor"));
}

void LmTablePropertyUI::on_adaptiveHeightBtn_clicked()
{
    applyProperty(LmPropertyType_Table_RowToContents, 0, QStringLiteral("LmPropertyType_Table_RowToContents"));
}

// Structural like the row fit, so undo works from the two grid snapshots.
void LmTablePropertyUI::on_adaptiveWidthBtn_clicked()
{
    applyProperty(LmPropertyType_Table_ColumnsToContents, 1, QStringLiteral("LmPropertyType_Table_ColumnsToContents"));
}
