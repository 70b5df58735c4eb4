/*
 * Writes a board out as a zip archive of XML pages and resources, as one picture per page, or as a
 * PDF. For the archive, the calling thread makes the texts from the scene while a packer thread
 * compresses them, and the finished file then takes the target's place. Picture export likewise
 * draws on the calling thread and leaves encoding to a pool, with a semaphore limiting the
 * pictures held. PDF export draws page after page into one writer. Failures are logged or counted
 * and come back as false.
 */
#include "LmMExportLmba.h"

#include "LmMemoryBoardLog.h"
#include "LmMemoryWorkDir.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmQtConvert.h"
#include "LmXmlWriter.h"
#include "LmWorkerWait.h"

#include <LmFileKit.h>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QApplication>
#include <QAtomicInt>
#include <QDateTime>
#include <QDesktopWidget>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMutex>
#include <QQueue>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRunnable>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThreadPool>
#include <QUuid>
#include <QWaitCondition>

#include <cstdio>
#include <thread>

namespace {

// Largest piece of a resource file read at a time, so a big file is not held in memory whole.
const qint64 kChunk = 4 * 1024 * 1024;
// Items of this type do not count as content in hasContent().
const int kInvisibleType = 65540;

// The same text names the page in the list of main.xml, in its file name and in the id of its root
// element, so the three must keep coming from here.
QString pageId(LmGraphicsScene* page)
{
    return page->uuid().toString(QUuid::WithoutBraces);
}

// The mode a file the user writes now gets.
QFile::Permissions newFilePermissions()
{
    // Mode 0640, for example, gives read and write to the owner and read to the group. The owner's
    // bits set both the Owner and the User flags; execute bits are not carried over.
    const mode_t mode = lmNewFileMode();
    QFile::Permissions p;
    if (mode & S_IRUSR)
        p |= QFile::ReadOwner | QFile::ReadUser;
    if (mode & S_IWUSR)
        p |= QFile::WriteOwner | QFile::WriteUser;
    if (mode & S_IRGRP)
        p |= QFile::ReadGroup;
    if (mode & S_IWGRP)
        p |= QFile::WriteGroup;
    if (mode & S_IROTH)
        p |= QFile::ReadOther;
    if (mode & S_IWOTH)
        p |= QFile::WriteOther;
    return p;
}

// Packs a lesson's files into an archive on a thread of its own while the
// board's thread makes them: each text is handed over as soon as it is
// made, the resources of a folder go last.
class LmMLessonPacker
{
public:
    explicit LmMLessonPacker(const QString& archive) : m_archive(archive), m_thread([this] { run(); }) {}
    ~LmMLessonPacker()
    {
        // After finish() both steps do nothing. Without it they end the loop and join the thread,
        // because destroying a std::thread that is still joinable terminates the program.
        close(QString());
        if (m_thread.joinable())
            m_thread.join();
    }

    // Must come before finish(): once the thread has found the queue empty and closed, it takes no
    // further file.
    void add(const QString& name, const QByteArray& bytes)
    {
        QMutexLocker lock(&m_lock);
        m_queue.enqueue(qMakePair(name, bytes));
        m_ready.wakeOne();
    }

    // No more files: packs the resources under resources (none when empty),
    // closes the archive and answers whether every entry is in it. The
    // calling GUI thread waits in a local event loop.
    bool finish(const QString& resources)
    {
        // Closing comes before joining, otherwise run() would wait for more files and the join
        // would not return. The join also makes m_packed readable without the lock.
        close(resources);
        return lmRunInWorker([this] {
            m_thread.join();
            return m_packed;
        });
    }

private:
    void close(const QString& resources)
    {
        QMutexLocker lock(&m_lock);
        // The first call wins, so the destructor's empty folder name cannot replace the one given
        // to finish().
        if (m_closed)
            return;
        m_closed = true;
        m_resources = resources;
        m_ready.wakeOne();
    }

