/*
 * Exports the lesson as pictures or as a PDF, uploads the result and shows the link that comes
 * back as a QR code. The constructor only builds the form; start() begins the picture path and the
 * PDF button the other. Both go through upload(), handleReply() and storeQr(), while the stacked
 * pages show loading, code or failure. The path of each format's code is kept, so switching back
 * needs no second upload. What is written on the way is listed and deleted by removeShareFiles().
 */
#include "LmShareDialog.h"
#include "LmCloudNetwork.h"

#include "LmBus.h"
#include "LmCloudRequest.h"
#include "LmExportService.h"
#include "LmQRCodeWriter.h"
#include "TwFramelessHelper.h"
#include "WaitingSpinnerWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The name becomes the object name. Size and colour stand in the label's own style sheet, so a
// later setText() keeps them.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int px,
                  const char* color = "#333333")
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("font-size:%1px;color:%2;").arg(px).arg(QLatin1String(color)));
    return label;
}

const char kRadioStyle[] =
    "QRadioButton{font-size:16px;color:#333333;}"
    "QRadioButton:checked{color:#DE6F6F;}"
    "QRadioButton::indicator{width:14px;height:14px;}"
    "QRadioButton::indicator:checked{image:url(:/LmSourceAdaptor/res/imgs/checked.svg);}"
    "QRadioButton::indicator:unchecked{image:url(:/LmSourceAdaptor/res/imgs/unchecked.svg);}";

} // namespace

LmShareDialog::LmShareDialog(QWidget* parent)
    : LmDialog(parent)
{
    // Has to come first: it creates the name label and the spinner used below.
    buildForm();
    m_networkManager = new LmCloudNetwork(this);
    // The stamp is more than a caption: start() names the picture folder after it.
    m_nameLabel->setText(timeStamp());
    m_spinner->setSpinnerColor(QColor("#AFAFAF"));
    // Connects the on_<object name>_clicked() slots to the children with those object names. It
    // must follow buildForm(), and renaming a child there breaks its button at run time without a
    // compile error.
    QMetaObject::connectSlotsByName(this);
}

LmShareDialog::~LmShareDialog()
{
    // Pending replies go before the files they read from.
    delete m_networkManager;
    m_networkManager = nullptr;
    // Does nothing if the files were already removed.
    removeShareFiles();
}

