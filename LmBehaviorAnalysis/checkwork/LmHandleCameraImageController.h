#pragma once

#include "LmCameraSource.h"

#include <QtCore/QJsonArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <functional>
#include <memory>

class LmFaceDetector;
class QTimer;

// The worker behind the attendance count: on the camera thread it keeps the
// PC's camera list up to date, opens the camera the teacher chose, takes a
// still picture every few seconds and reports how many faces it holds. It
// talks to its panel only by queued signals and slots.
class LmHandleCameraImageController : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        int captureIntervalMs = 3000;
        int cameraCheckIntervalMs = 10000;
        // Keeps the chosen camera ("ai" / "defaultDevId"); always run on the
        // thread of the application object (the GUI thread).
        std::function<void(const QString&)> storeDefault;
    };

    // The PC's cameras; the detector the setting "ai" / "faceModel" asks for.
    explicit LmHandleCameraImageController(QObject* parent = nullptr);
    // source becomes a child; detector may be null (nothing is counted).
    LmHandleCameraImageController(LmCameraSource* source, std::unique_ptr<LmFaceDetector> detector,
                                  const Options& options, QObject* parent = nullptr);
    ~LmHandleCameraImageController() override;

    // Whether faces can be counted; fixed at construction.
    bool canCountFaces() const;
    QString currentDeviceId() const;
    QTimer* captureTimer() const;
    QTimer* cameraCheckTimer() const;

signals:
    void sigUpdateCameraList(QJsonArray camerInfos);
    void sigCheckWorkUserCount(int count);

public slots:
    void slotRefreshCameraList();
    void slotComboBoxIndexChanged(QString sDeviceId);
    void slotImageTimeOut();
    void slotProcessCapturedImage(int request_id, QImage img);
    void slotCheckCameraList();

private:
    void closeCamera();

    QList<LmCameraDevice> m_cameras;
    LmCameraSource* m_source = nullptr;
    QString m_currentDeviceId;
    std::unique_ptr<LmFaceDetector> m_detector;
    QTimer* m_captureTimer = nullptr;
    QTimer* m_checkTimer = nullptr;
    Options m_options;
};