    // The archive and its entry object live wholly on this thread. Files are packed in the order
    // they were added, through the one entry object, since a zip is written one entry at a time.
    void run()
    {
        QuaZip zip(m_archive);
        zip.setFileNameCodec("UTF-8");
        bool ok = zip.open(QuaZip::mdCreate);
        if (!ok)
            qCWarning(lmMemoryBoardLog, "Export failed. Cause: zip.open(): %d", zip.getZipError());
        QuaZipFile entry(&zip);
        QString resources;
        for (;;) {
            QPair<QString, QByteArray> file;
            {
                QMutexLocker lock(&m_lock);
                // The condition is tested again after each wake-up, as a wait may end without a
                // signal. Closing alone does not end the work: files still in the queue are taken
                // first.
                while (m_queue.isEmpty() && !m_closed)
                    m_ready.wait(&m_lock);
                if (m_queue.isEmpty()) {
                    resources = m_resources;
                    break;
                }
                // The lock is given up at the end of this block, so add() does not have to wait
                // while a file is being compressed.
                file = m_queue.dequeue();
            }
            // After a failure the rest is taken and dropped: the archive is
            // not used.
            ok = ok && LmMFileSystemUtils::addToZip(file.first, file.second, &entry);
        }
        if (ok && !resources.isEmpty())
            ok = LmMFileSystemUtils::compressDirInZip(QDir(resources), QStringLiteral("res/"), &entry);
        // Closing writes the zip's central directory, without which the archive cannot be read, so
        // an error here fails the export even when each entry went in.
        if (zip.isOpen()) {
            zip.close();
            if (zip.getZipError() != 0) {
                qCWarning(lmMemoryBoardLog, "Export failed. Cause: zip.close(): %d", zip.getZipError());
                ok = false;
            }
        }
        m_packed = ok;
    }

    const QString m_archive;
    QMutex m_lock;
    QWaitCondition m_ready;
    QQueue<QPair<QString, QByteArray>> m_queue;
    bool m_closed = false;
    QString m_resources;
    bool m_packed = false; // read once the thread is joined
    std::thread m_thread;  // last: starts when the rest is made
};

} // namespace

// ------------------------------------------------------------------ LmMExportLmba

LmMExportLmba::LmMExportLmba(QWidget* view, QObject* parent) : QObject(parent), m_view(view)
{
}

LmMExportLmba::~LmMExportLmba() = default;

QByteArray LmMExportLmba::mainXml(LmGraphicsView* view)
{
    // compareFile() makes main.xml before the pages, so the view state is saved before pageXml()
    // reads it from each page.
    view->saveViewState();
    const QList<LmGraphicsScene*> pages = view->sceneList();
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    const QSize size = view->getDocumentSize();
    LmQtConvert::setAttributeDomVariant(root, QStringLiteral("count"), QVariant(pages.size()));
    LmQtConvert::setAttributeDomVariant(root, QStringLiteral("version"), QVariant(QStringLiteral("1.0.0.0")));
    LmQtConvert::setAttributeDomVariant(root, QStringLiteral("datetime"),
                                        QVariant(QDateTime::currentDateTime().toMSecsSinceEpoch()));
    LmQtConvert::setAttributeDomVariant(root, QStringLiteral("currentIndex"), QVariant(view->currentSceneIndex()));
    LmQtConvert::setAttributeDomVariant(root, QStringLiteral("width"), QVariant(size.width()));
    LmQtConvert::setAttributeDomVariant(root, QStringLiteral("height"), QVariant(size.height()));
    QDomElement sliders;
    LmQtConvert::createDomElement(&doc, &root, sliders, QStringLiteral("sliders"));
    // One entry per page in the order of sceneList(); this list carries the page order, as the
    // page files are named by id alone.
    for (LmGraphicsScene* page : pages)
        LmQtConvert::insertDomString(&doc, &sliders, QStringLiteral("slider"), pageId(page));
    QDomElement back;
    LmQtConvert::createDomElement(&doc, &root, back, QStringLiteral("back"));
    LmQtConvert::insertDomVariant(&doc, &back, QStringLiteral("color"), QVariant(view->getBackColor().name()));
    return doc.toByteArray(4);
}