// Creates the widgets and sets the members that the other methods use without a null check. The
// object names of the buttons are part of the wiring, see connectSlotsByName() in the constructor.
void LmShareDialog::buildForm()
{
    setObjectName(QStringLiteral("LmShareDialog"));
    resize(408, 308);
    setWindowTitle(QStringLiteral("Dialog"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* frameless = new TwFramelessHelper(this);
    frameless->activateOn(this);
    frameless->setWidgetMovable(false);
    frameless->setWidgetResizable(false);

    auto* outer = new QVBoxLayout(this);
    // The margin is the room in which the shadow is drawn on the translucent window: 408 - 2 * 10
    // = 388 and 308 - 2 * 10 = 288, the fixed size of backWidget. Change these numbers together.
    outer->setContentsMargins(10, 10, 10, 10);
    auto* back = new QWidget(this);
    back->setObjectName(QStringLiteral("backWidget"));
    back->setFixedSize(388, 288);
    back->setAttribute(Qt::WA_StyledBackground);
    back->setStyleSheet(QStringLiteral("#backWidget{background:#ffffff;border-radius:6px;}"));
    auto* shadow = new QGraphicsDropShadowEffect(back);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 70));
    shadow->setBlurRadius(20);
    back->setGraphicsEffect(shadow);
    outer->addWidget(back);

    auto* layout = new QVBoxLayout(back);
    auto* header = new QHBoxLayout;
    header->addWidget(makeLabel(back, "label", tr("扫码分享"), 18));
    header->addStretch();
    auto* close = new QPushButton(back);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setFixedSize(14, 14);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(
        QStringLiteral("border:none;image:url(:/LmSourceAdaptor/res/imgs/icon_close.svg);"));
    header->addWidget(close);
    layout->addLayout(header);

    auto* nameRow = new QWidget(back);
    nameRow->setObjectName(QStringLiteral("widget_3"));
    auto* nameLayout = new QHBoxLayout(nameRow);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    nameLayout->addWidget(makeLabel(nameRow, "label_2", tr("文件名称："), 16));
    m_nameLabel = makeLabel(nameRow, "nameLabel", QString(), 16);
    nameLayout->addWidget(m_nameLabel);
    nameLayout->addStretch();
    layout->addWidget(nameRow);

    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(makeLabel(back, "label_4", tr("分享格式："), 16));
    m_imageRadio = new QRadioButton(tr("预览"), back);
    m_imageRadio->setObjectName(QStringLiteral("imageRadioButton"));
    m_pdfRadio = new QRadioButton(tr("下载PDF"), back);
    m_pdfRadio->setObjectName(QStringLiteral("pdfRadioButton"));
    // Both buttons have the same parent, so Qt keeps just one of them checked. The rest of the
    // code reads this as the format on view.
    for (QRadioButton* radio : {m_imageRadio, m_pdfRadio}) {
        radio->setCursor(Qt::PointingHandCursor);
        radio->setStyleSheet(QString::fromLatin1(kRadioStyle));
        formatRow->addWidget(radio);
    }
    // Checking by code emits no clicked(), so this starts no export.
    m_imageRadio->setChecked(true);
    formatRow->addStretch();
    layout->addLayout(formatRow);

    m_stack = new QStackedWidget(back);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setStyleSheet(QStringLiteral("#stackedWidget{background:transparent;border:none;}"));

    m_loadPage = new QWidget(m_stack);
    m_loadPage->setObjectName(QStringLiteral("loadPage"));
    auto* loadLayout = new QVBoxLayout(m_loadPage);
    auto* spinnerHost = new QWidget(m_loadPage);
    spinnerHost->setObjectName(QStringLiteral("widget_4"));
    spinnerHost->setMinimumSize(60, 60);
    m_spinner = new WaitingSpinnerWidget(spinnerHost, true, true);
    m_spinner->setObjectName(QStringLiteral("loadingWidget"));
    loadLayout->addWidget(spinnerHost);
    auto* loadText = makeLabel(m_loadPage, "label_3", tr("二维码加载中"), 14);
    loadText->setAlignment(Qt::AlignCenter);
    loadLayout->addWidget(loadText);
    m_stack->addWidget(m_loadPage);

    m_qrPage = new QWidget(m_stack);
    m_qrPage->setObjectName(QStringLiteral("qrPage"));
    auto* qrLayout = new QVBoxLayout(m_qrPage);
    auto* qrRow = new QHBoxLayout;
    qrRow->addStretch();
    m_qrButton = new QPushButton(m_qrPage);
    m_qrButton->setObjectName(QStringLiteral("qrButton"));
    m_qrButton->setFixedSize(110, 110);
    m_qrButton->setCursor(Qt::PointingHandCursor);
    m_qrButton->setStyleSheet(QStringLiteral("border: 1px solid #999;padding:2px;"));
    qrRow->addWidget(m_qrButton);
    auto* large = new QPushButton(m_qrPage);
    large->setObjectName(QStringLiteral("largeButton"));
    large->setFixedSize(15, 16);
    large->setCursor(Qt::PointingHandCursor);
    large->setStyleSheet(
        QStringLiteral("border:none;image:url(:/LmSourceAdaptor/res/imgs/icon_large.svg);"));
    qrRow->addWidget(large, 0, Qt::AlignBottom);
    qrRow->addStretch();
    qrLayout->addLayout(qrRow);
    auto* qrText = makeLabel(m_qrPage, "label_5", tr("扫一扫，带走课件"), 14);
    qrText->setAlignment(Qt::AlignCenter);
    qrLayout->addWidget(qrText);
    m_stack->addWidget(m_qrPage);

    m_failedPage = new QWidget(m_stack);
    m_failedPage->setObjectName(QStringLiteral("failedPage"));
    auto* failedLayout = new QVBoxLayout(m_failedPage);
    auto* icon = new QLabel(m_failedPage);
    icon->setObjectName(QStringLiteral("label_6"));
    icon->setFixedSize(73, 67);
    icon->setStyleSheet(QStringLiteral("image:url(:/LmSourceAdaptor/res/imgs/icon_failed.svg);"));
    failedLayout->addWidget(icon, 0, Qt::AlignHCenter);
    m_failedLabel = makeLabel(m_failedPage, "label_7", tr("网络连接异常，请稍后重试"), 14);
    m_failedLabel->setAlignment(Qt::AlignCenter);
    // The text can be a whole sentence from shareUrl(), longer than the standard one.
    m_failedLabel->setWordWrap(true);
    failedLayout->addWidget(m_failedLabel);
    auto* fresh = new QPushButton(tr("刷新"), m_failedPage);
    fresh->setObjectName(QStringLiteral("freshButton"));
    fresh->setFixedSize(120, 40);
    fresh->setCursor(Qt::PointingHandCursor);
    fresh->setStyleSheet(QStringLiteral(
        "QPushButton{background:#ffffff;border:1px solid #DE6F6F;border-radius:6px;color:#DE6F6F;"
        "font-size:16px;}QPushButton:hover{background:#DE6F6F;color:#ffffff;}"));
    failedLayout->addWidget(fresh, 0, Qt::AlignHCenter);
    m_stack->addWidget(m_failedPage);

    // The loading page is up from the beginning, but the spinner turns only after showLoading().
    m_stack->setCurrentWidget(m_loadPage);
    layout->addWidget(m_stack, 1);
}

