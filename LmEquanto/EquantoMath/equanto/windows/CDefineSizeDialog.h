#ifndef CDEFINESIZEDIALOG_H
#define CDEFINESIZEDIALOG_H

#include "EquantoGlobal.h"

#include <QtWidgets/QDialog>

#include <memory>

class QSpinBox;

// The four size classes of the current style (large symbol, regular,
// subscript, sub-subscript; 5 to 127 pt). OK writes them into the style's
// size-class table: a class the user left alone keeps its exact size, an
// edited one becomes the whole number shown.
class EQUANTO_EXPORT CDefineSizeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CDefineSizeDialog(QWidget *parent = nullptr);
    ~CDefineSizeDialog() override;

    // The field of a class row: 0 large symbol, 1 regular, 2 subscript,
    // 3 sub-subscript.
    QSpinBox *sizeBox(int row) const;

public slots:
    void accept() override;
    // Shows the factory sizes 17, 12, 9 and 6; nothing is stored before OK.
    void factorySettings();

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

#endif // CDEFINESIZEDIALOG_H
