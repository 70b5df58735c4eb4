/*
 * Shows the timer's digits over the whole screen, white on black, and hides the timer window
 * meanwhile. It keeps no time of its own: signalsRefreshState copies the text and run state from
 * m_timer, and signalsSelectStatck picks the stopwatch, countdown or finished page. The buttons
 * act on the timer first and then emit one of these signals, so that the display reads the new
 * state. Escape, a press in the corner or a plain click emits clicked, which closes the display
 * and brings the timer back.
 */
#include "LmFullScreen.h"

#include "LmMinification.h"
#include "LmTimer.h"
#include "LmTimerLooks.h"

#include "LmTimerToolAction.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace LmTimerLooks;

namespace {

// A press here closes the display at once.
const QRect kQuitCorner(0, 0, 100, 100);
// Releases this close to a button never close the display.
constexpr int kButtonMargin = 50;

// Indexed by digit position, in the order digitPage() lays the labels out from left to right.
const char* const kTimerDigitNames[] = {"labLmTimerHour1",   "labLmTimerHour2",   "labLmTimerMinute1",
                                        "labLmTimerMinute2", "labLmTimerSecond1", "labLmTimerSecond2"};
const char* const kCountDownDigitNames[] = {"labCountDownMinute1", "labCountDownMinute2", "labCountDownSecond1",
                                            "labCountDownSecond2"};

} // namespace

LmFullScreen::LmFullScreen(QWidget* parent) : QWidget(parent)
{
    // Must run before the connections below, since it creates the two buttons they use.
    buildForm();
    // Escape reaches the display, not the board behind it.
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &LmFullScreen::signalsQuitFullScreen, this, &LmFullScreen::slotQuitFullScreen);
    connect(this, &LmFullScreen::signalsVisible, this, &LmFullScreen::slotVisible);
    connect(this, &LmFullScreen::signalsRefreshState, this, &LmFullScreen::slotRefreshState);
    connect(this, &LmFullScreen::signalsSelectStatck, this, &LmFullScreen::slotSelectStatck);
    connect(this, &LmFullScreen::clicked, this, &LmFullScreen::slotClicked);
    connect(m_tbRunState, &LmTimerToolAction::clicked, this, &LmFullScreen::slotRunState);
    connect(m_tbReset, &LmTimerToolAction::clicked, this, &LmFullScreen::slotReset);
}

LmFullScreen::~LmFullScreen() = default;

// Builds one row of digit labels and stores them in labels, which needs room for count entries. A
// count of 6 takes the stopwatch names and any other count the four countdown names, so apart from
// 6 it must not exceed 4. The page has no parent until buildForm() adds it to the stack, which
// then owns it.
QWidget* LmFullScreen::digitPage(const char* name, QLabel** labels, int count)
{
    const char* const* names = count == 6 ? kTimerDigitNames : kCountDownDigitNames;
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(name));
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(13);
    row->addStretch();
    for (int i = 0; i < count; ++i) {
        // A separator column goes before each pair of digits but the first: with six digits before
        // indexes 2 and 4, with four before index 2 only.
        if (i > 0 && i % 2 == 0) {
            auto* column = new QWidget(page);
            column->setMinimumSize(25, 406);
            separatorColumn(column, QSize(25, 25), yahei(40, QFont::Bold));
            row->addWidget(column);
        }
        auto* digit = new QLabel(QStringLiteral("0"), page);
        digit->setObjectName(QLatin1String(names[i]));
        digit->setFixedSize(170, 406);
        digit->setAlignment(Qt::AlignCenter);
        digit->setFont(yahei(290, QFont::Light));
        digit->setStyleSheet(QStringLiteral("color:white;background:transparent;"));
        row->addWidget(digit);
        labels[i] = digit;
    }
    row->addStretch();
    return page;
}

