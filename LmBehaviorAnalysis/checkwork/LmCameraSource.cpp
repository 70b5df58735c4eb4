#include "LmCameraSource.h"

#include "LmBehaviorLog.h"

#include <QtMultimedia/QCamera>
#include <QtMultimedia/QCameraImageCapture>
#include <QtMultimedia/QCameraInfo>

LmSystemCameraSource::LmSystemCameraSource(QObject* parent) : LmCameraSource(parent) {}

LmSystemCameraSource::~LmSystemCameraSource()
{
    close();
}

QList<LmCameraDevice> LmSystemCameraSource::cameras() const
{
    QList<LmCameraDevice> list;
    const QList<QCameraInfo> infos = QCameraInfo::availableCameras();
    for (const QCameraInfo& info : infos)
        list.append({info.deviceName(), info.description()});
    return list;
}

void LmSystemCameraSource::open(const LmCameraDevice& device)
{
    close();
    QCameraInfo info;
    const QList<QCameraInfo> infos = QCameraInfo::availableCameras();
    for (const QCameraInfo& i : infos)
        if (i.deviceName() == device.deviceId)
            info = i;
    if (info.isNull()) {
        qCWarning(lmBehaviorLog) << "LmSystemCameraSource: the camera" << device.deviceId << "is gone";
        return;
    }
    m_camera = new QCamera(info);
    m_camera->setCaptureMode(QCamera::CaptureStillImage);
    m_capture = new QCameraImageCapture(m_camera);
    if (m_capture->isCaptureDestinationSupported(QCameraImageCapture::CaptureToBuffer))
        m_capture->setCaptureDestination(QCameraImageCapture::CaptureToBuffer);
    else
        qCWarning(lmBehaviorLog) << "LmSystemCameraSource: the camera cannot capture to memory only";
    connect(m_capture, &QCameraImageCapture::imageCaptured, this, &LmCameraSource::sigCaptured);
    connect(m_camera, QOverload<QCamera::Error>::of(&QCamera::error), this, [this](QCamera::Error) {
        qCWarning(lmBehaviorLog) << "LmSystemCameraSource: camera error" << (m_camera ? m_camera->errorString() : QString());
    });
    m_camera->start();
}

void LmSystemCameraSource::close()
{
    if (m_capture) {
        disconnect(m_capture, nullptr, this, nullptr);
        delete m_capture;
        m_capture = nullptr;
    }
    if (m_camera) {
        if (m_camera->availability() == QMultimedia::Available)
            m_camera->stop();
        else
            m_camera->unload();
        delete m_camera;
        m_camera = nullptr;
    }
}

bool LmSystemCameraSource::isOpen() const
{
    return m_camera != nullptr;
}

void LmSystemCameraSource::capture()
{
    if (m_capture)
        m_capture->capture(QString());
}
