#ifndef LMTIMER_H
#define LMTIMER_H

#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

class LmFullScreen;
class LmMinification;
class LmTimerChime;
class LmTimerPrivate;

// The classroom timer's panel: a stopwatch up to 59:59:59 and a countdown up
// to 59:59 set digit by digit, on two tabs. It owns the run state, both
// counters and their one-second timers, and drives its two companion views,
// the minimised bar and the full-screen display, which never count
// themselves: they read timeText(), runState(), mode() and countDownValue()
// and command the panel through signalsStart, signalsPause and signalsReset.
//
// Every tick counts at least one second; a tick that comes late (the board
// was busy) also counts the whole seconds the elapsed-time clock says were
// missed, stopping at 59:59:59 and at 00:00.
class LmTimer : public QWidget
{
    Q_OBJECT
public:
    enum RunState : quint8 { RunIdle = 0, RunRunning = 1, RunPaused = 2 };
    enum Mode : quint8 { ModeStopwatch = 1, ModeCountDown = 2 };

    // Milliseconds of a monotonic clock.
    using Clock = std::function<qint64()>;

    static constexpr int kTickMs = 1000;
    static constexpr int kDefaultCountDown = 300;
    static const char* const kEndSound; // ":/LmTimer/res/countDownStop.wav"
    static const char* const kImages;   // ":/LmTimer/res/imgs/"

    explicit LmTimer(QWidget* parent = nullptr);
    ~LmTimer() override;

    // Tests hand in a clock they move themselves and a chime that counts.
    void setClock(Clock clock);
    void setChime(std::unique_ptr<LmTimerChime> chime);

    RunState runState() const;
    Mode mode() const;
    quint32 countDownValue() const;
    // Stopwatch "hh:mm:ss", countdown "mm:ss" (remaining).
    QString timeText() const;
    // Stopwatch time in seconds.
    int stopwatchSeconds() const;
    // The four countdown digits: minutes tens, minutes units, seconds tens,
    // seconds units.
    QVector<int> countDownDigits() const;

    LmMinification* minification() const;
    LmFullScreen* fullScreen() const;

    // The start/pause rule of every run button: running pauses, idle or
    // paused starts.
    void toggleRun();

signals:
    void signalsRefreshTimerState();
    void signalsRefreshCountDownCounter();
    void signalsStart();
    void signalsPause();
    void signalsStop();
    void signalsReset();

public slots:
    // The timers' ticks (also called directly by tests).
    void slotStopwatchTick();
    void slotCountDownTick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private slots:
    void slotStart();
    void slotPause();
    void slotStop();
    void slotReset();
    void slotRefreshCountDownCounter();
    void slotRefreshTimerState();
    void slotSelectStopwatch();
    void slotSelectCountDown();
    void slotFullScreen();
    void slotMinimize();
    void slotClose();

private:
    void buildForm();
    void connectForm();
    void changeDigit(int index, int step);
    void selectMode(Mode mode);
    void refreshAll();
    int dueSeconds();
    void showStopwatchLabels();

    const std::unique_ptr<LmTimerPrivate> d;
};

#endif // LMTIMER_H
