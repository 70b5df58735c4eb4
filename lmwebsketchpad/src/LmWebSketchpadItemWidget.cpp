/*
 * Shows one sketchpad as a card and fetches its picture over the network. SetInsertArguments
 * stores the data and calls request, which hands a download to the network manager; the report
 * comes back to downFileHttpCallBack, which shows the picture or goes to retryLater. From there a
 * single-shot timer leads into request again until the delays run out. m_attempts counts the
 * requests and picks the delay. The file key has to be set first, because it names the file that
 * reports are matched against.
 */
#include "LmWebSketchpadItemWidget.h"

#include "LmBus.h"
#include "LmLessonNames.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmPictureReader.h"
#include "LmNetworkManager.h"
#include "LmPrepareMainUI.h"
#include "LmScenario.h"
#include "LmWebSketchpad.h"
#include "LmWebSketchpadLog.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

const QList<int>& LmWebSketchpadItemWidget::retryDelays()
{
    // Picked by attempt number: the first failure waits 1000 ms, the fourth 8000 ms, and the fifth
    // ends the run, so one run makes at most five requests with 15 seconds of waiting between
    // them.
    static const QList<int> delays = {1000, 2000, 4000, 8000};
    return delays;
}

LmWebSketchpadItemWidget::LmWebSketchpadItemWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LmWebSketchpadItemWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(kWidth, kHeight);
    // A QWidget subclass paints its style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("QWidget#LmWebSketchpadItemWidget{background:#FFFFFF;}"));
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* back = new QWidget(this);
    back->setObjectName(QStringLiteral("backWgt"));
    back->setAttribute(Qt::WA_StyledBackground, true);
    back->setStyleSheet(QStringLiteral("QWidget#backWgt{background:#FFFFFF;border:1px solid rgba(0,0,0,0.3);}"));
    outer->addWidget(back);
    auto* rows = new QVBoxLayout(back);

    m_titleLabel = new QLabel(back);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setStyleSheet(QStringLiteral("font-size:16px;font-weight:400;color:#666666;line-height:22px;"));
    rows->addWidget(m_titleLabel, 1);

    auto* pictureRow = new QHBoxLayout;
    pictureRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    pictureRow->addStretch();
    m_picLabel = new QLabel(back);
    m_picLabel->setObjectName(QStringLiteral("picLabel"));
    m_picLabel->setFixedSize(220, 220);
    m_picLabel->setAlignment(Qt::AlignCenter);
    m_picLabel->setWordWrap(true);
    m_picLabel->setStyleSheet(QStringLiteral("color:#999999;font-size:14px;"));
    pictureRow->addWidget(m_picLabel);
    pictureRow->addStretch();
    rows->addLayout(pictureRow, 3);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setObjectName(QStringLiteral("horizontalLayout"));
    buttonRow->addStretch();
    m_openBtn = new QPushButton(tr("Open Web"), back);
    m_openBtn->setObjectName(QStringLiteral("openBtn"));
    m_openBtn->setFixedSize(134, 40);
    m_openBtn->setStyleSheet(QStringLiteral("QPushButton{background:#DE6F6F;border-radius:4px;font-size:14px;"
                                            "font-weight:400;color:#FFFFFF;line-height:20px;}"));
    buttonRow->addWidget(m_openBtn);
    buttonRow->addStretch();
    rows->addLayout(buttonRow, 1);
    connect(m_openBtn, &QPushButton::clicked, this, &LmWebSketchpadItemWidget::on_openBtn_clicked);

    m_retry = new QTimer(this);
    m_retry->setSingleShot(true);
    connect(m_retry, &QTimer::timeout, this, &LmWebSketchpadItemWidget::request);

    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint);
}

LmWebSketchpadItemWidget::~LmWebSketchpadItemWidget() = default;

// Changing the key while a download runs also changes filePath, and the report for the old path is
// then ignored.
void LmWebSketchpadItemWidget::setFileKey(const QString& key)
{
    m_key = key;
}

QString LmWebSketchpadItemWidget::pictureFilePath(const QString& key)
{
    // Hashing gives a valid file name whatever characters the key holds, and the same key leads to
    // the same file each time. The 32 hex digits kept are 128 bits of the hash.
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
    return LmMainController::getInstance()->getTempDirPath() + QStringLiteral("/sketchpad-") +
           QString::fromLatin1(hash.left(32)) + QStringLiteral(".png");
}

QString LmWebSketchpadItemWidget::filePath() const
{
    return pictureFilePath(m_key.isEmpty() ? m_id : m_key);
}

// A label that shows text has no pixmap, so this is false until a picture is set and again after
// showUnavailable.
bool LmWebSketchpadItemWidget::hasPicture() const
{
    return !m_picLabel->pixmap(Qt::ReturnByValue).isNull();
}

bool LmWebSketchpadItemWidget::pictureUnavailable() const
{
    return m_unavailable;
}

