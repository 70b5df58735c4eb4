#pragma once

#include <QtWidgets/QDialog>

class QFrame;
class QLabel;

// A dark strip with one line of text over a window; hides itself after
// 2000 ms, or 3500 ms for type 1. A new message restarts the time.
class Toast : public QDialog
{
    Q_OBJECT
public:
    explicit Toast(QWidget* parent = nullptr);

    void showMessage(const QString& text, int type, QWidget* anchor);

    QString text() const;
    // The running hide timer (0 when none) and its duration.
    int hideTimerId() const { return m_timerId; }
    int hideDelay() const { return m_delay; }

protected:
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QFrame* m_frame = nullptr;
    QLabel* m_label = nullptr;
    int m_timerId = 0;
    int m_delay = 0;
};
