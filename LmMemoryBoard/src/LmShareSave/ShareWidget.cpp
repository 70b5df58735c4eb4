/*
 * Runs a share as a chain of steps: startShare() shows the loading state and, after a short timer,
 * exports the pages, startUploadDir() posts them, and the link in the reply goes to
 * generateQRCode(). Each step reports its outcome through setLoadingState(). m_folder and m_qrPath
 * name what the share has on disk, and removeShareFiles() deletes both. m_run numbers the shares,
 * so a timer left from an older one does nothing. Hiding the dialog cancels the share and drops
 * its files, except while m_keepFiles is set because a sync dialog takes its place.
 */
#include "ShareWidget.h"
#include "LmCloudNetwork.h"

#include "LmLoadingWidget.h"
#include "LmMExportLmba.h"
#include "LmMemoryBrushObject.h"
#include "LmMemoryWorkDir.h"
#include "LmShareSaveLook.h"
#include "SaveWidget.h"
#include "SyncClassWidget.h"
#include "SyncPersonalWidget.h"

#include "LmBus.h"
#include "LmCloudRequest.h"
#include "LmDialogHelper.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmQRCodeWriter.h"

#include <QApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

ShareWidget::ShareWidget(QWidget* parent) : QDialog(parent)
{
    // The form must exist first: the lines below use its widgets, and connectSlotsByName() finds
    // the buttons by the object names given there.
    buildForm();
    m_code->installEventFilter(this);
    m_network = new LmCloudNetwork(this);
    // The personal sync needs the cloud; the class sync has no class list.
    m_student->setEnabled(false);
    m_student->hide();
    updateSyncButtons();
    QMetaObject::connectSlotsByName(this);
}

ShareWidget::~ShareWidget()
{
    // The full screen dialog is created without a parent, so Qt does not delete it along with this
    // one.
    delete m_full;
    // abort() emits finished at once, and that handler calls back into this object. Here the
    // labels it changes still exist; they are destroyed after this body, with the base class.
    if (m_reply)
        m_reply->abort();
    removeShareFiles();
}

void ShareWidget::buildForm()
{
    setObjectName(QStringLiteral("ShareWidget"));
    setWindowTitle(QStringLiteral("Form"));
    QWidget* panel = LmShareSaveLook::setUp(this, true);
    panel->setStyleSheet(QStringLiteral("#wdEffect{background-color:white;border-radius:6px;}")
                         + LmShareSaveLook::buttonStyle(QStringLiteral("pbPersonal"))
                         + LmShareSaveLook::buttonStyle(QStringLiteral("pbStudent")));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 35);

    auto* title = new QWidget(panel);
    title->setObjectName(QStringLiteral("wdTitle"));
    auto* titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(18, 9, 18, 9);
    auto* label = new QLabel(tr("Share"), title);
    label->setObjectName(QStringLiteral("label"));
    label->setStyleSheet(QStringLiteral("font-size:18px;color:#333333;"));
    titleRow->addWidget(label);
    titleRow->addStretch();
    titleRow->addWidget(LmShareSaveLook::makeCloseButton(title));
    layout->addWidget(title);

    auto* codeRow = new QHBoxLayout;
    codeRow->setSpacing(6);
    // An expanding widget on each side of the code shares the spare width and keeps the code in
    // the middle; the right one also carries the zoom button.
    auto* filler = new QWidget(panel);
    filler->setObjectName(QStringLiteral("widget"));
    filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    codeRow->addWidget(filler);
    m_code = new QLabel(panel);
    m_code->setObjectName(QStringLiteral("lbQRCode"));
    m_code->setFixedSize(100, 100);
    m_code->setStyleSheet(QStringLiteral("border:2px solid #cdcdcd;"));
    // The saved picture is 512 pixels wide and the label 100, so it is scaled down instead of
    // cropped.
    m_code->setScaledContents(true);
    codeRow->addWidget(m_code);
    auto* column = new QWidget(panel);
    column->setObjectName(QStringLiteral("widget_2"));
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->addSpacing(75);
    m_zoom = new QPushButton(column);
    m_zoom->setObjectName(QStringLiteral("pbZoom"));
    m_zoom->setFixedSize(16, 16);
    m_zoom->setCursor(Qt::PointingHandCursor);
    m_zoom->setStyleSheet(QStringLiteral("#pbZoom{border:none;image:url(:/MemoryBoard/images/icon_zoom.svg);}"));
    columnLayout->addWidget(m_zoom, 0, Qt::AlignLeft);
    codeRow->addWidget(column);
    layout->addLayout(codeRow);

    m_info = new QLabel(tr("Scan the QR code to share"), panel);
    m_info->setObjectName(QStringLiteral("lbInfo"));
    m_info->setAlignment(Qt::AlignCenter);
    m_info->setStyleSheet(QStringLiteral("font-size:14px;color:#333333;"));
    layout->addWidget(m_info);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 15, 0, 0);
    buttons->addStretch();
    m_personal = new QPushButton(tr("Sync personal space"), panel);
    m_personal->setObjectName(QStringLiteral("pbPersonal"));
    m_student = new QPushButton(tr("Sync student space"), panel);
    m_student->setObjectName(QStringLiteral("pbStudent"));
    for (QPushButton* b : {m_personal, m_student}) {
        b->setFixedSize(120, 40);
        b->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    resize(360, 320);
}

