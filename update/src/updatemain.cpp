// The update controller: the description file, checksums, downloads and
// the server's version reply (the install is in updateinstall.cpp).
#include "updatemain.h"

#include "md5check.h"
#include "updatedownloader.h"
#include "updatepaths.h"
#include "updateprompt.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace {

const char kDefaultDownloadPage[] = "https://board.vantrel.example/download.html#download";
// Upper limit for the whole version request; a shorter total timeout set by setTimeouts() wins.
const int kVersionTimeoutMs = 30000;

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// The catalogue installLanguage put in, replaced by its next call.
QTranslator*& installedCatalogue()
{
    // Handed out as a reference to the pointer, so installLanguage() can replace the stored value
    // through it.
    static QTranslator* catalogue = nullptr;
    return catalogue;
}

} // namespace

// Loads the catalogue for the board's language. The previous one is removed before the new one is
// tried, so after a failed load the untranslated source texts are shown.
bool UpdateMain::installLanguage()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    QTranslator*& current = installedCatalogue();
    if (current) {
        QCoreApplication::removeTranslator(current);
        delete current;
        current = nullptr;
    }
    auto* catalogue = new QTranslator(app);
    if (!catalogue->load(QStringLiteral(":/trans/update_") + LmUpdatePaths::boardLanguage())) {
        delete catalogue;
        return false;
    }
    QCoreApplication::installTranslator(catalogue);
    current = catalogue;
    return true;
}

UpdateMain::UpdateMain(QObject* parent)
    : QObject(parent)
{
    // The language is the one of the board's settings when the updater
    // starts.
    static bool languageSet = false;
    // Done once per process, by the first controller built while an application object exists.
    // Without one the flag stays unset, and a later controller tries again.
    if (!languageSet && QCoreApplication::instance()) {
        languageSet = true;
        installLanguage();
    }
    // This one downloader serves the full package; file mode creates a separate one per file in
    // downFiles(). The digest worker is shared by both modes, and m_checking tells whose result
    // comes back.
    md5Check = new Md5Check(this);
    downloader = new UpdateDownloader(this);
    connect(md5Check, &Md5Check::checkProgress, this, &UpdateMain::onCheckProgress);
    connect(md5Check, &Md5Check::checkedFinished, this, &UpdateMain::onCheckedFinished);
    connect(downloader, &UpdateDownloader::downloadProgress, this, &UpdateMain::onDownloadProgress);
    connect(downloader, &UpdateDownloader::finished, this, &UpdateMain::onDownFinished);
}

UpdateMain::~UpdateMain()
{
    // The worker has to end before it is destroyed as a child of this object, because Qt does not
    // allow a running thread to be deleted.
    md5Check->requestInterruption();
    md5Check->wait();
    // Ended in the middle of a download (the dialog closed): nothing of it
    // stays; the downloader removes the file it was writing.
    if (m_downloadRunning && !isDown && !updateDir.isEmpty())
        removeDir(updateDir);
}

// Must come before the other steps: it creates the settings object and the staging path, and
// without settings the queries return false and downloads find no valid lists. It may be called
// again for another folder.
void UpdateMain::setAppDir(const QString& dir)
{
    m_appDir = QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
    updateDir = LmUpdatePaths::defaultWorkDir(m_appDir);
    QDir().mkpath(QFileInfo(updateDir).absolutePath());

    const QString iniPath = LmUpdatePaths::updateIniPath();
    QDir().mkpath(QFileInfo(iniPath).absolutePath());
    delete settings;
    settings = new QSettings(iniPath, QSettings::IniFormat, this);
    settings->setIniCodec("UTF-8");
    exeName = settings->value(QStringLiteral("exe/exeName")).toString();

    // The limits a teacher's admin may set, in the board's settings file.
    const QSettings board(LmUpdatePaths::boardSettingsPath(), QSettings::IniFormat);
    // A missing or non-numeric value leaves ok false and selects the default. The unsized cap must
    // be above 0, while 0 is accepted for the free space and switches that reserve off.
    bool ok = false;
    const qint64 unsized = board.value(QStringLiteral("update/maxUnsizedBytes")).toLongLong(&ok);
    m_unsizedCap = ok && unsized > 0 ? unsized : UpdateDownloader::DefaultUnsizedBytes;
    const qint64 minFree = board.value(QStringLiteral("update/minFreeBytes")).toLongLong(&ok);
    m_minFreeBytes = ok && minFree >= 0 ? minFree : UpdateDownloader::DefaultMinFreeBytes;
    // These go to the package downloader at once; the downloaders made per file get the stored
    // members in downFiles().
    downloader->setUnsizedCap(m_unsizedCap);
    downloader->setMinFreeBytes(m_minFreeBytes);
}

// The values are kept as well as passed on, because each file of an update gets a new downloader
// that has to be given them again.
void UpdateMain::setTimeouts(int idleTimeoutMs, int totalTimeoutMs)
{
    m_idleTimeoutMs = idleTimeoutMs;
    m_totalTimeoutMs = totalTimeoutMs;
    downloader->setTimeouts(idleTimeoutMs, totalTimeoutMs);
}