QByteArray LmMExportLmba::pageXml(LmGraphicsScene* page, const QString& resourceFolder)
{
    // Streamed as the board core streams its page files; the page's own part
    // is this layout's (identity and size as attributes of the root, no
    // background picture), the cores' sections are the board's.
    LmXmlWriter w;
    w.writeStartElement(QStringLiteral("root"));
    const QRectF rect = page->normalizedSceneRect();
    w.writeAttribute(QStringLiteral("id"), pageId(page));
    w.writeAttribute(QStringLiteral("width"), LmQtConvert::variantToString(QVariant(rect.width())));
    w.writeAttribute(QStringLiteral("height"), LmQtConvert::variantToString(QVariant(rect.height())));
    w.writeStartElement(QStringLiteral("back"));
    w.writeTextElement(QStringLiteral("color"), page->getBackColor().name());
    w.writeEndElement();
    const LmGraphicsScene::SceneViewState state = page->viewState();
    w.writeStartElement(QStringLiteral("transform"));
    w.writeTextElement(QStringLiteral("centerX"), LmQtConvert::variantToString(QVariant(state.lastSceneCenter().x())));
    w.writeTextElement(QStringLiteral("centerY"), LmQtConvert::variantToString(QVariant(state.lastSceneCenter().y())));
    w.writeTextElement(QStringLiteral("zoom"), LmQtConvert::variantToString(QVariant(state.zoomFactor())));
    w.writeTextElement(QStringLiteral("h"), LmQtConvert::variantToString(QVariant(state.horizontalPosition())));
    w.writeTextElement(QStringLiteral("v"), LmQtConvert::variantToString(QVariant(state.verticalPosition())));
    w.writeEndElement();
    // The items' resources are copied into this folder along the way, so each page's text must be
    // made before the folder is packed.
    page->writePageSections(w, resourceFolder);
    return w.data();
}

