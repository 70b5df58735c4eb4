#ifndef LMFULLSCREEN_H
#define LMFULLSCREEN_H

#include <QWidget>

#include <array>

class LmTimer;
class LmTimerToolAction;
class QLabel;
class QStackedWidget;

// The timer's full-screen display for the whole class: very large digits on
// black, a run button and a reset button, and "倒计时已结束" when a countdown
// has ended. A press in the top-left 100 × 100 corner, a click anywhere
// not near its two buttons, or Escape closes it and brings the panel back.
class LmFullScreen : public QWidget
{
    Q_OBJECT
public:
    explicit LmFullScreen(QWidget* parent = nullptr);
    ~LmFullScreen() override;

    void setTimer(LmTimer* timer);

signals:
    void signalsQuitFullScreen();
    void signalsVisible(bool status);
    void signalsRefreshState();
    void signalsSelectStatck();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void slotQuitFullScreen();
    void slotVisible(bool status);
    void slotRefreshState();
    void slotSelectStatck();
    void slotClicked();
    void slotRunState();
    void slotReset();

private:
    void buildForm();
    QWidget* digitPage(const char* name, QLabel** labels, int count);
    bool nearButtons(const QPoint& pos) const;

    LmTimer* m_timer = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_pageLmTimer = nullptr;
    QWidget* m_pageCountDown = nullptr;
    QWidget* m_pageFinished = nullptr;
    std::array<QLabel*, 6> m_timerDigits{};
    std::array<QLabel*, 4> m_countDownDigits{};
    LmTimerToolAction* m_tbRunState = nullptr;
    LmTimerToolAction* m_tbReset = nullptr;
    int m_pressX = 0;
    int m_pressY = 0;
};

#endif // LMFULLSCREEN_H
