#ifndef EQDIALOGSUPPORT_H
#define EQDIALOGSUPPORT_H

#include "EquantoGlobal.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtCore/QString>

class QDialog;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QLayout;
class QSpinBox;
class QWidget;
class EQUANTO__TheOneStyle;
struct TextStyleRecord;

// What the library's dialogs share: the small-dialog layout, the colour
// question, fonts built from text-style records and fields that hand back
// what they were given while the user leaves them alone.

// The current style of the library's settings, or null when there is none.
EQUANTO_EXPORT EQUANTO__TheOneStyle *eqCurrentStyle();

// The text-style record of a style number in the current style table; record
// 4 ("number") for a number outside the table, the default table's record
// when there is no current style. Never fails.
EQUANTO_EXPORT const TextStyleRecord &eqStyleRecord(int index);

// The font of a text-style record at a point size (cut to a whole number, at
// least 1): weight 75 when bold, otherwise 50; italic, fixed pitch and style
// hint from the record, with the default style strategy.
EQUANTO_EXPORT QFont eqFontOfRecord(const TextStyleRecord &record, double pointSize);

// The font database's font of the font's family in a named style at the
// font's point size, keeping its style strategy. A family the database knows
// only through substitution (a family name of another system) keeps its name
// and takes the look of the style from the family standing in for it.
EQUANTO_EXPORT QFont eqStyledFont(const QFont &font, const QString &style);

// The style name of a font as the font database has it: the name of the
// style the font resolves to ("Book", "Bold Italic"), else the database's
// name for its weight and slant.
EQUANTO_EXPORT QString eqStyleNameOf(const QFont &font);

// A font counts as bold above weight 57 and as italic when its style is not
// the normal one.
EQUANTO_EXPORT bool eqIsBoldWeight(int weight);
EQUANTO_EXPORT bool eqIsSlanted(const QFont &font);

// The rich text of a sample: one span with the background, the colour and
// the font of the sample, holding the words.
EQUANTO_EXPORT QString eqSampleHtml(const QColor &background, const QColor &color, const QFont &font,
                                    const QString &words);

// Asks for a colour through the board's injectable dialog point (empty title,
// no options). A cancelled question answers the initial colour.
EQUANTO_EXPORT QColor eqAskColor(const QColor &initial, QWidget *parent);

// One row of a small dialog's grid: a right-aligned label, the buddy of the
// left-aligned input. Returns the label.
EQUANTO_EXPORT QLabel *eqAddGridRow(QGridLayout *grid, int row, const QString &text, QWidget *input);

// A grid of the small dialogs: vertical spacing 8, horizontal spacing 16.
EQUANTO_EXPORT QGridLayout *eqNewDialogGrid();

// The small dialogs' layout: the grid (and an optional widget under it) with
// a stretch on the left, the vertical button box with a stretch on the right.
EQUANTO_EXPORT void eqArrangeSmallDialog(QDialog *dialog, QLayout *inputs, QDialogButtonBox *buttons,
                                         QWidget *below = nullptr);

// A number field that hands back the value it was given for as long as the
// user leaves it alone, and the whole number shown once it was edited.
class EQUANTO_EXPORT EqHeldNumber
{
public:
    EqHeldNumber() = default;
    // Shows value * scale cut to a whole number (within the field's range)
    // and remembers value.
    void bind(QSpinBox *field, double value, double scale = 1.0);
    // The given value while untouched, else the shown number / scale.
    double value() const;
    bool edited() const { return m_edited; }
    // Counts the field as edited (a reset that sets the number shown).
    void markEdited() { m_edited = true; }
    QSpinBox *field() const { return m_field; }

private:
    QSpinBox *m_field = nullptr;
    double m_value = 0.0;
    double m_scale = 1.0;
    bool m_edited = false;
};

// A message box through the board's dialog point: the icon, title, text and
// standard buttons of QMessageBox; answers the button chosen (a rejected run
// without a button answers QMessageBox::NoButton or Cancel when present).
EQUANTO_EXPORT int eqMessageBox(QWidget *parent, int icon, const QString &title, const QString &text,
                                int buttons, int defaultButton = 0);

// A value cut to a whole number, as the fields show it: a hair of rounding
// noise below the next whole number (1.15 * 100) counts as that number.
EQUANTO_EXPORT int eqCutToWhole(double value);

#endif // EQDIALOGSUPPORT_H
