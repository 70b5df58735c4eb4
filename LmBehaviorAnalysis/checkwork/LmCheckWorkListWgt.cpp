#include "LmCheckWorkListWgt.h"

#include "LmBehaviorDataManager.h"
#include "LmBehaviorHttpControl.h"
#include "LmBehaviorLog.h"
#include "LmBehaviorStyle.h"
#include "LmEvaluationShareQRCodeWgt.h"
#include "LmQRCodeWriter.h"
#include "LmSaveRecordWgt.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtCore/QUuid>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace {

const char kLabelStyle[] = "QLabel{font-size: 16px;color: #333333;border:none;background:#FFFFFF;}";

} // namespace

void LmCheckWorkListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    if (!index.isValid())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QVariant value = index.data(kRecordRole);
    const AiImageInfo record = value.canConvert<AiImageInfo>() ? value.value<AiImageInfo>() : AiImageInfo();
    const QRect r = option.rect;
    painter->fillRect(r, QColor(QStringLiteral("#FFFFFF")));
    const QRect box(r.x() + 5, r.y() + 5, 70, 70);
    painter->fillRect(box, QColor(QStringLiteral("#E7E7E7")));
    if (!record.image.isNull()) {
        const int w = record.image.width();
        const int h = record.image.height();
        QRect target;
        if (w > h) {
            const int th = h * 70 / w;
            target = QRect(box.x(), box.y() + (70 - th) / 2, 70, th);
        } else {
            const int tw = w * 70 / h;
            target = QRect(box.x() + (70 - tw) / 2, box.y(), tw, 70);
        }
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->save();
        painter->setClipRect(target);
        painter->drawImage(target, record.image);
        painter->restore();
    }
    QFont font = painter->font();
    font.setPixelSize(14);
    painter->setFont(font);
    painter->setPen(QColor(QStringLiteral("#333333")));
    const QString name = QFontMetrics(font).elidedText(record.imageName, Qt::ElideRight, 70, Qt::TextShowMnemonic);
    painter->drawText(QRect(r.x(), r.y() + 80, 80, 20), Qt::AlignHCenter, name);
    painter->restore();
}

QSize LmCheckWorkListItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return m_size;
}

bool LmCheckWorkListItemDelegate::editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&,
                                              const QModelIndex&)
{
    return true;
}

QString LmSaveImageController::pictureFile(const QString& saveDir, const QString& userId)
{
    const QByteArray hash = QCryptographicHash::hash(userId.toUtf8(), QCryptographicHash::Sha256).toHex();
    return saveDir + QLatin1Char('/') + QString::fromLatin1(hash) + QStringLiteral(".png");
}

void LmSaveImageController::slotAddUserInfo(AiImageInfo userInfo, QString saveDir)
{
    if (saveDir.isEmpty())
        return;
    const QString path = pictureFile(saveDir, userInfo.userId);
    // The first picture of a student stays.
    if (QFileInfo::exists(path))
        return;
    if (!userInfo.image.save(path))
        qCDebug(lmBehaviorLog) << "LmSaveImageController: the picture is not written" << path;
}

