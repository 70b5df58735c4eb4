/*
 * Counts seconds for the stopwatch and the countdown and tells the panel, the bar and the
 * full-screen display when to redraw. Run buttons go through toggleRun, which emits signalsStart
 * or signalsPause; the slots behind the signals change the state held in d, start or stop the
 * matching QTimer and then emit the refresh signals. The connections are direct, so a slot has
 * finished by the time its emit returns, and several methods depend on that order. Ticks take
 * their step from dueSeconds, which compares the clock with the base that slotStart recorded.
 */
#include "LmTimer.h"

#include "LmFullScreen.h"
#include "LmMinification.h"
#include "LmTimerChime.h"
#include "LmTimerLooks.h"
#include "LmTimerPrivate.h"

#include "LmTimerToolAction.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

const char* const LmTimer::kEndSound = ":/LmTimer/res/countDownStop.wav";
const char* const LmTimer::kImages = ":/LmTimer/res/imgs/";

namespace {

constexpr quint8 kLimit = 59;
// Highest value of each countdown digit, in the order minutes tens, minutes units, seconds tens,
// seconds units; together they cap the countdown at 59:59.
const quint8 kDigitMax[4] = {5, 9, 5, 9};

// Pads with a zero on the left: 7 gives "07", 12 gives "12".
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Starts at the first call and counts from there, so only the difference between two readings has
// a meaning. Changes to the system's time of day do not affect it.
qint64 monotonicMs()
{
    static QElapsedTimer since;
    if (!since.isValid())
        since.start();
    return since.elapsed();
}

} // namespace

LmTimer::LmTimer(QWidget* parent) : QWidget(parent), d(new LmTimerPrivate)
{
    d->clock = monotonicMs;
    d->chime = std::make_unique<LmTimerSoundChime>();
    buildForm();

    // Both companions are made without a parent, so they are windows of their own, and d owns
    // them. They must exist before the mode is selected below, because selectMode emits their
    // signals.
    d->minification = std::make_unique<LmMinification>();
    d->minification->setTimer(this);
    d->fullScreen = std::make_unique<LmFullScreen>();
    d->fullScreen->setTimer(this);

    d->stopwatchTimer = new QTimer(this);
    d->stopwatchTimer->setInterval(kTickMs);
    d->countDownTimer = new QTimer(this);
    d->countDownTimer->setInterval(kTickMs);
    // Needs the controls from buildForm and the two QTimers, and must come before
    // slotSelectStopwatch: selectMode resets by emitting signalsReset, which does nothing until
    // slotReset is connected.
    connectForm();

    slotSelectStopwatch();
    emit signalsRefreshCountDownCounter();
    hide();
}

// Defined here, where LmTimerPrivate is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
LmTimer::~LmTimer() = default;

void LmTimer::connectForm()
{
    connect(this, &LmTimer::signalsRefreshTimerState, this, &LmTimer::slotRefreshTimerState);
    connect(this, &LmTimer::signalsRefreshCountDownCounter, this, &LmTimer::slotRefreshCountDownCounter);
    connect(this, &LmTimer::signalsStart, this, &LmTimer::slotStart);
    connect(this, &LmTimer::signalsPause, this, &LmTimer::slotPause);
    connect(this, &LmTimer::signalsStop, this, &LmTimer::slotStop);
    connect(this, &LmTimer::signalsReset, this, &LmTimer::slotReset);
    connect(d->stopwatchTimer, &QTimer::timeout, this, &LmTimer::slotStopwatchTick);
    connect(d->countDownTimer, &QTimer::timeout, this, &LmTimer::slotCountDownTick);

    for (int i = 0; i < 4; ++i) {
        // The index is captured by value, so each button keeps its own digit position after the
        // loop has moved on.
        connect(d->pbAdd[i], &QPushButton::clicked, this, [this, i] { changeDigit(i, +1); });
        connect(d->pbSub[i], &QPushButton::clicked, this, [this, i] { changeDigit(i, -1); });
    }
    connect(d->pbStatckTimer, &QPushButton::clicked, this, &LmTimer::slotSelectStopwatch);
    connect(d->pbStatckCountDown, &QPushButton::clicked, this, &LmTimer::slotSelectCountDown);
    connect(d->pbTimerStart, &QPushButton::clicked, this, &LmTimer::toggleRun);
    connect(d->tbTimerReset, &LmTimerToolAction::clicked, this, &LmTimer::signalsReset);
    connect(d->tbTimerFullScreen, &LmTimerToolAction::clicked, this, &LmTimer::slotFullScreen);
    connect(d->pbMinimize, &QPushButton::clicked, this, &LmTimer::slotMinimize);
    connect(d->pbCLose, &QPushButton::clicked, this, &LmTimer::slotClose);
}

void LmTimer::setClock(Clock clock)
{
    // An empty function restores the built-in clock. Change the clock before a start: runStartMs
    // is a reading of the clock in use at that time and cannot be compared with another one.
    d->clock = clock ? std::move(clock) : Clock(monotonicMs);
}

void LmTimer::setChime(std::unique_ptr<LmTimerChime> chime)
{
    // A null chime is ignored and the current one stays, so d->chime can be used without a check.
    if (chime)
        d->chime = std::move(chime);
}

