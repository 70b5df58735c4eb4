/*
 * Shows four margins and the line spacing in spin boxes and gives them back unchanged where the
 * user edited nothing. The constructor binds each box to an EqHeldNumber together with its
 * incoming value, and margins() and lineSpacing() ask these holders, not the boxes. The print
 * button opens a separate dialog that affects neither result.
 */
#include "CPageSetupDialog.h"

#include "EqDialogSupport.h"
#include "LmDialogHelper.h"

#include <QtPrintSupport/QPageSetupDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

struct CPageSetupDialog::Private
{
    // The rectangle as it came in; margins() starts from it and replaces single edges.
    QRectF given;
    EqHeldNumber left, top, right, bottom, spacing;
    QPushButton *printSetup = nullptr;
};

CPageSetupDialog::CPageSetupDialog(const QRectF &margins, double lineSpacing, QWidget *parent)
    : QDialog(parent), d(new Private)
{
    d->given = margins;

    auto *group = new QGroupBox(tr("On-Screen Document Margins:"));
    QGridLayout *grid = eqNewDialogGrid();
    // Each table row ties a holder, its start value and its label together, and the order here is
    // the order on screen. The pointers lead into d, so the bound holders outlive this local
    // table.
    const struct
    {
        EqHeldNumber *held;
        double value;
        QString label;
    } rows[] = {{&d->left, margins.left(), tr("&Left (px):")},
                {&d->top, margins.top(), tr("&Top (px):")},
                {&d->right, margins.right(), tr("&Right (px):")},
                {&d->bottom, margins.bottom(), tr("&Bottom (px):")}};
    int row = 0;
    for (const auto &r : rows) {
        auto *box = new QSpinBox;
        box->setMinimum(0); // the maximum stays the field's own 99
        r.held->bind(box, r.value);
        eqAddGridRow(grid, row++, r.label, box);
    }
    group->setLayout(grid);

    auto *spacingBox = new QSpinBox;
    // The range comes first: a new spin box ends at 99, too low for the 100 that a factor of 1.0
    // needs.
    spacingBox->setRange(1, 1000);
    // The scale of 100 turns the factor into per cent, so 1.5 is shown as 150.
    d->spacing.bind(spacingBox, lineSpacing, 100.0);
    auto *spacingLabel = new QLabel(tr("Line &Spacing (%):"));
    spacingLabel->setBuddy(spacingBox);
    auto *spacingRow = new QHBoxLayout;
    spacingRow->addWidget(spacingLabel);
    spacingRow->addWidget(spacingBox);

    d->printSetup = new QPushButton(tr("&Print Page Setup..."));
    connect(d->printSetup, &QPushButton::clicked, this, &CPageSetupDialog::pageSetup);

    auto *column = new QVBoxLayout;
    column->addWidget(group);
    column->addSpacing(8);
    column->addLayout(spacingRow);
    column->addSpacing(8);
    column->addWidget(d->printSetup);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Installing the layout on the dialog makes it the parent of the widgets placed in it, which
    // were created without one.
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(column);
    layout->addSpacing(20);
    layout->addWidget(buttons);
    setWindowTitle(tr("Document Page Setup"));
}

CPageSetupDialog::~CPageSetupDialog() = default;

QRectF CPageSetupDialog::margins() const
{
    // Only the edited edges move, so edges left alone keep their exact value.
    QRectF result = d->given;
    // A QRectF edge setter leaves the opposite edge alone and changes the size. With left 10 and
    // right 30, an edited left of 15 gives edges 15 and 30, the width falling from 20 to 15.
    if (d->left.edited())
        result.setLeft(d->left.value());
    if (d->top.edited())
        result.setTop(d->top.value());
    if (d->right.edited())
        result.setRight(d->right.value());
    if (d->bottom.edited())
        result.setBottom(d->bottom.value());
    return result;
}

double CPageSetupDialog::lineSpacing() const
{
    return d->spacing.value();
}

QSpinBox *CPageSetupDialog::leftBox() const
{
    return d->left.field();
}

QSpinBox *CPageSetupDialog::topBox() const
{
    return d->top.field();
}

QSpinBox *CPageSetupDialog::rightBox() const
{
    return d->right.field();
}

QSpinBox *CPageSetupDialog::bottomBox() const
{
    return d->bottom.field();
}

QSpinBox *CPageSetupDialog::spacingBox() const
{
    return d->spacing.field();
}

QPushButton *CPageSetupDialog::printSetupButton() const
{
    return d->printSetup;
}

void CPageSetupDialog::pageSetup()
{
    // Declared before the dialog that points to it, so that it is destroyed after it.
    QPrinter printer;
    QPageSetupDialog dialog(&printer);
    LmDialogHelper::execDialog(&dialog);
}
