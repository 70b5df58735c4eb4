#pragma once

#include <QtCore/QJsonArray>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QWidget>

class LmHandleCameraImageController;
class QLabel;
class QThread;

// The camera chooser: the wheel never changes the camera.
class LmComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit LmComboBox(QWidget* parent = nullptr);

signals:
    void signalActivated(const int& index);

private slots:
    void slotCurrentDeviceChanged(int index);

protected:
    void wheelEvent(QWheelEvent* event) override;
};

// Attendance without a camera box: the teacher picks one of the PC's
// cameras and the panel shows the largest number of faces counted so far.
// The counting runs on a thread of its own (LmHandleCameraImageController).
class LmCheckWorkNumWgt : public QWidget
{
    Q_OBJECT
public:
    explicit LmCheckWorkNumWgt(QWidget* parent = nullptr);
    ~LmCheckWorkNumWgt() override;

    // Starts the camera thread with the PC's cameras and face counting.
    void initThread();
    // The same with a controller of the caller's (made on this thread).
    void initThread(LmHandleCameraImageController* controller);

    LmComboBox* chooser() const { return m_chooser; }
    QLabel* countLabel() const { return m_count; }
    // The line under the chooser: no camera, or no face counting.
    QLabel* noteLabel() const { return m_note; }
    int largestCount() const { return m_largest; }

signals:
    void sigClose();
    void sigUpdateCameraList();
    void sigComboBoxIndexChanged(QString sDeviceId);

public slots:
    void slotComboBoxIndexChanged(const int& index);
    void slotUpdateCameraList(QJsonArray cameraInfos);
    void slotRecvCurCheckWorkCount(int count);

protected:

private:
    void askClose();
    void updateNote();

    QWidget* m_main = nullptr;
    QLabel* m_count = nullptr;
    LmComboBox* m_chooser = nullptr;
    QLabel* m_note = nullptr;
    QString m_chooserStyle;
    QString m_listStyle;
    LmHandleCameraImageController* m_controller = nullptr;
    QThread* m_thread = nullptr;
    int m_largest = 0;
    bool m_canCount = true;
};
