// The panel's form: its controls, their looks and places.

#include "LmTimerPrivate.h"
#include "LmTimerLooks.h"

#include "LmTimerToolAction.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Makes a button of fixed size whose pictures come from its style sheet. It takes no keyboard
// focus, so a click on it does not move the focus. The parent owns the button.
QPushButton* pictureButton(QWidget* parent, const char* name, const QString& normal, const QString& pressed,
                           const QSize& size)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedSize(size);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(LmTimerLooks::pictureButtonStyle(normal, pressed));
    return b;
}

// Makes a centred white label on a transparent background. An invalid size, such as the default
// QSize(), leaves the label's size to its layout; the title uses this, while the digits get fixed
// sizes so that changing numbers cannot shift their neighbours.
QLabel* whiteLabel(QWidget* parent, const char* name, const QString& text, const QFont& font, const QSize& size)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color:white;background:transparent;"));
    l->setAlignment(Qt::AlignCenter);
    if (size.isValid())
        l->setFixedSize(size);
    return l;
}

QString tabStyle(bool left, bool selected)
{
    // Style of one of two tabs that look like a single control: the side facing the other tab has
    // no border and keeps square corners. The edges are appended after the general border rule
    // because the later declaration wins; the other way round, the inner border would come back.
    const QString colours = selected ? QStringLiteral("background:rgb(222,111,111);color:white;")
                                     : QStringLiteral("background:white;color:rgb(51,51,51);");
    const QString edges = left ? QStringLiteral("border-right:none;border-top-left-radius:5px;"
                                                "border-bottom-left-radius:5px;")
                               : QStringLiteral("border-left:none;border-top-right-radius:5px;"
                                                "border-bottom-right-radius:5px;");
    return QStringLiteral("QPushButton{border:1px solid #ccc;") + edges + colours + QStringLiteral("}");
}

} // namespace

