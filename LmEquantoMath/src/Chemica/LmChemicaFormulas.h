#ifndef LMCHEMICAFORMULAS_H
#define LMCHEMICAFORMULAS_H

#include <QList>
#include <QString>

class EquantoRenderer;
class QIODevice;

// The common school equations of the chemical-equation dialog: one line
// each of "chemicalformula.dat", "plain,MathML" ended by CR LF. Their
// pictures are named by the MD5 of the plain text.
struct LmChemicaFormula
{
    QString plain;
    QString mathMl; // as in the file, with its line end
    QString stem;   // lower-case hexadecimal MD5 of the plain text's UTF-8
};

namespace LmChemica {
// The resource the dialog reads.
constexpr char kFormulaFile[] = ":/images/Chemica/chemicalformula.dat";

// Every line of exactly one comma, in file order; empty lines and lines of
// another number of commas are passed over.
QList<LmChemicaFormula> readFormulas(QIODevice* device);
QList<LmChemicaFormula> readFormulas(const QString& fileName);
QString stem(const QString& plain);
// The MathML as a document the renderer reads: a fragment goes inside a
// math element.
QByteArray document(const QString& mathMl);
// Draws the MathML into the SVG file (by way of a temporary file); a
// failure leaves no file.
bool render(EquantoRenderer* renderer, const QString& mathMl, const QString& path);
} // namespace LmChemica

#endif // LMCHEMICAFORMULAS_H