void UpdateMain::setMinimumRate(qint64 bytesPerSecond, int windowMs)
{
    m_minRate = bytesPerSecond;
    m_rateWindowMs = windowMs;
    downloader->setMinimumRate(bytesPerSecond, windowMs);
}

// Loads the update that handleVersionReply() saved, so a later run of the updater can continue
// with it. It replaces the lists in memory and checks them again, since the ini file may have
// changed in between.
void UpdateMain::readUpdateSection()
{
    if (!settings) {
        qWarning() << "update: no program folder set";
        // With this false, checkUpdateFiles() and installUpdate() refuse to go on.
        m_listsOk = false;
        return;
    }
    settings->beginGroup(QStringLiteral("update"));
    state = settings->value(QStringLiteral("need"), 0).toInt();
    isDown = settings->value(QStringLiteral("isDown"), false).toBool();
    downUrl = settings->value(QStringLiteral("downUrl")).toString();
    versionTitle = settings->value(QStringLiteral("versionTitle")).toString();
    versionContent = settings->value(QStringLiteral("versionContent")).toString();
    versionName = settings->value(QStringLiteral("versionName")).toString();
    addList = settings->value(QStringLiteral("add")).toList();
    delList = settings->value(QStringLiteral("del")).toList();
    totalSize = settings->value(QStringLiteral("total_size"), 0).toLongLong();
    m_packageMd5 = settings->value(QStringLiteral("packageMd5")).toString();
    // The folder in the ini file is compared just for this warning; the staging folder stays the
    // one setAppDir() chose.
    if (settings->contains(QStringLiteral("updateDir"))
        && QDir::cleanPath(settings->value(QStringLiteral("updateDir")).toString()) != updateDir)
        qWarning() << "update: work folder of the description file ignored:"
                   << settings->value(QStringLiteral("updateDir")).toString() << "using" << updateDir;
    settings->endGroup();

    // The package goes under a fixed name into a folder of the updater's
    // own: nothing of the address decides where it is written.
    packageFile.clear();
    QString why;
    if (!downUrl.isEmpty()) {
        // A refused address leaves packageFile empty, which makes onStartDown() fail and
        // runPackage() decline to start anything.
        if (LmUpdatePaths::isAllowedAddress(QUrl(downUrl, QUrl::TolerantMode), &why))
            packageFile = LmUpdatePaths::packagePath(m_appDir);
        else
            qWarning() << "update: refused package address" << downUrl << why;
    }
    validateLists();
}

// Checks both lists to the end and collects each refusal, so the log and the user's message can
// name several at once. A single refusal makes the whole update unusable; no entry is skipped to
// save the rest.
bool UpdateMain::validateLists()
{
    m_refused.clear();
    auto refuse = [this](const QString& path, const QString& why) {
        m_refused << path + QStringLiteral(": ") + why;
        qWarning() << "update: refused path" << path << why;
    };
    if (addList.size() > MaxListEntries || delList.size() > MaxListEntries)
        refuse(QString(), QStringLiteral("too many entries"));
    // Compares the first part of the path. installUpdate() empties that folder before and after
    // its work, so a file listed there would be lost or mixed up with the numbered backups.
    auto isBackup = [](const QString& path) {
        return path.section(QLatin1Char('/'), 0, 0) == QLatin1String(BackupFolder);
    };
    for (const QVariant& v : qAsConst(addList)) {
        const QVariantMap entry = v.toMap();
        const QString path = entry.value(QStringLiteral("path")).toString();
        QString why;
        if (isBackup(path)) {
            refuse(path, QStringLiteral("the install's own backup folder"));
            continue;
        }
        // The same relative path is the source below the staging folder and the target below the
        // program folder, so it has to resolve inside both.
        if (LmUpdatePaths::resolveInside(m_appDir, path, &why).isEmpty()
            || LmUpdatePaths::resolveInside(updateDir, path, &why).isEmpty()) {
            refuse(path, why);
            continue;
        }
        const QUrl url(entry.value(QStringLiteral("url")).toString(), QUrl::TolerantMode);
        // A size of 0 is accepted and means the server declared none; the download then gets the
        // unsized cap.
        if (!LmUpdatePaths::isAllowedAddress(url, &why))
            refuse(path, QStringLiteral("%1: %2").arg(why, url.toString()));
        else if (entry.value(QStringLiteral("size")).toLongLong() < 0)
            refuse(path, QStringLiteral("negative size"));
    }
    for (const QVariant& v : qAsConst(delList)) {
        const QString path = v.toMap().value(QStringLiteral("path")).toString();
        QString why;
        if (isBackup(path))
            refuse(path, QStringLiteral("the install's own backup folder"));
        else if (LmUpdatePaths::resolveInside(m_appDir, path, &why).isEmpty())
            refuse(path, why);
    }
    m_listsOk = m_refused.isEmpty();
    return m_listsOk;
}

