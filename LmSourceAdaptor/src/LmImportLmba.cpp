#include "LmImportLmba.h"

#include "LmFileSystemUtils.h"
#include "LmLeftovers.h"
#include "LmLessonUnpack.h"
#include "LmPageReadAhead.h"
#include "LmWorkerWait.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmItem.h"
#include "LmPageCoreXml.h"
#include "LmPageThumbnails.h"
#include "LmMainController.h"
#include "LmQtConvert.h"
#include "LmXmlReader.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QSet>
#include <QSettings>
#include <QUuid>

#include <limits>
#include <memory>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

const qint64 LmImportLmba::kMaxXmlSize = Q_INT64_C(256) * 1024 * 1024;

namespace {
// Document sizes outside this range are not taken from a file.
const int kMaxDocumentSide = 32767;
}

LmImportLmba::LmImportLmba(QObject* parent) : LmImportAdaptor(parent)
{
}

LmImportLmba::~LmImportLmba()
{
}

QString LmImportLmba::fileFilter()
{
    return tr("Vantrel Board File Format (") + QStringLiteral("*.") + suffix() + QStringLiteral(")");
}

QString LmImportLmba::suffix()
{
    return QStringLiteral("lmba");
}

bool LmImportLmba::fail(const QString& text)
{
    m_error = text;
    qWarning() << "LmImportLmba: the document cannot be opened:" << text;
    LmMainController::getInstance()->showLmToast(tr("The lesson cannot be opened: %1").arg(text));
    return false;
}

bool LmImportLmba::importFile(const QString& file)
{
    m_error.clear();
    if (!initDir(file))
        return false;
    return importDocument(0);
}

namespace {

// A lesson header's id and versions; empty when it is none.
QJsonObject infoFromDom(const QDomDocument& doc)
{
    QJsonObject info;
    if (doc.isNull())
        return info;
    const QDomElement root = doc.firstChildElement(QStringLiteral("root"));
    if (root.isNull())
        return info;
    QString minVersion = LmQtConvert::readAttributeDom(root, QStringLiteral("minVersion"));
    if (minVersion.isEmpty())
        minVersion = QStringLiteral("1.0.0");
    info.insert(QStringLiteral("docId"), LmQtConvert::readAttributeDom(root, QStringLiteral("coursewareId")));
    info.insert(QStringLiteral("docVersion"), LmQtConvert::readAttributeDom(root, QStringLiteral("version")));
    info.insert(QStringLiteral("minVersion"), minVersion);
    return info;
}

} // namespace

QJsonObject LmImportLmba::infoFromHeader(const QByteArray& bytes)
{
    QDomDocument doc;
    if (!LmXmlReader::parseDom(&doc, bytes))
        return QJsonObject();
    return infoFromDom(doc);
}

QJsonObject LmImportLmba::getDocumentInfo(const QString& path, const bool& isArchive)
{
    const QFileInfo fi(path);
    if (isArchive) {
        if (!fi.isFile())
            return QJsonObject();
        QuaZip zip(path);
        zip.setFileNameCodec("UTF-8");
        if (!zip.open(QuaZip::mdUnzip))
            return QJsonObject();
        // The header is exactly the entry "main.xml".
        if (!zip.setCurrentFile(QStringLiteral("main.xml"), QuaZip::csSensitive))
            return QJsonObject();
        QuaZipFile entry(&zip);
        if (!entry.open(QIODevice::ReadOnly))
            return QJsonObject();
        if (entry.usize() < 0 || entry.usize() > kMaxXmlSize) {
            entry.close();
            return QJsonObject();
        }
        // As much as the entry says it holds, and one byte more to see a lie:
        // read(max) would take a buffer of max bytes first.
        const QByteArray bytes = entry.read(entry.usize() + 1);
        entry.close();
        if (entry.getZipError() != 0 || bytes.size() > entry.usize())
            return QJsonObject();
        return infoFromHeader(bytes);
    }
    if (!fi.isDir())
        return QJsonObject();
    const QString header = QDir(path).absolutePath() + QStringLiteral("/main.xml");
    if (!LmFileSystemUtils::isPlainFileInside(header, QDir(path).absolutePath()) || QFileInfo(header).size() > kMaxXmlSize)
        return QJsonObject();
    QFile f(header);
    if (!f.open(QIODevice::ReadOnly))
        return QJsonObject();
    return infoFromHeader(f.readAll());
}

