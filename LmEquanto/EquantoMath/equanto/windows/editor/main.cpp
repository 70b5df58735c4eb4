// The stand-alone formula editor: one main window; the files named on the
// command line are opened, otherwise an empty document is started. It speaks
// the board's language (the board's settings in its data folder).
#include "EqLibraryStart.h"
#include "QEquantoMainWindow.h"

#include <LmBoardProcesses.h>
#include <LmMainController.h>

#include <QtCore/QCommandLineParser>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTranslator>
#include <QtGui/QIcon>
#include <QtWidgets/QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // One language: the board's, for the editor's windows, the board's
    // dialogs it uses and Qt's own buttons; English where none is shipped.
    // Without LMBOARD_DATA_DIR the board's settings are in the board's own
    // application data folder, named by the board's names.
    QCoreApplication::setOrganizationName(QStringLiteral("vantrel"));
    QCoreApplication::setApplicationName(QStringLiteral("LmBoardMain"));
    const QString language = LmBoardProcesses::language();
    // The editor keeps its own settings in the board's data folder too, not
    // in a folder named after the editor's names set below.
    if (qEnvironmentVariableIsEmpty("LMBOARD_DATA_DIR"))
        qputenv("LMBOARD_DATA_DIR", QFile::encodeName(LmMainController::dataDir()));
    QTranslator translators[3];
    const QString translations[3] = {QStringLiteral(":/trans/LmEquanto_") + language,
                                     QStringLiteral(":/trans/LmUIFrameWork_") + language,
                                     LmBoardProcesses::qtTranslationFile(language)};
    for (int i = 0; i < 3; ++i) {
        if (!translations[i].isEmpty() && translators[i].load(translations[i]))
            QCoreApplication::installTranslator(&translators[i]);
    }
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

    initLibraryFromSettings();
    QEquantoMainWindow::followDocumentOnFirstStart();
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
