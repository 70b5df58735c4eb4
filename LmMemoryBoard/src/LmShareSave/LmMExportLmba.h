#ifndef LMMEXPORTLMBA_H
#define LMMEXPORTLMBA_H

#include <QObject>
#include <QPointer>
#include <QString>

class QDir;
class QImage;
class QuaZipFile;
class LmGraphicsScene;
class LmGraphicsView;

// Writes the memory board's pages as a board document (".lmba") in the
// older, smaller layout: "main.xml", "sliders/<page id>.xml" and the
// resource files under "res/".
//
// Each write streams the header and the page files into memory on the GUI
// thread, each packed into a temporary archive beside the target on a
// packing thread while the next is made; the pages' items copy their
// resources into "res" of a fresh private folder under the memory board's
// work folder (removed afterwards), packed last. The archive is put in place
// by a rename once it is complete: a failed write leaves an existing target
// as it was.
class LmMExportLmba : public QObject
{
    Q_OBJECT
public:
    LmMExportLmba(QWidget* view, QObject* parent = nullptr);
    ~LmMExportLmba() override;

    // The whole board at path. False when any file, the archive or the
    // rename fails; then nothing new is left at path.
    bool compareFile(const QString& path);
    // At least one page holds a visible board item other than type 65540.
    bool hasContent();
    // The folder of the last write's resources (already removed again).
    QString workFolder() const { return m_workFolder; }

    // The text of "main.xml" for the view's pages.
    static QByteArray mainXml(LmGraphicsView* view);
    // The text of the page's file "sliders/<page id>.xml": a root element
    // with the page's id and size, its background colour and view state,
    // then the sections of the page's cores; the items' resources go to
    // resourceFolder.
    static QByteArray pageXml(LmGraphicsScene* page, const QString& resourceFolder);

    QPointer<QWidget> m_view;
    QString m_workFolder;
};

// Pictures and PDF of the memory board's pages.
class LmMExportImage : public QObject
{
    Q_OBJECT
public:
    // One picture per page: "<folder>/<prefix><n><page word>.<suffix>", n from 1.
    static bool exportPageImages(LmGraphicsView* view, const QString& folder, const QString& prefix,
                                 const QString& suffix);
    // "<folder>/<prefix><nnn>.<suffix>", at least three digits.
    static bool exportNumberedImages(LmGraphicsView* view, const QString& folder, const QString& prefix,
                                     const QString& suffix);
    // One PDF page per board page, each of the page's physical size on this screen.
    static bool exportPdf(LmGraphicsView* view, const QString& title, const QString& path);

    static QString pageImageName(const QString& folder, const QString& prefix, int number, const QString& suffix);
    static QString numberedImageName(const QString& folder, const QString& prefix, int number,
                                     const QString& suffix);
    // The page drawn into a picture of its own size (GUI thread).
    static QImage renderPage(LmGraphicsScene* page);

private:
    static bool exportImages(LmGraphicsView* view, const QString& folder, const QString& prefix,
                             const QString& suffix, bool numbered);
};

class LmMFileSystemUtils : public QObject
{
    Q_OBJECT
public:
    // Adds every file under dir to the archive zipFile writes into, each
    // named prefix + its path relative to dir. False at the first failure.
    static bool compressDirInZip(const QDir& dir, const QString& prefix, QuaZipFile* zipFile);
    // Adds one entry name holding bytes, with the mode of a new file.
    static bool addToZip(const QString& name, const QByteArray& bytes, QuaZipFile* zipFile);
};

#endif // LMMEXPORTLMBA_H
