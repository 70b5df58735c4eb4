/*
 * Runs dialogs through LmDialogHelper, so that an answer function or a provider can take the place
 * of the normal modal loop.
 */
#include "LmDialog.h"

LmDialog::LmDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

LmDialog::~LmDialog() = default;

void LmDialog::adoptParent(QWidget* parent)
{
    // The flags are passed on because setParent() with a parent alone drops the window type and
    // would embed the dialog in the parent.
    if (parent)
        setParent(parent, windowFlags());
}

int LmDialog::exec()
{
    return LmDialogHelper::execDialog(this);
}
