#include "LmImportLmba.h"

#include "LmFileSystemUtils.h"
#include "LmWorkerWait.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmItem.h"
#include "LmMainController.h"
#include "LmQtConvert.h"
#include "LmXmlReader.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>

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

QJsonObject LmImportLmba::infoFromHeader(const QByteArray& bytes)
{
    QJsonObject info;
    QDomDocument doc;
    if (!LmXmlReader::parseDom(&doc, bytes) || doc.isNull())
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
        const QByteArray bytes = entry.read(kMaxXmlSize);
        entry.close();
        if (entry.getZipError() != 0)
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
    const QJsonObject info = getDocumentInfo(file, true);
    if (info.isEmpty())
        return fail(tr("The file is damaged or is no board document."));

    LmMainController* c = LmMainController::getInstance();
    const QString id = QUuid::createUuid().toString(QUuid::Id128);
    // A fresh folder: files of another lesson never end up in this one.
    const QString staging = QDir(c->getCacheDirPath()).absolutePath() + QLatin1Char('/') + id;
    if (QFileInfo::exists(staging))
        QDir(staging).removeRecursively();
    qDebug() << "LmImportLmba::initDir" << "dir" << staging;

    QString error;
    const bool unpacked = lmRunInWorker([&file, &staging, &error]() {
        return LmFileSystemUtils::extractArchive(file, staging, &error);
    });
    const QString previousFolder = m_docFolder;
    m_docFolder = staging;
    QDomDocument header;
    const bool headerOk = unpacked && readXml(staging + QStringLiteral("/main.xml"), &header);
    if (!unpacked || !headerOk) {
        m_docFolder = previousFolder;
        QDir(staging).removeRecursively();
        return fail(unpacked ? tr("The file is damaged or is no board document.") : error);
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
    if (!LmMainController::getInstance()->mainView()) {
        m_docFolder = previousFolder;
        return fail(tr("There is no board to open the document on."));
    }
    LmMainController::getInstance()->setDocumentId(fi.baseName(), absolute);
    return importDocument(page);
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

    view->clearScenes(false, true);
    const QDomElement root = header.documentElement();
    const int width = LmQtConvert::readAttributeDom(root, QStringLiteral("width")).toInt();
    const int height = LmQtConvert::readAttributeDom(root, QStringLiteral("height")).toInt();
    if (width > 0 && height > 0 && width <= kMaxDocumentSide && height <= kMaxDocumentSide)
        view->setDocumentSize(QSize(width, height), true, false);
    else
        qWarning() << "LmImportLmba: document size ignored:" << width << height;
    c->setDocumentVersion(LmQtConvert::readAttributeDom(root, QStringLiteral("version")));

    const QDomElement sliders = root.firstChildElement(QStringLiteral("sliders"));
    QSet<QUuid> seen;
    for (QDomNode node = sliders.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isElement())
            continue;
        const QString pageId = node.toElement().text();
        // A page id is a UUID: it can never name a path outside "sliders".
        const QUuid uuid = QUuid::fromString(pageId);
        if (uuid.isNull()) {
            qWarning() << "LmImportLmba: page id refused:" << pageId.left(80);
            continue;
        }
        const QString pageFile = m_docFolder + QStringLiteral("/sliders/") + pageId + QStringLiteral(".xml");
        if (!LmFileSystemUtils::isPlainFileInside(pageFile, m_docFolder)) {
            qWarning() << "LmImportLmba: page file missing:" << QDir::toNativeSeparators(pageFile);
            continue;
        }
        QFile probe(pageFile);
        if (!probe.open(QIODevice::ReadOnly))
            continue;
        probe.close();

        LmGraphicsScene* scene = view->addImportScene();
        scene->setUuid(uuid);
        importScene(scene);
        if (seen.contains(scene->uuid())) {
            // Two pages with one id would share one page file on the next save.
            scene->setUuid(QUuid::createUuid());
            scene->setModified(true);
        }
        seen.insert(scene->uuid());
        const int index = view->sceneCount() - 1;
        emit view->sigUpdateInactiveSceneThumb(index, view->getThumbPixmap(index));
    }

    const QList<LmGraphicsScene*> scenes = view->sceneList();
    if (!scenes.isEmpty()) {
        view->setActiveScene(page >= 0 && page < scenes.size() ? scenes.at(page) : scenes.first(), false);
        view->updateIndexs();
    }
    c->setSelected();
    return true;
}

void LmImportLmba::importScene(LmGraphicsScene* scene)
{
    if (!scene)
        return;
    const QString pageFile = m_docFolder + QStringLiteral("/sliders/") + LmItem::uuidText(scene->uuid())
        + QStringLiteral(".xml");
    bool opened = LmFileSystemUtils::isPlainFileInside(pageFile, m_docFolder)
        && QFileInfo(pageFile).size() <= kMaxXmlSize;
    QByteArray bytes;
    if (opened) {
        QFile f(QDir::toNativeSeparators(pageFile));
        opened = f.open(QIODevice::ReadOnly);
        if (opened) {
            bytes = f.readAll();
            f.close();
        }
    }
    if (opened) {
        // The page reads its own part (view state, background from "res" only)
        // and hands each core its section, within the bounds of the XML reader.
        QString error;
        LmMainController* c = LmMainController::getInstance();
        const bool parsed = scene->importPageXml(bytes, QDir::toNativeSeparators(m_docFolder + QStringLiteral("/res")), &error);
        qDebug() << "LmImportLmba::importScene" << parsed << error;
        if (!parsed) {
            qWarning() << "LmImportLmba: page refused:" << QDir::toNativeSeparators(pageFile) << error;
            c->showLmToast(tr("A page of the lesson cannot be read: %1").arg(error));
        } else if (!scene->backPixError().isEmpty()) {
            c->showLmToast(tr("The background picture of a page is not shown: %1").arg(scene->backPixError()));
        }
    }
    QCoreApplication::processEvents();
}
