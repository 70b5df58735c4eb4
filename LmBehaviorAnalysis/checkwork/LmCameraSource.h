#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QImage>

// One camera of the PC: its device name (the id the settings keep) and the
// description the chooser shows.
struct LmCameraDevice
{
    QString deviceId;
    QString description;
    bool operator==(const LmCameraDevice& other) const { return deviceId == other.deviceId; }
};

// Where the attendance count gets its pictures: the PC's cameras, one of
// them open at a time, one still picture per capture() answered by
// sigCaptured. Lives on the camera thread with its controller.
class LmCameraSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QList<LmCameraDevice> cameras() const = 0;
    // Closes the open camera, if any, and opens this one.
    virtual void open(const LmCameraDevice& device) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void capture() = 0;

signals:
    void sigCaptured(int requestId, const QImage& picture);
};

class QCamera;
class QCameraImageCapture;

// The cameras of Qt Multimedia. Pictures stay in memory (the capture goes
// to a buffer), nothing is written to disk.
class LmSystemCameraSource : public LmCameraSource
{
    Q_OBJECT
public:
    explicit LmSystemCameraSource(QObject* parent = nullptr);
    ~LmSystemCameraSource() override;

    QList<LmCameraDevice> cameras() const override;
    void open(const LmCameraDevice& device) override;
    void close() override;
    bool isOpen() const override;
    void capture() override;

private:
    QCamera* m_camera = nullptr;
    QCameraImageCapture* m_capture = nullptr;
};