// Writes the board as an archive to path and answers true once it is in place. The target itself
// is not touched before lmReplaceFile(), so a failure while making or packing the files leaves an
// earlier archive there as it was.
bool LmMExportLmba::compareFile(const QString& path)
{
    auto* view = qobject_cast<LmGraphicsView*>(m_view.data());
    if (!view || path.isEmpty())
        return false;
    const QFileInfo target(path);
    if (target.isDir()) {
        qCWarning(lmMemoryBoardLog) << "Export failed. Cause: the target is a folder" << path;
        return false;
    }
    const QString base = LmMemoryWorkDir::subDir(QStringLiteral("lmba"));
    if (base.isEmpty())
        return false;
    // A fresh folder per write: two writes within one second never share pages.
    QTemporaryDir work(base + QLatin1Char('/')
                       + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hh-mm-ss")) + QStringLiteral("-XXXXXX"));
    // The folder is deleted with this object, which therefore has to outlive the packer that reads
    // the resources from it.
    if (!work.isValid()) {
        qCWarning(lmMemoryBoardLog) << "Export failed. Cause: no work folder" << work.errorString();
        return false;
    }
    m_workFolder = QDir::toNativeSeparators(work.path());
    const QString resFolder = m_workFolder + QStringLiteral("/res");
    // Made up front, so the packer finds a folder even when no item copies anything; an empty one
    // adds no entry.
    if (!QDir().mkpath(resFolder))
        return false;
    // The archive is written beside the target under a name of its own and
    // renamed over it only when complete.
    QTemporaryFile partial(target.absoluteFilePath() + QStringLiteral(".XXXXXX.part"));
    // Removes the partial file on each early return below. It lies in the target's own folder, and
    // thus on the same file system, as a plain rename requires.
    partial.setAutoRemove(true);
    if (!partial.open()) {
        qCWarning(lmMemoryBoardLog) << "Export failed. Cause: cannot create" << partial.fileTemplate()
                                    << partial.errorString();
        return false;
    }
    const QString partialPath = partial.fileName();
    // Closing leaves the empty file on disk and its name reserved; the packer opens it again by
    // that name.
    partial.close();

    // The files' texts are made here (the items are read on this thread
    // only) and packed from memory on the packer's thread while the next
    // one is made; the resources the items copied go last, from the folder.
    bool packed = false;
    {
        LmMLessonPacker packer(partialPath);
        packer.add(QStringLiteral("main.xml"), mainXml(view));
        const QString res = QDir::toNativeSeparators(resFolder);
        for (LmGraphicsScene* page : view->sceneList())
            packer.add(QStringLiteral("sliders/") + pageId(page) + QStringLiteral(".xml"), pageXml(page, res));
        packed = packer.finish(resFolder);
    }
    if (!packed)
        return false;
    if (!lmReplaceFile(partialPath, target.absoluteFilePath())) {
        qCWarning(lmMemoryBoardLog) << "Export failed. Cause: cannot put the archive in place" << path;
        return false;
    }
    // The name now belongs to no partial file, so the destructor must not try to remove it.
    partial.setAutoRemove(false);
    return true;
}

// Stops at the first item that counts. A board without pages, or with nothing but hidden, helper
// or kInvisibleType items, answers false.
bool LmMExportLmba::hasContent()
{
    auto* view = qobject_cast<LmGraphicsView*>(m_view.data());
    if (!view)
        return false;
    const QList<LmGraphicsScene*> pages = view->sceneList();
    for (LmGraphicsScene* page : pages) {
        const QList<QGraphicsItem*> items = page->items();
        for (QGraphicsItem* item : items) {
            if (item->isVisible() && item->type() != kInvisibleType && !LmCoreGraphicsScene::isHelperItem(item))
                return true;
        }
    }
    return false;
}

// ----------------------------------------------------------------- LmMExportImage

QString LmMExportImage::pageImageName(const QString& folder, const QString& prefix, int number, const QString& suffix)
{
    // Folder "/a", prefix "b", number 3 and suffix "png" give "/a/b3Page.png" when the word is not
    // translated. The values go in with one arg() call, so a "%1" inside a folder name is not
    // taken for a place marker.
    const QString word = QCoreApplication::translate("LmMExportImage", "Page");
    return QStringLiteral("%1/%2%3%4.%5").arg(folder, prefix, QString::number(number), word, suffix);
}

QString LmMExportImage::numberedImageName(const QString& folder, const QString& prefix, int number,
                                          const QString& suffix)
{
    // Padded to three digits: 7 becomes "007", while 1000 keeps its four. Names therefore sort in
    // page order up to page 999.
    return QStringLiteral("%1/%2%3.%4").arg(folder, prefix, QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')),
                                             suffix);
}

QImage LmMExportImage::renderPage(LmGraphicsScene* page)
{
    // toSize() rounds to whole pixels, so 1280.6 x 720.2 becomes 1281 x 720. A page without area
    // gives a null picture, which the save task counts as a failure.
    const QSize size = page->normalizedSceneRect().size().toSize();
    if (size.isEmpty())
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; whatever the page does not paint has to be cleared
    // here.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    page->renderSceneThumb(&painter, QRectF(0, 0, size.width(), size.height()));
    painter.end();
    return image;
}

namespace {

// Encodes and saves one rendered page; the picture is the task's own.
class LmSaveImageTask : public QRunnable
{
public:
    // The counter and the semaphore are borrowed from exportImages(), which waits for its tasks
    // before the two go out of scope.
    LmSaveImageTask(QImage image, QString file, QByteArray format, QAtomicInt* failures, QSemaphore* gate)
        : m_image(std::move(image)), m_file(std::move(file)), m_format(std::move(format)), m_failures(failures),
          m_gate(gate)
    {
    }
    void run() override
    {
        // With an empty format, save() gets null and chooses the format from the file name's
        // extension.
        if (m_image.isNull() || !m_image.save(m_file, m_format.isEmpty() ? nullptr : m_format.constData())) {
            qCWarning(lmMemoryBoardLog) << "picture not saved" << m_file;
            m_failures->ref();
        }
        // The pixels are freed before the permit goes back, otherwise the next page could be drawn
        // while this one still takes up memory.
        m_image = QImage();
        // Reached after a failed save too; a permit not returned would in the end block acquire()
        // in exportImages().
        m_gate->release();
    }

private:
    QImage m_image;
    QString m_file;
    QByteArray m_format;
    QAtomicInt* m_failures;
    QSemaphore* m_gate;
};

} // namespace

// A page that fails does not stop the others, and pictures already written stay. The answer is
// true when no save failed, which includes a board without pages.
bool LmMExportImage::exportImages(LmGraphicsView* view, const QString& folder, const QString& prefix,
                                  const QString& suffix, bool numbered)
{
    if (!view || folder.isEmpty())
        return false;
    if (QFileInfo(folder).isFile())
        return false;
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        return false;
    // A pool of its own, so waitForDone() waits for this export's tasks and no others.
    QThreadPool pool;
    // Pages are drawn here, on the GUI thread, and only encoded on the pool;
    // a few pictures wait at most, so memory stays bounded on long boards.
    const int inFlight = qMax(2, pool.maxThreadCount() * 2);
    // Four pool threads give eight permits, and a single thread gives two, so one picture can be
    // drawn while another is being encoded.
    QSemaphore gate(inFlight);
    QAtomicInt failures(0);
    const QByteArray format = suffix.toLatin1();
    const QList<LmGraphicsScene*> pages = view->sceneList();
    for (int i = 0; i < pages.size(); ++i) {
        const QString file = numbered ? numberedImageName(folder, prefix, i + 1, suffix)
                                       : pageImageName(folder, prefix, i + 1, suffix);
        // Taken before renderPage(), so the limit covers the drawing as well as the waiting
        // pictures. When all permits are out, this thread waits here until a task ends.
        gate.acquire();
        auto* task = new LmSaveImageTask(renderPage(pages.at(i)), file, format, &failures, &gate);
        // The pool deletes the task after run(), so the pointer must not be used once start() has
        // been called.
        task->setAutoDelete(true);
        pool.start(task);
    }
    // The failure count is final only after this, and the tasks still point to the locals above
    // until then.
    pool.waitForDone();
    return failures.loadAcquire() == 0;
}

bool LmMExportImage::exportPageImages(LmGraphicsView* view, const QString& folder, const QString& prefix,
                                      const QString& suffix)
{
    return exportImages(view, folder, prefix, suffix, false);
}

bool LmMExportImage::exportNumberedImages(LmGraphicsView* view, const QString& folder, const QString& prefix,
                                          const QString& suffix)
{
    return exportImages(view, folder, prefix, suffix, true);
}

// Writes one PDF page per board page, each in its own size. After an error the loop goes on with
// the next page, but the answer stays false.
bool LmMExportImage::exportPdf(LmGraphicsView* view, const QString& title, const QString& path)
{
    if (!view || path.isEmpty() || QFileInfo(path).isDir())
        return false;
    const QList<LmGraphicsScene*> pages = view->sceneList();
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Vantrel PDF export"));
    QDesktopWidget* desktop = QApplication::desktop();
    const int dpi = desktop ? (desktop->physicalDpiX() + desktop->physicalDpiY()) / 2 : 96;
    // Points per screen pixel: at 96 dpi the factor is 0.75, so a page of 1280 x 720 pixels
    // becomes 960 x 540 points, which the writer's 300 dpi turn into 4000 x 2250 dots. A
    // resolution of zero or less falls back to 96.
    const float scale = 72.0f / float(dpi > 0 ? dpi : 96);
    QPainter painter;
    bool ok = true;
    for (int i = 0; i < pages.size(); ++i) {
        const QSize size = pages.at(i)->normalizedSceneRect().size().toSize();
        const QPageSize pageSize(QSizeF(size.width() * scale, size.height() * scale), QPageSize::Point, QString(),
                                 QPageSize::FuzzyMatch);
        // A page size applies to the page begun next, so it is set before begin() or newPage().
        // FuzzyMatch may settle on a standard size close to the one asked for.
        if (!writer.setPageSize(pageSize))
            ok = false;
        // begin() opens the first page itself; newPage() here as well would leave an empty page in
        // front. If it fails, the next round tries again.
        if (!painter.isActive()) {
            if (!painter.begin(&writer)) {
                qCWarning(lmMemoryBoardLog) << "PDF painter did not begin" << path;
                ok = false;
                continue;
            }
        } else if (!writer.newPage()) {
            ok = false;
        }
        // The area is asked from the device for each page, as the size may have changed and may
        // differ slightly from the computed one.
        pages.at(i)->renderSceneThumb(&painter, QRectF(0, 0, painter.device()->width(), painter.device()->height()));
    }
    // Read before end(), which makes the painter inactive. A board without pages never begins and
    // so ends in false.
    const bool began = painter.isActive();
    if (began && !painter.end())
        ok = false;
    if (!began || !QFileInfo(path).isFile() || QFileInfo(path).size() == 0)
        ok = false;
    return ok;
}

// ------------------------------------------------------------- LmMFileSystemUtils

bool LmMFileSystemUtils::addToZip(const QString& name, const QByteArray& bytes, QuaZipFile* zipFile)
{
    if (!zipFile || !zipFile->getZip())
        return false;
    QuaZip* zip = zipFile->getZip();
    QuaZipNewInfo info(name);
    info.setPermissions(newFilePermissions());
    // The negative window size asks zlib for a bare deflate stream without its own header, which
    // is the form zip entries hold.
    if (!zipFile->open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED, Z_DEFAULT_COMPRESSION, false, -MAX_WBITS, 8,
                       Z_DEFAULT_STRATEGY)) {
        qCWarning(lmMemoryBoardLog) << "Compression of" << name << "failed. Cause: outFile.open(): " << zip->getZipError();
        return false;
    }
    // A short write counts as a failure, but the entry is closed before the result is judged,
    // because the caller uses the same object for its next file.
    const bool written = zipFile->write(bytes) == bytes.size() && zip->getZipError() == 0;
    zipFile->close();
    // Closing writes out the rest of the compressed data, so some errors show up only now.
    if (!written || zipFile->getZipError() != 0 || zip->getZipError() != 0) {
        qCWarning(lmMemoryBoardLog) << "Compression of" << name << "failed:" << zip->getZipError();
        return false;
    }
    return true;
}

