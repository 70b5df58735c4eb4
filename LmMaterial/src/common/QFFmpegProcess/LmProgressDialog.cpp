/*
 * Shows the state of one video optimisation and reports how it ended. startTransFile gives the
 * file a fresh task id and queues it on the worker thread. Progress and the result come back as
 * signals: slotTransProgress displays the first, and slotTransResult turns the second into
 * SigTransFile or a message before it closes the dialog. Both buttons lead to stop, which cancels
 * the task and closes. m_taskId ties these steps together, so it must hold the id of the task
 * whose result is awaited.
 */
#include "LmProgressDialog.h"

#include "QFFmpegProcess.h"

#include "LmMainController.h"
#include "TwFramelessHelper.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QUuid>
#include <QVBoxLayout>

// buildForm comes first because the lines after it use m_bar, m_cancel and m_close. The worker
// starts on an empty queue, so connecting its signals after startWorker loses none. It emits them
// from its own thread, so the two slots run later in the dialog's thread, through its event loop.
LmProgressDialog::LmProgressDialog(QWidget* parent) : QDialog(parent)
{
    buildForm();
    setAttribute(Qt::WA_TranslucentBackground);
    m_frameless = new TwFramelessHelper(this);
    m_frameless->setWidgetMovable(false);
    m_frameless->setWidgetResizable(false);
    m_frameless->activateOn(this);
    // The percentage stands in m_value beside the bar instead.
    m_bar->setTextVisible(false);
    m_worker = new QFFmpegProcess(this);
    m_worker->startWorker();
    connect(m_worker, &QFFmpegProcess::sigTransProgress, this, &LmProgressDialog::slotTransProgress);
    connect(m_worker, &QFFmpegProcess::sigTransResult, this, &LmProgressDialog::slotTransResult);
    connect(m_cancel, &QPushButton::clicked, this, &LmProgressDialog::on_cancleBtn_clicked);
    connect(m_close, &QPushButton::clicked, this, &LmProgressDialog::on_closeBtn_clicked);
}

// The worker, a child, stops and is waited for: no file and no thread stay.
LmProgressDialog::~LmProgressDialog() = default;