bool LmImportLmba::readXml(const QString& path, QDomDocument* doc, QString* message, int* line) const
{
    if (!LmFileSystemUtils::isPlainFileInside(path, m_docFolder) || QFileInfo(path).size() > kMaxXmlSize)
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    f.close();
    QString error;
    int at = 0;
    const bool parsed = LmXmlReader::parseDom(doc, bytes, &error, &at);
    if (!parsed)
        qWarning() << "LmImportLmba: XML refused:" << QDir::toNativeSeparators(path) << "line" << at << error;
    if (message)
        *message = error;
    if (line)
        *line = at;
    return parsed;
}

bool LmImportLmba::initDir(const QString& file)
{
    m_error.clear();
    LmMainController* c = LmMainController::getInstance();
    // The file is this board's before anything is unpacked: another board
    // that opens it at the same moment is refused (the teacher is told).
    if (!c->claimLessonFile(file)) {
        m_error = QStringLiteral("The lesson is open in another window.");
        qWarning() << "LmImportLmba: the lesson is open in another board:" << file;
        return false;
    }
    const QString id = QUuid::createUuid().toString(QUuid::Id128);
    // A fresh folder: files of another lesson never end up in this one.
    const QString staging = QDir(c->getCacheDirPath()).absolutePath() + QLatin1Char('/') + id;
    if (QFileInfo::exists(staging))
        QDir(staging).removeRecursively();
    qDebug() << "LmImportLmba::initDir" << "dir" << staging;
    // The folder is this board's from the start: no other board's start-up
    // takes it for a leftover.
    LmLeftovers::claimFolder(staging);
    LmFileSystemUtils::ExtractLimits limits = LmFileSystemUtils::extractLimits();
    // The bounds of the group "document", read at once.
    QSettings settings(LmMainController::settingsFilePath(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("document"));
    limits.freeSpacePercent = settings.value(QStringLiteral("unpackFreeSpacePercent"), limits.freeSpacePercent).toInt();
    // A setting that is there (a positive whole number) replaces the bound in force.
    auto setting = [&settings](const char* key, qint64 current, qint64 unit) {
        bool ok = false;
        const qint64 value = settings.value(QLatin1String(key)).toLongLong(&ok);
        return ok && value > 0 && value <= std::numeric_limits<qint64>::max() / unit ? value * unit : current;
    };
    const qint64 megabyte = 1024 * 1024;
    limits.maxUnpackMultiple = setting("unpackMaxMultiple", limits.maxUnpackMultiple, 1);
    limits.maxTotalBytes = setting("unpackMaxMegabytes", limits.maxTotalBytes, megabyte);
    limits.unpackFloorBytes = setting("unpackFloorMegabytes", limits.unpackFloorBytes, megabyte);

    // The lesson shown now goes on unpacking after this one is shown, or
    // again when this one cannot be opened; meanwhile the threads are this one's.
    const std::shared_ptr<LmLessonUnpack> shown =
        LmLessonUnpack::forFolder(LmFileSystemUtils::searchPathFolder(QStringLiteral("coursewarePath")));
    if (shown)
        shown->stop();

    // The archive is checked whole and what every page needs is unpacked;
    // the page files follow while the first page is shown.
    QString error;
    std::shared_ptr<LmLessonUnpack> unpack;
    lmRunInWorker([&file, &staging, &error, &limits, &unpack]() {
        unpack = LmLessonUnpack::open(file, staging, limits, &error);
        return unpack != nullptr;
    });
    const QString previousFolder = m_docFolder;
    m_docFolder = staging;
    QDomDocument header;
    const bool headerOk = unpack && readXml(staging + QStringLiteral("/main.xml"), &header);
    // The lesson's id and versions come from the header it opens with (the
    // archive is read once).
    const QJsonObject info = headerOk ? infoFromDom(header) : QJsonObject();
    const QStringList pageIds = !info.isEmpty() ? readablePages(header) : QStringList();
    // A page that can be read must be there before anything of the board
    // changes: the first one, or the next when it cannot be (a damaged page
    // opens empty with its message and is kept as it came).
    bool firstOk = false;
    QString firstError;
    for (const QString& pageId : pageIds) {
        QString why;
        if (unpack->ensure(QStringLiteral("sliders/") + pageId + QStringLiteral(".xml"), &why)) {
            firstOk = true;
            break;
        }
        if (firstError.isEmpty())
            firstError = why;
    }
    if (!firstOk && !firstError.isEmpty())
        error = firstError;
    if (!firstOk) {
        c->releaseLessonFile(file);
        m_docFolder = previousFolder;
        LmLessonUnpack::stopFolder(staging);
        QDir(staging).removeRecursively();
        LmLeftovers::releaseFolder(staging);
        if (shown)
            shown->startRest(QStringList());
        // No lesson header unpacked: a file that holds none is no lesson; a
        // lesson's archive says why it was not unpacked (a bound passed).
        if (info.isEmpty() && (unpack || getDocumentInfo(file, true).isEmpty()))
            return fail(tr("The file is damaged or is no board document."));
        if (info.isEmpty() || !pageIds.isEmpty())
            return fail(error);
        return fail(tr("None of the document's pages can be read."));
    }

    // Two entries of one name: the last is opened, and a save keeps only it.
    const QStringList duplicates = unpack->duplicateNames();
    if (!duplicates.isEmpty()) {
        qWarning() << "LmImportLmba: entries named more than once:" << duplicates;
        c->showLmToast(tr("The lesson holds more than one entry named %1 (%2 such names); the last one is opened, and "
                          "a save keeps only that one.")
                           .arg(duplicates.first().left(200))
                           .arg(duplicates.size()));
    }
    c->setOriginDocumentId(info.value(QStringLiteral("docId")).toString());
    c->setLocalFilePath(file);
    c->setDocumentId(id, QString());
    c->setDocumentName(QFileInfo(file).completeBaseName());
    const QString folder = LmFileSystemUtils::searchPathFolder(QStringLiteral("coursewarePath"));
    if (QDir::cleanPath(folder) != QDir::cleanPath(staging))
        c->setDocumentId(id, staging);
    m_docFolder = staging;
    return true;
}

bool LmImportLmba::importDir(const QString& folder, const int& page)
{
    qDebug() << "LmImportLmba::importDir" << __LINE__ << folder << page;
    m_error.clear();
    const QFileInfo fi(folder);
    if (folder.isEmpty() || !fi.isDir())
        return fail(tr("The folder does not exist."));
    const QString absolute = fi.absoluteFilePath();
    const QString previousFolder = m_docFolder;
    m_docFolder = absolute;
    QDomDocument header;
    if (!readXml(absolute + QStringLiteral("/main.xml"), &header)) {
        m_docFolder = previousFolder;
        return fail(tr("The file is damaged or is no board document."));
    }
    if (readablePages(header).isEmpty()) {
        m_docFolder = previousFolder;
        return fail(tr("None of the document's pages can be read."));
    }
    if (!LmMainController::getInstance()->mainView()) {
        m_docFolder = previousFolder;
        return fail(tr("There is no board to open the document on."));
    }
    LmMainController::getInstance()->setDocumentId(fi.baseName(), absolute);
    return importDocument(page);
}

QStringList LmImportLmba::readablePages(const QDomDocument& header) const
{
    QStringList pages;
    const std::shared_ptr<LmLessonUnpack> unpack = LmLessonUnpack::forFolder(m_docFolder);
    const QDomElement sliders = header.documentElement().firstChildElement(QStringLiteral("sliders"));
    for (QDomNode node = sliders.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isElement())
            continue;
        const QString pageId = node.toElement().text();
        // A page id is a UUID: it can never name a path outside "sliders".
        if (QUuid::fromString(pageId).isNull()) {
            qWarning() << "LmImportLmba: page id refused:" << pageId.left(80);
            continue;
        }
        const QString pageFile = m_docFolder + QStringLiteral("/sliders/") + pageId + QStringLiteral(".xml");
        // A page file still in the archive is read when its page is built.
        if (unpack) {
            if (unpack->contains(QStringLiteral("sliders/") + pageId + QStringLiteral(".xml")))
                pages << pageId;
            else
                qWarning() << "LmImportLmba: page file missing:" << QDir::toNativeSeparators(pageFile);
            continue;
        }
        if (!LmFileSystemUtils::isPlainFileInside(pageFile, m_docFolder)) {
            qWarning() << "LmImportLmba: page file missing:" << QDir::toNativeSeparators(pageFile);
            continue;
        }
        QFile probe(pageFile);
        if (!probe.open(QIODevice::ReadOnly)) {
            qWarning() << "LmImportLmba: page file unreadable:" << QDir::toNativeSeparators(pageFile);
            continue;
        }
        pages << pageId;
    }
    return pages;
}