// Reads the saved state first, so a call also refreshes the lists, package path and digest that a
// download needs. State 1 is an update on offer, 2 one the board must have because it is below the
// server's minimum.
bool UpdateMain::isNeedUpdate()
{
    readUpdateSection();
    if (!settings)
        return false;
    // Without the contains() test, two missing codes would both read as 0 and pass for an ignored
    // version.
    const bool ignored = settings->contains(QStringLiteral("update/ignoreCode"))
        && settings->value(QStringLiteral("update/versionCode")).toInt()
            == settings->value(QStringLiteral("update/ignoreCode")).toInt();
    return (state == 1 || state == 2) && !ignored;
}

// The move flag is set by a file-mode download whose digests matched, so true means staged files
// are waiting to be installed.
bool UpdateMain::isNeedMove()
{
    readUpdateSection();
    if (!settings)
        return false;
    const bool move = settings->value(QStringLiteral("update/move"), false).toBool();
    return (state == 1 || state == 2) && move;
}

// For a package its presence is enough here, because runPackage() checks the digest before
// starting it. Staged files are all hashed during this call, on the caller's thread.
bool UpdateMain::isDownloaded()
{
    if (!settings || !settings->value(QStringLiteral("update/back"), false).toBool())
        return false;
    if (isDown)
        return !packageFile.isEmpty() && QFileInfo(packageFile).isFile();
    return checkUpdateFiles();
}

QVariantMap UpdateMain::getUpdateInfo() const
{
    return {{QStringLiteral("ver"), versionName},
            {QStringLiteral("content"), versionContent},
            {QStringLiteral("state"), state},
            {QStringLiteral("appDir"), m_appDir}};
}

// Stores the code of the offered version, so a later version with another code is offered as
// usual. checkForUpdate() removes the mark again.
void UpdateMain::ignoreVersion()
{
    if (!settings)
        return;
    settings->setValue(QStringLiteral("update/ignoreCode"),
                       settings->value(QStringLiteral("update/versionCode")));
    settings->sync();
}

// Writes the flags for the next read but leaves the state member alone. A needed update is saved
// as 1, even when the server's answer had made it 2.
void UpdateMain::setNeedUpdate(bool need, bool move)
{
    if (!settings)
        return;
    settings->beginGroup(QStringLiteral("update"));
    settings->setValue(QStringLiteral("need"), need ? 1 : 0);
    settings->setValue(QStringLiteral("move"), move);
    settings->setValue(QStringLiteral("back"), false);
    settings->endGroup();
    // Written out at once, so that another process reading the ini file sees the change.
    settings->sync();
    qDebug() << "set update:" << false;
}

// ---- MD5 ------------------------------------------------------------------

QByteArray UpdateMain::getFileMd5(const QString& path)
{
    // Returns the digest as lower-case hex, or an empty array if the file cannot be opened; an
    // empty file still has a regular digest.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "file open error." << path;
        return QByteArray();
    }
    QCryptographicHash hash(QCryptographicHash::Md5);
    const qint64 size = file.size();
    qint64 done = 0;
    // Reads in small blocks so that a large package does not fill the memory: 10000 bytes come as
    // 4096, 4096 and 1808. The empty-block test ends the loop if the file shrinks meanwhile.
    while (done < size) {
        const QByteArray block = file.read(qMin<qint64>(4096, size - done));
        if (block.isEmpty())
            break;
        hash.addData(block);
        done += block.size();
    }
    file.close();
    return hash.result().toHex();
}

// True when each staged file is present and matches its listed digest. An empty add list passes,
// so an update that merely deletes files counts as ready. installUpdate() relies on this as its
// last look at the files before the board is ended.
bool UpdateMain::checkUpdateFiles()
{
    if (!m_listsOk)
        return false;
    for (const QVariant& v : qAsConst(addList)) {
        const QVariantMap entry = v.toMap();
        const QString file =
            LmUpdatePaths::resolveInside(updateDir, entry.value(QStringLiteral("path")).toString());
        const QString expected = entry.value(QStringLiteral("md5")).toString();
        const QFileInfo fi(file);
        const QString digest = file.isEmpty() ? QString() : QString::fromLatin1(getFileMd5(file));
        // A link is refused even if its target has the right digest, because the install would
        // move the link itself into the program folder.
        const bool ok = !file.isEmpty() && fi.isFile() && !fi.isSymLink() && Md5Check::digestMatches(digest, expected);
        qDebug() << "file:" << file << ok << digest << expected;
        if (!ok)
            return false;
    }
    return true;
}

void UpdateMain::onCheckProgress(qint64 bytesChecked, qint64 bytesTotal)
{
    // Checking fills the last tenth of the bar. With 1000 bytes in total and 500 checked it
    // reports 900 + 50 = 950 of 1000.
    emit downloadPercent(qint64(bytesTotal * 0.9 + bytesChecked * 0.1), bytesTotal);
}

