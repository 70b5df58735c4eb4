#ifndef LMIMPORTLMBA_H
#define LMIMPORTLMBA_H

#include "LmImportAdaptor.h"
#include "LmPageReadAhead.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QUuid>

#include <functional>

class LmGraphicsScene;
class QDomDocument;

// Opens a board document (".lmba" archive or unpacked document folder) on
// the board: sets the document identity in the main controller, replaces the
// board's pages by the document's pages and activates the requested one.
//
// Nothing of the open board changes before the document was found readable:
// an archive is unpacked into a fresh folder and its header parsed first; a
// document that cannot be opened answers false, the user is told, and the
// board, its pages and the document identity stay as they were.
class LmImportLmba : public LmImportAdaptor
{
    Q_OBJECT
public:
    explicit LmImportLmba(QObject* parent = nullptr);
    ~LmImportLmba() override;

    QString fileFilter() override;
    QString suffix() override;
    bool importFile(const QString& file) override;

    // Unpacks the archive into a fresh document folder and makes it the
    // open document's identity; false (nothing changed) when it cannot.
    bool initDir(const QString& file);
    bool importDir(const QString& folder, const int& page);
    QJsonObject getDocumentInfo(const QString& path, const bool& isArchive);
    // Replaces the board's pages by the document's: every page is listed at
    // once, the page asked for is built and shown, and the others are built
    // when they are first asked for (the shown page's neighbours when the
    // board is idle); pages not shown let go of their content again.
    bool importDocument(const int& page);
    // Fills one page from its page file now.
    void importScene(LmGraphicsScene* scene);

    QString docFolder() const { return m_docFolder; }

    // Largest header and page file read (bytes).
    static const qint64 kMaxXmlSize;

private:
    bool fail(const QString& text);
    // Reads and parses an XML file of the document folder; false when it is
    // missing, a link, too large or not XML.
    bool readXml(const QString& path, QDomDocument* doc, QString* message = nullptr, int* line = nullptr) const;
    static QJsonObject infoFromHeader(const QByteArray& bytes);
    // Fills scene from its page file of folder, as read; with tell, what
    // the page cannot show is told to the teacher (a page read back after
    // letting go of its content said so when it was first read).
    static void readPage(LmGraphicsScene* scene, const QString& folder, const LmPageReadAhead::PageFile& file,
                         bool tell = true);
    // The page lets go of its content (LmGraphicsView::setSceneReleaser):
    // a page that changed, or has no file yet, is written into the open
    // document's folder as a save writes it (its file and its thumbnail);
    // the answer reads it back from there. Empty when it cannot be written,
    // or when a save would keep only part of it (the teacher is asked then).
    static std::function<void(LmGraphicsScene*)> releasePage(LmGraphicsScene* scene);
    // The lesson's picture of the page (LmPageThumbnails::setStoredSource):
    // a loader of its thumbnail file in the open document's folder.
    static std::function<QByteArray()> storedThumbnail(LmGraphicsScene* scene);
    // The page's number in its board (from 1; 0 when it is on none).
    static int pageNumberOf(LmGraphicsScene* scene);
    // Tells the teacher which pages of the lesson in folder could not be
    // unpacked (names: the files that failed).
    static void reportDamagedPages(const QString& folder, const QStringList& names);
    // The ids of the pages the header lists whose page file lies in the
    // document folder and opens, in header order.
    QStringList readablePages(const QDomDocument& header) const;

    QString m_docFolder;
};

#endif // LMIMPORTLMBA_H
