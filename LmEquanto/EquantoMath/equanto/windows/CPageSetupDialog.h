#ifndef CPAGESETUPDIALOG_H
#define CPAGESETUPDIALOG_H

#include "EquantoGlobal.h"

#include <QtCore/QRectF>
#include <QtWidgets/QDialog>

#include <memory>

class QPushButton;
class QSpinBox;

// The on-screen margins (pixels, 0 to 99) and the line spacing (per cent,
// 1 to 1000) of a formula document, with a way to the print page set-up.
// The margins travel as a rectangle whose left(), top(), right() and
// bottom() are the four margins; the spacing as a factor (1.0 is 100 %).
// A field the user leaves alone hands back the value that came in, so an
// opener that compares finds nothing changed.
class EQUANTO_EXPORT CPageSetupDialog : public QDialog
{
    Q_OBJECT
public:
    CPageSetupDialog(const QRectF &margins, double lineSpacing, QWidget *parent = nullptr);
    ~CPageSetupDialog() override;

    QRectF margins() const;
    double lineSpacing() const;

    QSpinBox *leftBox() const;
    QSpinBox *topBox() const;
    QSpinBox *rightBox() const;
    QSpinBox *bottomBox() const;
    QSpinBox *spacingBox() const;
    QPushButton *printSetupButton() const;

public slots:
    // Qt's print page set-up on a printer of its own; its answer is not kept.
    void pageSetup();

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

#endif // CPAGESETUPDIALOG_H
