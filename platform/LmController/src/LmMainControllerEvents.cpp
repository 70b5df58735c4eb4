#include "LmMainController.h"
#include "LmMainControllerPrivate.h"
#include "LmNetworkCheck.h"
#include "LmQtROController.h"

#include "AskDlg.h"
#include "LmBoardTool.h"
#include "LmGraphicsCoreGlobal.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmFileKit.h"
#include "LmItemClipboard.h"
#include "LmMainWidget.h"
#include "LmPictureReader.h"
#include "LmThreadPool.h"
#include "LmToolAction.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonDocument>
#include <QMimeData>
#include <QMimeDatabase>
#include <QNetworkInterface>
#include <QPointer>
#include <QUndoStack>

#include <cstdio>
#include <QUrl>

#include "LmPluginKit.h"

// ---- logs -------------------------------------------------------------------------

namespace {
// A board left running for weeks keeps logging; past this size the log is moved
// aside to "usage.log.1" (the one before that is dropped) and a new one begun.
constexpr qint64 kUsageLogLimit = 4 * 1024 * 1024;

void appendLog(const QString& type, int code, const QJsonObject& object, const QString& docId,
               int scenario, const QString& version)
{
    const QString path = LmMainController::usageLogPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QJsonObject line;
    line.insert("time", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    line.insert("type", type);
    line.insert("code", code);
    line.insert("scenario", scenario);
    line.insert("documentId", docId);
    line.insert("version", version);
    line.insert("pid", QCoreApplication::applicationPid());
    line.insert("data", object);
    if (QFileInfo(path).size() >= kUsageLogLimit) {
        // rename() replaces the older log in one step; when two processes race here
        // the later one only moves a log of a few lines.
        const QByteArray from = QFile::encodeName(path);
        const QByteArray to = QFile::encodeName(path + ".1");
        if (::rename(from.constData(), to.constData()) != 0)
            qWarning() << "LmMainController: cannot move the full usage log aside" << path;
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qWarning() << "LmMainController: cannot write the usage log" << path;
        return;
    }
    // One write per line: appends of several processes do not mix.
    f.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
}
} // namespace

void LmMainController::uploadNormalLog(int code, const QJsonObject& object)
{
    appendLog("normal", code, object, d->docId, d->scenario, d->version);
}

void LmMainController::uploadErrorLog(int code, const QJsonObject& object)
{
    appendLog("error", code, object, d->docId, d->scenario, d->version);
}

// ---- selection and events -----------------------------------------------------------

void LmMainController::setSelected()
{
    if (d->view && d->view->getStylus() != LmStylusSelect)
        d->view->setStylus(LmStylusSelect);
    if (d->mainWidget)
        d->mainWidget->getBoardTool()->selectButton()->setChecked(true);
    emit sigSelected();
}

void LmMainController::setAnimationCtrlItems(const QHash<LmCoreGraphicsScene*, QStringList>& items)
{
    d->animationCtrlItems = items;
}

QHash<LmCoreGraphicsScene*, QStringList> LmMainController::animationCtrlItems() const
{
    return d->animationCtrlItems;
}

void LmMainController::setEventPoster(EventPoster poster) { d->poster = std::move(poster); }
bool LmMainController::hasEventPoster() const
{
    return d->poster || lmService<ctkEventAdmin>(d->context);
}

bool LmMainController::postControllerEvent(const QString& title, const QVariant& content)
{
    const ctkDictionary props = lmEventProperties(title, content, QLatin1String(LmBus::Author::Controller));
    if (d->poster) {
        QVariantMap map;
        for (auto it = props.cbegin(); it != props.cend(); ++it)
            map.insert(it.key(), it.value());
        return d->poster(QLatin1String(LmBus::Topic::Controller), map);
    }
    // The event admin of the plug-in framework, looked up on every post.
    return lmPostEvent(d->context, LmBus::Topic::Controller, props);
}

bool LmMainController::requestDocumentSave() { return postControllerEvent(LmBus::Title::DocumentSave); }
bool LmMainController::requestDocumentSaveAs() { return postControllerEvent(LmBus::Title::DocumentSaveAs); }
bool LmMainController::requestLocalDocumentSave() { return postControllerEvent(LmBus::Title::LocalDocumentSave); }

namespace {

// The picture formats a page takes as a file as they are, the preferred first.
const char* const kPageFormats[] = {"image/png", "image/jpeg", "image/bmp", "image/svg+xml"};

// The clipboard's picture in a format of its own that can be read: one the
// page takes (its bytes kept as they came, asIs), else the first other one
// that can be read, written again as PNG. Its size comes from its header.
QString pictureFormat(const QMimeData* mime, bool* asIs = nullptr)
{
    const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    const QStringList offered = mime->formats();
    if (asIs)
        *asIs = true;
    for (const char* format : kPageFormats) {
        const QString name = QString::fromLatin1(format);
        if (offered.contains(name) && readable.contains(QByteArray(format)))
            return name;
    }
    if (asIs)
        *asIs = false;
    for (const QString& format : offered) {
        if (format.startsWith(QLatin1String("image/")) && readable.contains(format.toLatin1()))
            return format;
    }
    return QString();
}

} // namespace

bool LmMainController::hasPicture(const QMimeData* mime)
{
    return mime && (!pictureFormat(mime).isEmpty() || mime->hasImage());
}

int LmMainController::pasteCharLimit() const
{
    return int(qMin<qint64>(limitSetting(QLatin1String(PasteGroup), QLatin1String(MaxPasteCharsKey), DefaultMaxPasteChars),
                            std::numeric_limits<int>::max()));
}

bool LmMainController::pastePicture(const QMimeData* mime)
{
    // The size is read from the picture's header before anything decodes
    // it; the picture the board would not read is refused with its reason.
    bool asIs = true;
    const QString format = pictureFormat(mime, &asIs);
    QByteArray bytes;
    QImage decoded;
    QString suffix = QStringLiteral("png");
    QString why;
    if (!format.isEmpty()) {
        bytes = mime->data(format);
        const QString own = QMimeDatabase().mimeTypeForName(format).preferredSuffix();
        if (asIs && !own.isEmpty())
            suffix = own;
        if (!LmPictureReader::pictureSize(bytes, &why).isValid())
            bytes.clear();
    } else {
        // Only a picture already decoded (the board's own process put it
        // there): it is written out as PNG.
        decoded = qvariant_cast<QImage>(mime->imageData());
        if (decoded.isNull())
            why = tr("The clipboard holds no picture that can be read.");
        else if (!LmPictureReader::takesSize(decoded.size(), &why))
            decoded = QImage();
    }
    if (bytes.isEmpty() && decoded.isNull()) {
        qWarning() << "LmMainController: pasted picture refused:" << why;
        showLmToast(tr("The picture is not pasted: %1").arg(why));
        return false;
    }
    const QString file = getTempDirPath() + "/paste-" + QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss-zzz")
        + QLatin1Char('.') + suffix;
    // Written off the screen's thread; the page takes it when it is there.
    QPointer<LmMainController> self(this);
    const bool queued = rtc::LmThreadPool::getInstance().start([self, file, bytes, decoded, asIs] {
        QDir().mkpath(QFileInfo(file).absolutePath());
        bool written = false;
        QString unread;
        if (!bytes.isEmpty() && asIs) {
            LmSaveFile out(file);
            written = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
        } else {
            // A format the page does not take is decoded here, within the
            // bounds its header was checked against, and written as PNG.
            const QImage picture = bytes.isEmpty() ? decoded : LmPictureReader::read(bytes, &unread);
            if (!picture.isNull()) {
                LmSaveFile out(file);
                written = out.open(QIODevice::WriteOnly) && picture.save(&out, "PNG") && out.commit();
            }
        }
        QMetaObject::invokeMethod(QCoreApplication::instance(), [self, file, written, unread] {
            if (!self)
                return;
            if (!unread.isEmpty()) {
                qWarning() << "LmMainController: pasted picture cannot be read:" << unread;
                self->showLmToast(tr("The picture is not pasted: %1").arg(unread));
                return;
            }
            if (!written) {
                qWarning() << "LmMainController: pasted picture not written" << file;
                self->showLmToast(tr("The picture is not pasted: it cannot be written to %1.").arg(file));
                return;
            }
            self->postControllerEvent(LmBus::Title::PasteFiles, QStringList{file});
        }, Qt::QueuedConnection);
    });
    if (!queued)
        showLmToast(tr("The picture is not pasted: the board is closing."));
    return queued;
}

bool LmMainController::requestPaste()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    const QMimeData* mime = app ? QApplication::clipboard()->mimeData() : nullptr;
    if (!mime)
        return false;
    // Board items copied on the board go back onto the current page, a
    // little apart from where they were copied; a copied topic goes into
    // the selected topic of a diagram (its page core decides).
    if (LmItemClipboard::holdsItems(mime)) {
        LmGraphicsView* board = mainView();
        LmGraphicsScene* page = board ? board->lmScene() : nullptr;
        if (!page)
            return false;
        QUndoStack* steps = board->undoStack();
        const int before = steps ? steps->index() : 0;
        const bool pasted = !LmItemClipboard::paste(page, mime, QPointF(20, 20)).isEmpty();
        return pasted || (steps && steps->index() != before);
    }
    if (mime->hasUrls()) {
        QStringList files;
        for (const QUrl& u : mime->urls())
            if (u.isLocalFile())
                files.append(u.toLocalFile());
        if (!files.isEmpty())
            return postControllerEvent(LmBus::Title::PasteFiles, files);
    }
    if (hasPicture(mime))
        return pastePicture(mime);
    QString html = mime->hasHtml() ? mime->html() : QString();
    QString text = mime->hasText() ? mime->text() : QString();
    if (!fitPastedText(&html, &text))
        return false;
    return html.isEmpty() ? postControllerEvent(LmBus::Title::PasteText, text)
                          : postControllerEvent(LmBus::Title::PasteHtml, html);
}