// Local time down to the second, as fourteen digits. Two calls within one second give the same
// name.
QString LmShareDialog::timeStamp() const
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
}

// The first folder registered under the lmTempPath search prefix is the base. Without one the list
// is empty, value(0) gives an empty string and the system's temporary folder is used.
QString LmShareDialog::shareFolder()
{
    QString base = QDir::searchPaths(QStringLiteral("lmTempPath")).value(0);
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    return QDir(base).absolutePath() + QStringLiteral("/lmshare");
}

// Makes one path component out of any text by turning separators, characters that Windows forbids
// and control characters into underscores: "a/b:c" becomes "a_b_c" and ".." becomes "__". Empty or
// blank text gives an empty result.
QString LmShareDialog::safePathName(const QString& name)
{
    QString clean;
    clean.reserve(name.size());
    for (const QChar c : name) {
        if (c < QChar(0x20) || c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':')
            || c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('"')
            || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('|'))
            clean.append(QLatin1Char('_'));
        else
            clean.append(c);
    }
    // Trimming comes before the test for dots, so that dots with spaces around them are caught as
    // well.
    clean = clean.trimmed();
    // "." and ".." (and names of dots alone) would name a folder above.
    if (!clean.isEmpty() && clean.count(QLatin1Char('.')) == clean.size())
        clean.replace(QLatin1Char('.'), QLatin1Char('_'));
    return clean;
}

// An empty address means that nothing may be sent; the two causes give different reasons. The
// format handlers ask before they export, so no export runs without a target, and upload() asks
// again for the address.
QUrl LmShareDialog::shareUrl(QString* reason)
{
    const QString base = qApp ? qApp->property(LmBus::AppProperty::ApiBase).toString().trimmed() : QString();
    if (base.isEmpty()) {
        if (reason)
            *reason = tr("No cloud address is configured; nothing was shared.");
        return QUrl();
    }
    const QUrl url = LmCloudRequest::address(LmCloudRequest::sharePath());
    if (url.isEmpty()) {
        if (reason)
            *reason = tr("The cloud address is not a secure address; nothing was shared.");
        return QUrl();
    }
    return url;
}

