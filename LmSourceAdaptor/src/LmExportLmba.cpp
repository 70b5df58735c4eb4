#include "LmExportLmba.h"

#include "LmImportLmba.h"
#include "LmLessonUnpack.h"
#include "LmPackGate.h"
#include "LmWorkerWait.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmItem.h"
#include "LmMainController.h"
#include "LmPageThumbnails.h"
#include "LmQtConvert.h"
#include "LmThreadPool.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUndoCommand>

#include <future>
#include <memory>
#include <vector>

const qint64 LmExportLmba::kMaxListSize = Q_INT64_C(64) * 1024 * 1024;

namespace {

QJsonArray mainArray()
{
    return QJsonArray{QStringLiteral("main.xml"), QStringLiteral("allFiles.json")};
}

QStringList toStrings(const QJsonArray& array)
{
    QStringList list;
    for (const QJsonValue& v : array)
        list << v.toString();
    return list;
}

QJsonArray toArray(const QStringList& list)
{
    QJsonArray array;
    for (const QString& s : list)
        array.append(s);
    return array;
}

qint64 syncTimes(const QJsonValue& value)
{
    const QString text = value.toString();
    if (text.isEmpty())
        return 0;
    for (const QChar ch : text) {
        if (!ch.isDigit() || ch.unicode() > 127)
            return 0;
    }
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    return ok ? n : 0;
}

// Writes one file of the document folder; a failure fails the save.
bool writeText(const QString& path, const QByteArray& bytes)
{
    if (LmFileSystemUtils::writeFolderFile(path, bytes))
        return true;
    qWarning() << "LmExportLmba: cannot write" << QDir::toNativeSeparators(path);
    return false;
}

} // namespace

// The files of one folder write, written on the task pool while the board's
// thread makes the next one; wait() before the folder is read.
class LmExportLmba::FolderWrites
{
public:
    ~FolderWrites() { wait(); }
    // Writes bytes to path; the file's archive entry is made beside it.
    void add(const QString& path, const QByteArray& bytes)
    {
        auto work = [path, bytes]() {
            if (!writeText(path, bytes))
                return false;
            LmFileSystemUtils::keepWrittenEntry(path, bytes);
            return true;
        };
        std::future<bool> f = rtc::LmThreadPool::getInstance().commit(work);
        if (f.valid())
            m_running.push_back(std::move(f));
        else
            m_ok = work() && m_ok;
    }
    // Whether every file was written.
    bool wait()
    {
        for (std::future<bool>& f : m_running)
            m_ok = f.get() && m_ok;
        m_running.clear();
        return m_ok;
    }

private:
    std::vector<std::future<bool>> m_running;
    bool m_ok = true;
};

LmExportLmba::LmExportLmba(QObject* parent) : LmExportAdaptor(parent)
{
}

LmExportLmba::~LmExportLmba()
{
}

QString LmExportLmba::fileFilter()
{
    return tr("Vantrel Board File Format (") + QStringLiteral("*.") + suffix() + QStringLiteral(")");
}

QString LmExportLmba::suffix()
{
    return QStringLiteral("lmba");
}

void LmExportLmba::onProgress(const QString& name, int current, int total)
{
    Q_UNUSED(name)
    emit progress(current, total);
}

void LmExportLmba::cancel()
{
    m_cancelled = true;
    if (m_running)
        m_running->store(true);
    LmFileSystemUtils::stopEarlyPack(m_early);
    LmFileSystemUtils::stopEarlyPack(m_earlyFinishing);
}

void LmExportLmba::dropEarlyPack()
{
    if (!m_early)
        return;
    LmFileSystemUtils::stopEarlyPack(m_early);
    m_early.reset();
    LmPackGate::instance()->leave();
}

bool LmExportLmba::exportDir(const QString& folder)
{
    m_cancelled = false;
    const LmFileSystemUtils::CancelFlag previous = m_running;
    m_running = LmFileSystemUtils::newCancelFlag();
    LmPackGate::instance()->waitIdle();
    m_docFolder = QDir(folder).absolutePath();
    bool ok = !folder.isEmpty();
    for (const QString& sub : {QString(), QStringLiteral("/res"), QStringLiteral("/sliders"), QStringLiteral("/thumbnail")})
        ok = ok && LmFileSystemUtils::ensureRealDir(QDir::toNativeSeparators(m_docFolder + sub));
    // A prepared folder is written whole every time; the pages' own state
    // belongs to the open document's folder.
    m_clearPageFlags = false;
    ok = ok && writeDocument();
    m_running = previous;
    return ok && !m_cancelled;
}

