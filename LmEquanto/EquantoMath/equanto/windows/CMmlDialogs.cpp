/*
 * Builds small modal question boxes from a few shared helpers. Each constructor makes its choice
 * and number fields through newChoiceBox or newCountBox, puts them in grid rows and passes the
 * grid with OK and Cancel to eqArrangeSmallDialog. The input widgets are the only state: the text
 * and number getters read them at the moment of the call, and nothing is copied when the user
 * accepts. Limits are enforced by the spin boxes, which clamp a start value silently.
 */
#include "CMmlDialogs.h"

#include "EqDialogSupport.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpinBox>

namespace {

// The types of an identifier (and of a declared name), after the empty entry.
const char *const kIdentifierTypes[] = {"integer", "real", "rational", "complex-cartesian", "complex-polar",
                                        "complex", "constant", "function", "interval", "list",
                                        "matrix", "set", "vector"};

const char *const kNumberTypes[] = {"<none>", "real", "integer", "rational", "complex-cartesian",
                                    "complex-polar", "constant"};

// The no-choice entry stands first here too, so it is preselected and occurrenceText() hands it
// back as text.
const char *const kOccurrences[] = {"<none>", "prefix", "infix", "function-model"};

// There is no empty or no-choice entry: a box filled from this list starts at "and" and, not being
// editable, yields one of these words.
const char *const kQualifierOperators[] = {
    "and", "cartesianproduct", "compose", "eq", "gcd", "geq", "gt", "int", "intersect",
    "lcm", "leq", "limit", "lt", "median", "mode", "or", "plus", "product",
    "prsubset", "sdev", "subset", "sum", "times", "union", "variance", "xor"};

// Fills a box from a keyword array and selects its first entry. The array is taken by reference so
// that its length is deduced; a keyword added to a list needs no count elsewhere. With emptyFirst
// the thirteen identifier types give fourteen entries, index 0 being the empty one and index 1
// "integer".
template <size_t N>
QComboBox *newChoiceBox(const char *const (&items)[N], bool editable, bool emptyFirst)
{
    auto *box = new QComboBox;
    box->setEditable(editable);
    // Matters for an editable box, where Enter adds the typed text to the list: a word already
    // there is not entered twice.
    box->setDuplicatesEnabled(false);
    if (emptyFirst)
        box->addItem(QString());
    // The item text is also the answer the getters return, so it must not pass through tr().
    for (const char *item : items)
        box->addItem(QString::fromLatin1(item));
    box->setCurrentIndex(0);
    return box;
}

// Being editable, the box accepts a type outside the list.
QComboBox *newIdentifierTypeBox()
{
    return newChoiceBox(kIdentifierTypes, true, true);
}

QSpinBox *newCountBox(int minimum, int maximum, int value)
{
    auto *box = new QSpinBox;
    // setValue() clamps to the range already in force: with 1 to 50, a start of 80 becomes 50 and
    // a start of 0 becomes 1.
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

// The dialog is only the receiver of the two signals; the button box gets no parent here and is
// left to eqArrangeSmallDialog for placing. accept() ends a modal run with result 1, reject() with
// 0.
QDialogButtonBox *newOkCancel(QDialog *dialog)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// A row not asked for: disabled and hidden, keeping its value.
void hideRow(QLabel *label, QWidget *input)
{
    label->setEnabled(false);
    label->setVisible(false);
    input->setEnabled(false);
    input->setVisible(false);
}

} // namespace

// --- identifier ----------------------------------------------------------------

struct CMmlCiDlg::Private
{
    QComboBox *type = nullptr;
};

// The grid is made by hand with a column gap of 16 pixels, where the other dialogs here take
// theirs from eqNewDialogGrid().
CMmlCiDlg::CMmlCiDlg(QWidget *parent) : QDialog(parent), d(new Private)
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    d->type = newIdentifierTypeBox();
    eqAddGridRow(grid, 0, QDialog::tr("&Type:"), d->type);
    eqArrangeSmallDialog(this, grid, newOkCancel(this));
    setWindowTitle(QDialog::tr("Token element: Identifier"));
}

