// Draws the pictures of the common school equations with the formula
// library's renderer, as the chemical-equation dialog would, into the
// program's picture folder:
//   LmChemicaPictures <chemicalformula.dat> <folder>
// Each equation becomes "<folder>/<MD5 of its plain text>.svg"; pictures
// already there are kept. Exits with 1 when an equation cannot be drawn.

#include "EquantoRenderer.h"
#include "LmChemicaFormulas.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "usage: LmChemicaPictures <chemicalformula.dat> <folder>\n";
        return 2;
    }
    const QList<LmChemicaFormula> formulas = LmChemica::readFormulas(args.at(1));
    if (formulas.isEmpty()) {
        err << "no equations in " << args.at(1) << "\n";
        return 1;
    }
    const QDir folder(args.at(2));
    if (!QDir().mkpath(folder.absolutePath())) {
        err << "cannot make " << folder.absolutePath() << "\n";
        return 1;
    }
    EquantoRenderer renderer;
    renderer.setMargins(0, 0, -2, -2);
    int failures = 0;
    for (const LmChemicaFormula& f : formulas) {
        const QString path = folder.filePath(f.stem + QStringLiteral(".svg"));
        if (QFileInfo::exists(path))
            continue;
        if (!LmChemica::render(&renderer, f.mathMl, path)) {
            err << "not drawn: " << f.plain << "\n";
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
