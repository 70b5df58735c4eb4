/*
 * Builds the attendance panel for a PC camera and joins it to a worker that lives on a thread of
 * its own. Once initThread has run, the panel asks for the camera list; the worker's answer fills
 * the chooser and settles on the stored camera or the first one. That choice goes back to the
 * worker as a device id, and face counts then return, of which the panel shows the largest. After
 * the move to the thread, the two sides exchange only queued signals and queued calls.
 */
#include "LmCheckWorkNumWgt.h"

#include <QTimer>

#include "LmBehaviorStyle.h"
#include "LmHandleCameraImageController.h"
#include "LmSaveRecordWgt.h"

#include <LmMainController.h>

#include <QtCore/QJsonObject>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const char kLabelStyle[] = "QLabel{font-size: 16px;color: #333333;border:none;background:#FFFFFF;}";

// Gives the resource path without an extension; the style sheet adds ".svg" itself.
QString checkWorkImg(const QString& name)
{
    return QStringLiteral(":/behavior/res/imgs/LmCheckWork/") + name;
}

} // namespace

LmComboBox::LmComboBox(QWidget* parent) : QComboBox(parent)
{
    // Qt emits activated when the user picks an entry, not when code calls setCurrentIndex, so
    // filling the list from code does not look like a choice by the teacher.
    connect(this, QOverload<int>::of(&QComboBox::activated), this, &LmComboBox::slotCurrentDeviceChanged);
}

void LmComboBox::slotCurrentDeviceChanged(int index)
{
    emit signalActivated(index);
}

void LmComboBox::wheelEvent(QWheelEvent* event)
{
    // The wheel never changes the camera.
    Q_UNUSED(event)
}