// Sorts by the number before the first dot, because order by text would put 10.png before 2.png:
// 1, 10, 2 becomes 1, 2, 10. Names without a number count as 0 and come first, and the stable sort
// keeps equal numbers in the order they arrived.
QStringList LmShareDialog::pageOrder(const QStringList& files)
{
    QStringList ordered = files;
    auto number = [](const QString& file) {
        const QString name = QFileInfo(file).fileName();
        return name.section(QLatin1Char('.'), 0, 0).toLongLong();
    };
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const QString& a, const QString& b) { return number(a) < number(b); });
    return ordered;
}

// The pointer is kept and not deleted here. As long as it is null, each export ends on the failure
// page.
void LmShareDialog::setExportService(LmExportService* exportService)
{
    m_exportService = exportService;
}

void LmShareDialog::showLoading()
{
    m_stack->setCurrentWidget(m_loadPage);
    m_spinner->start();
}

// An empty text stands for the general network message, so callers without a reason of their own
// can leave it out.
void LmShareDialog::showFailed(const QString& text)
{
    m_spinner->stop();
    m_failedLabel->setText(text.isEmpty() ? tr("网络连接异常，请稍后重试") : text);
    m_stack->setCurrentWidget(m_failedPage);
}

void LmShareDialog::showQr(const QString& file)
{
    // This replaces the button's whole style sheet, so the border and padding from buildForm()
    // have to be repeated.
    m_qrButton->setStyleSheet(
        QStringLiteral("image:url(%1);border:1px solid #999;padding:2px;").arg(file));
    m_spinner->stop();
    m_stack->setCurrentWidget(m_qrPage);
}

// Entry of the picture path, also used by the preview button and by refresh. A code made earlier
// is shown at once.
void LmShareDialog::start()
{
    // The file lies in a temporary folder and may have been deleted from outside, so the stored
    // path alone is not enough.
    if (!m_imageQrPath.isEmpty() && QFile::exists(m_imageQrPath)) {
        showQr(m_imageQrPath);
        return;
    }
    // The work runs from the event loop a little later, so that the opening or the click is dealt
    // with first. With this as the context, the call is dropped if the dialog is destroyed before
    // then.
    QTimer::singleShot(100, this, [this] {
        QString reason;
        if (shareUrl(&reason).isEmpty()) {
            showFailed(reason);
            return;
        }
        showLoading();
        // Cleaning the label's text keeps the folder directly below the share folder.
        const QString folder = shareFolder() + QLatin1Char('/') + safePathName(m_nameLabel->text());
        // A folder left from before is not ours to empty; only a new one is removed later.
        if (!QFileInfo::exists(folder)) {
            if (!QDir().mkpath(folder)) {
                showFailed();
                return;
            }
            // Listed before the export, so that the pictures of a failed one are removed too.
            m_writtenFolders.append(folder);
        }
        const bool ok = m_exportService && m_exportService->exportImages(folder, QStringLiteral("png"));
        if (ok)
            startUploadDir(folder);
        else
            showFailed();
    });
}

void LmShareDialog::on_imageRadioButton_clicked()
{
    start();
}

// Repeats the format that is checked. After a failure it has no stored code as a rule, so this
// exports and uploads again.
void LmShareDialog::on_freshButton_clicked()
{
    if (m_imageRadio->isChecked())
        start();
    else
        on_pdfRadioButton_clicked();
}

// The PDF counterpart of start(): a stored code is reused, otherwise one file is exported and
// uploaded.
void LmShareDialog::on_pdfRadioButton_clicked()
{
    if (!m_pdfQrPath.isEmpty() && QFile::exists(m_pdfQrPath)) {
        showQr(m_pdfQrPath);
        return;
    }
    QTimer::singleShot(100, this, [this] {
        QString reason;
        if (shareUrl(&reason).isEmpty()) {
            showFailed(reason);
            return;
        }
        showLoading();
        const QString stamp = timeStamp();
        // Each attempt gets a new stamp, which is the file's name and is shown as such. A picture
        // export started afterwards takes its folder name from this label too.
        m_nameLabel->setText(stamp);
        const QString folder = shareFolder();
        if (!QDir().mkpath(folder)) {
            showFailed();
            return;
        }
        const QString file = folder + QLatin1Char('/') + stamp + QStringLiteral(".pdf");
        // Listed before the export, so that a half-written file is also removed.
        m_writtenFiles.append(file);
        const bool ok = m_exportService && m_exportService->exportFile(file, QStringLiteral(".pdf"));
        if (ok)
            startUploadPdf(file);
        else
            showFailed();
    });
}