// Creates the controls and stores the ones used later in d. It must run before connectForm and
// before any slot that writes to the labels, since those use the pointers without a check. The
// widgets get a Qt parent, directly or when added to the stack, so Qt deletes them with the panel.
void LmTimer::buildForm()
{
    using namespace LmTimerLooks;
    setFixedSize(690, 470);
    setWindowTitle(tr("Form"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Lets the screen show through outside the container's rounded corners, which would otherwise
    // sit on an opaque rectangle.
    setAttribute(Qt::WA_TranslucentBackground);

    // The four sheets are built once and kept, and selectMode swaps them between the two tab
    // buttons.
    d->tabLeftSelected = tabStyle(true, true);
    d->tabLeftPlain = tabStyle(true, false);
    d->tabRightSelected = tabStyle(false, true);
    d->tabRightPlain = tabStyle(false, false);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    d->widgetContainer = new QWidget(this);
    d->widgetContainer->setObjectName(QStringLiteral("widgetContainer"));
    d->widgetContainer->setStyleSheet(QStringLiteral("#widgetContainer{background:rgba(0,0,0,204);border-radius:10px;}"));
    outer->addWidget(d->widgetContainer);

    auto* rows = new QVBoxLayout(d->widgetContainer);
    // The side margins leave 690 - 2 * 8 = 674 pixels, the width given to the tab row and the
    // stacked widget below. Change them together.
    rows->setContentsMargins(8, 0, 8, 0);
    rows->setSpacing(0);
    rows->addSpacing(15);

    // Title row.
    auto* title = new QHBoxLayout;
    title->setSpacing(0);
    title->addSpacing(12);
    d->labTitle = whiteLabel(d->widgetContainer, "labTitle", tr("LmTimerTitle"), yahei(18, QFont::Light), QSize());
    d->labTitle->setMinimumSize(100, 25);
    // Replaces the centring that whiteLabel sets, so the title stays at the left edge.
    d->labTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title->addWidget(d->labTitle);
    title->addStretch();
    d->pbMinimize = pictureButton(d->widgetContainer, "pbMinimize", image("mini"), QString(), QSize(16, 16));
    title->addWidget(d->pbMinimize);
    title->addSpacing(20);
    d->pbCLose = pictureButton(d->widgetContainer, "pbCLose", image("close"), QString(), QSize(16, 16));
    title->addWidget(d->pbCLose);
    title->addSpacing(22);
    rows->addLayout(title);
    rows->addSpacing(20);

    // Tabs.
    auto* tabRow = new QWidget(d->widgetContainer);
    tabRow->setFixedSize(674, 45);
    auto* tabs = new QHBoxLayout(tabRow);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(0);
    tabs->addStretch();
    // Loops over the addresses of the two members, so the assignment through tab stores each new
    // button in d. Comparing the address tells which side is being made. With no spacing between
    // them, the two 95-pixel buttons touch.
    for (QPushButton** tab : {&d->pbStatckTimer, &d->pbStatckCountDown}) {
        const bool left = tab == &d->pbStatckTimer;
        *tab = new QPushButton(left ? tr("StatckTimer") : tr("StatckCountDown"), tabRow);
        (*tab)->setObjectName(left ? QStringLiteral("pbStatckTimer") : QStringLiteral("pbStatckCountDown"));
        (*tab)->setFixedSize(95, 40);
        (*tab)->setFont(yahei(16, QFont::Light));
        (*tab)->setFocusPolicy(Qt::NoFocus);
        (*tab)->setCursor(Qt::PointingHandCursor);
        tabs->addWidget(*tab);
    }
    tabs->addStretch();
    rows->addWidget(tabRow);
    rows->addSpacing(10);

    d->stackedWidget = new QStackedWidget(d->widgetContainer);
    d->stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    d->stackedWidget->setFixedSize(674, 165);

    // Stopwatch page: hh : mm : ss, centred.
    d->pageTmer = new QWidget;
    d->pageTmer->setObjectName(QStringLiteral("pageTmer"));
    auto* clock = new QHBoxLayout(d->pageTmer);
    clock->setContentsMargins(0, 0, 0, 0);
    clock->setSpacing(0);
    clock->addStretch();
    const QFont big = yahei(98, QFont::Normal);
    static const char* const timeNames[] = {"labTimerTime1", "labTimerTime2", "labTimerTime3"};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            QLabel* split = whiteLabel(d->pageTmer, i == 1 ? "labTimerSplit1" : "labTimerSplit2",
                                       QStringLiteral(":"), big, QSize(30, 80));
            clock->addWidget(split);
        }
        d->labTimerTime[i] = whiteLabel(d->pageTmer, timeNames[i], QStringLiteral("00"), big, QSize(120, 137));
        clock->addWidget(d->labTimerTime[i]);
    }
    clock->addStretch();
    d->stackedWidget->addWidget(d->pageTmer);

    // Countdown page: four digit boxes with their plus and minus buttons.
    d->pageCountDown = new QWidget;
    d->pageCountDown->setObjectName(QStringLiteral("pageCountDown"));
    static const char* const digitNames[] = {"labCountDownMinute1", "labCountDownMinute2", "labCountDownSecond1",
                                             "labCountDownSecond2"};
    static const char* const addNames[] = {"pbMinuteAdd1", "pbMinuteAdd2", "pbSecondAdd1", "pbSecondAdd2"};
    static const char* const subNames[] = {"pbMinuteSub1", "pbMinuteSub2", "pbSecondSub1", "pbSecondSub2"};
    // With boxes 88 wide, the first ends at 227 and the second starts at 233, a gap of 6. The same
    // gap lies on both sides of the 20-pixel separator at 327, and the last box ends at 535, which
    // leaves 139 on the right as on the left.
    static const int digitX[] = {139, 233, 353, 447};
    static const int buttonX[] = {173, 265, 386, 478};
    for (int i = 0; i < 4; ++i) {
        QLabel* box = whiteLabel(d->pageCountDown, digitNames[i], QStringLiteral("0"), yahei(80, QFont::Light),
                                 QSize(88, 137));
        // Replaces the whole sheet set by whiteLabel, so the white text colour has to be given
        // again.
        box->setStyleSheet(QStringLiteral("QLabel{border:1px solid rgba(141,141,141,255);border-radius:5px;"
                                          "color:white;background:rgba(0,0,0,128);}"));
        box->move(digitX[i], 15);
        d->labCountDown[i] = box;
    }
    auto* spacer = new QWidget(d->pageCountDown);
    spacer->setObjectName(QStringLiteral("widgetSpacer"));
    spacer->setGeometry(327, 15, 20, 137);
    separatorColumn(spacer, QSize(20, 20), yahei(14, QFont::Bold));
    // A second loop, run after the boxes exist, because later siblings are drawn above earlier
    // ones. The buttons overlap the box edges: the plus covers y 4 to 28 across the top edge at
    // 15, the minus 140 to 164 across the bottom edge at 152.
    for (int i = 0; i < 4; ++i) {
        d->pbAdd[i] = pictureButton(d->pageCountDown, addNames[i], image("add_disabled"), image("add_selected"),
                                    QSize(24, 24));
        d->pbAdd[i]->move(buttonX[i], 4);
        d->pbSub[i] = pictureButton(d->pageCountDown, subNames[i], image("sub_disabled"), image("sub_selected"),
                                    QSize(24, 24));
        d->pbSub[i]->move(buttonX[i], 140);
    }
    d->stackedWidget->addWidget(d->pageCountDown);
    rows->addWidget(d->stackedWidget);
    rows->addSpacing(20);

    // Bottom row: full screen, start / pause, reset.
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(0);
    bottom->addStretch();
    d->tbTimerFullScreen = new LmTimerToolAction(d->widgetContainer);
    d->tbTimerFullScreen->setObjectName(QStringLiteral("tbTimerFullScreen"));
    // Starts with the picture that slotRefreshTimerState shows when nothing is running, which
    // matches the state at construction.
    setUpCaptionButton(d->tbTimerFullScreen, QSize(62, 86), QSize(62, 62), tr("TimerFullScreen"),
                       image("fullscreen_disabled", false));
    d->tbTimerFullScreen->setFixedSize(62, 86);
    bottom->addWidget(d->tbTimerFullScreen);
    bottom->addSpacing(102);
    d->pbTimerStart = pictureButton(d->widgetContainer, "pbTimerStart", image("start"), QString(), QSize(86, 86));
    bottom->addWidget(d->pbTimerStart, 0, Qt::AlignTop);
    // Equal gaps and equal outer buttons keep the start button in the middle: 62 + 102 + 86 + 102
    // + 62 = 414, which leaves 130 pixels on each side of the 674.
    bottom->addSpacing(102);
    d->tbTimerReset = new LmTimerToolAction(d->widgetContainer);
    d->tbTimerReset->setObjectName(QStringLiteral("tbTimerReset"));
    setUpCaptionButton(d->tbTimerReset, QSize(62, 86), QSize(62, 62), tr("TimerReset"), image("reset", false));
    d->tbTimerReset->setFixedSize(62, 86);
    bottom->addWidget(d->tbTimerReset);
    bottom->addStretch();
    rows->addLayout(bottom);
    rows->addSpacing(10);
    // Takes the height left over, so the rows stay together at the top. With the title at its
    // minimum of 25 they need 15 + 25 + 20 + 45 + 10 + 165 + 20 + 86 + 10 = 396 of the 470 pixels.
    rows->addStretch();
}