bool LmImportLmba::importDocument(const int& page)
{
    LmMainController* c = LmMainController::getInstance();
    LmGraphicsView* view = c->mainView();
    if (!view)
        return fail(tr("There is no board to open the document on."));
    QDomDocument header;
    if (!readXml(m_docFolder + QStringLiteral("/main.xml"), &header))
        return fail(tr("The file is damaged or is no board document."));

    // A document none of whose pages can be read would leave an empty board
    // behind: refuse it before anything of the open board changes.
    const QStringList pageIds = readablePages(header);
    if (pageIds.isEmpty())
        return fail(tr("None of the document's pages can be read."));

    // One page-list change for the whole document.
    view->beginSceneBatch();
    view->clearScenes(false, true);
    const QDomElement root = header.documentElement();
    const int width = LmQtConvert::readAttributeDom(root, QStringLiteral("width")).toInt();
    const int height = LmQtConvert::readAttributeDom(root, QStringLiteral("height")).toInt();
    if (width > 0 && height > 0 && width <= kMaxDocumentSide && height <= kMaxDocumentSide)
        view->setDocumentSize(QSize(width, height), true, false);
    else
        qWarning() << "LmImportLmba: document size ignored:" << width << height;
    c->setDocumentVersion(LmQtConvert::readAttributeDom(root, QStringLiteral("version")));

    // The pages of this open and their ids: two pages with one id would share
    // one page file on the next save, so a page whose id is taken gets a new one.
    // The page files are read ahead of their pages, in page order.
    struct Pages
    {
        QHash<QUuid, LmGraphicsScene*> ids;
        std::unique_ptr<LmPageReadAhead> files;
    };
    const auto pages = std::make_shared<Pages>();
    pages->files.reset(new LmPageReadAhead(m_docFolder, pageIds));
    // The file of the page shown first is read and parsed on a worker while
    // the lesson's pages are made here; its elements are freed there too.
    const int shownIndex = page >= 0 && page < pageIds.size() ? page : 0;
    for (int i = 0; i < pageIds.size(); ++i) {
        const QString pageId = pageIds.at(i);
        const QUuid uuid = QUuid::fromString(pageId);
        LmGraphicsScene* scene = view->addImportScene();
        if (i == 0) {
            // Every page has the same cores: those of the first say which
            // sections are read ahead as a stream.
            pages->files->setStreamedSections(scene->streamedSections());
            pages->files->start(shownIndex);
        }
        const bool taken = pages->ids.contains(uuid);
        scene->setUuid(taken ? QUuid::createUuid() : uuid);
        pages->ids.insert(scene->uuid(), scene);
        view->setSceneBuilder(scene, [pages, i, taken](LmGraphicsScene* s) {
            const QUuid before = s->uuid();
            LmPageReadAhead::PageFile file = pages->files->take(i);
            readPage(s, pages->files->folder(), file);
            LmPageReadAhead::release(std::move(file));
            // The page file may name the page itself.
            const QUuid now = s->uuid();
            if (now != before) {
                pages->ids.remove(before);
                if (pages->ids.value(now, s) != s)
                    s->setUuid(QUuid::createUuid());
                pages->ids.insert(s->uuid(), s);
            }
            if (taken || s->uuid() != now)
                s->setModified(true);
        });
    }
    view->updateIndexs();
    view->endSceneBatch();
    // Pages not shown hold no items: they are written back (when changed)
    // and read again from the document folder.
    view->setSceneReleaser(&LmImportLmba::releasePage);
    // The page list shows the lesson's own pictures of pages not changed.
    view->thumbnails()->setStoredSource(&LmImportLmba::storedThumbnail);

    const int count = view->sceneCount();
    if (count > 0) {
        view->setActiveScene(view->sceneAt(page >= 0 && page < count ? page : 0), false);
    }
    // The shown page is read; the other page files, in page order, and the
    // thumbnails come on the worker.
    if (const std::shared_ptr<LmLessonUnpack> unpack = LmLessonUnpack::forFolder(m_docFolder)) {
        QStringList order;
        order.reserve(pageIds.size());
        for (const QString& pageId : pageIds)
            order << QStringLiteral("sliders/") + pageId + QStringLiteral(".xml");
        // Pages found damaged while the rest is unpacked are named at once,
        // not only when the teacher goes to them.
        const QString folder = m_docFolder;
        unpack->startRest(order, [folder](const QStringList& names) { reportDamagedPages(folder, names); });
    }
    c->setSelected();
    return true;
}