bool LmMainController::fitPastedText(QString* html, QString* text)
{
    // One rule for every pasted text: longer than the paste limit is not
    // pasted (rich text whose plain text fits goes as plain text).
    const int maxChars = pasteCharLimit();
    const int size = qMax(html->size(), text->size());
    if (!html->isEmpty() && html->size() <= maxChars) {
        text->clear();
        return true;
    }
    const bool any = !html->isEmpty() || !text->isEmpty();
    html->clear();
    if (!text->isEmpty() && text->size() <= maxChars)
        return true;
    text->clear();
    if (any) {
        qWarning() << "LmMainController: pasted text refused," << size << "characters, at most" << maxChars;
        showLmToast(tr("The text is too long to paste (%1 characters; at most %2).").arg(size).arg(maxChars));
    }
    return false;
}

namespace {
// One check for the process, kept across controllers (tests build several).
LmNetworkCheck& networkCheck()
{
    static LmNetworkCheck check;
    return check;
}
} // namespace

void lmSetNetworkCheck(LmNetworkCheck check)
{
    networkCheck() = std::move(check);
}

bool LmMainController::networkIsConnected() const
{
    if (networkCheck())
        return networkCheck()();
    const auto ifaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& i : ifaces) {
        const auto f = i.flags();
        if (f.testFlag(QNetworkInterface::IsUp) && f.testFlag(QNetworkInterface::IsRunning) &&
            !f.testFlag(QNetworkInterface::IsLoopBack) && !i.addressEntries().isEmpty())
            return true;
    }
    return false;
}