LmCheckWorkListWgt::LmCheckWorkListWgt(QWidget* parent) : QWidget(parent)
{
    m_main = LmBehaviorStyle::makePanelWindow(this, QSize(994, 668));
    LmBehaviorStyle::dragByBody(this);
    auto* column = new QVBoxLayout(m_main);
    column->setContentsMargins(0, 10, 0, 20);
    column->setSpacing(0);

    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(16, 0, 16, 0);
    titleRow->setSpacing(0);
    auto* title = new QLabel(tr("ID_CheckWork"), m_main);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setFixedHeight(22);
    title->setStyleSheet(QLatin1String(kLabelStyle));
    titleRow->addWidget(title);
    titleRow->addStretch();
    m_count = new QLabel(QStringLiteral("%1:%2").arg(tr("ID_CheckWork_Count")).arg(0), m_main);
    m_count->setObjectName(QStringLiteral("lblCount"));
    m_count->setFixedHeight(22);
    m_count->setStyleSheet(QLatin1String(kLabelStyle));
    titleRow->addWidget(m_count);
    titleRow->addStretch();
    auto* close = new QPushButton(m_main);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setFixedSize(14, 14);
    close->setFocusPolicy(Qt::NoFocus);
    close->setStyleSheet(LmBehaviorStyle::pictureButtonStyle(LmBehaviorStyle::answerImg(QStringLiteral("ID_Close"))));
    connect(close, &QPushButton::clicked, this, &LmCheckWorkListWgt::askClose);
    titleRow->addWidget(close);
    column->addLayout(titleRow);
    column->addSpacing(44);

    m_listContainer = new QWidget(m_main);
    m_listContainer->setStyleSheet(QStringLiteral("QWidget{background:#FFFFFF}"));
    auto* listRow = new QHBoxLayout(m_listContainer);
    listRow->setContentsMargins(24, 0, 0, 0);
    listRow->setSpacing(0);
    m_list = new QListView(m_listContainer);
    m_list->setObjectName(QStringLiteral("checkWorkList"));
    m_list->setViewMode(QListView::IconMode);
    m_list->setDragEnabled(false);
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setSpacing(4);
    m_list->setStyleSheet(QStringLiteral("QListView{border:none}"));
    m_list->verticalScrollBar()->setStyleSheet(LmBehaviorStyle::listScrollBarStyle());
    m_model = new QStandardItemModel(this);
    m_delegate = new LmCheckWorkListItemDelegate(this);
    m_list->setItemDelegate(m_delegate);
    m_list->setModel(m_model);
    // Drag to scroll with the finger or the pen on the board.
    m_list->viewport()->installEventFilter(this);
    listRow->addWidget(m_list);
    column->addWidget(m_listContainer, 1);
    column->addSpacing(29);

    auto* shareRow = new QHBoxLayout;
    shareRow->setContentsMargins(0, 0, 20, 0);
    shareRow->setSpacing(0);
    shareRow->addStretch();
    auto* shareButton = new QPushButton(m_main);
    shareButton->setObjectName(QStringLiteral("btnShare"));
    shareButton->setFixedSize(30, 30);
    shareButton->setFocusPolicy(Qt::NoFocus);
    shareButton->setStyleSheet(LmBehaviorStyle::pictureButtonStyle(QStringLiteral(":/behavior/res/imgs/LmCheckWork/ID_QRCode_Btn")));
    connect(shareButton, &QPushButton::clicked, this, &LmCheckWorkListWgt::share);
    shareRow->addWidget(shareButton);
    column->addLayout(shareRow);

    m_http = new LmBehaviorHttpControl(this);
    connect(m_http, &LmBehaviorHttpControl::signalUploadFilesInfo, this, &LmCheckWorkListWgt::slotRecvUploadFileInfo);
    connect(m_http, &LmBehaviorHttpControl::signalGetQRCodeInfo, this, &LmCheckWorkListWgt::slotRecvGetQRCodeInfo);
}

LmCheckWorkListWgt::~LmCheckWorkListWgt()
{
    if (m_writer) {
        m_writer->deleteLater();
        m_writer = nullptr;
    }
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    // Attendance lives as long as one panel; the writer is done by now.
    LmBehaviorDataManager* store = LmBehaviorDataManager::instance();
    store->removeCheckWorkDir();
    store->clearCheckWork();
}

void LmCheckWorkListWgt::initThread()
{
    if (m_writer)
        return;
    lmRegisterAiImageInfo();
    m_writer = new LmSaveImageController;
    m_thread = new QThread;
    m_writer->moveToThread(m_thread);
    connect(this, &LmCheckWorkListWgt::sigAddUserInfo, m_writer, &LmSaveImageController::slotAddUserInfo);
    m_thread->start(QThread::InheritPriority);
}

void LmCheckWorkListWgt::addUserInfo(qint64 key, const AiImageInfo& record)
{
    auto* item = new QStandardItem;
    item->setData(QVariant::fromValue(record), LmCheckWorkListItemDelegate::kRecordRole);
    item->setEditable(false);
    m_model->appendRow(item);
    m_count->setText(QStringLiteral("%1:%2").arg(tr("ID_CheckWork_Count")).arg(m_model->rowCount()));
    LmBehaviorDataManager* store = LmBehaviorDataManager::instance();
    emit sigAddUserInfo(record, store->checkWorkDir());
    store->setCheckWorkUser(key, record);
}