bool LmExportLmba::exportFolder(const QString& file, const QString& folder, const QString& resFolder,
                                const QString& suffix)
{
    Q_UNUSED(suffix)
    if (file.isEmpty())
        return true;
    return compareFile(file, folder, resFolder);
}

bool LmExportLmba::exportFolder(const QString& file, const QString& folder, const QString& suffix)
{
    Q_UNUSED(suffix)
    if (file.isEmpty())
        return true;
    return compareFile(file, folder);
}

bool LmExportLmba::exportFile(const QString& file)
{
    m_cancelled = false;
    const LmFileSystemUtils::CancelFlag previous = m_running;
    const LmFileSystemUtils::CancelFlag flag = LmFileSystemUtils::newCancelFlag();
    m_running = flag;
    LmPackGate::instance()->waitIdle();

    m_docFolder = LmFileSystemUtils::searchPathFolder(QStringLiteral("coursewarePath"));
    if (m_docFolder.isEmpty()) {
        m_running = previous;
        qWarning() << "LmExportLmba::exportFile: no document folder";
        return false;
    }
    m_clearPageFlags = true;
    // Saved over the archive this writer made last from the same folder: the
    // copy of its unchanged bytes made after that save is used (or, where
    // there is none, made now while the folder is written). A copy of
    // another file, or of one changed since, is dropped.
    const QString target = file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath();
    bool appendable = false;
    if (!target.isEmpty()) {
        if (m_lastPack.archive == target && m_lastPack.folder == QDir(m_docFolder).absolutePath()
            && LmFileSystemUtils::stampOf(target) == m_lastPack.archiveStamp) {
            appendable = !m_lastPack.entries.isEmpty();
            if (!m_ahead && LmFileSystemUtils::appendMayPay(m_lastPack.entries, m_lastPack.archiveStamp.size))
                m_ahead = LmFileSystemUtils::startPrefixCopy(target);
        } else {
            m_ahead.reset();
        }
    }
    // An archive written whole is begun at once: its resources are packed
    // while the pages are written, and the rest follows.
    dropEarlyPack();
    if (!target.isEmpty() && !appendable) {
        LmLessonUnpack::finishFolder(m_docFolder);
        LmPackGate::instance()->enter();
        m_early = LmFileSystemUtils::startEarlyPack(target, m_docFolder, "LmExportLmba");
        if (!m_early)
            LmPackGate::instance()->leave();
    }
    const bool written = writeDocument();
    const QList<QPointer<LmGraphicsScene>> scenes = m_writtenScenes;
    m_clearPageFlags = false;
    if (!written || m_cancelled || flag->load()) {
        dropEarlyPack();
        restorePageFlags(scenes);
        m_running = previous;
        return false;
    }
    if (file.isEmpty()) {
        m_running = previous;
        return true;
    }
    m_running = flag;
    const bool ok = compareFile(file, m_docFolder);
    // (compareFile took the early pack; one it did not take goes now.)
    dropEarlyPack();
    m_running = previous;
    if (!ok) {
        restorePageFlags(scenes);
        return false;
    }
    // The copy for the next save of the lesson, made while the teacher goes
    // on (none for a lesson always written whole).
    if (m_lastPack.archive == target
        && LmFileSystemUtils::appendMayPay(m_lastPack.entries, m_lastPack.archiveStamp.size))
        m_ahead = LmFileSystemUtils::startPrefixCopy(target);
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    m_savedUndoCommand = view ? view->currentUndoCommand() : nullptr;
    qDebug() << "LmExportLmba::exportFile saved at undo command" << m_savedUndoCommand;
    return true;
}

void LmExportLmba::restorePageFlags(const QList<QPointer<LmGraphicsScene>>& scenes)
{
    // The pages are in the folder but not in a saved archive: the next save
    // reports them as changed again.
    for (const QPointer<LmGraphicsScene>& scene : scenes) {
        if (scene)
            scene->setModified(true);
    }
}

bool LmExportLmba::compareFile(const QString& file, const QString& folder)
{
    return pack(file, folder, nullptr);
}

bool LmExportLmba::compareFile(const QString& file, const QString& folder, const QString& resFolder)
{
    return pack(file, folder, &resFolder);
}

