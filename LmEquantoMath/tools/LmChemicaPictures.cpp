// Draws the pictures of the common school equations with the formula
// library's renderer, as the chemical-equation dialog would, into the
// program's picture folder:
//   LmChemicaPictures <chemicalformula.dat> <folder>
// Each equation becomes "<folder>/<MD5 of its plain text>.svg"; pictures
// already there are kept. The folder's stamp file names the drawing (an MD5
// over the pictures), so that a data folder holding an earlier drawing gets
// the new pictures. Exits with 1 when an equation cannot be drawn.

#include "EquantoRenderer.h"
#include "LmChemicaFolder.h"
#include "LmChemicaFormulas.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

namespace {

bool writeStamp(const QDir& folder)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (const QString& name : folder.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name)) {
        QFile picture(folder.filePath(name));
        if (!picture.open(QIODevice::ReadOnly))
            return false;
        hash.addData(name.toUtf8());
        hash.addData(picture.readAll());
    }
    QSaveFile stamp(folder.filePath(QLatin1String(LmChemicaFolder::kStampName)));
    return stamp.open(QIODevice::WriteOnly) && stamp.write(hash.result().toHex() + '\n') > 0 && stamp.commit();
}

} // namespace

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
    if (!failures && !writeStamp(folder)) {
        err << "cannot write the stamp into " << folder.absolutePath() << "\n";
        return 1;
    }
    return failures ? 1 : 0;
}
