/*
 * Routes each export request to one of three writers, chosen mostly by the suffix of the path or
 * by its being an existing folder, and keeps the outcome for the caller to fetch. Operations
 * return a bool; after a false the reason is read through errorString(), so it must be read before
 * the next operation replaces it. Progress is both emitted and stored, with separate counters for
 * exports and for folder packing. The save dialogs sit on top: exportBeforeQuit() asks what to do,
 * and runSave() picks the path, runs the export and may call itself for a retry.
 */
#include "LmExportImpl.h"

#include "LmDialogHelper.h"
#include "LmExportDialogs.h"
#include "LmExportImage.h"
#include "LmExportLmba.h"
#include "LmExportPdf.h"
#include "LmFileSystemUtils.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmUploadService.h"
#include "LmFileDialogLookup.h"
#include "LmPluginKit.h"
#include "LmShareDialog.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWidget>

#include <cstring>
#include <zlib.h>

namespace {
// Size in bytes of both the input slices and the output buffer in the two gzip methods; the buffer
// lies on the stack, so a much larger value costs stack space.
const int kGzipChunk = 32768;
}

// The three writers are children of this object, so Qt deletes them with it and the destructor has
// nothing to free.
LmExportImpl::LmExportImpl(ctkPluginContext* context, QObject* parent)
    : QObject(parent), m_context(context)
{
    m_lmba = new LmExportLmba(this);
    m_pdf = new LmExportPdf(this);
    m_image = new LmExportImage(this);
    // All three writers feed the same slot, so the stored numbers are those of whichever writer
    // reported last.
    connect(m_lmba, &LmExportAdaptor::progress, this, &LmExportImpl::slotProgress);
    connect(m_pdf, &LmExportAdaptor::progress, this, &LmExportImpl::slotProgress);
    connect(m_image, &LmExportAdaptor::progress, this, &LmExportImpl::slotProgress);
}

LmExportImpl::~LmExportImpl()
{
}

void LmExportImpl::slotProgress(int current, int total)
{
    m_exportCurrent = current;
    m_exportTotal = total;
    emit progress(current, total);
}

// Only the board document writer is asked: it compares the undo command of its last save with the
// current one, then looks for visible content. A PDF or picture export does not touch that mark,
// so it never makes a lesson count as saved.
bool LmExportImpl::isNeedExport()
{
    const bool need = m_lmba->isNeedExport();
    qDebug() << "33333" << need;
    return need;
}

// Exports chosen pages only. A ".lmba" path is not accepted here and ends in the format error,
// unless it names an existing folder, which gets pictures.
bool LmExportImpl::exportFile(const QList<int>& pages, const QString& file)
{
    m_lastError.clear();
    if (file.endsWith(QLatin1String(".pdf"))) {
        if (m_pdf->exportFile(pages, file))
            return true;
        m_lastError = m_pdf->errorString();
        return false;
    }
    // The folder must exist already; a path that is not there fails as an unknown format.
    if (QFileInfo(file).isDir())
        return m_image->exportFile(pages, file);
    m_lastError = tr("not surport file format");
    return false;
}

// Every lesson file is written here: never one another running board holds,
// never an older copy over a newer one.
bool LmExportImpl::mayWriteLesson(const QString& file)
{
    QString why;
    if (LmMainController::getInstance()->mayWriteLesson(file, &why))
        return true;
    qWarning() << "LmExportImpl: the lesson is not written" << file << why;
    // The controller's reason becomes errorString(), so callers just return false.
    m_lastError = why;
    return false;
}

// Packs an already written folder together with a resource folder. The writer then builds the
// archive afresh, without reusing entries of its last pack.
bool LmExportImpl::exportFolder(const QString& file, const QString& folder, const QString& resFolder,
                                const QString& suffix)
{
    Q_UNUSED(suffix)
    m_lastError.clear();
    if (!file.endsWith(QLatin1String(".lmba"))) {
        m_lastError = tr("not surport file format");
        return false;
    }
    // Asked before the writer starts, so a refused lesson file is left untouched.
    if (!mayWriteLesson(file))
        return false;
    if (m_lmba->exportFolder(file, folder, resFolder, QStringLiteral(".lmba")))
        return true;
    m_lastError = m_lmba->errorString();
    return false;
}

