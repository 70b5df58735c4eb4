// Helper of tst_eqattributes: loads the formula library the way a plug-in
// host does, after the application object exists under the name given as
// the first argument, and prints the library's organisation and application
// names, one a line.
#include <QtCore/QCoreApplication>
#include <QtCore/QLibrary>
#include <QtCore/QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    QCoreApplication::setApplicationName(QString::fromLocal8Bit(argv[1]));
    QLibrary library(QString::fromLocal8Bit(argv[2]));
    if (!library.load()) {
        QTextStream(stderr) << library.errorString() << '\n';
        return 3;
    }
    const auto* organisation = reinterpret_cast<const QString*>(library.resolve("equantoOrganizationName"));
    // QString equantoApplicationName(), by its C++ symbol name
    using NameFunction = QString (*)();
    const auto application = reinterpret_cast<NameFunction>(library.resolve("_Z22equantoApplicationNamev"));
    if (!organisation || !application) {
        QTextStream(stderr) << library.errorString() << '\n';
        return 4;
    }
    QTextStream(stdout) << *organisation << '\n' << application() << '\n';
    return 0;
}