// Defaulted here and not in the header, because unique_ptr needs the complete Private type to
// delete it. Private holds bare pointers and deletes no widget itself.
CMmlCiDlg::~CMmlCiDlg() = default;

// Hands out the live widget, so a text set through it shows up in typeText().
QComboBox *CMmlCiDlg::typeBox() const
{
    return d->type;
}

// Empty when the user left the box alone, else the picked or typed text, not checked against the
// list.
QString CMmlCiDlg::typeText() const
{
    return d->type->currentText();
}

// --- number -------------------------------------------------------------------------

struct CMmlCnDlg::Private
{
    QComboBox *type = nullptr;
    QSpinBox *base = nullptr;
};

CMmlCnDlg::CMmlCnDlg(QWidget *parent) : QDialog(parent), d(new Private)
{
    QGridLayout *grid = eqNewDialogGrid();
    d->type = newChoiceBox(kNumberTypes, false, false);
    d->base = newCountBox(2, 36, 10);
    eqAddGridRow(grid, 0, QDialog::tr("&Type:"), d->type);
    eqAddGridRow(grid, 1, QDialog::tr("&Base:"), d->base);
    eqArrangeSmallDialog(this, grid, newOkCancel(this));
    setWindowTitle(QDialog::tr("Token element: Number"));
}

CMmlCnDlg::~CMmlCnDlg() = default;

QComboBox *CMmlCnDlg::typeBox() const
{
    return d->type;
}

QSpinBox *CMmlCnDlg::baseBox() const
{
    return d->base;
}

QString CMmlCnDlg::typeText() const
{
    return d->type->currentText();
}

int CMmlCnDlg::base() const
{
    return d->base->value();
}

// --- declaration ----------------------------------------------------------------------

struct CMmlDeclareDlg::Private
{
    QComboBox *type = nullptr;
    QSpinBox *arguments = nullptr;
    QComboBox *occurrence = nullptr;
    QCheckBox *slot = nullptr;
};

CMmlDeclareDlg::CMmlDeclareDlg(QWidget *parent) : QDialog(parent), d(new Private)
{
    QGridLayout *grid = eqNewDialogGrid();
    d->type = newIdentifierTypeBox();
    // Zero is both the lower limit and the start, so arguments() returns 0 for an untouched field.
    d->arguments = newCountBox(0, 30, 0);
    d->occurrence = newChoiceBox(kOccurrences, false, false);
    eqAddGridRow(grid, 0, QDialog::tr("&Type:"), d->type);
    eqAddGridRow(grid, 1, QDialog::tr("&Arguments:"), d->arguments);
    eqAddGridRow(grid, 2, QDialog::tr("&Occurance:"), d->occurrence);
    d->slot = new QCheckBox(QDialog::tr("Insert a slot into the constructor for initializing of the variable"));
    // Checked at the start, so insertSlot() is true unless the box gets cleared.
    d->slot->setChecked(true);
    eqArrangeSmallDialog(this, grid, newOkCancel(this), d->slot);
    setWindowTitle(QDialog::tr("Attributes of the 'declare' constructor"));
}

CMmlDeclareDlg::~CMmlDeclareDlg() = default;

QComboBox *CMmlDeclareDlg::typeBox() const
{
    return d->type;
}

QSpinBox *CMmlDeclareDlg::argumentsBox() const
{
    return d->arguments;
}

QComboBox *CMmlDeclareDlg::occurrenceBox() const
{
    return d->occurrence;
}

QCheckBox *CMmlDeclareDlg::slotBox() const
{
    return d->slot;
}

QString CMmlDeclareDlg::typeText() const
{
    return d->type->currentText();
}

int CMmlDeclareDlg::arguments() const
{
    return d->arguments->value();
}

QString CMmlDeclareDlg::occurrenceText() const
{
    return d->occurrence->currentText();
}

bool CMmlDeclareDlg::insertSlot() const
{
    return d->slot->isChecked();
}

// --- qualifier ------------------------------------------------------------------------

struct CMmlQualifierDlg::Private
{
    QComboBox *op = nullptr;
    QSpinBox *count = nullptr;
};