bool LmExportLmba::pack(const QString& file, const QString& folder, const QString* resFolder)
{
    qDebug() << "LmExportLmba::compareFile" << __LINE__ << QDateTime::currentDateTime();
    const bool ownFlag = !m_running;
    const LmFileSystemUtils::CancelFlag flag = ownFlag ? LmFileSystemUtils::newCancelFlag() : m_running;
    if (ownFlag)
        m_running = flag;
    const QString target = QFileInfo(file).absoluteFilePath();
    const QString source = QDir(folder).absolutePath();
    const bool withRes = resFolder != nullptr;
    const QString res = withRes ? *resFolder : QString();
    const QStringList names = m_resourceNames;
    LmProcessingProgressListener* listener = this;
    const std::shared_ptr<LmFileSystemUtils::PrefixCopy> ahead = withRes ? nullptr : m_ahead;
    m_ahead.reset();

    // Whole-folder mode over the archive this writer made last from the same
    // folder, untouched since: unchanged entries stay where they are.
    LmFileSystemUtils::PackRecord previous;
    if (!withRes && m_lastPack.archive == target && m_lastPack.folder == source
        && LmFileSystemUtils::stampOf(target) == m_lastPack.archiveStamp)
        previous = m_lastPack.entries;
    m_lastPack = LastPack();
    auto record = std::make_shared<LmFileSystemUtils::PackRecord>();

    // The pack begun for this archive (exportFile) holds the gate already.
    std::shared_ptr<LmFileSystemUtils::EarlyPack> early;
    if (!withRes && LmFileSystemUtils::earlyPackIsFor(m_early, target) && m_docFolder == source) {
        early.swap(m_early);
        m_earlyFinishing = early;
    }
    if (!withRes)
        LmLessonUnpack::finishFolder(source);
    LmPackGate* gate = LmPackGate::instance();
    if (!early)
        gate->enter();
    const bool ok = lmRunInWorker([=]() {
        LmFileSystemUtils::CancelScope scope(flag);
        bool packed = false;
        if (early)
            packed = LmFileSystemUtils::finishEarlyPack(early, listener, record.get());
        else if (!QFileInfo(source).isDir())
            packed = false;
        else if (withRes)
            packed = LmFileSystemUtils::packFolderAtomically(target, [&](QuaZipFile* zipFile) {
                return LmFileSystemUtils::compressDocDirInZip(QDir(source), QString(), zipFile, true, res, listener,
                                                              names);
            }, "LmExportLmba");
        else
            packed = LmFileSystemUtils::packDocFolder(target, source, listener, previous, record.get(), "LmExportLmba",
                                                      nullptr, ahead);
        gate->leave();
        return packed && !flag->load();
    });
    if (early)
        m_earlyFinishing.reset();
    // Entries made for this pack and not taken (a folder written but not
    // packed, the teaching board's hand-over) are not kept longer.
    LmFileSystemUtils::forgetWrittenEntries();
    if (ownFlag)
        m_running.reset();
    if (ok && !withRes) {
        m_lastPack.archive = target;
        m_lastPack.folder = source;
        m_lastPack.archiveStamp = LmFileSystemUtils::stampOf(target);
        m_lastPack.entries = *record;
    }
    return ok;
}

