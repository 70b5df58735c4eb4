#ifndef LMTIMERPRIVATE_H
#define LMTIMERPRIVATE_H

#include "LmTimer.h"

#include <QPoint>
#include <QString>

#include <array>

class LmTimerChime;
class LmTimerToolAction;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;

// State and form of the timer panel (shared by its logic and its form).
class LmTimerPrivate
{
public:
    std::unique_ptr<LmMinification> minification;
    std::unique_ptr<LmFullScreen> fullScreen;
    std::unique_ptr<LmTimerChime> chime;
    LmTimer::Clock clock;

    LmTimer::RunState runState = LmTimer::RunIdle;
    LmTimer::Mode mode = LmTimer::ModeStopwatch;
    quint8 hours = 0, minutes = 0, seconds = 0;
    quint32 countDownValue = 0;
    std::array<quint8, 4> digits{{0, 5, 0, 0}};
    QTimer* stopwatchTimer = nullptr;
    QTimer* countDownTimer = nullptr;
    QPoint dragOffset;

    // Elapsed-time bookkeeping of the running counter: clock reading at the
    // start, and the seconds counted since.
    qint64 runStartMs = 0;
    qint64 countedSeconds = 0;

    // Tab looks, made once.
    QString tabLeftSelected, tabLeftPlain, tabRightSelected, tabRightPlain;

    // The form.
    QWidget* widgetContainer = nullptr;
    QLabel* labTitle = nullptr;
    QPushButton* pbMinimize = nullptr;
    QPushButton* pbCLose = nullptr;
    QPushButton* pbStatckTimer = nullptr;
    QPushButton* pbStatckCountDown = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QWidget* pageTmer = nullptr;
    QWidget* pageCountDown = nullptr;
    std::array<QLabel*, 3> labTimerTime{};
    std::array<QLabel*, 4> labCountDown{}; // minute 1, minute 2, second 1, second 2
    std::array<QPushButton*, 4> pbAdd{};
    std::array<QPushButton*, 4> pbSub{};
    LmTimerToolAction* tbTimerFullScreen = nullptr;
    QPushButton* pbTimerStart = nullptr;
    LmTimerToolAction* tbTimerReset = nullptr;
};

#endif // LMTIMERPRIVATE_H
