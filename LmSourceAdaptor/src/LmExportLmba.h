#ifndef LMEXPORTLMBA_H
#define LMEXPORTLMBA_H

#include "LmExportAdaptor.h"
#include "LmFileSystemUtils.h"
#include "LmProcessingProgressListener.h"

#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <future>
#include <memory>

class LmGraphicsScene;
class QUndoCommand;

// Writes the open board as a board document: fills a document folder from the
// board view's pages (header, page files, thumbnails, file lists), then packs
// it into a ".lmba" archive on a worker thread.
//
// Whole-folder mode, exportFile(file): the open document's folder is updated
// (only changed pages are rewritten) and packed whole. Prepared-folder mode,
// exportDir(folder) then exportFolder(file, folder, resFolder, suffix): a
// fresh folder gets every page, the resources come from resFolder: those the
// pages name, and every other file of it (what only kept parts name).
//
// An archive is written beside its target and renamed over it only when it is
// complete: a failed or cancelled save answers false and keeps the old file.
class LmExportLmba : public LmExportAdaptor, public LmProcessingProgressListener
{
    Q_OBJECT
public:
    enum class PageResult { Written, Unchanged, Failed };

    explicit LmExportLmba(QObject* parent = nullptr);
    ~LmExportLmba() override;

    QString fileFilter() override;
    QString suffix() override;
    using LmExportAdaptor::exportFile;
    using LmExportAdaptor::exportFolder;
    bool exportFolder(const QString& file, const QString& folder, const QString& resFolder, const QString& suffix) override;
    bool exportFolder(const QString& file, const QString& folder, const QString& suffix) override;
    bool exportFile(const QString& file) override;
    void cancel() override;
    bool exportDir(const QString& folder) override;
    void onProgress(const QString& name, int current, int total) override;

    // Whether the board differs from the last successful save.
    bool isNeedExport();
    bool compareFile(const QString& file, const QString& folder);
    bool compareFile(const QString& file, const QString& folder, const QString& resFolder);
    bool writeDocument();
    class FolderWrites;
    PageResult writePage(LmGraphicsScene* scene, QJsonArray& sliders, QJsonArray& res, QJsonArray& thumbnail,
                         FolderWrites& writes);

    QString docFolder() const { return m_docFolder; }
    QStringList resourceNames() const { return m_resourceNames; }

    // Largest "allFiles.json" read back (bytes).
    static const qint64 kMaxListSize;

private:
    bool pack(const QString& file, const QString& folder, const QString* resFolder);
    void restorePageFlags(const QList<QPointer<LmGraphicsScene>>& scenes);
    // Encodes (where needed) and writes the thumbnails of the pages written,
    // on the task pool; finishThumbnails waits for them.
    void startThumbnails();
    void finishThumbnails();
    // A page not built yet, by id: its file (and thumbnail) of the open
    // document's folder is there, copied into the folder written when that
    // is another one. False when the file is missing or cannot be copied.
    bool carryUnbuiltPage(const QString& id);
    // The resource names listed in the open document's folder.
    QStringList listedResources() const;

    struct ThumbJob
    {
        QPointer<LmGraphicsScene> scene;
        QImage picture;
        QByteArray png;
        QString file;
        bool encodedHere = false;
        bool written = false;
    };
    QList<ThumbJob> m_thumbJobs;
    QList<QPair<std::shared_ptr<ThumbJob>, std::shared_future<void>>> m_thumbRunning;
    // The files of the folder write in progress (writeDocument).
    // The resource names of each page at a revision of its content.
    struct PageResources
    {
        QPointer<LmGraphicsScene> scene;
        quint64 revision = 0;
        QStringList names;
    };
    QHash<const LmGraphicsScene*, PageResources> m_pageResources;

    QString m_docFolder;
    const QUndoCommand* m_savedUndoCommand = nullptr;
    QStringList m_resourceNames;
    // What the pages carried over unbuilt name (listedResources of this write).
    QStringList m_carriedResources;
    // Cancel flag of the write in progress (null when none runs).
    LmFileSystemUtils::CancelFlag m_running;
    // Whole-folder mode: a written page counts as saved in the folder.
    bool m_clearPageFlags = false;
    QList<QPointer<LmGraphicsScene>> m_writtenScenes;
    // The last whole-folder archive written: which folder, what the archive
    // file looked like right after, and the source stamps of its entries.
    struct LastPack
    {
        QString archive;
        QString folder;
        LmFileSystemUtils::SourceStamp archiveStamp;
        LmFileSystemUtils::PackRecord entries;
    };
    LastPack m_lastPack;
    // The copy of the last archive's unchanged bytes for the next save over
    // it: made after each save of the lesson (exportFile), kept until the
    // next one, dropped when the archive is another one by then.
    std::shared_ptr<LmFileSystemUtils::PrefixCopy> m_ahead;
    // The whole pack of the save in progress, begun before its folder is
    // written (exportFile of an archive written whole); it holds the pack
    // gate until it ends.
    std::shared_ptr<LmFileSystemUtils::EarlyPack> m_early;
    // The same pack once pack() finishes it (a cancel stops it).
    std::shared_ptr<LmFileSystemUtils::EarlyPack> m_earlyFinishing;
    void dropEarlyPack();
};

#endif // LMEXPORTLMBA_H
