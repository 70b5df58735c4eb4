#ifndef MTOAST_H
#define MTOAST_H

#include <QDialog>

class QFrame;
class QLabel;

// A short dark message over a widget that hides itself: kind 1 stays 3.5 s,
// every other kind 2 s.
class MToast : public QDialog
{
    Q_OBJECT
public:
    explicit MToast(QWidget* parent = nullptr);
    ~MToast() override;

    void showToast(const QString& text, int kind, QWidget* anchor = nullptr);

    // Width of the label for a text of the given width: 300 below 330.
    static int labelWidthFor(int textWidth);
    // How long the toast of a kind stays.
    static int durationFor(int kind);
    // The running hide delay in ms, 0 when no hide timer runs.
    int hideDelay() const { return m_timerId ? m_delay : 0; }
    int hideTimerId() const { return m_timerId; }
    QLabel* label() const { return m_label; }
    QFrame* frame() const { return m_frame; }

protected:
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QFrame* m_frame = nullptr;
    QLabel* m_label = nullptr;
    int m_timerId = 0;
    int m_delay = 0;
};

#endif // MTOAST_H
