#ifndef LMTABLECELLS_H
#define LMTABLECELLS_H

#include <QString>

class QStandardItemModel;

// The cell string of a table: one record per cell with text or a fill,
// row by row, "row,col,fill,text,family,pixelSize,textColour,bold,italic,
// underline" joined by ";". Written escaped ("%" "," ";" in free text as
// %25 %2C %3B), so text holding the separators reads back as written;
// strings of older boards (unescaped) are read literally.
namespace LmTableCells {

QString toString(const QStandardItemModel* model);
// Fills the cells the string names; records outside the model, with too
// few fields or without a number for row or column are skipped. Answers the
// number of records read.
int fromString(QStandardItemModel* model, const QString& text, bool escaped);

QString escape(const QString& text);
QString unescape(const QString& text);

} // namespace LmTableCells

#endif // LMTABLECELLS_H
