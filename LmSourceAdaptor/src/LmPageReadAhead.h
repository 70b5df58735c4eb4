#ifndef LMPAGEREADAHEAD_H
#define LMPAGEREADAHEAD_H

#include "LmGraphicsScene.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

// The page files of an open lesson read ahead of their pages: while the
// board builds one page on its thread, worker threads unpack, read and parse
// the files of the next pages in page order (LmGraphicsScene::readPageAhead),
// a bounded number ahead, so the board's thread only builds items. A page
// asked for out of order, or whose file no worker has started on, is read by
// the thread that asks, as a stream. Used on the board's thread only.
class LmPageReadAhead
{
public:
    // A page file as read for its page.
    struct PageFile
    {
        bool unpacked = false; // false: unpackError says why; bytes hold what the unpack left
        QString unpackError;
        bool opened = false;   // the file is there, a plain file within the size limit
        QByteArray bytes;
        LmGraphicsScene::PageAhead ahead;
    };

    LmPageReadAhead(const QString& folder, const QStringList& pageIds);
    ~LmPageReadAhead();

    QString folder() const { return m_folder; }
    // The file of the page at index (of pageIds): the one read ahead, or read
    // now; the pages after it are queued.
    PageFile take(int index);
    // Queues the files from index on before any is taken: the page shown
    // first is parsed on a worker while the board makes the lesson's pages.
    void start(int index);
    // Sections that the pages' cores read as a stream (LmGraphicsScene::
    // streamedSections): a page with one is read ahead as its tokens.
    void setStreamedSections(const QStringList& sections) { m_streamed = sections; }

    // Reads the page file of pageId in folder on the calling thread; with
    // parse, its elements are read ahead too.
    static PageFile load(const QString& folder, const QString& pageId, bool parse,
                         const QStringList& streamed = QStringList());
    // Frees a file's text and elements on a worker thread.
    static void release(PageFile&& file);

private:
    struct Task;
    void queueAfter(int index);

    QString m_folder;
    QStringList m_pageIds;
    QStringList m_streamed;
    QVector<bool> m_taken;
    QHash<int, std::shared_ptr<Task>> m_tasks;
    // The page start() queued first: taken, it is waited for even before a
    // worker has started on it (it heads the workers' queue).
    int m_first = -1;

    LmPageReadAhead(const LmPageReadAhead&) = delete;
    LmPageReadAhead& operator=(const LmPageReadAhead&) = delete;
};

#endif // LMPAGEREADAHEAD_H