bool LmExportImpl::exportFolder(const QString& file, const QString& folder, const QString& suffix)
{
    Q_UNUSED(suffix)
    m_lastError.clear();
    if (!file.endsWith(QLatin1String(".lmba"))) {
        m_lastError = tr("not surport file format");
        return false;
    }
    if (!mayWriteLesson(file))
        return false;
    // With three strings this picks the writer's overload without a resource folder; the empty
    // last argument is its unused suffix. That path may keep unchanged entries when the target is
    // the archive it packed last.
    if (m_lmba->exportFolder(file, folder, QString()))
        return true;
    m_lastError = m_lmba->errorString();
    return false;
}

bool LmExportImpl::exportFile(const QString& file, const QString& suffix)
{
    qDebug() << "LmExportImpl::exportFile" << __LINE__ << file << suffix;
    m_lastError.clear();
    // Stays null when no writer fits. The suffix tests come first and are case-sensitive: "a.PDF"
    // finds no writer, while a folder named "a.pdf" goes to the PDF writer.
    LmExportAdaptor* writer = nullptr;
    if (file.endsWith(QLatin1String(".lmba")))
        writer = m_lmba;
    else if (file.endsWith(QLatin1String(".pdf")))
        writer = m_pdf;
    else if (QFileInfo(file).isDir())
        writer = m_image;
    if (!writer) {
        m_lastError = tr("not surport file format");
        return false;
    }
    if (writer == m_lmba && !mayWriteLesson(file))
        return false;
    if (writer->exportFile(file))
        return true;
    // The board document writer has paths that return false with no more than a log line, hence
    // the general text when the reason is empty.
    m_lastError = writer->errorString();
    if (m_lastError.isEmpty())
        m_lastError = tr("The file cannot be written: %1").arg(file);
    return false;
}

bool LmExportImpl::exportImage(int index, const QString& file)
{
    m_lastError.clear();
    const bool ok = m_image->exportImage(index, file);
    if (!ok)
        m_lastError = m_image->errorString();
    return ok;
}

bool LmExportImpl::exportImages(const QList<int>& pages, const QString& folder, const QString& format)
{
    m_lastError.clear();
    const bool ok = m_image->exportImages(pages, folder, format);
    if (!ok)
        m_lastError = m_image->errorString();
    return ok;
}

bool LmExportImpl::exportImages(const QString& folder, const QString& format)
{
    m_lastError.clear();
    const bool ok = m_image->exportImages(folder, format);
    if (!ok)
        m_lastError = m_image->errorString();
    return ok;
}

// Which writer is busy is not recorded, so all three are told. A cloud upload is not affected;
// cancelCloud() is for that.
void LmExportImpl::cancel()
{
    m_lmba->cancel();
    m_pdf->cancel();
    m_image->cancel();
}

// For callers that poll instead of listening to progress(). The pair starts as 0 of 100 and keeps
// the last reported values until a writer reports again.
void LmExportImpl::exportProgress(int& current, int& total)
{
    current = m_exportCurrent;
    total = m_exportTotal;
}

QString LmExportImpl::errorString()
{
    // The failure of the last operation, so that callers can say which.
    return m_lastError;
}

// Pictures are exported into a folder, so they have no suffix in this list.
QStringList LmExportImpl::exportSuffixes()
{
    return QStringList() << QStringLiteral("lmba") << QStringLiteral("pdf");
}

QString LmExportImpl::saveFileFilter()
{
    return m_lmba->fileFilter();
}