// Moves the dialog to one of its three states. An error wins over loading, so (true, true) shows
// the error; (false, false) means ready and reads the picture from m_qrPath, which must be set
// before the call.
void ShareWidget::setLoadingState(bool loading, bool error)
{
    qDebug() << "ShareWidget::setLoadingState" << loading << error;
    if (error) {
        m_state = Error;
        m_code->show();
        // Drops an earlier code, so that the error icon from the style sheet is not drawn together
        // with it.
        m_code->clear();
        m_code->setStyleSheet(QStringLiteral("border:2px solid #cdcdcd;image: url(:/MemoryBoard/images/icon_error.svg);"));
        m_info->show();
        m_info->setText(tr("network error, please try again later."));
        m_zoom->hide();
        if (m_loading) {
            m_loading->close();
            m_loading->stop();
        }
        return;
    }
    if (loading) {
        m_state = Loading;
        m_code->hide();
        m_info->hide();
        m_zoom->hide();
        if (!m_loading)
            m_loading = new LmLoadingWidget(this);
        // The loader is not in a layout, so it is fitted to the dialog's present size at each
        // start and raised above the panel.
        m_loading->setGeometry(rect());
        m_loading->show();
        m_loading->raise();
        m_loading->start();
        return;
    }
    m_state = Ready;
    m_code->show();
    m_code->clear();
    m_code->setStyleSheet(QStringLiteral("border:2px solid #cdcdcd;"));
    m_code->setPixmap(QPixmap(m_qrPath));
    m_info->show();
    m_info->setText(tr("Scan the QR code to share"));
    m_zoom->show();
    if (m_loading) {
        m_loading->close();
        m_loading->stop();
    }
}

// Called again at each share, so a cloud address that was set or cleared since the last one is
// noticed.
void ShareWidget::updateSyncButtons()
{
    const bool cloud = !LmCloudRequest::address(LmCloudRequest::uploadPath()).isEmpty();
    m_personal->setEnabled(cloud);
    m_personal->setVisible(cloud);
}

void ShareWidget::startShare()
{
    updateSyncButtons();
    setLoadingState(true, false);
    // Each share takes a new number. After two calls within 100 ms the timers hold 1 and 2 while
    // m_run is 2, so the first returns and one export runs. hideEvent() raises the number too,
    // which cancels a waiting timer.
    const int run = ++m_run;
    // The export runs in the GUI thread and blocks it; the delay gives the event loop time to
    // paint the loading state first.
    QTimer::singleShot(100, this, [this, run] {
        if (run != m_run || !isVisible())
            return;
        // Must come before m_folder gets its new value, because the old value is what tells which
        // folder to delete.
        removeShareFiles();
        const QString base = LmMemoryWorkDir::subDir(QStringLiteral("lmshare"));
        if (base.isEmpty()) {
            setLoadingState(false, true);
            return;
        }
        m_folder = base + QLatin1Char('/') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
        QDir().mkpath(m_folder);
        const bool ok = LmMExportImage::exportNumberedImages(LmMemoryBrushObject::instance()->view(), m_folder,
                                                             QString(), QStringLiteral("png"));
        if (ok)
            startUploadDir(m_folder);
        else
            setLoadingState(false, true);
    });
}

void ShareWidget::startUploadDir(const QString& folder)
{
    const QDir dir(folder);
    QStringList files;
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    for (const QString& name : names)
        files << dir.absolutePath() + QLatin1Char('/') + name;
    QString reason;
    // A null reply means that no request was started and no signal will follow, so the error state
    // has to be set right here.
    QNetworkReply* reply = LmCloudRequest::postFiles(m_network, LmCloudRequest::sharePath(), files, "files",
                                                     "image/png", m_timeout, &reason);
    if (!reply) {
        qWarning() << "ShareWidget: nothing was shared:" << reason;
        setLoadingState(false, true);
        return;
    }
    m_reply = reply;
    // A failed request passes here first and then emits finished as well, so onReplyFinished()
    // still runs and releases the reply.
    connect(reply, &QNetworkReply::errorOccurred, this, [this](QNetworkReply::NetworkError code) {
        if (code != QNetworkReply::NoError)
            setLoadingState(false, true);
    });
    // The reply is the context object, so this connection ends with the reply and not with the
    // dialog; the destructor's abort() makes it fire while the dialog is still whole.
    connect(reply, &QNetworkReply::finished, reply, [this, reply] { onReplyFinished(reply); });
}