void LmCheckWorkListWgt::askClose()
{
    auto* prompt = new LmSaveRecordWgt(this);
    prompt->setSaveText(tr("ID_Btn_Ok"));
    prompt->setCancelText(tr("ID_Btn_Cancel"));
    prompt->setTipText(QStringLiteral("%1?").arg(tr("ID_CheckWork_Close")));
    connect(prompt, &LmSaveRecordWgt::sigSaveRecord, this, [this](bool save) {
        if (save)
            emit sigClose();
    });
    prompt->showWgt();
}

void LmCheckWorkListWgt::share()
{
    if (!m_overlay) {
        m_overlay = new LmEvaluationShareQRCodeWgt(m_main);
        m_overlay->setFixedSize(m_main->width(), m_main->height());
        connect(m_overlay, &LmEvaluationShareQRCodeWgt::sigRefresh, this, &LmCheckWorkListWgt::slotRefreshQRCodeUI);
    }
    m_overlay->show();
    m_overlay->raise();
    m_overlay->showLoading();
    uploadImages();
}

void LmCheckWorkListWgt::uploadImages()
{
    const QList<QString> files = LmBehaviorDataManager::instance()->checkWorkImageFiles();
    if (files.isEmpty())
        requestShareLink();
    else
        m_http->uploadFiles(files);
}

void LmCheckWorkListWgt::slotRecvUploadFileInfo(bool bSuccess, QJsonArray jsonData)
{
    if (!bSuccess) {
        if (m_overlay)
            m_overlay->showError(1);
        return;
    }
    LmBehaviorDataManager* store = LmBehaviorDataManager::instance();
    for (const QJsonValue& value : qAsConst(jsonData)) {
        const QJsonObject entry = value.toObject();
        const QString fileName = entry.value(QStringLiteral("fileName")).toString();
        const qint64 key = fileName.left(fileName.size() - 4).toLongLong();
        store->setCheckWorkUploaded(key, entry.value(QStringLiteral("accessUrl")).toString());
    }
    requestShareLink();
}

void LmCheckWorkListWgt::requestShareLink()
{
    LmBehaviorDataManager* store = LmBehaviorDataManager::instance();
    const QMap<qint64, QString> urls = store->checkWorkUploads();
    const QMap<qint64, AiImageInfo> records = store->checkWorkUsers();
    QJsonArray data;
    for (auto it = urls.cbegin(); it != urls.cend(); ++it) {
        data.append(QJsonObject{
            {QStringLiteral("imgName"), records.contains(it.key()) ? records.value(it.key()).imageName : QString()},
            {QStringLiteral("imgUrl"), it.value()}});
    }
    m_http->setShareJson(QJsonObject{{QStringLiteral("data"), data}});
    m_http->getQRCode(1);
}

void LmCheckWorkListWgt::slotRecvGetQRCodeInfo(bool bSuccess, QString sQRCodeUrl)
{
    if (!m_overlay)
        return;
    if (!bSuccess) {
        m_overlay->showError(2);
        return;
    }
    const QImage code = LmQRCodeWriter::makeQRcode(sQRCodeUrl, QSize(512, 512), QColor(QStringLiteral("#000000")));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".png");
    if (!code.save(path)) {
        qCWarning(lmBehaviorLog) << "attendance share: cannot write the QR picture" << path;
        m_overlay->showError(2);
        return;
    }
    m_overlay->showQRCode(path);
}

void LmCheckWorkListWgt::slotRefreshQRCodeUI(int iType)
{
    if (iType == 1) {
        if (m_overlay)
            m_overlay->showLoading();
        uploadImages();
    } else if (iType == 2) {
        if (m_overlay)
            m_overlay->showLoading();
        requestShareLink();
    }
}

bool LmCheckWorkListWgt::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->buttons() & Qt::LeftButton) {
                if (!m_listMoved) {
                    m_listMoved = true;
                    m_last = e->globalPos();
                } else if (qAbs(e->globalPos().y() - m_last.y()) > 9) {
                    QScrollBar* bar = m_list->verticalScrollBar();
                    bar->setValue(bar->value() - (e->globalPos().y() - m_last.y()));
                    m_last = e->globalPos();
                }
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_listMoved = false;
            m_listPressed = false;
        } else if (event->type() == QEvent::MouseButtonPress) {
            m_listPressed = true;
        }
    }
    return QWidget::eventFilter(watched, event);
}



