/*
 * Runs the camera side of the count with two timers: one compares the PC's cameras with the last
 * list sent, the other asks the open camera for pictures. A choice of device closes the old
 * camera, opens the new one and starts the picture timer; each picture then passes through the
 * detector and leaves as a count. Choices are looked up in the last list, so a list must have been
 * fetched before a camera can be opened.
 */
#include "LmHandleCameraImageController.h"

#include "LmBehaviorLog.h"
#include "LmFaceDetector.h"

#include <LmMainController.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonObject>
#include <QtCore/QTimer>

namespace {

void storeDefaultSetting(const QString& deviceId)
{
    LmMainController::getInstance()->setSettings(QStringLiteral("ai"), QStringLiteral("defaultDevId"), deviceId);
}

// Runs during construction, so the setting is read on the thread that makes the controller, before
// it is moved.
std::unique_ptr<LmFaceDetector> settingDetector()
{
    const QString model = LmMainController::getInstance()
                              ->getSettingsValue(QStringLiteral("ai"), QStringLiteral("faceModel"), QString())
                              .toString();
    return LmFaceDetection::create(model, LmFaceDetection::modelCacheDir());
}

} // namespace

LmHandleCameraImageController::LmHandleCameraImageController(QObject* parent)
    : LmHandleCameraImageController(new LmSystemCameraSource, settingDetector(), Options(), parent)
{
}

LmHandleCameraImageController::LmHandleCameraImageController(LmCameraSource* source,
                                                             std::unique_ptr<LmFaceDetector> detector,
                                                             const Options& options, QObject* parent)
    : QObject(parent)
    , m_source(source)
    , m_detector(std::move(detector))
    , m_options(options)
{
    // Filled in here so that the slot can call the function without testing whether it is empty.
    if (!m_options.storeDefault)
        m_options.storeDefault = storeDefaultSetting;
    // Parenting passes ownership and also makes the source move to the camera thread with this
    // object.
    m_source->setParent(this);
    connect(m_source, &LmCameraSource::sigCaptured, this, &LmHandleCameraImageController::slotProcessCapturedImage);

    // Children, so they move with this object to the camera thread.
    m_checkTimer = new QTimer(this);
    m_checkTimer->setObjectName(QStringLiteral("cameraCheckTimer"));
    m_checkTimer->setInterval(m_options.cameraCheckIntervalMs);
    connect(m_checkTimer, &QTimer::timeout, this, &LmHandleCameraImageController::slotCheckCameraList);
    // The list check runs from the start, while the picture timer waits until a camera is chosen.
    m_checkTimer->start();
    m_captureTimer = new QTimer(this);
    m_captureTimer->setObjectName(QStringLiteral("captureTimer"));
    m_captureTimer->setInterval(m_options.captureIntervalMs);
    connect(m_captureTimer, &QTimer::timeout, this, &LmHandleCameraImageController::slotImageTimeOut);
}

LmHandleCameraImageController::~LmHandleCameraImageController()
{
    m_checkTimer->stop();
    closeCamera();
}

bool LmHandleCameraImageController::canCountFaces() const
{
    return m_detector != nullptr;
}

QString LmHandleCameraImageController::currentDeviceId() const
{
    return m_currentDeviceId;
}

QTimer* LmHandleCameraImageController::captureTimer() const
{
    return m_captureTimer;
}

QTimer* LmHandleCameraImageController::cameraCheckTimer() const
{
    return m_checkTimer;
}

void LmHandleCameraImageController::slotRefreshCameraList()
{
    // Kept before the signal goes out, so that a choice made from this list finds its device here.
    m_cameras = m_source->cameras();
    QJsonArray list;
    for (const LmCameraDevice& camera : qAsConst(m_cameras))
        list.append(QJsonObject{{QStringLiteral("deviceId"), camera.deviceId},
                                {QStringLiteral("deviceName"), camera.description}});
    emit sigUpdateCameraList(list);
}

void LmHandleCameraImageController::slotCheckCameraList()
{
    const QList<LmCameraDevice> now = m_source->cameras();
    // An empty list always counts as changed and is sent again at each check. Otherwise the sizes
    // are compared, then the members: with A and B known and A and C present, the sizes agree but
    // B is missing. A different order alone is no change.
    bool changed = now.isEmpty() || now.size() != m_cameras.size();
    for (const LmCameraDevice& known : qAsConst(m_cameras))
        changed = changed || !now.contains(known);
    if (changed)
        slotRefreshCameraList();
}

void LmHandleCameraImageController::closeCamera()
{
    m_captureTimer->stop();
    m_source->close();
}

void LmHandleCameraImageController::slotComboBoxIndexChanged(QString sDeviceId)
{
    // The panel sends its choice after every non-empty list, so without this test each refresh
    // would close and reopen the running camera.
    if (!m_currentDeviceId.isEmpty() && sDeviceId == m_currentDeviceId)
        return;
    if (m_cameras.isEmpty()) {
        // The camera went away between the list and the choice: nothing to
        // open; the next list brings the next choice.
        qCDebug(lmBehaviorLog) << "LmHandleCameraImageController: no camera known for" << sDeviceId;
        return;
    }
    closeCamera();
    m_currentDeviceId = sDeviceId;
    // The settings belong to the GUI thread.
    const auto store = m_options.storeDefault;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [store, sDeviceId] { store(sDeviceId); },
                              Qt::QueuedConnection);

    // The first camera serves when the id is not in the list.
    LmCameraDevice chosen = m_cameras.first();
    for (const LmCameraDevice& camera : qAsConst(m_cameras)) {
        if (camera.deviceId == sDeviceId) {
            chosen = camera;
            break;
        }
    }
    m_source->open(chosen);
    // The first picture is asked for one full interval after opening, 3000 ms by default.
    m_captureTimer->start();
}

void LmHandleCameraImageController::slotImageTimeOut()
{
    // A tick without an open camera is skipped; the timer keeps running and tries again at the
    // next one.
    if (m_source->isOpen())
        m_source->capture();
}

void LmHandleCameraImageController::slotProcessCapturedImage(int request_id, QImage img)
{
    Q_UNUSED(request_id)
    // The picture goes to the detector in memory.
    const int count = m_detector ? m_detector->countFaces(img) : 0;
    // Without a detector no count is sent, so the panel does not take an uncounted picture for one
    // with 0 faces.
    if (m_detector)
        emit sigCheckWorkUserCount(count);
}
