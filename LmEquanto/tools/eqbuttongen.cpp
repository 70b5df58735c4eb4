// Compiles the button description files, in the order given, into the
// compiled toolbar set ("buttonstd.cts") that the library carries among its
// resources. It stops at the first file that does not read, with the
// messages collected so far.
#include "EqDiagnostics.h"
#include "EqGlobals.h"
#include "EqLibraryHelpers.h"
#include "FBtnModel.h"

#include <QGuiApplication>
#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: eqbuttongen <output.cts> <description.xml>...\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    EQUANTO__GlobalsStorage &globals = globalsStorage();
    FBtnToolbarSet *set = new FBtnToolbarSet;
    globals.setToolbarSet(set, [](FBtnToolbarSet *s) { delete s; });
    DiagnosticList diagnostics;
    for (int i = 2; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        const int result = set->readButtonXmlFile(path, diagnostics, 0);
        for (const DiagnosticRecord &r : diagnostics.records())
            std::fprintf(stderr, "%s\n", qPrintable(formatMessage(r)));
        if (result != 0) {
            std::fprintf(stderr, "eqbuttongen: %s does not read\n", argv[i]);
            return 1;
        }
        diagnostics.clear();
    }
    set->rebuildNameMaps();
    if (!globals.saveToolbarSet(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "eqbuttongen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