// Ends both kinds of download, told apart by m_checking. A result that arrives when no download is
// running is dropped.
void UpdateMain::onCheckedFinished(bool result)
{
    qDebug() << "onCheckedFinished" << result;
    if (!m_downloadRunning)
        return;
    if (m_checking == PackageMode) {
        m_downloadRunning = false;
        if (result) {
            // The package now stands ready on its own, so the saved need flag is cleared.
            setNeedUpdate(false, false);
            emit downloadFinished(true, QString());
        } else {
            qWarning() << "down update error: package digest differs" << packageFile;
            QFile::remove(packageFile);
            finishFailed(tr("The downloaded update differs from the one the server listed"));
        }
        return;
    }
    if (result) {
        m_downloadRunning = false;
        // Records that verified files are staged; isNeedMove() will answer true from now on, also
        // in a later run.
        setNeedUpdate(true, true);
        emit downloadFinished(true, QString());
    } else {
        removeDir(updateDir); // nothing of a failed download is kept or installed
        failDownload(true);
    }
}

// ---- Downloads -------------------------------------------------------------

void UpdateMain::startDown()
{
    onStartDown();
}

// Starts the download that readUpdateSection() prepared; a call while one is running does nothing.
// Problems found up front are reported through the same failure path as a broken transfer, which
// also clears the running flag.
void UpdateMain::onStartDown()
{
    if (m_downloadRunning)
        return;
    m_downloadRunning = true;
    if (isDown) {
        // A package without a listed digest could not be verified after the transfer, so it is not
        // fetched at all.
        if (packageFile.isEmpty() || m_packageMd5.isEmpty()) {
            qWarning() << "down update error: no usable package address or digest" << downUrl;
            finishFailed(tr("The update server listed no usable package address or digest"));
            return;
        }
        qDebug() << "down file:" << packageFile;
        makeParentDir(packageFile);
        downloader->setUnsizedCap(m_unsizedCap);
        downloader->setMinFreeBytes(m_minFreeBytes);
        // In package mode the total is the package's size. Zero means undeclared, and the unsized
        // cap applies.
        downloader->setMaxBytes(totalSize);
        downloader->startDownload(downUrl, packageFile, false);
        return;
    }
    if (!m_listsOk) {
        qWarning() << "update: the update lists hold refused paths; nothing is downloaded" << m_refused;
        failDownload(false, tr("The update lists files it may not write: %1").arg(m_refused.mid(0, 5).join(QStringLiteral("; "))));
        return;
    }
    // Nothing is fetched that could not be installed.
    const QString install = installProblem();
    if (!install.isEmpty()) {
        qWarning() << "update: nothing is downloaded:" << install;
        // Not a download to try again from the web site: the message says
        // who can update this board.
        finishFailed(install, false);
        return;
    }
    // Files left from an earlier attempt must not mix with this one.
    removeDir(updateDir);
    // Room for every file before the first byte is fetched; a file without
    // a size counts as large as the cap it gets.
    qint64 needed = 0;
    // With listed sizes of 500 and 0 and the default cap of 1048576, 1049076 bytes are needed.
    for (const QVariant& v : qAsConst(addList)) {
        const qint64 size = v.toMap().value(QStringLiteral("size")).toLongLong();
        needed += size > 0 ? size : m_unsizedCap;
    }
    const QString space = UpdateDownloader::freeSpaceProblem(updateDir, needed, m_minFreeBytes);
    if (!space.isEmpty()) {
        qWarning() << "update: nothing is downloaded:" << space;
        failDownload(false, space);
        return;
    }
    downIndex = 0;
    downBytes = 0;
    downFiles();
}

// Fetches one file per call: onStartDown() makes the first call, and onDownOneFinished() calls
// again after each success. Once the index passes the end it hands the digests to the worker; with
// an empty list that happens straight away.
void UpdateMain::downFiles()
{
    if (downIndex < addList.size()) {
        const QVariantMap entry = addList.at(downIndex).toMap();
        const QString target =
            LmUpdatePaths::resolveInside(updateDir, entry.value(QStringLiteral("path")).toString());
        if (target.isEmpty()) {
            failDownload(false);
            return;
        }
        auto* one = new UpdateDownloader(this);
        // Remembered so that onCancelDown() can reach the transfer now under way.
        m_fileDownloader = one;
        connect(one, &UpdateDownloader::downloadProgress, this, &UpdateMain::onDownOneloadProgress);
        connect(one, &UpdateDownloader::finished, this, &UpdateMain::onDownOneFinished);
        // The entry travels with its downloader, and onDownOneFinished() reads it back to learn
        // which file ended.
        one->setProperty("data", entry);
        one->setUnsizedCap(m_unsizedCap);
        one->setMinFreeBytes(m_minFreeBytes);
        // The listed size is also the most that will be accepted, so a server cannot send more
        // than it announced.
        one->setMaxBytes(entry.value(QStringLiteral("size")).toLongLong());
        one->setTimeouts(m_idleTimeoutMs, m_totalTimeoutMs);
        one->setMinimumRate(m_minRate, m_rateWindowMs);
        makeParentDir(target);
        qDebug() << entry.value(QStringLiteral("url")).toString() << target;
        one->startDownload(entry.value(QStringLiteral("url")).toString(), target, false);
        return;
    }
    // Everything fetched: verify on the worker thread before anything counts
    // as ready.
    QVector<Md5Check::Job> jobs;
    for (const QVariant& v : qAsConst(addList)) {
        const QVariantMap entry = v.toMap();
        jobs.append({LmUpdatePaths::resolveInside(updateDir, entry.value(QStringLiteral("path")).toString()),
                     entry.value(QStringLiteral("md5")).toString()});
    }
    m_checking = FileMode;
    // The worker's jobs may not be replaced while it runs; wait() returns at once when it is idle.
    md5Check->wait();
    md5Check->setJobs(jobs);
    md5Check->start();
}