LmCheckWorkNumWgt::LmCheckWorkNumWgt(QWidget* parent) : QWidget(parent)
{
    // Each arg call fills the lowest-numbered marker left, so the values stand in marker order: 12
    // is the font size (%1), 30 the row height (%7), 1 the border width (%8). The last call fills
    // %9 and %10 together with the two arrow pictures. The selectors match the object name "comb",
    // so the style is lost if that name changes.
    m_chooserStyle = QStringLiteral(
        "QComboBox#comb{combobox-popup: 0;background:white;outline: 0px;font-size:%1px;color:#666666;border:%8px solid #D9D9D9;border-radius:%2px;padding-left:%3px;padding-right:%3px;margin-top:0px;margin-bottom:%2px;}"
        "QComboBox#comb:hover{border:%8px solid #DE6F6F;}"
        "QComboBox#comb:disabled{border:%8px solid #dfdfdf;background: #ffffff;color:#dfdfdf;}"
        "QComboBox#comb:drop-down{subcontrol-origin: padding;subcontrol-position:right center;width:%4px;height:%5px;padding-right:%6px;border:0px;}"
        "QComboBox#comb:down-arrow{border-image: url(%9.svg);subcontrol-position:right center;width:%4px;height:%5px;}"
        "QComboBox#comb:down-arrow:on{border-image: url(%10.svg);subcontrol-position:right center;width:%4px;height:%5px;}"
        "QComboBox#comb QAbstractItemView{font-size:%1px;border:%8px solid #DDDFE5;}"
        "QComboBox#comb QAbstractItemView::item{height:%7px;}")
                         .arg(12).arg(2).arg(8).arg(12).arg(8).arg(10).arg(30).arg(1)
                         .arg(checkWorkImg(QStringLiteral("ID_Combox_Down")), checkWorkImg(QStringLiteral("ID_Combox_Up")));
    // The values go by marker number, not by place in the text: %2, the row height, gets 30 and
    // %3, the left padding, gets 6, although %3 comes first in its rule.
    m_listStyle = QStringLiteral(
        "QListView{outline: 0px;border:%1px solid #DDDFE5;}"
        "QListView::item{padding-left:%3px;height:%2px;border-bottom:0px;background-color:#ffffff;}"
        "QListView::item:selected{background-color:#FFE3E3;color:#666666;}"
        "QListView::item:hover{background-color:#FFE3E3;color:#666666;}")
                      .arg(1).arg(30).arg(6);

    m_main = LmBehaviorStyle::makePanelWindow(this, QSize(396, 216));
    LmBehaviorStyle::dragByBody(this);
    auto* column = new QVBoxLayout(m_main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(6);

    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(16, 0, 16, 0);
    titleRow->setSpacing(0);
    auto* title = new QLabel(tr("ID_CheckWork"), m_main);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setFixedHeight(22);
    title->setStyleSheet(QLatin1String(kLabelStyle));
    titleRow->addWidget(title);
    titleRow->addStretch();
    auto* close = new QPushButton(m_main);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setFixedSize(14, 14);
    close->setFocusPolicy(Qt::NoFocus);
    close->setStyleSheet(LmBehaviorStyle::pictureButtonStyle(LmBehaviorStyle::answerImg(QStringLiteral("ID_Close"))));
    connect(close, &QPushButton::clicked, this, &LmCheckWorkNumWgt::askClose);
    titleRow->addWidget(close);
    column->addLayout(titleRow);
    column->addStretch();

    auto* countRow = new QHBoxLayout;
    countRow->setContentsMargins(20, 0, 0, 0);
    countRow->setSpacing(0);
    m_count = new QLabel(QStringLiteral("%1: %2").arg(tr("ID_CheckWork_Count")).arg(0), m_main);
    m_count->setObjectName(QStringLiteral("lblCount"));
    m_count->setFixedHeight(22);
    m_count->setStyleSheet(QLatin1String(kLabelStyle));
    countRow->addWidget(m_count);
    countRow->addStretch();
    column->addLayout(countRow);
    column->addSpacing(10);

    auto* cameraRow = new QHBoxLayout;
    cameraRow->setContentsMargins(20, 0, 0, 0);
    cameraRow->setSpacing(0);
    auto* camera = new QLabel(tr("ID_Camera"), m_main);
    camera->setFixedHeight(22);
    camera->setStyleSheet(QLatin1String(kLabelStyle));
    cameraRow->addWidget(camera);
    cameraRow->addSpacing(4);
    m_chooser = new LmComboBox(m_main);
    m_chooser->setObjectName(QStringLiteral("comb"));
    m_chooser->setFixedSize(280, 32);
    m_chooser->setStyleSheet(m_chooserStyle);
    auto* popup = new QListView(m_chooser);
    popup->setStyleSheet(m_listStyle);
    m_chooser->setView(popup);
    connect(m_chooser, &LmComboBox::signalActivated, this, &LmCheckWorkNumWgt::slotComboBoxIndexChanged);
    cameraRow->addWidget(m_chooser);
    cameraRow->addStretch();
    column->addLayout(cameraRow);

    // What the teacher needs to know when nothing can be counted.
    m_note = new QLabel(m_main);
    m_note->setObjectName(QStringLiteral("lblNote"));
    m_note->setFixedHeight(20);
    // The left margin repeats the camera row's layout, 20 for its margin, 4 for the gap and the
    // label's own width, so the note starts under the chooser. A label 50 wide gives 74.
    m_note->setContentsMargins(20 + 4 + camera->sizeHint().width(), 0, 0, 0);
    m_note->setStyleSheet(QStringLiteral("QLabel{font-size: 12px;color: #DE6F6F;border:none;background:#FFFFFF;}"));
    column->addSpacing(4);
    column->addWidget(m_note);
    column->addStretch();
    // No controller exists yet, so this leaves the note blank and does not report a missing camera
    // before anyone has looked for one.
    updateNote();
}

LmCheckWorkNumWgt::~LmCheckWorkNumWgt()
{
    // The deletion is posted before quit, so the controller is destroyed on its own thread, where
    // its timers may be stopped. A panel whose thread was never started has both pointers null and
    // skips both blocks.
    if (m_controller) {
        m_controller->deleteLater();
        m_controller = nullptr;
    }
    if (m_thread) {
        m_thread->quit();
        // A QThread must not be destroyed while it runs, so the panel waits here until the thread
        // has ended, including a face count still under way.
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
}

void LmCheckWorkNumWgt::initThread()
{
    initThread(new LmHandleCameraImageController);
}

// Takes over the controller and starts its thread. Only the first non-null controller is accepted;
// later calls return before they change anything.
void LmCheckWorkNumWgt::initThread(LmHandleCameraImageController* controller)
{
    if (m_controller || !controller)
        return;
    m_controller = controller;
    // Qt refuses to move an object that has a parent, so the parent is removed first. From here
    // the destructor is what deletes the controller.
    m_controller->setParent(nullptr);
    // Read while the controller still belongs to this thread and kept, so that updateNote need not
    // call into the camera thread.
    m_canCount = m_controller->canCountFaces();
    m_thread = new QThread;
    // Qt re-registers the timers of an object moved to another thread through
    // a record it queues to that thread, lost when the thread ends before it
    // runs (a panel closed at once): the list check stops for the move and
    // starts again on the camera thread.
    QTimer* check = m_controller->cameraCheckTimer();
    const bool checking = check->isActive();
    check->stop();
    m_controller->moveToThread(m_thread);
    // Sender and receiver now live on different threads, so Qt queues each of these signals and
    // runs the slot on the receiver's thread.
    connect(this, &LmCheckWorkNumWgt::sigUpdateCameraList, m_controller, &LmHandleCameraImageController::slotRefreshCameraList);
    connect(m_controller, &LmHandleCameraImageController::sigUpdateCameraList, this, &LmCheckWorkNumWgt::slotUpdateCameraList);
    connect(this, &LmCheckWorkNumWgt::sigComboBoxIndexChanged, m_controller, &LmHandleCameraImageController::slotComboBoxIndexChanged);
    connect(m_controller, &LmHandleCameraImageController::sigCheckWorkUserCount, this, &LmCheckWorkNumWgt::slotRecvCurCheckWorkCount);
    m_thread->start(QThread::InheritPriority);
    // A timer can be started only from its own thread, hence the queued call. A timer that was
    // idle before the move stays idle.
    if (checking)
        QMetaObject::invokeMethod(check, qOverload<>(&QTimer::start), Qt::QueuedConnection);
    updateNote();
    // Asks for the first list at once; otherwise the chooser would stay empty until the first
    // periodic check. The request waits in the queue until the thread's event loop runs.
    emit sigUpdateCameraList();
}

// Missing face counting takes precedence over a missing camera, since choosing a camera would not
// help then.
void LmCheckWorkNumWgt::updateNote()
{
    if (!m_canCount)
        m_note->setText(tr("ID_No_Face_Count"));
    else if (m_controller && m_chooser->count() == 0)
        m_note->setText(tr("ID_No_Camera"));
    else
        m_note->clear();
}

void LmCheckWorkNumWgt::slotUpdateCameraList(QJsonArray cameraInfos)
{
    // The list is rebuilt from nothing, so the selection is lost and has to be found again below.
    // Each entry shows the device name and carries the device id as its user data.
    m_chooser->clear();
    for (int i = 0; i < cameraInfos.size(); ++i) {
        const QJsonObject camera = cameraInfos.at(i).toObject();
        m_chooser->insertItem(i, camera.value(QStringLiteral("deviceName")).toString(),
                              camera.value(QStringLiteral("deviceId")).toString());
    }
    updateNote();
    if (m_chooser->count() == 0)
        return;
    const QString stored = LmMainController::getInstance()
                               ->getSettingsValue(QStringLiteral("ai"), QStringLiteral("defaultDevId"), QString())
                               .toString();
    // An empty setting counts as not found without a search, so it cannot match a camera whose id
    // is empty.
    const int found = stored.isEmpty() ? -1 : m_chooser->findData(stored, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found < 0) {
        m_chooser->setCurrentIndex(0);
        // With "b" stored and only "a" and "c" present, findData gives -1 and "a" is chosen. The
        // worker then stores "a" as the new default.
        emit sigComboBoxIndexChanged(m_chooser->itemData(0).toString());
        return;
    }
    if (m_chooser->currentIndex() != found)
        m_chooser->setCurrentIndex(found);
    // Sent even when the selection did not move, because setCurrentIndex does not raise activated
    // and this signal is what makes the worker open the camera. The worker ignores a non-empty id
    // it already uses.
    emit sigComboBoxIndexChanged(stored);
}

void LmCheckWorkNumWgt::slotComboBoxIndexChanged(const int& index)
{
    // An index of -1 means no entry, so there is no device id to send.
    if (index >= 0)
        emit sigComboBoxIndexChanged(m_chooser->itemData(index).toString());
}

void LmCheckWorkNumWgt::slotRecvCurCheckWorkCount(int count)
{
    // Counts of 3, 5 and 4 leave 5 on the panel: a face missed in one picture does not lower the
    // result. Changing the camera does not reset it either.
    m_largest = qMax(m_largest, count);
    m_count->setText(QStringLiteral("%1: %2").arg(tr("ID_CheckWork_Count")).arg(m_largest));
}

// Only asks; the panel itself closes nothing. The prompt's save button is relabelled as the OK
// button, so a true answer means that closing was confirmed, and only then does sigClose go out.
void LmCheckWorkNumWgt::askClose()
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



