#ifndef LMMINIFICATION_H
#define LMMINIFICATION_H

#include <QWidget>

class LmTimer;
class QLabel;
class QPushButton;

// The timer's minimised bar: a small dark bar that stays on top with a run
// button, the time and a close button. A click on it (without a drag)
// brings the panel back; a drag moves it.
class LmMinification : public QWidget
{
    Q_OBJECT
public:
    explicit LmMinification(QWidget* parent = nullptr);
    ~LmMinification() override;

    void setTimer(LmTimer* timer);

signals:
    void signalsRefreshState();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private slots:
    void slotRefreshState();
    void slotRunState();
    void slotClose();
    void slotClicked();

private:
    LmTimer* m_timer = nullptr;
    QWidget* m_container = nullptr;
    QPushButton* m_pbRunState = nullptr;
    QLabel* m_pbTime = nullptr;
    QPushButton* m_pbClose = nullptr;
    int m_pressX = 0;
    int m_pressY = 0;
    bool m_pressed = false;
    bool m_moved = false;
};

#endif // LMMINIFICATION_H