bool LmExportLmba::writeDocument()
{
    m_writtenScenes.clear();
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    if (!view || m_docFolder.isEmpty())
        return false;
    // A lesson opened lately may still be unpacking into the folder: the
    // pages not written now are carried over as its files are.
    QString unpackError;
    if (!LmLessonUnpack::finishFolder(m_docFolder, &unpackError))
        qWarning() << "LmExportLmba: the lesson's folder is not complete:" << unpackError;
    const QString headerPath = QDir::toNativeSeparators(m_docFolder + QStringLiteral("/main.xml"));
    if (!view->isModified() && QFileInfo(headerPath).isFile())
        return true;
    bool ok = true;
    for (const QString& sub : {QStringLiteral("/res"), QStringLiteral("/sliders"), QStringLiteral("/thumbnail")})
        ok = LmFileSystemUtils::ensureRealDir(QDir::toNativeSeparators(m_docFolder + sub)) && ok;
    if (!ok)
        return false;

    // The active page's file gets the view as it is now.
    view->saveViewState();
    for (auto it = m_pageResources.begin(); it != m_pageResources.end();) {
        if (it->scene)
            ++it;
        else
            it = m_pageResources.erase(it);
    }

    // Entries kept from a write before are of files written since.
    LmFileSystemUtils::forgetWrittenEntries();
    QJsonArray sliders, res, thumbnail;
    QStringList writtenSliders, writtenThumbnails;
    m_resourceNames.clear();
    // The files go to the disk side by side while the next page is made.
    FolderWrites writes;
    // Pages not built yet are carried over as their files are, never built
    // for the save; the resources they name are among those the folder
    // listed when it was opened or saved last.
    const QList<LmGraphicsScene*> scenes = view->sceneListAsListed();
    m_carriedResources.clear();
    for (LmGraphicsScene* scene : scenes) {
        if (!view->isSceneBuilt(scene)) {
            m_carriedResources = listedResources();
            break;
        }
    }
    for (LmGraphicsScene* scene : scenes) {
        if (m_cancelled)
            continue;
        const PageResult r = writePage(scene, sliders, res, thumbnail, writes);
        if (r == PageResult::Written) {
            writtenSliders << sliders.last().toString();
            writtenThumbnails << thumbnail.last().toString();
        } else if (r == PageResult::Failed) {
            ok = false;
        }
    }

    startThumbnails();

    // Header.
    view->saveViewState();
    LmMainController* c = LmMainController::getInstance();
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    const QSize size = view->getDocumentSize();
    LmQtConvert::setAttributeDomVariant(root, QStringLiteral("count"), scenes.size());
    LmQtConvert::setAttributeDomVariant(root, QStringLiteral("version"), c->getVersionInfo());
    LmQtConvert::setAttributeDomVariant(root, QStringLiteral("datetime"), QDateTime::currentDateTime().toMSecsSinceEpoch());
    LmQtConvert::setAttributeDomVariant(root, QStringLiteral("width"), size.width());
    LmQtConvert::setAttributeDomVariant(root, QStringLiteral("height"), size.height());
    LmQtConvert::setAttributeDomVariant(root, QStringLiteral("coursewareId"), c->getDocumentId());
    LmQtConvert::setAttributeDomVariant(root, QStringLiteral("minVersion"), QStringLiteral("2.0.0"));
    QDomElement sliderList;
    LmQtConvert::createDomElement(&doc, &root, sliderList, QStringLiteral("sliders"));
    for (LmGraphicsScene* scene : scenes)
        LmQtConvert::insertDomString(&doc, &sliderList, QStringLiteral("slider"), LmItem::uuidText(scene->uuid()));
    writes.add(headerPath, doc.toByteArray(4));

    // File lists: what the folder holds, and what this write changed.
    const QString allPath = QDir::toNativeSeparators(m_docFolder + QStringLiteral("/allFiles.json"));
    qint64 times = 0;
    QStringList delSliders, delThumbnail;
    if (LmFileSystemUtils::isPlainFileInside(allPath, m_docFolder) && QFileInfo(allPath).size() <= kMaxListSize) {
        QFile f(allPath);
        if (f.open(QIODevice::ReadOnly)) {
            const QJsonObject old = QJsonDocument::fromJson(f.readAll()).object();
            f.close();
            times = syncTimes(old.value(QStringLiteral("coursewareSyncTimes")));
            delSliders = toStrings(old.value(QStringLiteral("sliders")).toArray());
            delThumbnail = toStrings(old.value(QStringLiteral("thumbnail")).toArray());
            const QStringList oldDelSliders = toStrings(old.value(QStringLiteral("delSliders")).toArray());
            const QStringList oldDelThumbnail = toStrings(old.value(QStringLiteral("delThumbnail")).toArray());
            for (const QJsonValue& v : qAsConst(sliders)) {
                const int i = delSliders.indexOf(v.toString());
                if (i >= 0) {
                    delSliders.removeAt(i);
                    if (i < delThumbnail.size())
                        delThumbnail.removeAt(i);
                }
            }
            for (int i = 0; i < oldDelSliders.size(); ++i) {
                if (!delSliders.contains(oldDelSliders.at(i))) {
                    delSliders << oldDelSliders.at(i);
                    delThumbnail << oldDelThumbnail.value(i);
                }
            }
        }
    }
    QJsonObject all;
    all.insert(QStringLiteral("main"), mainArray());
    all.insert(QStringLiteral("sliders"), sliders);
    all.insert(QStringLiteral("res"), res);
    all.insert(QStringLiteral("thumbnail"), thumbnail);
    all.insert(QStringLiteral("coursewareSyncTimes"), QString::number(times + 1));
    ok = writeText(allPath, QJsonDocument(all).toJson()) && ok;

    QJsonObject need;
    if (!writtenSliders.isEmpty() || !delSliders.isEmpty())
        need.insert(QStringLiteral("main"), mainArray());
    if (!writtenSliders.isEmpty()) {
        need.insert(QStringLiteral("sliders"), toArray(writtenSliders));
        need.insert(QStringLiteral("thumbnail"), toArray(writtenThumbnails));
    }
    if (!delSliders.isEmpty()) {
        need.insert(QStringLiteral("delSliders"), toArray(delSliders));
        need.insert(QStringLiteral("delThumbnail"), toArray(delThumbnail));
    }
    writes.add(QDir::toNativeSeparators(m_docFolder + QStringLiteral("/needSyncFiles.json")),
               QJsonDocument(need).toJson());
    finishThumbnails();
    return writes.wait() && ok;
}