void LmImportLmba::importScene(LmGraphicsScene* scene)
{
    if (!scene)
        return;
    readPage(scene, m_docFolder, LmPageReadAhead::load(m_docFolder, LmItem::uuidText(scene->uuid()), false));
    QCoreApplication::processEvents();
}

std::function<void(LmGraphicsScene*)> LmImportLmba::releasePage(LmGraphicsScene* scene)
{
    LmGraphicsView* view = scene ? scene->getView() : nullptr;
    const QString documentFolder = LmFileSystemUtils::searchPathFolder(QStringLiteral("coursewarePath"));
    if (!view || documentFolder.isEmpty() || !QFileInfo(documentFolder).isDir())
        return {};
    const QString folder = QDir(documentFolder).absolutePath();
    const QString id = LmItem::uuidText(scene->uuid());
    const QString pageName = QStringLiteral("sliders/") + id + QStringLiteral(".xml");
    const QString thumbName = QStringLiteral("thumbnail/") + id + QStringLiteral(".png");
    // A file still in the archive is unpacked first: unpacked later, it
    // would replace what is written now.
    LmLessonUnpack::ensureIn(folder, pageName);
    const QString pageFile = folder + QLatin1Char('/') + pageName;
    if (scene->isModified() || !LmFileSystemUtils::isPlainFileInside(pageFile, folder)) {
        // A page that a save would write only in part (an item shown in part
        // changed so that its rest cannot be kept) stays: a save asks the
        // teacher first.
        if (!LmPageCoreXml::droppedBySave({scene}, QDir::toNativeSeparators(folder + QStringLiteral("/res"))).isEmpty())
            return {};
        for (const QString& sub : {QStringLiteral("/res"), QStringLiteral("/sliders"), QStringLiteral("/thumbnail")}) {
            if (!LmFileSystemUtils::ensureRealDir(QDir::toNativeSeparators(folder + sub)))
                return {};
        }
        LmLessonUnpack::ensureIn(folder, thumbName);
        const QByteArray xml = scene->exportPageXml(QDir::toNativeSeparators(folder + QStringLiteral("/res")));
        if (xml.isEmpty() || !LmFileSystemUtils::writeFolderFile(QDir::toNativeSeparators(pageFile), xml))
            return {};
        // Its picture, as a save writes it.
        LmPageThumbnails* thumbs = view->thumbnails();
        const QImage picture = thumbs->image(scene);
        QByteArray png = thumbs->currentPng(scene);
        if (png.isEmpty() && !picture.isNull()) {
            png = LmPageThumbnails::encodePng(picture);
            thumbs->storePng(scene, picture, png);
        }
        if (!png.isEmpty())
            LmFileSystemUtils::writeFolderFile(QDir::toNativeSeparators(folder + QLatin1Char('/') + thumbName), png);
    }
    return [folder, id](LmGraphicsScene* s) { readPage(s, folder, LmPageReadAhead::load(folder, id, false), false); };
}

