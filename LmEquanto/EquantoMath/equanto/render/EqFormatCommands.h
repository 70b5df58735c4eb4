#ifndef EQFORMATCOMMANDS_H
#define EQFORMATCOMMANDS_H

#include "EquantoGlobal.h"

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPixmap>

class EqDocumentOutput;
class QDialog;

// The per-token work of the format commands on a document's selection, done
// by the editing core: each returns 0 when the selection changed and -1 when
// nothing did.
class EQUANTO_EXPORT EqSelectionFormatting
{
public:
    virtual ~EqSelectionFormatting();
    virtual int setSelectionSize(double pointSize) = 0;
    virtual int changeSelectionSize(double step) = 0;
    virtual int setSelectionStyle(int styleNumber) = 0;
};

// The format commands of a document view: point sizes (fixed, other, a step
// larger or smaller), text styles (by number, by a font and colour), the
// library-wide size and style definitions, character insertion and two
// display options. They work on the library's current style and option word;
// the selection's tokens are changed through the formatting given (null: the
// commands change only the library's current settings). Dialogs run through
// the output's dialog runner.
class EQUANTO_EXPORT EqFormatCommands
{
public:
    EqFormatCommands(EqDocumentOutput &output, EqSelectionFormatting *formatting);

    enum { MinimumPointSize = 5, MaximumPointSize = 127 };

    // The current point size of new typing (the library's base size).
    static double currentPointSize();

    // Sizes outside 5 to 127 change nothing; false for them.
    bool setSelectionSize(double pointSize);
    bool changeSelectionSize(double step);
    // The size question (5 to 127, step 1); false when cancelled.
    bool setSizeOther();
    void setSelectionStyle(int styleNumber);
    // The other-style question; its font and colour become a text style
    // (found among the styles, or added once), made current and applied.
    bool setStyleOther();
    // The style of a font and colour: an existing one when the table holds
    // it, else a new unnamed one; -1 without a current style.
    static int styleForFont(const QFont &font, const QColor &color);
    bool formatDefineSize();
    bool formatDefineStyle();
    bool insertSymbol();
    bool insertStyledCharacter(const QString &text, const QFont &font, const QColor &color);
    // A picture chosen through the image dialog, in place of the selection;
    // pictures are kept relative to the document's folder.
    bool insertImage();
    void showNesting(bool on);
    void showReadonly(bool on);
    // A sample of a text style: the text centred in the style's font and
    // colour on white, inside a frame in the caret colour; an empty size
    // takes the text's bounds enlarged by 6 to the right and bottom.
    static QPixmap styleSamplePixmap(int styleNumber, int pointSize, const QString &text, const QSize &size);

private:
    bool runStyleDefinition(QDialog &dialog);

    EqDocumentOutput &m_output;
    EqSelectionFormatting *m_formatting;
};

#endif // EQFORMATCOMMANDS_H