// Walks the folder depth first and stops at the first failure. The prefix has to end in a slash:
// "res/" with file "a.png" in sub-folder "img" gives "res/img/a.png". Links are left out, and an
// empty folder leaves no entry.
bool LmMFileSystemUtils::compressDirInZip(const QDir& dir, const QString& prefix, QuaZipFile* zipFile)
{
    if (!zipFile || !zipFile->getZip())
        return false;
    QuaZip* zip = zipFile->getZip();
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::AllDirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Unsorted);
    for (const QFileInfo& info : entries) {
        if (info.isDir()) {
            if (!compressDirInZip(QDir(info.filePath()), prefix + info.fileName() + QLatin1Char('/'), zipFile))
                return false;
            continue;
        }
        if (!info.isFile())
            continue;
        QFile in(info.filePath());
        if (!in.open(QIODevice::ReadOnly)) {
            qCWarning(lmMemoryBoardLog) << "Compression of file" << info.fileName()
                                        << " failed. Cause: inFile.open(): " << in.errorString();
            return false;
        }
        qCDebug(lmMemoryBoardLog) << "will open" << prefix << info.fileName() << info.filePath();
        // The first argument is the name inside the archive, the second the file on disk that
        // supplies the entry's time.
        if (!zipFile->open(QIODevice::WriteOnly, QuaZipNewInfo(prefix + info.fileName(), info.filePath()), nullptr, 0,
                           Z_DEFLATED, Z_DEFAULT_COMPRESSION, false, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY)) {
            qCWarning(lmMemoryBoardLog) << "Compression of file" << info.fileName()
                                        << " failed. Cause: outFile.open(): " << zip->getZipError();
            return false;
        }
        bool written = true;
        // A file of 10 MiB goes through in pieces of 4, 4 and 2 MiB; an empty file skips the loop
        // and gives an empty entry.
        while (!in.atEnd()) {
            const QByteArray chunk = in.read(kChunk);
            // A read error also yields an empty piece. Writing it would pass the size check below,
            // and the loop could run on without reaching the end.
            if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
                written = false;
                break;
            }
            if (zipFile->write(chunk) != chunk.size()) {
                written = false;
                break;
            }
        }
        // The entry is closed on this path too, so the shared object is not left open when the
        // packer closes the archive.
        if (!written || zip->getZipError() != 0) {
            qCWarning(lmMemoryBoardLog) << "Compression of file" << info.fileName()
                                        << " failed. Cause: outFile.write(): " << zip->getZipError();
            in.close();
            zipFile->close();
            return false;
        }
        zipFile->close();
        if (zipFile->getZipError() != 0 || zip->getZipError() != 0) {
            qCWarning(lmMemoryBoardLog) << "Compression of file" << info.fileName()
                                        << " failed. Cause: outFile.close(): " << zipFile->getZipError();
            return false;
        }
        in.close();
    }
    return true;
}
