// Every resource path the board's plug-ins and libraries name in their code
// is there once the plug-ins are loaded, and every picture among them can be
// drawn: no dialog, menu or tool shows a missing picture.
//
// The programs (LmBoardMain, update) carry their resources inside the
// executable and are checked by their own tests.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLibrary>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QtTest>

namespace {

// Folders of the source tree that hold no plug-in or library code.
const QStringList kSkipped = {QStringLiteral("tests"), QStringLiteral("bench"), QStringLiteral("LmBoardMain"),
                              QStringLiteral("update"), QStringLiteral("cmake"), QStringLiteral("tools"),
                              QStringLiteral(".git")};

struct Reference
{
    QString path;
    QString where; // file:line
};

QList<Reference> namedResources()
{
    // A resource path with a file name: ":/folder/name.ext". Prefixes built
    // on at run time (":/trans/LmPen_") have no suffix and are not files.
    static const QRegularExpression pattern(
        QStringLiteral(":/+[A-Za-z0-9_./-]+\\.(svg|png|jpg|gif|ico|qss|json|ini|xml|MF)\\b"));
    QList<Reference> refs;
    const QDir root(LmTestPaths::sourceDir());
    for (const QString& top : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (kSkipped.contains(top) || top.startsWith(QStringLiteral("build")))
            continue;
        QDirIterator it(root.filePath(top),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui"), QStringLiteral("*.qss")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            int line = 0;
            while (!file.atEnd()) {
                ++line;
                const QString text = QString::fromUtf8(file.readLine());
                auto matches = pattern.globalMatch(text);
                while (matches.hasNext()) {
                    QString path = matches.next().captured(0);
                    path.replace(QRegularExpression(QStringLiteral("^:/+")), QStringLiteral(":/"));
                    refs << Reference{path, root.relativeFilePath(file.fileName()) + QLatin1Char(':')
                                                + QString::number(line)};
                }
            }
        }
    }
    return refs;
}

} // namespace

class tst_ResourcePaths : public QObject
{
    Q_OBJECT

private:
    QList<QLibrary*> m_plugins;

private slots:
    void initTestCase()
    {
        // Loading a plug-in registers its resources (and those of the
        // libraries it links).
        const QDir folder(LmTestPaths::pluginDir());
        const QStringList files = folder.entryList({QStringLiteral("*.so")}, QDir::Files);
        QVERIFY2(files.size() >= 5, qPrintable(files.join(QLatin1Char(' '))));
        for (const QString& name : files) {
            auto* library = new QLibrary(folder.filePath(name), this);
            QVERIFY2(library->load(), qPrintable(library->errorString()));
            m_plugins << library;
        }
        // The shared libraries beside the program, also those no plug-in
        // links yet (the formula library before its editor is on the board).
        const QDir programs = QFileInfo(folder.absolutePath()).dir();
        for (const QString& name : programs.entryList({QStringLiteral("lib*.so")}, QDir::Files)) {
            auto* library = new QLibrary(programs.filePath(name), this);
            QVERIFY2(library->load(), qPrintable(library->errorString()));
            m_plugins << library;
        }
    }

    void everyNamedResourceIsThere()
    {
        const QList<Reference> refs = namedResources();
        // The scan itself works: the document plug-in names its pictures.
        QVERIFY(std::any_of(refs.begin(), refs.end(), [](const Reference& r) {
            return r.path == QLatin1String(":/LmSourceAdaptor/res/imgs/icon_close.svg");
        }));
        QStringList missing;
        for (const Reference& ref : refs) {
            bool ok = false;
            if (ref.path.endsWith(QLatin1String(".svg")))
                ok = QSvgRenderer(ref.path).isValid();
            else if (ref.path.endsWith(QLatin1String(".png")) || ref.path.endsWith(QLatin1String(".jpg"))
                     || ref.path.endsWith(QLatin1String(".gif")) || ref.path.endsWith(QLatin1String(".ico")))
                ok = !QImage(ref.path).isNull();
            else
                ok = QFile(ref.path).open(QIODevice::ReadOnly);
            if (!ok)
                missing << ref.path + QStringLiteral(" (") + ref.where + QLatin1Char(')');
        }
        missing.removeDuplicates();
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing or unreadable:\n") + missing.join('\n')));
    }
};

QTEST_MAIN(tst_ResourcePaths)
#include "tst_resourcepaths.moc"