void ShareWidget::onReplyFinished(QNetworkReply* reply)
{
    // deleteLater() and not delete, because this runs inside a signal of the reply, which is also
    // still read below.
    reply->deleteLater();
    QString reason;
    const QString link = LmCloudRequest::shareLink(reply, &reason);
    qDebug() << "ShareWidget: share reply" << reply->error() << reason;
    if (link.isEmpty())
        setLoadingState(false, true);
    else
        generateQRCode(link);
}

// Draws the code centred on white with a whole number of pixels per module. For 25 modules, 512 /
// (25 + 2 * 4) gives 15 pixels, the code is 375 wide and starts at (512 - 375) / 2 = 68, which
// leaves more than the four modules (60 pixels) of margin.
QImage ShareWidget::codeImage(const QString& link)
{
    const int side = 512;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int modules = LmQRCodeWriter::moduleCount(link);
    if (modules <= 0)
        return image;
    // Whole modules where the size allows, so the code stays crisp.
    int module = side / (modules + 2 * quietZone());
    if (module < 1)
        module = 1;
    const int codeSide = module * modules;
    const QImage code = LmQRCodeWriter::makeQRcode(link, QSize(codeSide, codeSide), QColor("#000000"));
    QPainter painter(&image);
    painter.drawImage((side - codeSide) / 2, (side - codeSide) / 2, code);
    painter.end();
    return image;
}

void ShareWidget::generateQRCode(const QString& url)
{
    if (!LmCloudRequest::isWebLink(url)) {
        setLoadingState(false, true);
        return;
    }
    const QString folder = LmMemoryWorkDir::subDir(QStringLiteral("lmshare"));
    const QString path = QStringLiteral("%1/%2.png").arg(folder, QUuid::createUuid().toString(QUuid::WithoutBraces));
    // The folder is tested first: with an empty one the path would begin at the file system root,
    // and the test keeps save() from running.
    if (folder.isEmpty() || !codeImage(url).save(path)) {
        setLoadingState(false, true);
        return;
    }
    // The previous picture is deleted once the new one is on disk; m_qrPath then has to change
    // before the ready state loads it.
    if (!m_qrPath.isEmpty())
        QFile::remove(m_qrPath);
    m_qrPath = path;
    qDebug() << "ShareWidget: code picture" << path;
    setLoadingState(false, false);
}

void ShareWidget::onQRFullScreen()
{
    if (m_state != Ready)
        return;
    if (!m_full)
        m_full = new LmMQRFullDialog(nullptr);
    m_full->setImagePath(m_qrPath);
    m_full->showFullScreen();
    m_full->raise();
    m_full->activateWindow();
}

void ShareWidget::on_pbZoom_clicked()
{
    onQRFullScreen();
}

void ShareWidget::on_pbClose_clicked()
{
    close();
}

// With a token the login dialog is not opened; without one, its result 0 means to go on.
bool ShareWidget::loginGoesOn()
{
    return !qApp->property(LmBus::AppProperty::Token).toString().isEmpty()
        || LmMainController::getInstance()->showLoginDialog() == 0;
}

void ShareWidget::on_pbPersonal_clicked()
{
    if (!loginGoesOn())
        return;
    QWidget* owner = parentWidget();
    // hide() delivers hideEvent() before it returns, so the flag needs to be set just around this
    // call. It keeps the code and its files for when the dialog is shown again.
    m_keepFiles = true;
    hide();
    m_keepFiles = false;
    SyncPersonalWidget dialog(owner);
    // A rejected sync dialog leads back to the share; with another result this dialog stays
    // hidden.
    if (LmDialogHelper::execDialog(&dialog) == QDialog::Rejected)
        show();
}

void ShareWidget::on_pbStudent_clicked()
{
    if (!loginGoesOn())
        return;
    m_keepFiles = true;
    hide();
    m_keepFiles = false;
    SyncClassWidget dialog(nullptr);
    if (LmDialogHelper::execDialog(&dialog) == QDialog::Rejected)
        show();
}

bool ShareWidget::eventFilter(QObject* watched, QEvent* event)
{
    // In the error state the label is visible but the zoom button is not, so a press on the error
    // icon opens nothing.
    if (watched == m_code && event->type() == QEvent::MouseButtonPress && m_zoom->isVisible())
        onQRFullScreen();
    return QDialog::eventFilter(watched, event);
}

void ShareWidget::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (m_keepFiles)
        return;
    // The pictures and the code leave with the dialog; a share under way stops.
    ++m_run;
    if (m_reply)
        m_reply->abort();
    if (m_full)
        m_full->hide();
    removeShareFiles();
}

void ShareWidget::removeShareFiles()
{
    if (!m_folder.isEmpty())
        LmMemoryWorkDir::removeTree(m_folder);
    m_folder.clear();
    if (!m_qrPath.isEmpty())
        QFile::remove(m_qrPath);
    m_qrPath.clear();
}