std::function<QByteArray()> LmImportLmba::storedThumbnail(LmGraphicsScene* scene)
{
    const QString documentFolder = LmFileSystemUtils::searchPathFolder(QStringLiteral("coursewarePath"));
    if (!scene || documentFolder.isEmpty())
        return {};
    const QString folder = QDir(documentFolder).absolutePath();
    const QString name = QStringLiteral("thumbnail/") + LmItem::uuidText(scene->uuid()) + QStringLiteral(".png");
    return [folder, name]() {
        // Still in the archive: unpacked now (or waited for).
        if (!LmLessonUnpack::ensureIn(folder, name))
            return QByteArray();
        const QString path = folder + QLatin1Char('/') + name;
        QFile file(path);
        if (!LmFileSystemUtils::isPlainFileInside(path, folder) || !file.open(QIODevice::ReadOnly))
            return QByteArray();
        return file.readAll();
    };
}

void LmImportLmba::reportDamagedPages(const QString& folder, const QStringList& names)
{
    LmMainController* c = LmMainController::getInstance();
    LmGraphicsView* view = c->mainView();
    // Only while the lesson is the one shown.
    if (!view || !LmLessonUnpack::forFolder(folder)
        || QDir::cleanPath(LmFileSystemUtils::searchPathFolder(QStringLiteral("coursewarePath"))) != QDir::cleanPath(folder))
        return;
    QSet<QString> ids;
    for (const QString& name : names) {
        if (name.startsWith(QLatin1String("sliders/")) && name.endsWith(QLatin1String(".xml")))
            ids.insert(name.mid(8, name.size() - 12));
    }
    QStringList numbers;
    const QList<LmGraphicsScene*> pages = view->sceneListAsListed();
    for (int i = 0; i < pages.size(); ++i) {
        // A page built already said so itself.
        if (ids.contains(LmItem::uuidText(pages.at(i)->uuid())) && !view->isSceneBuilt(pages.at(i)))
            numbers << QString::number(i + 1);
    }
    if (numbers.isEmpty())
        return;
    qWarning() << "LmImportLmba: damaged pages:" << numbers;
    c->showLmToast(tr("Damaged pages of the lesson cannot be shown: %1. They are kept unchanged in the lesson.")
                       .arg(numbers.join(QStringLiteral(", "))));
}