// The count field is built whether or not it is shown, so count() needs no null check: with
// showCount false it returns the start value 1.
CMmlQualifierDlg::CMmlQualifierDlg(const QString &title, bool showCount, QWidget *parent)
    : QDialog(parent), d(new Private)
{
    QGridLayout *grid = eqNewDialogGrid();
    d->op = newChoiceBox(kQualifierOperators, false, false);
    d->count = newCountBox(1, 30, 1);
    eqAddGridRow(grid, 0, QDialog::tr("&Operator:"), d->op);
    // The label is kept because hideRow() has to take it away along with its field.
    QLabel *countLabel = eqAddGridRow(grid, 1, QDialog::tr("&Number of bvar elements:"), d->count);
    if (!showCount)
        hideRow(countLabel, d->count);
    eqArrangeSmallDialog(this, grid, newOkCancel(this));
    setWindowTitle(title);
}

CMmlQualifierDlg::~CMmlQualifierDlg() = default;

QComboBox *CMmlQualifierDlg::operatorBox() const
{
    return d->op;
}

QSpinBox *CMmlQualifierDlg::countBox() const
{
    return d->count;
}

QString CMmlQualifierDlg::operatorText() const
{
    return d->op->currentText();
}

int CMmlQualifierDlg::count() const
{
    return d->count->value();
}

// --- table ----------------------------------------------------------------------------

struct CMmlTableDlg::Private
{
    QSpinBox *rows = nullptr;
    QSpinBox *columns = nullptr;
};

// Clamping happens for hidden fields as well: columns = 60 with showColumns false makes columns()
// return 50, not 60.
CMmlTableDlg::CMmlTableDlg(bool showRows, int rows, bool showColumns, int columns, QWidget *parent)
    : QDialog(parent), d(new Private)
{
    QGridLayout *grid = eqNewDialogGrid();
    d->rows = newCountBox(1, 50, rows);
    d->columns = newCountBox(1, 50, columns);
    QLabel *rowsLabel = eqAddGridRow(grid, 0, QDialog::tr("&Rows:"), d->rows);
    QLabel *columnsLabel = eqAddGridRow(grid, 1, QDialog::tr("&Columns:"), d->columns);
    // The two flags act independently; with both false no input is visible, yet both getters still
    // work.
    if (!showRows)
        hideRow(rowsLabel, d->rows);
    if (!showColumns)
        hideRow(columnsLabel, d->columns);
    eqArrangeSmallDialog(this, grid, newOkCancel(this));
    setWindowTitle(QDialog::tr("Table Properties"));
}

CMmlTableDlg::~CMmlTableDlg() = default;

QSpinBox *CMmlTableDlg::rowsBox() const
{
    return d->rows;
}

QSpinBox *CMmlTableDlg::columnsBox() const
{
    return d->columns;
}

int CMmlTableDlg::rows() const
{
    return d->rows->value();
}

int CMmlTableDlg::columns() const
{
    return d->columns->value();
}

// --- argument count -------------------------------------------------------------------

struct QMmlSelectorDlg::Private
{
    QSpinBox *arguments = nullptr;
};

// The minimum is also the start value. QSpinBox raises a maximum that lies below the minimum, so a
// minimum of 40 would leave 40 as the only value instead of stopping at 30.
QMmlSelectorDlg::QMmlSelectorDlg(const QString &title, int minimum, QWidget *parent)
    : QDialog(parent), d(new Private)
{
    QGridLayout *grid = eqNewDialogGrid();
    d->arguments = newCountBox(minimum, 30, minimum);
    eqAddGridRow(grid, 0, QDialog::tr("&Arguments:"), d->arguments);
    eqArrangeSmallDialog(this, grid, newOkCancel(this));
    setWindowTitle(title);
}

QMmlSelectorDlg::~QMmlSelectorDlg() = default;

QSpinBox *QMmlSelectorDlg::argumentsBox() const
{
    return d->arguments;
}

int QMmlSelectorDlg::arguments() const
{
    return d->arguments->value();
}