bool LmExportImpl::compareDir(const QString& folder, const QString& file)
{
    // Reset before the checks, so that a poll does not show the numbers of the pack before.
    m_compressCurrent = 0;
    m_compressTotal = 100;
    m_lastError.clear();
    // An empty folder name has to stop here: QDir takes an empty path for the current directory.
    if (folder.isEmpty() || !QFileInfo(folder).isDir() || file.isEmpty()) {
        m_lastError = tr("There is no folder to pack: %1").arg(folder);
        return false;
    }
    const QString source = QDir(folder).absolutePath();
    // This object is passed as the listener, so the packing reports through onProgress(), and
    // compressProgress() reads the result.
    const bool ok = LmFileSystemUtils::packFolderAtomically(QFileInfo(file).absoluteFilePath(),
        [this, &source](QuaZipFile* zipFile) {
            return LmFileSystemUtils::compressDocDirInZip(QDir(source), QString(), zipFile, true, this,
                                                          QStringList());
        }, "LmExportImpl");
    if (!ok)
        m_lastError = tr("The archive cannot be written: %1").arg(file);
    return ok;
}

void LmExportImpl::compressProgress(int& current, int& total)
{
    current = m_compressCurrent;
    total = m_compressTotal;
}

void LmExportImpl::onProgress(const QString& name, int current, int total)
{
    Q_UNUSED(name)
    m_compressCurrent = current;
    m_compressTotal = total;
}

bool LmExportImpl::gzipCompress(const QByteArray& input, QByteArray& output, int level)
{
    output.clear();
    // Empty input succeeds with empty output, not with a gzip header. gzipUncompress() does the
    // same, so a round trip still holds.
    if (input.isEmpty())
        return true;
    // Any negative level means zlib's default and anything above 9 is cut to 9; 0 stays and stores
    // the data uncompressed.
    if (level < 0)
        level = Z_DEFAULT_COMPRESSION;
    else if (level > 9)
        level = 9;
    z_stream stream;
    std::memset(&stream, 0, sizeof(stream));
    // 31 is the largest window, 15 bits, plus 16, which asks zlib for a gzip header and trailer
    // instead of its own. gzipUncompress() must use the same form.
    if (deflateInit2(&stream, level, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    char buffer[kGzipChunk];
    int ret = Z_OK;
    int offset = 0;
    const int size = input.size();
    while (offset < size) {
        const int chunk = qMin(kGzipChunk, size - offset);
        // Only the last slice finishes the stream. For 70000 bytes the slices are 32768, 32768 and
        // 4464; the third reaches the end (65536 + 4464) and gets Z_FINISH.
        const int flush = (offset + chunk >= size) ? Z_FINISH : Z_NO_FLUSH;
        // zlib's input pointer is not const, but deflate only reads through it.
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData() + offset));
        stream.avail_in = static_cast<uInt>(chunk);
        // A full output buffer may mean more is waiting, so deflate runs again until it leaves
        // room. If nothing was waiting, that extra call may return Z_BUF_ERROR, which is harmless
        // and so not tested for.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = kGzipChunk;
            ret = deflate(&stream, flush);
            if (ret == Z_STREAM_ERROR) {
                deflateEnd(&stream);
                return false;
            }
            output.append(buffer, kGzipChunk - static_cast<int>(stream.avail_out));
        } while (stream.avail_out == 0);
        offset += chunk;
    }
    deflateEnd(&stream);
    // Only Z_STREAM_END says the trailer was written too.
    return ret == Z_STREAM_END;
}

// On false the output may hold the part unpacked before the failure, so callers must go by the
// result.
bool LmExportImpl::gzipUncompress(const QByteArray& input, QByteArray& output)
{
    output.clear();
    if (input.isEmpty())
        return true;
    z_stream stream;
    std::memset(&stream, 0, sizeof(stream));
    if (inflateInit2(&stream, 31) != Z_OK)
        return false;
    char buffer[kGzipChunk];
    int ret = Z_OK;
    int offset = 0;
    const int size = input.size();
    // Ends with the gzip stream, even when input bytes remain after it.
    while (offset < size && ret != Z_STREAM_END) {
        const int chunk = qMin(kGzipChunk, size - offset);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData() + offset));
        stream.avail_in = static_cast<uInt>(chunk);
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = kGzipChunk;
            ret = inflate(&stream, Z_NO_FLUSH);
            if (ret == Z_NEED_DICT || ret == Z_DATA_ERROR || ret == Z_MEM_ERROR || ret == Z_STREAM_ERROR) {
                inflateEnd(&stream);
                return false;
            }
            output.append(buffer, kGzipChunk - static_cast<int>(stream.avail_out));
            // A buffer error with room left means no progress: more input is needed.
        } while (stream.avail_out == 0 && ret != Z_STREAM_END);
        offset += chunk;
    }
    inflateEnd(&stream);
    // Input cut short runs out before Z_STREAM_END and so counts as a failure, though no call
    // reported an error.
    return ret == Z_STREAM_END;
}