void UpdateMain::onDownOneloadProgress(qint64 bytesReceived, qint64 /*bytesTotal*/)
{
    // The total is raised by a tenth to leave room for checking. With 1000 listed bytes a finished
    // transfer shows 1000 of 1100, about 91 percent.
    emit downloadPercent(downBytes + bytesReceived, qint64(totalSize * 0.1 + totalSize));
}

// Either goes on to the next file or ends the whole update; there is no second try for a single
// file.
void UpdateMain::onDownOneFinished(QByteArray /*data*/, QString error)
{
    QObject* one = sender();
    const QVariantMap entry = one ? one->property("data").toMap() : QVariantMap();
    // Deleted later, because this slot runs inside a signal of that same object.
    if (one)
        one->deleteLater();
    if (!m_downloadRunning)
        return;
    if (!error.isEmpty()) {
        qWarning() << "download failed:" << entry.value(QStringLiteral("url")).toString() << error;
        failDownload(false, error);
        return;
    }
    ++downIndex;
    // Advances by the listed size, not by what arrived, so the sum stays in step with the listed
    // total.
    downBytes += entry.value(QStringLiteral("size")).toLongLong();
    downFiles();
}

// The failure path of file mode: drops the staged files, reports, and after a digest mismatch also
// opens the download page. The running flag goes down first, so a late signal finds nothing to
// continue.
void UpdateMain::failDownload(bool verification, const QString& reason)
{
    m_downloadRunning = false;
    // Nothing of an update that did not arrive whole stays on the disk.
    removeDir(updateDir);
    qWarning() << "failed";
    if (verification && reason.isEmpty())
        finishFailed(tr("A downloaded file differs from the one the server listed"));
    else
        finishFailed(reason);
    if (verification)
        LmUpdatePrompt::instance()->openUrl(downloadPage());
}

QString UpdateMain::failureText(const QString& reason)
{
    QString text = tr("The upgrade failed, please go to the official website to download again");
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    return text;
}

// Both modes end here on failure. The signal is sent in any case, the message box just when
// m_tellsFailures is set. Without advice the reason stands alone, for problems that a new download
// would not solve.
void UpdateMain::finishFailed(const QString& reason, bool withAdvice)
{
    m_downloadRunning = false;
    const QString text = withAdvice ? failureText(reason) : reason;
    emit downloadFinished(false, text);
    if (m_tellsFailures)
        LmUpdatePrompt::instance()->showMessage(LmUpdatePrompt::Critical, tr("error"), text, tr("OK"));
}

void UpdateMain::onDownloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    emit downloadPercent(bytesReceived, bytesTotal);
}

// A complete transfer is not yet a success: the digest check follows, and onCheckedFinished()
// decides.
void UpdateMain::onDownFinished(QByteArray /*data*/, QString error)
{
    qDebug() << "down finished:" << error;
    if (!m_downloadRunning)
        return;
    if (!error.isEmpty()) {
        qWarning() << "down update error:" << error;
        finishFailed(error);
        return;
    }
    m_checking = PackageMode;
    md5Check->wait();
    md5Check->setFile(packageFile, m_packageMd5);
    md5Check->start();
}

// The current stage is not looked up here, so the package transfer, the file transfer and the
// digest check are each told to stop.
void UpdateMain::onCancelDown()
{
    downloader->abortDownload();
    if (m_fileDownloader)
        m_fileDownloader->abortDownload();
    if (md5Check->isRunning())
        md5Check->requestInterruption();
}

void UpdateMain::onFinishedDown()
{
}

// Uses the page from the ini file when it is a web address, else the built-in one; it also works
// before setAppDir().
QUrl UpdateMain::downloadPage() const
{
    const QUrl page(settings ? settings->value(QStringLiteral("exe/downloadPage")).toString() : QString());
    return isWebAddress(page) ? page : QUrl(QString::fromLatin1(kDefaultDownloadPage));
}

// ---- Server reply ------------------------------------------------------------