// ---- channel and quitting ----------------------------------------------------------

void LmMainController::setMessageChannel(LmQtROController* channel)
{
    if (d->channelConnection)
        disconnect(d->channelConnection);
    d->channel = channel;
    if (channel)
        d->channelConnection = connect(channel, &LmQtROController::sigRcvMsgContext, this,
                                       [this](const LmQtROController::MsgContext& c) { d->onMessage(c); });
}

LmQtROController* LmMainController::messageChannel() const { return d->channel; }

LmMainController::HookId LmMainController::addQuitGuard(std::function<bool()> guard)
{
    d->quitGuards.append({++d->lastHook, std::move(guard)});
    return d->lastHook;
}

void LmMainController::removeQuitGuard(HookId id) { LmMainControllerPrivate::removeHook(d->quitGuards, id); }

bool LmMainController::requestQuit()
{
    // What another board saved of this lesson first: what follows asks
    // about this board's own changes only.
    takeUpLessonFile(true);
    bool allowed = true;
    if (!d->quitGuards.isEmpty()) {
        // A copy: a guard may add or remove guards while it is asked.
        const auto guards = d->quitGuards;
        for (const auto& guard : guards) {
            if (guard.second && !guard.second()) {
                allowed = false;
                break;
            }
        }
    } else if (isModified()) {
        AskDlg dlg(scenarioWindow());
        dlg.setTitle(tr("Exit"));
        dlg.initUI(tr("The lesson has changes that are not saved. Exit anyway?"), tr("cancel"), tr("ok"));
        dlg.setCloseBtnVisible(true);
        dlg.showDialog();
        allowed = dlg.exec() == AskDlg::Ok;
        dlg.closeDialog();
    }
    if (!allowed)
        return false;
    // The lesson file is let go of: a board that shows it too (the
    // preparation window it was taught from) takes it up.
    d->registerOpenDocument(d->localPath, QString());
    if (d->channel)
        d->channel->flushSent(1000);
    d->quitting = true;
    if (QWidget* w = scenarioWindow())
        w->close();
    d->quitting = false;
    QCoreApplication::quit();
    return true;
}