LmTimer::RunState LmTimer::runState() const
{
    return d->runState;
}

LmTimer::Mode LmTimer::mode() const
{
    return d->mode;
}

quint32 LmTimer::countDownValue() const
{
    return d->countDownValue;
}

QString LmTimer::timeText() const
{
    if (d->mode == ModeStopwatch)
        return QStringLiteral("%1:%2:%3").arg(twoDigits(d->hours), twoDigits(d->minutes), twoDigits(d->seconds));
    // A remaining 125 seconds gives "02:05".
    if (d->mode == ModeCountDown)
        return QStringLiteral("%1:%2").arg(twoDigits(d->countDownValue / 60), twoDigits(d->countDownValue % 60));
    return QStringLiteral("00:00");
}

int LmTimer::stopwatchSeconds() const
{
    return (d->hours * 60 + d->minutes) * 60 + d->seconds;
}

QVector<int> LmTimer::countDownDigits() const
{
    return {d->digits[0], d->digits[1], d->digits[2], d->digits[3]};
}

LmMinification* LmTimer::minification() const
{
    return d->minification.get();
}

LmFullScreen* LmTimer::fullScreen() const
{
    return d->fullScreen.get();
}

void LmTimer::toggleRun()
{
    if (d->runState == RunRunning)
        emit signalsPause();
    else
        emit signalsStart();
}

void LmTimer::refreshAll()
{
    emit signalsRefreshCountDownCounter();
    emit signalsRefreshTimerState();
    emit d->minification->signalsRefreshState();
    emit d->fullScreen->signalsRefreshState();
}

// Seconds to count on this tick: one, plus the whole seconds the clock says
// were missed since the counter started (rounded, so a tick a little early
// or late counts one).
int LmTimer::dueSeconds()
{
    // Rounds to the nearest second and takes off what was already counted. With 3400 ms elapsed
    // and 1 second counted, (3400 + 500) / 1000 - 1 = 2 are due; an early tick at 980 ms still
    // gives 1.
    const qint64 elapsed = d->clock() - d->runStartMs;
    const qint64 due = qMax<qint64>(1, (elapsed + kTickMs / 2) / kTickMs - d->countedSeconds);
    d->countedSeconds += due;
    // 216000 is one more than the seconds in 59:59:59, so the cap cuts nothing either counter
    // could use, while it keeps the result within int and bounds the stopwatch's loop.
    return int(qMin<qint64>(due, 60 * 60 * 60));
}

void LmTimer::slotStart()
{
    d->runState = RunRunning;
    if (d->mode == ModeStopwatch) {
        // Each start takes a new base, so time spent paused is not counted as missed.
        d->runStartMs = d->clock();
        d->countedSeconds = 0;
        d->stopwatchTimer->start(kTickMs);
    } else if (d->mode == ModeCountDown) {
        // The digits are the source of the value, both for a new countdown and for one resumed
        // after a pause. Digits 1, 2, 3, 4 give 12 * 60 + 34 = 754 seconds.
        d->countDownValue = (d->digits[0] * 10 + d->digits[1]) * 60 + d->digits[2] * 10 + d->digits[3];
        // With nothing to count, slotPause replaces the running state set above with paused and
        // refreshes the views; the QTimer is not started.
        if (d->countDownValue == 0) {
            emit signalsPause();
            return;
        }
        d->runStartMs = d->clock();
        d->countedSeconds = 0;
        d->countDownTimer->start(kTickMs);
    }
    emit signalsRefreshTimerState();
    emit signalsRefreshCountDownCounter();
    emit d->fullScreen->signalsRefreshState();
    emit d->fullScreen->signalsSelectStatck();
    emit d->minification->signalsRefreshState();
}

void LmTimer::showStopwatchLabels()
{
    d->labTimerTime[0]->setText(twoDigits(d->hours));
    d->labTimerTime[1]->setText(twoDigits(d->minutes));
    d->labTimerTime[2]->setText(twoDigits(d->seconds));
}

void LmTimer::slotStopwatchTick()
{
    if (d->runState != RunRunning || d->mode != ModeStopwatch)
        return;
    auto atLimit = [this] { return d->hours == kLimit && d->minutes == kLimit && d->seconds == kLimit; };
    // Steps one second at a time so that carries work across a late tick: 00:59:59 with 2 due
    // becomes 01:00:01. Testing the limit before each step keeps 59:59:59 from rolling over.
    for (int n = dueSeconds(); n > 0 && !atLimit(); --n) {
        if (++d->seconds == 60) {
            d->seconds = 0;
            if (++d->minutes == 60) {
                d->minutes = 0;
                if (d->hours < kLimit)
                    ++d->hours;
            }
        }
    }
    showStopwatchLabels();
    emit d->fullScreen->signalsRefreshState();
    emit d->minification->signalsRefreshState();
    if (atLimit()) {
        emit signalsPause();
        d->stopwatchTimer->stop();
    }
}