QStringList LmExportLmba::listedResources() const
{
    QStringList names;
    const QString documentFolder = LmFileSystemUtils::searchPathFolder(QStringLiteral("coursewarePath"));
    const QString allPath = QDir::toNativeSeparators(documentFolder + QStringLiteral("/allFiles.json"));
    if (documentFolder.isEmpty() || !LmFileSystemUtils::isPlainFileInside(allPath, documentFolder)
        || QFileInfo(allPath).size() > kMaxListSize)
        return names;
    QFile f(allPath);
    if (!f.open(QIODevice::ReadOnly))
        return names;
    return toStrings(QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("res")).toArray());
}

bool LmExportLmba::carryUnbuiltPage(const QString& id)
{
    const QString documentFolder = QDir(LmFileSystemUtils::searchPathFolder(QStringLiteral("coursewarePath"))).absolutePath();
    const QString from = documentFolder + QStringLiteral("/sliders/") + id + QStringLiteral(".xml");
    // A file whose entry could not be unpacked is carried too: as it came.
    LmLessonUnpack::ensureIn(documentFolder, QStringLiteral("sliders/") + id + QStringLiteral(".xml"));
    if (!LmFileSystemUtils::isPlainFileInside(from, documentFolder))
        return false;
    const QString to = QDir(m_docFolder).absolutePath() + QStringLiteral("/sliders/") + id + QStringLiteral(".xml");
    if (QDir::cleanPath(from) == QDir::cleanPath(to))
        return true;
    // Another folder (a prepared copy): the page file and its thumbnail are copied.
    QFile page(from);
    if (!page.open(QIODevice::ReadOnly) || page.size() > LmImportLmba::kMaxXmlSize
        || !LmFileSystemUtils::writeFileAtomically(to, page.readAll()))
        return false;
    LmFileSystemUtils::carryKeptEntry(from, to);
    const QString thumbFrom = documentFolder + QStringLiteral("/thumbnail/") + id + QStringLiteral(".png");
    QFile thumb(thumbFrom);
    if (LmFileSystemUtils::isPlainFileInside(thumbFrom, documentFolder) && thumb.open(QIODevice::ReadOnly)
        && thumb.size() <= LmImportLmba::kMaxXmlSize)
        LmFileSystemUtils::writeFileAtomically(QDir(m_docFolder).absolutePath() + QStringLiteral("/thumbnail/") + id
                                                   + QStringLiteral(".png"),
                                               thumb.readAll());
    return true;
}

