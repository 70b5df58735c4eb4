/*
 * Mirrors the panel's time and run state in a small bar and turns mouse input on it into commands.
 * The bar keeps no time itself: slotRefreshState pulls the text and state from the LmTimer given
 * to setTimer whenever signalsRefreshState is emitted. The mouse handlers share m_moved to tell a
 * drag from a click, and a release without movement emits clicked, which swaps the bar for the
 * panel.
 */
#include "LmMinification.h"

#include "LmFullScreen.h"
#include "LmTimer.h"
#include "LmTimerLooks.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

using namespace LmTimerLooks;

LmMinification::LmMinification(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(tr("Form"));
    // Without a window frame there is no title bar to drag, so the mouse handlers below move the
    // bar themselves.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // Closing the bar hides it; it never ends the board.
    setAttribute(Qt::WA_QuitOnClose, false);
    setMinimumSize(232, 53);
    setMaximumSize(250, 71);

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("widgetContainer"));
    m_container->setFixedSize(232, 53);
    m_container->setStyleSheet(QStringLiteral("#widgetContainer{background:rgba(0,0,0,204);border-radius:10px;}"));
    outer->addWidget(m_container, 0, Qt::AlignCenter);

    // The fixed parts add up to 10 + 20 + 25 + 97 + 28 + 20 + 10 = 210 pixels; the stretch at the
    // end takes the other 22 of the container's 232.
    auto* row = new QHBoxLayout(m_container);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addSpacing(10);
    m_pbRunState = new QPushButton(m_container);
    m_pbRunState->setObjectName(QStringLiteral("pbRunState"));
    m_pbRunState->setFixedSize(20, 20);
    m_pbRunState->setFocusPolicy(Qt::NoFocus);
    m_pbRunState->setStyleSheet(pictureButtonStyle(image("play_default"), QString()));
    row->addWidget(m_pbRunState);
    row->addSpacing(25);
    m_pbTime = new QLabel(QStringLiteral("00:00:00"), m_container);
    m_pbTime->setObjectName(QStringLiteral("pbTime"));
    m_pbTime->setFixedSize(97, 28);
    m_pbTime->setAlignment(Qt::AlignCenter);
    m_pbTime->setFont(yahei(20, QFont::Light));
    m_pbTime->setStyleSheet(QStringLiteral("color:white;background:transparent;"));
    row->addWidget(m_pbTime);
    row->addSpacing(28);
    m_pbClose = new QPushButton(m_container);
    m_pbClose->setObjectName(QStringLiteral("pbClose"));
    m_pbClose->setFixedSize(20, 20);
    m_pbClose->setFocusPolicy(Qt::NoFocus);
    m_pbClose->setStyleSheet(pictureButtonStyle(image("close"), QString()));
    row->addWidget(m_pbClose);
    row->addSpacing(10);
    row->addStretch();

    // The empty check keeps first() from being called on an empty list. On a screen 1080 high the
    // bar starts at y = 1080 - 156 = 924; the maximum size set above limits the requested 252 × 73
    // to 250 × 71.
    const QList<QScreen*> screens = QGuiApplication::screens();
    const int screenHeight = screens.isEmpty() ? 0 : screens.first()->geometry().height();
    setGeometry(223, screenHeight - 156, 252, 73);

    connect(this, &LmMinification::signalsRefreshState, this, &LmMinification::slotRefreshState);
    connect(this, &LmMinification::clicked, this, &LmMinification::slotClicked);
    connect(m_pbRunState, &QPushButton::clicked, this, &LmMinification::slotRunState);
    connect(m_pbClose, &QPushButton::clicked, this, &LmMinification::slotClose);
}

LmMinification::~LmMinification() = default;

void LmMinification::setTimer(LmTimer* timer)
{
    // Not owned: the panel owns this bar. The slots that use the pointer check it, so the bar can
    // exist before a timer is set.
    m_timer = timer;
}

void LmMinification::slotRefreshState()
{
    if (!m_timer)
        return;
    m_pbTime->setText(m_timer->timeText());
    const bool running = m_timer->runState() == LmTimer::RunRunning;
    m_pbRunState->setStyleSheet(pictureButtonStyle(image(running ? "stop_default" : "play_default"), QString()));
}

void LmMinification::slotRunState()
{
    if (!m_timer)
        return;
    // The panel's slots run inside this call, so the two refreshes after it already read the new
    // state.
    m_timer->toggleRun();
    emit m_timer->fullScreen()->signalsRefreshState();
    emit signalsRefreshState();
}

void LmMinification::slotClose()
{
    // Resetting first stops both counters, so nothing keeps counting behind a closed bar. The
    // panel stays hidden.
    if (m_timer)
        emit m_timer->signalsReset();
    close();
}

void LmMinification::slotClicked()
{
    hide();
    if (m_timer)
        m_timer->show();
}

void LmMinification::mousePressEvent(QMouseEvent* event)
{
    // The press point is kept relative to the bar, as the grip that mouseMoveEvent holds under the
    // cursor.
    if (event->buttons() == Qt::LeftButton) {
        m_pressed = true;
        m_pressX = event->pos().x();
        m_pressY = event->pos().y();
    }
    QWidget::mousePressEvent(event);
}

void LmMinification::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        // Any movement with the left button down makes this a drag. Gripped at (40, 20) with the
        // cursor at (300, 900) on the screen, the bar's corner goes to (260, 880).
        m_moved = true;
        move(event->globalPos() - QPoint(m_pressX, m_pressY));
    }
    QWidget::mouseMoveEvent(event);
}

void LmMinification::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    if (m_pressed)
        m_pressed = false;
    // The flag is cleared here so that the next press can count as a click again.
    if (m_moved) {
        m_moved = false;
        return;
    }
    emit clicked();
}