bool UpdateMain::requestVersion(const QUrl& url)
{
    QString why;
    // On a refusal no request is made and checkState() is not emitted, so a caller must not wait
    // for an answer after false.
    if (!LmUpdatePaths::isAllowedAddress(url, &why)) {
        qWarning() << "update: refused version address" << url << why;
        return false;
    }
    if (!m_versionManager)
        m_versionManager = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    // A redirect is not followed, since it could lead to an address that has not been checked; it
    // then ends as a status other than 200, which handleVersionReply() refuses.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = m_versionManager->get(request);
    // The answer is gathered as it comes, never more than the reply limit.
    reply->setReadBufferSize(UpdateDownloader::ReadBufferBytes);
    // Belongs to the reply and is deleted with it. The object name is how handleVersionReply()
    // finds the gathered bytes.
    auto* body = new QBuffer(reply);
    body->setObjectName(QStringLiteral("versionBody"));
    body->open(QIODevice::WriteOnly);
    connect(reply, &QNetworkReply::readyRead, reply, [reply, body] {
        while (reply->bytesAvailable() > 0 && body->size() <= MaxReplyBytes) {
            // Reads at most one byte past the limit. That extra byte tells a reply of exactly
            // MaxReplyBytes, which is accepted, from a longer one.
            const QByteArray chunk = reply->read(qMin<qint64>(UpdateDownloader::ChunkBytes, MaxReplyBytes + 1 - body->size()));
            if (chunk.isEmpty())
                break;
            body->write(chunk);
        }
        if (body->size() > MaxReplyBytes)
            reply->abort();
    });
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    // Limits the whole request, not the pauses in it: a total timeout of 10000 gives 10 seconds,
    // while 0 or 60000 gives 30.
    timer->start(m_totalTimeoutMs > 0 ? qMin(m_totalTimeoutMs, kVersionTimeoutMs) : kVersionTimeoutMs);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > MaxReplyBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, &UpdateMain::onGetNewUpdate);
    return true;
}

// Output pointers may be null. A JSON array counts as success but leaves *object as it was, so a
// caller interested in the object sees it empty.
bool UpdateMain::parseReply(const QByteArray& data, QJsonObject* object, QJsonArray* array, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError || doc.isNull()) {
        if (error)
            *error = tr("Connect to the server failed");
        return false;
    }
    if (doc.isArray()) {
        if (array)
            *array = doc.array();
        return true;
    }
    const QJsonObject obj = doc.object();
    // The server can report a failure inside valid JSON. A missing errorcode or one of 0 means
    // success; otherwise its errormsg is passed on, or a general text if that is empty.
    if (obj.contains(QStringLiteral("errorcode")) && obj.value(QStringLiteral("errorcode")).toInt(0) != 0) {
        if (error) {
            *error = obj.value(QStringLiteral("errormsg")).toString();
            if (error->isEmpty())
                *error = tr("Connect to the server failed");
        }
        return false;
    }
    if (object)
        *object = obj;
    return true;
}

void UpdateMain::onGetNewUpdate()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    handleVersionReply(reply);
    reply->deleteLater();
}

// Walks the server's file tree and appends to addList and delList. Actions 1 and 3 fetch a file, 2
// deletes one; a folder with action 2 is listed for deletion as a whole and not entered. The
// caller sets *ok to true beforehand; once false, it stops the loops on all levels, and the partly
// filled lists must be thrown away.
void UpdateMain::compareFiles(const QVariantMap& tree, const QString& keyDir, int depth, bool* ok)
{
    // The depth comes from the server's data, so this bounds the recursion and with it the stack.
    if (depth > MaxTreeDepth) {
        qWarning() << "update: file tree of the reply too deep";
        *ok = false;
        return;
    }
    for (auto it = tree.constBegin(); it != tree.constEnd() && *ok; ++it) {
        const QString& name = it.key();
        if (!keyDir.isEmpty() && name == QLatin1String("keyDir"))
            continue; // the walk's own key in a sub-tree
        if (it.value().type() != QVariant::Map)
            continue;
        const QVariantMap item = it.value().toMap();
        const bool isDir = item.value(QStringLiteral("is_dir")).toInt() == 1;
        const int action = item.value(QStringLiteral("action")).toInt();
        // Files with any other action are passed over before their name is checked, so they
        // neither count nor cause a refusal.
        if (!isDir && action != 1 && action != 2 && action != 3)
            continue;
        QString why;
        // Each level checks its own name, and the path is then joined from checked names alone.
        if (!LmUpdatePaths::isSafeFileName(name, &why)) {
            qWarning() << "update: refused name in the reply" << name << why;
            *ok = false;
            return;
        }
        const QString path = keyDir.isEmpty() ? name : keyDir + QLatin1Char('/') + name;
        // Both lists share one limit. Testing before each append keeps their sum at or below
        // MaxListEntries.
        if (addList.size() + delList.size() >= MaxListEntries) {
            qWarning() << "update: too many entries in the reply";
            *ok = false;
            return;
        }
        if (isDir) {
            if (action == 2)
                delList.append(QVariantMap{{QStringLiteral("path"), path}});
            else
                compareFiles(item.value(QStringLiteral("compare")).toMap(), path, depth + 1, ok);
        } else if (action == 1 || action == 3) {
            // The root and path are joined without a separator, so the server's root has to end
            // with one. A file a.png in folder data gets the path data/a.png, and the root
            // followed by that as its address.
            addList.append(QVariantMap{{QStringLiteral("url"), fileRoot + path},
                                       {QStringLiteral("path"), path},
                                       {QStringLiteral("md5"), item.value(QStringLiteral("md5"))},
                                       {QStringLiteral("size"), item.value(QStringLiteral("size")).toLongLong()}});
        } else {
            delList.append(QVariantMap{{QStringLiteral("path"), path}});
        }
    }
}

