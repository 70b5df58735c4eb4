// The stand-alone formula editor: one main window; the files named on the
// command line are opened, otherwise an empty document is started.
#include "QEquantoMainWindow.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QIcon>
#include <QtWidgets/QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tolvarine Laboratory"));
    QCoreApplication::setApplicationName(QStringLiteral("LmEquantoEditor"));
    QCoreApplication::setApplicationVersion(QStringLiteral("4.0.0.9094"));
    QGuiApplication::setApplicationDisplayName(QCoreApplication::translate("main", "Formula editor"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/equanto.png")));

    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("main", "Formula editor for MathML documents."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QCoreApplication::translate("main", "MathML files to open."),
                                 QStringLiteral("[files...]"));
    parser.process(app);

    QEquantoMainWindow window(true);
    window.show();
    const QStringList files = parser.positionalArguments();
    for (const QString &file : files)
        window.openFile(QFileInfo(file).absoluteFilePath());
    if (window.activeViewWindow() == nullptr)
        window.newFile();
    window.automaticCheckUpdate();
    return app.exec();
}