void LmTimer::slotCountDownTick()
{
    if (d->runState != RunRunning || d->mode != ModeCountDown)
        return;
    // The value is unsigned, so taking off more than remains would wrap round to a huge number; a
    // late tick with 5 due and 3 left stops at 0.
    d->countDownValue -= quint32(qMin<qint64>(dueSeconds(), d->countDownValue));
    const QString text = twoDigits(d->countDownValue / 60) + twoDigits(d->countDownValue % 60);
    for (int i = 0; i < 4; ++i) {
        d->labCountDown[i]->setText(text.at(i));
        // Writing the remaining time back into the digits is what lets slotStart resume after a
        // pause: 125 seconds left is stored as 0, 2, 0, 5.
        d->digits[i] = quint8(text.at(i).digitValue());
    }
    emit d->fullScreen->signalsRefreshState();
    emit d->minification->signalsRefreshState();
    if (text == QLatin1String("0000")) {
        d->chime->play(QLatin1String(kEndSound));
        d->countDownValue = 0;
        // Stopping before the page signal means that a handler of that signal finds the state idle
        // and the value 0.
        emit signalsStop();
        emit d->fullScreen->signalsSelectStatck();
    }
}

void LmTimer::slotPause()
{
    d->runState = RunPaused;
    if (d->mode == ModeStopwatch)
        d->stopwatchTimer->stop();
    else
        d->countDownTimer->stop();
    refreshAll();
}

void LmTimer::slotStop()
{
    d->runState = RunIdle;
    if (d->mode == ModeStopwatch)
        d->stopwatchTimer->stop();
    else
        d->countDownTimer->stop();
    refreshAll();
}

void LmTimer::slotReset()
{
    // Stops both QTimers whatever the mode is, since selectMode resets while the old mode is still
    // set.
    d->stopwatchTimer->stop();
    d->countDownTimer->stop();
    d->runState = RunIdle;
    d->hours = d->minutes = d->seconds = 0;
    d->countDownValue = kDefaultCountDown;
    // Must stand for the same time as kDefaultCountDown, 05:00 or 300 seconds, because the next
    // start computes the value from these digits.
    d->digits = {{0, 5, 0, 0}};
    showStopwatchLabels();
    emit signalsRefreshTimerState();
    emit signalsRefreshCountDownCounter();
    emit d->fullScreen->signalsRefreshState();
    emit d->minification->signalsRefreshState();
}

void LmTimer::slotRefreshCountDownCounter()
{
    for (int i = 0; i < 4; ++i)
        d->labCountDown[i]->setText(QString::number(d->digits[i]));
}

void LmTimer::slotRefreshTimerState()
{
    const bool running = d->runState == RunRunning;
    d->pbTimerStart->setStyleSheet(LmTimerLooks::pictureButtonStyle(LmTimerLooks::image(running ? "stop" : "start"),
                                                                     QString()));
    // The full-screen picture follows the run state because slotFullScreen ignores clicks unless
    // the timer is running.
    d->tbTimerFullScreen->setStypePre(
        LmTimerLooks::image(running ? "fullscreen_selected" : "fullscreen_disabled", false), true);
    d->tbTimerFullScreen->update();
}

void LmTimer::changeDigit(int index, int step)
{
    if (d->runState == RunRunning)
        return;
    // Each digit stops at its own ends, without wrapping or carrying to its neighbour: plus on a 9
    // in the minutes units changes nothing. Only the digit changes here; countDownValue follows at
    // the next start.
    quint8& digit = d->digits[index];
    if (step > 0 && digit < kDigitMax[index])
        ++digit;
    else if (step < 0 && digit > 0)
        --digit;
    else
        return;
    emit signalsRefreshCountDownCounter();
}

void LmTimer::selectMode(Mode mode)
{
    // Switching tabs ends any run and clears both counters, also when the tab is already selected.
    emit signalsReset();
    d->mode = mode;
    const bool stopwatch = mode == ModeStopwatch;
    d->pbStatckTimer->setStyleSheet(stopwatch ? d->tabLeftSelected : d->tabLeftPlain);
    d->pbStatckCountDown->setStyleSheet(stopwatch ? d->tabRightPlain : d->tabRightSelected);
    d->stackedWidget->setCurrentWidget(stopwatch ? d->pageTmer : d->pageCountDown);
    emit d->fullScreen->signalsSelectStatck();
    emit d->minification->signalsRefreshState();
}

void LmTimer::slotSelectStopwatch()
{
    selectMode(ModeStopwatch);
}

void LmTimer::slotSelectCountDown()
{
    selectMode(ModeCountDown);
}

void LmTimer::slotFullScreen()
{
    if (d->runState != RunRunning)
        return;
    d->fullScreen->show();
    emit d->fullScreen->signalsVisible(true);
}

void LmTimer::slotMinimize()
{
    // Hiding the panel does not stop its QTimers, so a running count goes on and the bar shows it.
    hide();
    d->minification->show();
}

void LmTimer::slotClose()
{
    emit signalsReset();
    hide();
}

void LmTimer::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        d->dragOffset = event->globalPos() - frameGeometry().topLeft();
    QWidget::mousePressEvent(event);
}

void LmTimer::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPos() - d->dragOffset);
    QWidget::mouseMoveEvent(event);
}