// Turns the server's answer into a saved update. The ini file is written after the checks have
// passed, so a refused answer leaves the earlier entry there. Accepted or refused, checkState() is
// emitted, which checkForUpdate() depends on to leave its waiting loop.
void UpdateMain::handleVersionReply(QNetworkReply* reply)
{
    qDebug() << "onGetNewUpdate";
    m_versionError.clear();
    auto fail = [this](const QString& why) {
        qWarning() << "update: version reply refused:" << why;
        m_versionError = why;
        state = 0;
        emit checkState(0, versionName, versionContent);
    };
    const auto* body = reply->findChild<QBuffer*>(QStringLiteral("versionBody"), Qt::FindDirectChildrenOnly);
    // Comes before the error test: an oversized reply was aborted and carries an error as well,
    // which would hide the real reason.
    if (body && body->size() > MaxReplyBytes) {
        fail(QStringLiteral("reply too large"));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        fail(reply->errorString());
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200) {
        fail(QStringLiteral("HTTP status %1").arg(status));
        return;
    }
    QByteArray data = body ? body->data() : QByteArray();
    // Adds what arrived after the last readyRead, again with one byte to spare so that an overlong
    // reply shows.
    if (data.size() <= MaxReplyBytes)
        data += reply->read(MaxReplyBytes + 1 - data.size());
    if (data.size() > MaxReplyBytes) {
        fail(QStringLiteral("reply too large"));
        return;
    }
    qDebug() << "onGetUpdate" << data.left(4096);
    QJsonObject obj;
    QString error;
    if (!parseReply(data, &obj, nullptr, &error)) {
        fail(error);
        return;
    }
    if (!settings) {
        fail(QStringLiteral("no program folder set"));
        return;
    }

    // The plain values wait in locals until the answer is accepted. The file root and the lists
    // are set directly, because compareFiles() works on the members; the lists are emptied again
    // on a refusal.
    const QString newName = obj.value(QStringLiteral("version_name")).toString();
    const int min = obj.value(QStringLiteral("version_min_code")).toInt();
    const int code = obj.value(QStringLiteral("version_code")).toInt();
    const QString newRoot = obj.value(QStringLiteral("url_file_root")).toString();
    const QString newDownUrl = obj.value(QStringLiteral("url_package_root")).toString()
        + obj.value(QStringLiteral("package_name")).toString();
    const QString newContent = obj.value(QStringLiteral("version_content")).toString();
    // A board too old for single files needs the full package: with a minimum of 1010, code 1005
    // gets the package and 1010 still gets files.
    const bool newIsDown = currentCode < obj.value(QStringLiteral("version_min_incremental_code")).toInt();

    fileRoot = newRoot;
    addList.clear();
    delList.clear();
    bool ok = true;
    compareFiles(obj.value(QStringLiteral("compare")).toObject().toVariantMap(), QString(), 0, &ok);
    QString why;
    // The root matters only if files will be fetched from it; an update that merely deletes may
    // come without one.
    if (ok && !newIsDown && !addList.isEmpty()
        && !LmUpdatePaths::isAllowedAddress(QUrl(newRoot, QUrl::TolerantMode), &why)) {
        qWarning() << "update: file address root refused:" << newRoot << why;
        ok = false;
    }
    if (ok && newIsDown) {
        if (!LmUpdatePaths::isAllowedAddress(QUrl(newDownUrl, QUrl::TolerantMode), &why)) {
            qWarning() << "update: package address refused:" << newDownUrl << why;
            ok = false;
        }
    }
    if (ok && !validateLists())
        ok = false;
    if (!ok) {
        addList.clear();
        delList.clear();
        fail(QStringLiteral("unsafe or malformed file tree"));
        return;
    }

    versionName = newName;
    versionTitle = newName;
    versionContent = newContent;
    downUrl = newDownUrl;
    isDown = newIsDown;
    // With a minimum of 3 and a newest code of 7, a board at 2 gets state 2, one at 5 gets 1 and
    // one at 7 gets 0.
    state = currentCode < min ? 2 : (currentCode < code ? 1 : 0);

    settings->beginGroup(QStringLiteral("update"));
    settings->setValue(QStringLiteral("isDown"), isDown);
    settings->setValue(QStringLiteral("need"), state);
    settings->setValue(QStringLiteral("downUrl"), downUrl);
    settings->setValue(QStringLiteral("versionName"), versionName);
    settings->setValue(QStringLiteral("versionTitle"), versionTitle);
    settings->setValue(QStringLiteral("versionContent"), versionContent);
    settings->setValue(QStringLiteral("versionCode"), code);
    settings->setValue(QStringLiteral("add"), addList);
    settings->setValue(QStringLiteral("del"), delList);
    settings->setValue(QStringLiteral("updateDir"), updateDir);
    settings->setValue(QStringLiteral("packageMd5"), obj.value(QStringLiteral("package_md5")).toString());
    // One key serves both modes, since it feeds the size limit and the progress bar alike. Going
    // through QVariant accepts the size as a number or as text. The size, digest and package path
    // are not loaded into members here; readUpdateSection() does that.
    if (isDown && obj.contains(QStringLiteral("package_size")))
        settings->setValue(QStringLiteral("total_size"), obj.value(QStringLiteral("package_size")).toVariant().toLongLong());
    else
        settings->setValue(QStringLiteral("total_size"), obj.value(QStringLiteral("total_size")).toVariant().toLongLong());
    // Compares with the versionCode written just above. A skipped version is saved as not needed
    // unless it is mandatory; the signal below still carries the computed state.
    if (settings->contains(QStringLiteral("ignoreCode"))
        && settings->value(QStringLiteral("ignoreCode")).toInt() == settings->value(QStringLiteral("versionCode")).toInt()
        && state != 2)
        settings->setValue(QStringLiteral("need"), 0);
    settings->endGroup();
    settings->sync();
    qDebug() << "add" << addList << "del" << delList;
    emit checkState(state, versionName, versionContent);
}

