#ifndef LMDIALOG_H
#define LMDIALOG_H

#include "LmDialogHelper.h"

#include <QDialog>

// Base of the board's modal dialogs: exec() runs through the injectable
// dialog point (LmDialogHelper::execDialog), so no dialog of the board can
// start a real modal loop where a test answers it, even when it forgets to
// say so itself. With LmDialogHelper's dimming of the window below.
class LMUIFRAMEWORK_EXPORT LmDialog : public QDialog, public LmDialogHelper
{
    Q_OBJECT
public:
    explicit LmDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~LmDialog() override;

    // Gives the dialog a parent window, keeping its own window flags (a
    // frameless dialog stays frameless); a null parent changes nothing.
    void adoptParent(QWidget* parent);

public slots:
    int exec() override;
};

#endif // LMDIALOG_H