void LmProgressDialog::buildForm()
{
    setObjectName(QStringLiteral("LmProgressDialog"));
    resize(477, 383);
    setWindowTitle(QStringLiteral("Dialog"));
    // The rule names the object set above, so child widgets do not take on this background;
    // renaming the object without the rule would drop the style.
    setStyleSheet(QStringLiteral("#LmProgressDialog{background:rgb(255,255,255);}"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setStyleSheet(QStringLiteral("#widget{border-image:url(:/LmMaterial/res/imgs/back.svg);}"));
    outer->addWidget(widget);
    auto* inner = new QVBoxLayout(widget);
    inner->setContentsMargins(11, 18, 11, 58);

    auto* closeRow = new QHBoxLayout;
    closeRow->setContentsMargins(0, 0, 11, 0);
    closeRow->addStretch();
    m_close = new QPushButton(widget);
    m_close->setObjectName(QStringLiteral("closeBtn"));
    m_close->setFixedSize(13, 13);
    m_close->setStyleSheet(
        QStringLiteral("border:none;background:transparent;image:url(:/LmMaterial/res/imgs/btn_close.svg);"));
    closeRow->addWidget(m_close);
    inner->addLayout(closeRow);
    inner->addItem(new QSpacerItem(20, 90, QSizePolicy::Minimum, QSizePolicy::Fixed));

    auto* block = new QVBoxLayout;
    block->setSpacing(19);
    block->setContentsMargins(22, 0, 22, 0);
    m_tips = new QLabel(widget);
    m_tips->setObjectName(QStringLiteral("lblTips"));
    m_tips->setAlignment(Qt::AlignCenter);
    m_tips->setStyleSheet(QStringLiteral("font-size:16px;font-weight:400;color:#333333;"));
    block->addWidget(m_tips);
    auto* barRow = new QHBoxLayout;
    m_bar = new QProgressBar(widget);
    m_bar->setObjectName(QStringLiteral("progressBar"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setFixedHeight(12);
    m_bar->setStyleSheet(QStringLiteral(
        "QProgressBar{border:1px solid #DE6F6F;border-radius:6px;background:#FFFFFF;}"
        "QProgressBar::chunk{background:#DE6F6F;margin:3px;border-radius:3px;}"));
    barRow->addWidget(m_bar);
    m_value = new QLabel(QStringLiteral("0%"), widget);
    m_value->setObjectName(QStringLiteral("lblValue"));
    m_value->setStyleSheet(QStringLiteral("font-size:14px;font-weight:400;color:#333333;"));
    barRow->addWidget(m_value);
    block->addLayout(barRow);
    inner->addLayout(block);
    inner->addItem(new QSpacerItem(20, 97, QSizePolicy::Minimum, QSizePolicy::Fixed));

    auto* cancelRow = new QHBoxLayout;
    cancelRow->addStretch();
    m_cancel = new QPushButton(tr("取消"), widget);
    m_cancel->setObjectName(QStringLiteral("cancleBtn"));
    m_cancel->setFixedSize(114, 38);
    m_cancel->setStyleSheet(QStringLiteral(
        "QPushButton{border-radius:5px;border:1px solid #DE6F6F;font-size:16px;color:#DE6F6F;background:#FFFFFF;}"));
    cancelRow->addWidget(m_cancel);
    cancelRow->addStretch();
    inner->addLayout(cancelRow);
}

// Returns without waiting for the encode; the outcome arrives in slotTransResult. A second call
// replaces m_taskId, so a result of the earlier task is then ignored.
void LmProgressDialog::startTransFile(const QString& filePath)
{
    m_tips->setText(tr("importing file %1").arg(QFileInfo(filePath).fileName()));
    // Id128 gives 32 hex digits without braces or hyphens, so the id can serve as a file name. A
    // fresh id for each call also keeps the targets apart when the same file is chosen twice.
    m_taskId = QUuid::createUuid().toString(QUuid::Id128);
    // The encoders write H.264 into MP4 whatever the source's container.
    const QString target = QFFmpegProcess::targetPath(LmMainController::getInstance()->getTempDirPath(), m_taskId);
    m_worker->appendTask(m_taskId, filePath, target);
}

// Empty until startTransFile has run.
QString LmProgressDialog::taskId() const { return m_taskId; }
// The dialog keeps ownership of this widget and of the two labels below; they are deleted with it.
QProgressBar* LmProgressDialog::progressBar() const { return m_bar; }
QLabel* LmProgressDialog::valueLabel() const { return m_value; }
QLabel* LmProgressDialog::tipsLabel() const { return m_tips; }

// cancelTask only notes the id, so nothing here waits for the encoder. The worker sees the note at
// its next check, about every 100 ms during an encode.
void LmProgressDialog::stop()
{
    m_worker->cancelTask(m_taskId);
    closeDialog();
    close();
}

void LmProgressDialog::on_cancleBtn_clicked()
{
    stop();
}

void LmProgressDialog::on_closeBtn_clicked()
{
    stop();
}

// A progress of 42 shows as "42%"; a value of 130 would be held to 100, the bar's maximum.
void LmProgressDialog::slotTransProgress(const QString& id, int progress)
{
    Q_UNUSED(id)
    const int value = qBound(0, progress, 100);
    m_bar->setValue(value);
    m_value->setText(QStringLiteral("%1%").arg(value));
    // Paints now rather than when the event loop next gets to it.
    repaint();
}

// Acts only on the task started last; a result with another id leaves the dialog open and
// unchanged.
void LmProgressDialog::slotTransResult(const QString& id, bool result, const QString& sourceFile,
                                       const QString& targetFile)
{
    Q_UNUSED(sourceFile)
    if (id != m_taskId)
        return;
    if (result) {
        emit SigTransFile(targetFile);
    } else {
        // Nothing is handed on: the source is used as it is.
        LmMainController::getInstance()->showLmToast(
            tr("The video could not be optimised; it is used as it is."));
    }
    closeDialog();
    close();
}