// Asks the server and waits for the answer in a local event loop, so other events are handled
// meanwhile. True means an update is saved and loaded, ready to offer; on every false the user has
// already been shown why.
bool UpdateMain::checkForUpdate(const QString& installedVersion)
{
    LmUpdatePrompt* prompt = LmUpdatePrompt::instance();
    const QSettings board(LmUpdatePaths::boardSettingsPath(), QSettings::IniFormat);
    const QString address = board.value(QStringLiteral("update/url")).toString().trimmed();
    if (address.isEmpty()) {
        qWarning() << "update: no update address in" << LmUpdatePaths::boardSettingsPath();
        prompt->showMessage(LmUpdatePrompt::Information, tr("Information"),
                            tr("No update address is set: updates cannot be looked for"), tr("OK"));
        return false;
    }
    // Without the board's own version every server version would look newer.
    const int installedCode = LmUpdatePaths::versionCode(installedVersion);
    if (installedCode <= 0) {
        qWarning() << "update: the board's version cannot be read:" << installedVersion;
        prompt->showMessage(LmUpdatePrompt::Critical, tr("error"),
                            tr("The board's version \"%1\" cannot be read: updates cannot be looked for")
                                .arg(installedVersion),
                            tr("OK"));
        return false;
    }
    // Must be set before the request, because the reply handler measures the server's codes
    // against it.
    setCurrentCode(installedCode);
    // The teacher asks: a version skipped in the update dialog is offered
    // again, not called up to date.
    if (settings) {
        settings->remove(QStringLiteral("update/ignoreCode"));
        settings->sync();
    }
    qDebug() << "check for updates at" << address << "installed" << installedVersion << currentCode;
    QEventLoop loop;
    // The answer arrives through the event loop, so the signal cannot fire before exec() below is
    // running, where quit() would have no effect.
    const QMetaObject::Connection answered = connect(this, &UpdateMain::checkState, &loop, &QEventLoop::quit);
    m_versionError.clear();
    if (!requestVersion(QUrl(address, QUrl::TolerantMode))) {
        disconnect(answered);
        QString why;
        // Repeated just to obtain the reason for the message, as requestVersion() returns no text.
        LmUpdatePaths::isAllowedAddress(QUrl(address, QUrl::TolerantMode), &why);
        prompt->showMessage(LmUpdatePrompt::Critical, tr("error"),
                            tr("The update address %1 is refused: %2").arg(address, why), tr("OK"));
        return false;
    }
    loop.exec();
    disconnect(answered);
    // A failed request and an up-to-date board both emit state 0; this text is what tells them
    // apart.
    if (!m_versionError.isEmpty()) {
        prompt->showMessage(LmUpdatePrompt::Critical, tr("error"),
                            tr("The update server at %1 gave no usable answer: %2").arg(address, m_versionError),
                            tr("OK"));
        return false;
    }
    // Reads the entry just saved, which also loads the package path, digest and total size that
    // onStartDown() uses.
    if (!isNeedUpdate()) {
        prompt->showMessage(LmUpdatePrompt::Information, tr("Information"),
                            tr("The board is up to date (version %1)").arg(installedVersion), tr("OK"));
        return false;
    }
    return true;
}