LmExportLmba::PageResult LmExportLmba::writePage(LmGraphicsScene* scene, QJsonArray& sliders, QJsonArray& res,
                                                 QJsonArray& thumbnail, FolderWrites& writes)
{
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    // A page that let go of its content after a change is read back and
    // written as a built one (the resources it names, its file, its thumbnail).
    if (view && !view->isSceneBuilt(scene) && scene->isModified())
        view->buildScene(scene);
    if (view && !view->isSceneBuilt(scene)) {
        // Never built, or let go unchanged since: the page goes as its file is.
        const QString id = LmItem::uuidText(scene->uuid());
        if (carryUnbuiltPage(id)) {
            for (const QString& name : qAsConst(m_carriedResources)) {
                if (!name.isEmpty() && !res.contains(QJsonValue(name)))
                    res.append(name);
                if (!name.isEmpty() && !m_resourceNames.contains(name, Qt::CaseSensitive))
                    m_resourceNames << name;
            }
            sliders.append(id + QStringLiteral(".xml"));
            thumbnail.append(id + QStringLiteral(".png"));
            return PageResult::Unchanged;
        }
        // Its file is not there: the page is read (and says why it cannot be).
        view->buildScene(scene);
    }
    // A page that did not change since it was last asked uses the same resources.
    PageResources& known = m_pageResources[scene];
    if (known.scene != scene || known.revision != scene->contentRevision()) {
        known.scene = scene;
        known.revision = scene->contentRevision();
        known.names = scene->getSceneAllResources();
    }
    const QStringList names = known.names;
    for (const QString& name : names) {
        if (name.isEmpty())
            continue;
        if (!res.contains(QJsonValue(name)))
            res.append(name);
        if (!m_resourceNames.contains(name, Qt::CaseSensitive))
            m_resourceNames << name;
    }
    const QString id = LmItem::uuidText(scene->uuid());
    sliders.append(id + QStringLiteral(".xml"));
    thumbnail.append(id + QStringLiteral(".png"));

    const QString pageFile = QDir::toNativeSeparators(m_docFolder + QStringLiteral("/sliders/") + id + QStringLiteral(".xml"));
    if (!scene->isModified() && LmFileSystemUtils::isPlainFileInside(pageFile, m_docFolder))
        return PageResult::Unchanged;
    // A page that could not be read, with nothing put on it, keeps its file
    // as it came (byte for byte, even where the archive's copy is damaged).
    if (scene->keepsRefusedPage() && carryUnbuiltPage(id)) {
        if (m_clearPageFlags) {
            scene->setModified(false);
            m_writtenScenes << scene;
        }
        return PageResult::Unchanged;
    }

    const QByteArray pageXml = scene->exportPageXml(QDir::toNativeSeparators(m_docFolder + QStringLiteral("/res")));
    writes.add(pageFile, pageXml);

    // The thumbnail: the page's current picture, and its bytes when the
    // background work has encoded them already; the rest is encoded after
    // the page loop, side by side.
    if (LmPageThumbnails* thumbs = view ? view->thumbnails() : nullptr) {
        ThumbJob job;
        job.scene = scene;
        job.picture = thumbs->image(scene);
        job.png = thumbs->currentPng(scene);
        job.file = QDir::toNativeSeparators(m_docFolder + QStringLiteral("/thumbnail/") + id + QStringLiteral(".png"));
        if (!job.picture.isNull())
            m_thumbJobs.append(job);
    }
    if (m_clearPageFlags) {
        scene->setModified(false);
        m_writtenScenes << scene;
    }
    return PageResult::Written;
}

void LmExportLmba::startThumbnails()
{
    QList<ThumbJob> jobs;
    jobs.swap(m_thumbJobs);
    if (jobs.isEmpty())
        return;
    // Encoding and writing run side by side on the task pool. The GUI thread
    // waits without an event loop (finishThumbnails), as for the page files:
    // a save asked for meanwhile must not run in the middle of this one's
    // folder writing.
    for (ThumbJob& job : jobs) {
        auto state = std::make_shared<ThumbJob>(job);
        auto work = [state]() {
            if (state->png.isEmpty()) {
                state->png = LmPageThumbnails::encodePng(state->picture);
                state->encodedHere = true;
            }
            state->written = !state->png.isEmpty() && LmFileSystemUtils::writeFolderFile(state->file, state->png);
            if (state->written)
                LmFileSystemUtils::keepWrittenEntry(state->file, state->png);
        };
        std::future<void> f = rtc::LmThreadPool::getInstance().commit(work);
        if (!f.valid())
            work();
        m_thumbRunning.append(qMakePair(state, f.share()));
    }
}

void LmExportLmba::finishThumbnails()
{
    QList<QPair<std::shared_ptr<ThumbJob>, std::shared_future<void>>> running;
    running.swap(m_thumbRunning);
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    for (const auto& r : qAsConst(running)) {
        if (r.second.valid())
            r.second.wait();
        const ThumbJob& job = *r.first;
        if (!job.written)
            qWarning() << "LmExportLmba: thumbnail not written:" << job.file;
        else if (job.encodedHere && job.scene && view)
            view->thumbnails()->storePng(job.scene, job.picture, job.png);
    }
}

bool LmExportLmba::isNeedExport()
{
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    if (!view)
        return false;
    qDebug() << "LmExportLmba::isNeedExport" << m_savedUndoCommand << view->currentUndoCommand();
    if (m_savedUndoCommand && m_savedUndoCommand == view->currentUndoCommand())
        return false;
    for (LmGraphicsScene* scene : view->sceneListAsListed()) {
        // A page still to be read from the lesson is content of it.
        if (!view->isSceneBuilt(scene))
            return true;
        const QList<QGraphicsItem*> items = scene->items(Qt::DescendingOrder);
        for (QGraphicsItem* item : items) {
            if (item->isVisible() && item->type() != 65540)
                return true;
        }
    }
    return false;
}