QWidget* LmWebSketchpadItemWidget::lastPreview() const
{
    return m_lastPreview;
}

void LmWebSketchpadItemWidget::SetInsertArguments(const QString& id, const QString& title, const QString& permissions,
                                                  const QString& url)
{
    m_id = id;
    m_title = title;
    m_permissions = permissions;
    m_url = url;
    m_titleLabel->setText(title);
    // A new run begins: the count returns to zero and a waiting retry is stopped, as it would
    // otherwise start another request beside the one below.
    m_attempts = 0;
    m_unavailable = false;
    m_retry->stop();
    qCDebug(lmSketchpadLog) << "sketchpad picture" << url;
    request();
}

void LmWebSketchpadItemWidget::request()
{
    // Counted before any exit, since retryLater uses the count minus one as an index and needs at
    // least 1.
    ++m_attempts;
    const QString path = filePath();
    // A file left by an earlier attempt must not pass for the result of this one.
    QFile::remove(path);
    if (m_url.isEmpty()) {
        retryLater();
        return;
    }
    if (!lmIsWebAddress(m_url)) {
        // No web address: asking again cannot help.
        showUnavailable();
        return;
    }
    HttpFileTask task;
    task.url = m_url;
    task.filePath = path;
    // The card may be deleted before the report comes; the guarded pointer is null then and the
    // report is dropped.
    QPointer<LmWebSketchpadItemWidget> self(this);
    task.callback = [self](const HttpFileResult& result) {
        if (self)
            self->downFileHttpCallBack(result);
    };
    LmNetworkManager::instance().downloadFile(task);
}

void LmWebSketchpadItemWidget::retryLater()
{
    const QList<int>& delays = retryDelays();
    if (m_attempts > delays.size()) {
        showUnavailable();
        return;
    }
    m_retry->start(delays.at(m_attempts - 1));
}

void LmWebSketchpadItemWidget::showUnavailable()
{
    m_unavailable = true;
    m_picLabel->clear();
    m_picLabel->setText(tr("The picture is unavailable"));
    qCInfo(lmSketchpadLog) << "sketchpad picture unavailable after" << m_attempts << "attempts:" << m_url;
}

void LmWebSketchpadItemWidget::downFileHttpCallBack(const HttpFileResult& info)
{
    qCDebug(lmSketchpadLog) << "download report" << info.code << info.received << info.total << info.finished
                            << info.filePath;
    if (!info.finished)
        return;
    // An empty path is treated as a failed download and tried again. A different path belongs to a
    // key the card no longer uses, so it is ignored without costing an attempt.
    if (info.filePath.isEmpty() || info.filePath != filePath()) {
        if (info.filePath.isEmpty())
            retryLater();
        return;
    }
    QString why;
    const QImage image = LmPictureReader::read(info.filePath, &why);
    // A file that arrived but cannot be read as a picture takes the same retry path.
    if (image.isNull()) {
        qCWarning(lmSketchpadLog) << "sketchpad picture not shown:" << info.filePath << why;
        retryLater();
        return;
    }
    // The picture is stretched to the label's 220 by 220, whatever its proportions.
    m_picLabel->setScaledContents(true);
    m_picLabel->setPixmap(QPixmap::fromImage(image));
}

void LmWebSketchpadItemWidget::slotReload()
{
    SetInsertArguments(m_id, m_title, m_permissions, m_url);
}

QString LmWebSketchpadItemWidget::previewAddress(const QString& domain, const QString& id, const QString& permissions,
                                                 const QString& title, const QString& url)
{
    // The slash is encoded too, so a whole address stays one path part: "a/b" becomes "a%2Fb".
    auto part = [](const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    // arg runs on the literal alone, before the encoded parts are joined on; inside them a "%2F"
    // would look like a place marker.
    return QStringLiteral("%1/whiteboard/#/netboard/preview/").arg(domain) + part(id) + QLatin1Char('/') +
           part(permissions) + QLatin1Char('/') + part(title) + QLatin1Char('/') + part(url) + QStringLiteral("/1");
}

void LmWebSketchpadItemWidget::on_openBtn_clicked()
{
    const QString domain = LmWebSketchpad::cloudDomain();
    LmMainController* c = LmMainController::getInstance();
    if (domain.isEmpty()) {
        c->showToast(LmWebSketchpad::tr("No cloud service address is set up"), 2000);
        return;
    }
    QWidget* parent = c->getScenarioType() == LmScenarioClassing ? static_cast<QWidget*>(c->mainWidget())
                                                                  : static_cast<QWidget*>(c->prepareMainWidget());
    auto* dialog = new LmWebSketchpad(parent);
    dialog->setUrl(previewAddress(domain, m_id, m_permissions, m_title, m_url));
    dialog->showDialog();
    dialog->show();
    m_lastPreview = dialog;
}