// Takes each file found in the folder, without subfolders. If there are none, upload() shows the
// failure page.
void LmShareDialog::startUploadDir(const QString& folder)
{
    QDir dir(folder);
    QStringList files;
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    for (const QString& name : names)
        files.append(dir.absolutePath() + QLatin1Char('/') + name);
    upload(pageOrder(files), "image/png", false);
}

void LmShareDialog::startUploadPdf(const QString& file)
{
    upload(QStringList{file}, "application/pdf", true);
}

// Sends the files in the given order and returns at once; the answer arrives in handleReply().
void LmShareDialog::upload(const QStringList& files, const QByteArray& contentType, bool pdf)
{
    QString reason;
    const QUrl url = shareUrl(&reason);
    // With an address but no files, reason is still empty and the general message appears.
    if (url.isEmpty() || files.isEmpty()) {
        showFailed(reason);
        return;
    }
    QNetworkReply* reply = LmCloudRequest::postFiles(m_networkManager, LmCloudRequest::sharePath(), files,
                                                     "files", contentType, m_transferTimeout, &reason);
    // No reply means that no request was started, so finished() would never come and the loading
    // page would stay. The details go to the log, the user sees the general message.
    if (!reply) {
        qWarning() << "LmShareDialog: nothing was sent:" << reason;
        showFailed();
        return;
    }
    // The format travels with the request, because the user may pick the other one before the
    // answer comes. Having this as the receiver ends the connection with the dialog.
    connect(reply, &QNetworkReply::finished, this, [this, reply, pdf] { handleReply(reply, pdf); });
}

void LmShareDialog::handleReply(QNetworkReply* reply, bool pdf)
{
    // The reply is still emitting its signal here, so it must not be deleted directly; it stays
    // readable until control is back in the event loop.
    reply->deleteLater();
    QString reason;
    const QString link = LmCloudRequest::shareLink(reply, &reason);
    if (link.isEmpty()) {
        qWarning() << "LmShareDialog: share upload failed:" << reason;
        // A failure of the format not on view leaves the page alone.
        if ((pdf ? m_pdfRadio : m_imageRadio)->isChecked())
            showFailed();
        return;
    }
    // A link is turned into a code even if its format is not on view, so it is ready when the user
    // switches back.
    if (pdf)
        showPdfQr(link);
    else
        showImageQr(link);
}

// Draws the link as a picture file and returns its path, or an empty string when it cannot be
// written. The style sheets that show the code need a file, not an image in memory.
QString LmShareDialog::storeQr(const QString& link)
{
    const QImage image = LmQRCodeWriter::makeQRcode(link, QSize(512, 512), QColor("#000000"));
    const QString folder = shareFolder();
    QDir().mkpath(folder);
    // A random name keeps the codes of the two formats, and of repeated uploads, from overwriting
    // each other.
    const QString file = folder + QLatin1Char('/')
        + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".png");
    // Also fails for a null image, so a code that could not be made ends here as well.
    if (!image.save(file, "PNG")) {
        qWarning() << "LmShareDialog: cannot write" << file;
        return QString();
    }
    m_writtenFiles.append(file);
    return file;
}

void LmShareDialog::showImageQr(const QString& link)
{
    const QString file = storeQr(link);
    if (file.isEmpty()) {
        if (m_imageRadio->isChecked())
            showFailed();
        return;
    }
    // The path is stored in any case; the page changes only if pictures are still the chosen
    // format.
    m_imageQrPath = file;
    if (m_imageRadio->isChecked())
        showQr(m_imageQrPath);
}