// Writes the document as a plain folder, not an archive, so there is neither a suffix to test nor
// a lesson file to ask the controller about.
bool LmExportImpl::exportDir(const QString& folder)
{
    m_lastError.clear();
    if (m_lmba->exportDir(folder))
        return true;
    m_lastError = m_lmba->errorString();
    return false;
}

LmUploadService* LmExportImpl::uploadService() const
{
    return lmService<LmUploadService>(m_context);
}

// Uploads a file that is already on the disk. The service's message becomes the error only on
// failure; otherwise it is just logged.
bool LmExportImpl::exportCloud(const QString& file)
{
    LmUploadService* upload = uploadService();
    if (!upload) {
        m_lastError = tr("There is no cloud upload.");
        return false;
    }
    QString message;
    const bool ok = upload->uploadFile(file, message);
    qDebug() << "LmExportImpl::exportCloud" << ok << message;
    if (!ok)
        m_lastError = message;
    return ok;
}

void LmExportImpl::cancelCloud(const QString& file)
{
    if (LmUploadService* upload = uploadService())
        upload->cancelUpload(file);
}

// True lets the board close, false keeps it open. Cancelling the dialog gives false, closing
// directly gives true without saving, and otherwise the save decides.
bool LmExportImpl::exportBeforeQuit()
{
    LmMainController* controller = LmMainController::getInstance();
    LmExportQuitDialog dialog(controller->mainWidget());
    if (LmUploadService* upload = uploadService())
        dialog.setCloudEnabled(upload->isUploadAvailable());
    else
        dialog.setCloudEnabled(false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (dialog.isCloseDirectly())
        return true;
    return runSave(dialog.isLocal(), dialog.isCloud(), true, true, QString());
}

QString LmExportImpl::proposedLessonPath()
{
    LmMainController* controller = LmMainController::getInstance();
    const QString own = controller->getLocalFilePath();
    if (!own.isEmpty())
        return QDir::toNativeSeparators(own);
    // The document name comes from outside: it names one file, never a path.
    QString name = LmShareDialog::safePathName(controller->getDocumentName());
    if (name.isEmpty())
        name = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
    // A name only: the dialog starts in the folder last used.
    return name + QStringLiteral(".lmba");
}

QString LmExportImpl::withLessonSuffix(const QString& answer)
{
    // A dialog may answer the bare name the teacher typed ("…/lesson"); the
    // writer only writes paths ending in ".lmba", so the suffix is added
    // here (a suffix typed in capitals is written in small letters).
    const QString suffix = QStringLiteral(".lmba");
    // An empty answer must stay empty, since runSave() takes it as no file chosen; a suffix added
    // here would turn it into a file named ".lmba".
    if (answer.isEmpty())
        return answer;
    // "a/Lesson.LMBA" has 13 characters; the first 8 are kept and give "a/Lesson.lmba". Another
    // suffix is not replaced: "a.pdf" becomes "a.pdf.lmba".
    if (answer.endsWith(suffix, Qt::CaseInsensitive))
        return answer.left(answer.size() - suffix.size()) + suffix;
    return answer + suffix;
}

// local and cloud say where the lesson goes; redoLocal and redoCloud say which of them still need
// a path. A first save passes true for both with an empty file, a retry passes what failed and the
// path used before.
bool LmExportImpl::runSave(bool local, bool cloud, bool redoLocal, bool redoCloud, const QString& fileIn)
{
    QString file = fileIn;
    // A lesson written only to be uploaded is removed when this save ends,
    // whatever came of it (a retry from the result dialog runs inside it).
    struct UploadCopy
    {
        QString path;
        ~UploadCopy()
        {
            if (!path.isEmpty())
                QFile::remove(path);
        }
    } uploadCopy;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
    LmMainController* controller = LmMainController::getInstance();
    const QString own = controller->getLocalFilePath();
    QString why;
    // A retry has a path in fileIn, so after a failed local write this branch is skipped and the
    // teacher chooses again. If only the upload failed, redoLocal is false and the path is not
    // empty, so no branch applies and the same file is used.
    if (local && redoLocal && !own.isEmpty() && fileIn.isEmpty() && controller->mayWriteLesson(own, &why)) {
        // Saved where the lesson came from, as 保存 does.
        file = own;
    } else if (local && redoLocal) {
        // The lesson's own file cannot take it (another board holds it, or
        // saved it since): the teacher is told why and chooses a file.
        if (!why.isEmpty())
            controller->showToast(why, 4000);
        file = withLessonSuffix(
            lmAskSaveFileName(m_context, tr("Save Source File"), proposedLessonPath(), saveFileFilter()));
        // The folder the teacher chose, and only that, is made when missing.
        if (!file.isEmpty())
            QDir().mkpath(QFileInfo(file).absolutePath());
    } else if (cloud && redoCloud && file.isEmpty()) {
        file = QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::TempLocation)
                                        + QLatin1Char('/') + stamp + QStringLiteral(".lmba"));
        QDir().mkpath(QFileInfo(file).absolutePath());
        // Set only by the call that made up the temporary path. A retry gets that path as fileIn
        // and leaves this empty, so the file outlives the retry and the outer call removes it.
        uploadCopy.path = file;
    }
    // Reached with no path when the teacher cancels the file dialog; the save then counts as not
    // done.
    if (file.isEmpty())
        return false;

    LmExportProcessDialog process(nullptr);
    process.adoptParent(LmMainController::getInstance()->scenarioWindow());
    if (cloud && local)
        process.setContent(tr("The local device is being synchronized with the cloud device"));
    else if (cloud)
        process.setContent(tr("Saving to the cloud"));
    else if (local)
        process.setContent(tr("Saving to local"));
    else
        process.setContent(QString());
    process.setExport(this, file);
    const int r = process.run(false, cloud);
    const bool localFailed = local && !process.exportSucceeded();
    const bool cloudFailed = cloud && !process.uploadSucceeded();
    // This result ends the save without the result dialog, and the lesson stays marked as changed.
    if (r == 2)
        return false;
    // The controller learns of the written file even when the upload failed, as the local copy is
    // complete by then.
    if (local && !localFailed)
        controller->lessonWritten(file);
    if (r == 1 && !localFailed && !cloudFailed) {
        // Saved as asked: the board's changes are kept.
        controller->setModified(false);
        return true;
    }

    LmExportResultDialog result(nullptr);
    result.adoptParent(LmMainController::getInstance()->scenarioWindow());
    result.setSaveResult(false, cloud, local);
    result.setFailureCause(errorString());
    result.setFilePath(QFileInfo(file).absolutePath());
    connect(&result, &LmExportResultDialog::openCloud, this, [this]() {
        if (LmUploadService* upload = uploadService())
            upload->openCloud();
    });
    bool retried = false;
    bool retryResult = false;
    // Runs while the result dialog is open below, so the locals captured by reference are still
    // alive. The nested save can open its own result dialog, and its answer becomes this call's
    // answer.
    connect(&result, &LmExportResultDialog::retry, this, [&, local, cloud, file]() {
        retried = true;
        retryResult = runSave(local, cloud, localFailed, cloudFailed, file);
    });
    result.show();
    result.showDialog();
    LmDialogHelper::execDialog(&result);
    result.closeDialog();
    // The board closes only when the lesson was saved after all; a failed
    // save keeps it open, so nothing is lost.
    return retried ? retryResult : false;
}
