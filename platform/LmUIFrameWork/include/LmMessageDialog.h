#ifndef LMMESSAGEDIALOG_H
#define LMMESSAGEDIALOG_H

#include "AskDlg.h"

// Message box of the board over AskDlg. The static calls answer a non-zero
// value when the user confirmed and 0 when he declined or closed the box.
class LMUIFRAMEWORK_EXPORT LmMessageDialog : public AskDlg
{
    Q_OBJECT
public:
    explicit LmMessageDialog(QWidget* parent = nullptr);
    ~LmMessageDialog() override;

    // showCancel: offer a cancel button beside OK; showClose: offer the
    // close button in the corner.
    static int information(QWidget* parent, const QString& text, bool showCancel = false,
                           bool showClose = false);
    static int question(QWidget* parent, const QString& title, const QString& text,
                        bool showCancel = true, bool showClose = true);
    static int warning(QWidget* parent, const QString& text);
};

#endif // LMMESSAGEDIALOG_H