// Works as showImageQr() does, with the PDF's path and button, so that a late answer cannot cover
// the page of the other format.
void LmShareDialog::showPdfQr(const QString& link)
{
    const QString file = storeQr(link);
    if (file.isEmpty()) {
        if (m_pdfRadio->isChecked())
            showFailed();
        return;
    }
    m_pdfQrPath = file;
    if (m_pdfRadio->isChecked())
        showQr(m_pdfQrPath);
}

void LmShareDialog::on_qrButton_clicked()
{
    openLarge();
}

void LmShareDialog::on_largeButton_clicked()
{
    openLarge();
}

void LmShareDialog::openLarge()
{
    LmQRFullDialog full(this);
    // The large view covers the whole window the dialog belongs to, in screen coordinates. Without
    // a parent it keeps its own size of 1045 by 647.
    if (QWidget* window = parentWidget() ? parentWidget()->window() : nullptr)
        full.setGeometry(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
    // The path follows the checked format, just as the small code does.
    full.setImage(m_pdfRadio->isChecked() ? m_pdfQrPath : m_imageQrPath);
    LmDialogHelper::execDialog(&full);
}

// closeDialog() runs before the dialog ends, as it does for Escape and for the close event.
void LmShareDialog::on_closeButton_clicked()
{
    closeDialog();
    reject();
}

void LmShareDialog::keyPressEvent(QKeyEvent* event)
{
    // QDialog answers Escape with reject(), which need not send a close event, so closeEvent()
    // cannot be relied on here.
    if (event->key() == Qt::Key_Escape)
        closeDialog();
    QDialog::keyPressEvent(event);
}

void LmShareDialog::closeEvent(QCloseEvent* event)
{
    closeDialog();
    QDialog::closeEvent(event);
}

// Deletes what this dialog wrote. Only the first call works through the lists, so files must not
// be added after it.
void LmShareDialog::removeShareFiles()
{
    if (m_cleaned)
        return;
    m_cleaned = true;
    // A listed PDF may never have been written; remove() then just returns false.
    for (const QString& file : qAsConst(m_writtenFiles))
        QFile::remove(file);
    // Takes the folders with all they contain, which is why start() lists only those it created
    // itself.
    for (const QString& folder : qAsConst(m_writtenFolders))
        QDir(folder).removeRecursively();
}

// A frameless layer with the code in its middle. The half-transparent black of backWidget lets the
// window below shine through only because the dialog itself is translucent.
LmQRFullDialog::LmQRFullDialog(QWidget* parent)
    : LmDialog(parent)
{
    setObjectName(QStringLiteral("LmQRFullDialog"));
    resize(1045, 647);
    setWindowTitle(QStringLiteral("Dialog"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* back = new QWidget(this);
    back->setObjectName(QStringLiteral("backWidget"));
    back->setAttribute(Qt::WA_StyledBackground);
    back->setStyleSheet(QStringLiteral("#backWidget{background-color:#80000000;}"));
    outer->addWidget(back);
    auto* layout = new QVBoxLayout(back);
    m_imgLabel = new QLabel(back);
    m_imgLabel->setObjectName(QStringLiteral("imgLabel"));
    m_imgLabel->setFixedSize(512, 512);
    layout->addWidget(m_imgLabel, 0, Qt::AlignCenter);
}

// Replaces the label's whole style sheet, so the border is set along with the picture.
void LmQRFullDialog::setImage(const QString& file)
{
    m_imgLabel->setStyleSheet(QStringLiteral("image:url(%1);border:4px solid #999999;").arg(file));
}

// Releasing a mouse button anywhere on the layer closes it, since it has no close button. The base
// class handles the event first, while the dialog is still open.
void LmQRFullDialog::mouseReleaseEvent(QMouseEvent* event)
{
    QDialog::mouseReleaseEvent(event);
    accept();
}