void LmFullScreen::buildForm()
{
    setWindowTitle(tr("Form"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Quitting closes this window while the timer is still hidden; without this, Qt could take it
    // for the last window closed and end the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    setMinimumSize(1350, 650);
    resize(1350, 700);
    setObjectName(QStringLiteral("LmFullScreen"));
    setStyleSheet(QStringLiteral("#LmFullScreen{background:rgb(0,0,0);}"));
    // A QWidget subclass paints its style sheet background only with this attribute; without it
    // the black would be missing.
    setAttribute(Qt::WA_StyledBackground);

    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 15);
    rows->setSpacing(0);

    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidgetTimer"));
    m_stack->setMinimumSize(1250, 450);
    m_pageLmTimer = digitPage("pageLmTimer", m_timerDigits.data(), 6);
    m_pageCountDown = digitPage("pageCountDown", m_countDownDigits.data(), 4);
    m_pageFinished = new QWidget;
    m_pageFinished->setObjectName(QStringLiteral("pageCountDownFinash"));
    auto* finished = new QHBoxLayout(m_pageFinished);
    auto* text = new QLabel(QStringLiteral("倒计时已结束"), m_pageFinished);
    text->setObjectName(QStringLiteral("labCountDownFinash"));
    text->setFixedSize(1200, 406);
    text->setFont(yahei(200, QFont::Light));
    text->setStyleSheet(QStringLiteral("color:white;background:transparent;"));
    finished->addWidget(text, 0, Qt::AlignCenter);
    m_stack->addWidget(m_pageLmTimer);
    m_stack->addWidget(m_pageCountDown);
    m_stack->addWidget(m_pageFinished);
    m_stack->setCurrentWidget(m_pageCountDown);
    rows->addWidget(m_stack, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    buttons->addStretch();
    m_tbRunState = new LmTimerToolAction(this);
    m_tbRunState->setObjectName(QStringLiteral("tbRunState"));
    m_tbRunState->setFixedSize(50, 50);
    setUpCaptionButton(m_tbRunState, QSize(30, 50), QSize(28, 26), tr("LmTimerStart"), image("play_default", false));
    buttons->addWidget(m_tbRunState);
    buttons->addSpacing(10);
    m_tbReset = new LmTimerToolAction(this);
    m_tbReset->setObjectName(QStringLiteral("tbReset"));
    m_tbReset->setFixedSize(50, 50);
    setUpCaptionButton(m_tbReset, QSize(30, 50), QSize(28, 28), tr("TimerReset"), image("reset_default", false));
    buttons->addWidget(m_tbReset);
    buttons->addSpacing(10);
    rows->addLayout(buttons);
}

// Null is accepted, as the slots test for it. Nothing on screen changes until the refresh and page
// signals are emitted.
void LmFullScreen::setTimer(LmTimer* timer)
{
    m_timer = timer;
}

void LmFullScreen::slotQuitFullScreen()
{
    close();
    if (m_timer)
        m_timer->show();
}

// Showing takes the keyboard focus, so Escape works at once, and refreshes the digits, but leaves
// the choice of page to signalsSelectStatck. Hiding with false does not bring the timer window
// back, unlike slotQuitFullScreen().
void LmFullScreen::slotVisible(bool status)
{
    if (!status) {
        hide();
        return;
    }
    showFullScreen();
    raise();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
    if (m_timer)
        m_timer->hide();
    emit signalsRefreshState();
}

void LmFullScreen::slotRefreshState()
{
    if (!m_timer)
        return;
    const QString text = m_timer->timeText();
    if (m_timer->mode() == LmTimer::ModeStopwatch && text.size() >= 8) {
        // Positions of the digits in the text, stepping over the separators at 2 and 5: 01:23:45
        // fills the labels with 0, 1, 2, 3, 4, 5. A text under 8 characters never gets here, so
        // at() stays in range and the old digits remain.
        static const int at[] = {0, 1, 3, 4, 6, 7};
        for (int i = 0; i < 6; ++i)
            m_timerDigits[i]->setText(text.at(at[i]));
    } else if (m_timer->mode() == LmTimer::ModeCountDown && text.size() >= 5) {
        static const int at[] = {0, 1, 3, 4};
        for (int i = 0; i < 4; ++i)
            m_countDownDigits[i]->setText(text.at(at[i]));
    }
    // The button shows what a click will do, not the present state: while the timer runs it offers
    // pause, otherwise start.
    const bool running = m_timer->runState() == LmTimer::RunRunning;
    m_tbRunState->setStypePre(image(running ? "stop_default" : "play_default", false), true);
    m_tbRunState->setText(running ? tr("LmTimerPause") : tr("LmTimerStart"));
    m_tbRunState->update();
}

void LmFullScreen::slotSelectStatck()
{
    if (!m_timer)
        return;
    if (m_timer->mode() == LmTimer::ModeStopwatch)
        m_stack->setCurrentWidget(m_pageLmTimer);
    else if (m_timer->runState() == LmTimer::RunIdle && m_timer->countDownValue() == 0)
        m_stack->setCurrentWidget(m_pageFinished);
    else
        m_stack->setCurrentWidget(m_pageCountDown);
}

void LmFullScreen::slotClicked()
{
    emit signalsQuitFullScreen();
    if (m_timer)
        m_timer->show();
}

void LmFullScreen::slotRunState()
{
    if (!m_timer)
        return;
    // The toggle comes before the signals because slotRefreshState() reads runState(); the other
    // way round the button would keep its old caption.
    m_timer->toggleRun();
    emit m_timer->minification()->signalsRefreshState();
    emit signalsRefreshState();
}

void LmFullScreen::slotReset()
{
    if (!m_timer)
        return;
    // The reset goes first because the page is chosen from the timer's mode, run state and
    // countdown value.
    emit m_timer->signalsReset();
    emit signalsSelectStatck();
}

bool LmFullScreen::nearButtons(const QPoint& pos) const
{
    for (const QWidget* button : {static_cast<const QWidget*>(m_tbRunState), static_cast<const QWidget*>(m_tbReset)}) {
        // Button area in the display's coordinates, the same as those of pos. A 50 by 50 button at
        // (1000, 600) is guarded from (950, 550) to (1099, 649), so a click that just misses it
        // does not close the display.
        const QRect r(button->mapTo(this, QPoint(0, 0)), button->size());
        if (r.adjusted(-kButtonMargin, -kButtonMargin, kButtonMargin, kButtonMargin).contains(pos))
            return true;
    }
    return false;
}

void LmFullScreen::mousePressEvent(QMouseEvent* event)
{
    m_pressX = event->pos().x();
    m_pressY = event->pos().y();
    // The corner covers 0 to 99 in both directions and acts on the press, without waiting for the
    // release.
    if (kQuitCorner.contains(event->pos()))
        emit clicked();
    QWidget::mousePressEvent(event);
}

void LmFullScreen::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (nearButtons(event->pos()))
        return;
    // Only a release on the very pixel of the press counts as a click; a drag, even by one pixel,
    // leaves the display open.
    if (event->pos() == QPoint(m_pressX, m_pressY))
        emit clicked();
}

void LmFullScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Accepted so that the key does not travel on to a parent widget; other keys take the
        // default path.
        event->accept();
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}
