#ifndef CMMLDIALOGS_H
#define CMMLDIALOGS_H

#include "EquantoGlobal.h"

#include <QtWidgets/QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QSpinBox;

// The questions asked while a content-MathML template is inserted. Each
// dialog offers fixed choices, defaults and limits and hands back what the
// user chose; the opener runs it modally and reads it after acceptance
// (result 1). None has a meta-object of its own: the labels translate in
// QDialog's context, the MathML keywords of the choice boxes stay as they are.

// The type of an identifier: an editable box, empty at first.
class EQUANTO_EXPORT CMmlCiDlg : public QDialog
{
public:
    explicit CMmlCiDlg(QWidget *parent = nullptr);
    ~CMmlCiDlg() override;

    QComboBox *typeBox() const;
    QString typeText() const;

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

// The type and base of a number: "<none>" and base 10 at first, bases 2 to 36.
class EQUANTO_EXPORT CMmlCnDlg : public QDialog
{
public:
    explicit CMmlCnDlg(QWidget *parent = nullptr);
    ~CMmlCnDlg() override;

    QComboBox *typeBox() const;
    QSpinBox *baseBox() const;
    QString typeText() const;
    int base() const;

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

// The attributes of a declaration: type, argument count (0 to 30),
// occurrence and whether the constructor gets a slot for the initial value.
class EQUANTO_EXPORT CMmlDeclareDlg : public QDialog
{
public:
    explicit CMmlDeclareDlg(QWidget *parent = nullptr);
    ~CMmlDeclareDlg() override;

    QComboBox *typeBox() const;
    QSpinBox *argumentsBox() const;
    QComboBox *occurrenceBox() const;
    QCheckBox *slotBox() const;
    QString typeText() const;
    int arguments() const;
    QString occurrenceText() const;
    bool insertSlot() const;

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

// A content operator and, when asked for, its number of bound variables
// (1 to 30; 1 when the count is not shown).
class EQUANTO_EXPORT CMmlQualifierDlg : public QDialog
{
public:
    CMmlQualifierDlg(const QString &title, bool showCount, QWidget *parent = nullptr);
    ~CMmlQualifierDlg() override;

    QComboBox *operatorBox() const;
    QSpinBox *countBox() const;
    QString operatorText() const;
    int count() const;

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

// The size of a vector, matrix or table: rows and columns 1 to 50, each
// starting at the value passed (clamped); a row not asked for is hidden and
// keeps that value.
class EQUANTO_EXPORT CMmlTableDlg : public QDialog
{
public:
    CMmlTableDlg(bool showRows, int rows, bool showColumns, int columns, QWidget *parent = nullptr);
    ~CMmlTableDlg() override;

    QSpinBox *rowsBox() const;
    QSpinBox *columnsBox() const;
    int rows() const;
    int columns() const;

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

// The number of arguments of an operator or function: from the minimum
// passed up to 30, starting at the minimum.
class EQUANTO_EXPORT QMmlSelectorDlg : public QDialog
{
public:
    QMmlSelectorDlg(const QString &title, int minimum, QWidget *parent = nullptr);
    ~QMmlSelectorDlg() override;

    QSpinBox *argumentsBox() const;
    int arguments() const;

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

#endif // CMMLDIALOGS_H