int LmImportLmba::pageNumberOf(LmGraphicsScene* scene)
{
    LmGraphicsView* view = scene ? scene->getView() : nullptr;
    if (!view)
        view = LmMainController::getInstance()->mainView();
    return view ? view->indexOfScene(scene) + 1 : 0;
}

void LmImportLmba::readPage(LmGraphicsScene* scene, const QString& folder, const LmPageReadAhead::PageFile& file,
                            bool tell)
{
    LmMainController* c = LmMainController::getInstance();
    auto toast = [c, tell](const QString& text) {
        if (tell)
            c->showLmToast(text);
    };
    const int number = pageNumberOf(scene);
    if (!file.unpacked) {
        // What the unpack left of the file stands for it; a save writes the
        // archive's entry back as it came.
        scene->keepUnreadPage(file.bytes);
        toast(tr("Page %1 of the lesson cannot be read: %2 The page is kept unchanged in the lesson as long "
                          "as nothing is put on it.")
                           .arg(number)
                           .arg(file.unpackError));
        return;
    }
    if (file.opened) {
        // The page reads its own part (view state, background from "res" only)
        // and hands each core its section, within the bounds of the XML reader.
        QString error;
        const quint64 partlyShownBefore = LmItem::partlyShownCount();
        const bool parsed = scene->importPageAhead(file.bytes, file.ahead,
                                                   QDir::toNativeSeparators(folder + QStringLiteral("/res")), &error);
        qDebug() << "LmImportLmba::importScene" << parsed << error;
        if (!parsed) {
            qWarning() << "LmImportLmba: page refused:" << LmItem::uuidText(scene->uuid()) << error;
            toast(tr("Page %1 of the lesson cannot be read: %2 The page is kept unchanged in the lesson "
                              "as long as nothing is put on it.")
                               .arg(number)
                               .arg(error));
        } else if (!scene->backPixError().isEmpty()) {
            toast(tr("The background picture of a page is not shown: %1").arg(scene->backPixError()));
        }
        // Items past what a page shows, and items shown in part, say so; the
        // lesson keeps them whole unless they are changed.
        if (parsed && scene->keptElementCount() > 0) {
            toast(tr("Page %1 holds %2 more items than a page shows; they are not shown and are kept "
                              "unchanged in the lesson.")
                               .arg(number)
                               .arg(scene->keptElementCount()));
        }
        // Items the page does not show at all.
        const QStringList refused = scene->refusedReasons();
        if (parsed && !refused.isEmpty()) {
            toast(tr("Page %1: %2 It is not shown and is kept unchanged in the lesson.")
                               .arg(number)
                               .arg(refused.size() == 1 ? refused.first()
                                                        : tr("%1 items cannot be shown (%2).")
                                                              .arg(refused.size())
                                                              .arg(refused.first())));
        }
        // Items shown in part were made only if the count grew.
        if (parsed && LmItem::partlyShownCount() != partlyShownBefore) {
            for (QGraphicsItem* item : scene->items()) {
                const auto* lm = dynamic_cast<const LmItem*>(item);
                if (lm && !lm->notShown().isEmpty()) {
                    toast(tr("Page %1: %2 The rest is not shown and is kept in the lesson.")
                                       .arg(number)
                                       .arg(lm->notShown()));
                    break;
                }
            }
        }
    }
}
