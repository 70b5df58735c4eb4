// Writes the formula library's compiled resource tables (dfa.cts, udfa.cts,
// unicodeval_ename.cts, op_by_mml.cts, op_by_dsr.cts) from its built-in lists
// into the folder given, for the build to compile into the library.
#include "EqResourceTables.h"

#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: eqtablegen <folder>\n");
        return 2;
    }
    if (!writeResourceTables(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "eqtablegen: cannot write the tables into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
