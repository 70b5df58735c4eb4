/*
 * Edits the four type sizes of the current style. The row number links everything: labels, held
 * numbers, factory sizes and the style's table share one index. The constructor fills the fields
 * from the style, Reset changes only the fields, and accept copies edited rows back.
 */
#include "CDefineSizeDialog.h"

#include "EqDialogSupport.h"
#include "EqTextStyles.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

namespace {
const int kFactorySizes[4] = {17, 12, 9, 6};
}

struct CDefineSizeDialog::Private
{
    EqHeldNumber sizes[4];
};

CDefineSizeDialog::CDefineSizeDialog(QWidget *parent) : QDialog(parent), d(new Private)
{
    const QString labels[4] = {tr("&Large Symbol (pt):"), tr("&Regular (pt):"), tr("&Subscript (pt):"),
                               tr("Su&b-Subscript (pt):")};
    const EQUANTO__TheOneStyle *style = eqCurrentStyle();
    QGridLayout *grid = eqNewDialogGrid();
    for (int i = 0; i < 4; ++i) {
        auto *box = new QSpinBox;
        box->setRange(5, 127);
        // Without a style, or with a table too short for this row, the factory size is shown.
        const double size = style && i < style->textStyles.sizes.size() ? style->textStyles.sizes.at(i)
                                                                        : double(kFactorySizes[i]);
        d->sizes[i].bind(box, size);
        eqAddGridRow(grid, i, labels[i], box);
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical);
    QPushButton *reset = buttons->addButton(tr("&Reset"), QDialogButtonBox::ResetRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDefineSizeDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(reset, &QPushButton::clicked, this, &CDefineSizeDialog::factorySettings);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    setWindowTitle(tr("Define Size"));
}

// Defined here because unique_ptr needs the complete Private to delete it.
CDefineSizeDialog::~CDefineSizeDialog() = default;

QSpinBox *CDefineSizeDialog::sizeBox(int row) const
{
    return row >= 0 && row < 4 ? d->sizes[row].field() : nullptr;
}

void CDefineSizeDialog::accept()
{
    if (EQUANTO__TheOneStyle *style = eqCurrentStyle()) {
        QVector<double> &sizes = style->textStyles.sizes;
        // Rows beyond the style's table are skipped; the table never grows.
        for (int i = 0; i < 4 && i < sizes.size(); ++i) {
            if (d->sizes[i].edited())
                sizes[i] = d->sizes[i].value();
        }
    }
    QDialog::accept();
}

void CDefineSizeDialog::factorySettings()
{
    for (int i = 0; i < 4; ++i) {
        d->sizes[i].field()->setValue(kFactorySizes[i]);
        // QSpinBox signals no change when set to the number it already shows, so the edit is
        // marked explicitly.
        d->sizes[i].markEdited();
    }
}
