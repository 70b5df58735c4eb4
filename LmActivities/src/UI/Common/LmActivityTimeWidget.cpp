/*
 * Builds a countdown bar, a minute picker and the check box row that holds the picker. The bar
 * counts m_remaining, in seconds, down by one on each timeout of a one-second timer, and its
 * checkable button stops and starts that timer through the toggled signal. setMinutes() has to
 * come before setRunning(), which does nothing at zero. The picker works on list indexes, not
 * minutes: its two buttons move the combo box's index, and the combo box's change signal in turn
 * decides which button is enabled. The check box shows or hides the picker, whose index stays as
 * it was.
 */
#include "LmActivityTimeWidget.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTime>
#include <QTimer>

// ---- LmActivityTimeWidget ----------------------------------------------------------

LmActivityTimeWidget::LmActivityTimeWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LmActivityTimeWidget"));
    resize(200, 50);
    setMinimumSize(200, 46);
    auto* outer = new QHBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* back = new QWidget(this);
    back->setObjectName(QStringLiteral("backWidget"));
    back->setAttribute(Qt::WA_StyledBackground, true);
    // The eight-digit colour is read as #AARRGGBB: alpha 0x96 is 150 of 255, so the page shows
    // through the black panel.
    back->setStyleSheet(QStringLiteral("#backWidget { background: #96000000; border-radius: 4px; }"
                                       "QLabel { color: white; }"));
    outer->addWidget(back);
    auto* row = new QHBoxLayout(back);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->addSpacing(16);
    auto* label = new QLabel(tr("Answer time"), back);
    label->setObjectName(QStringLiteral("label"));
    label->setStyleSheet(QStringLiteral("font-size: 14px;"));
    row->addWidget(label);
    m_timeLabel = new QLabel(QStringLiteral("00:00"), back);
    m_timeLabel->setObjectName(QStringLiteral("timeLabel"));
    m_timeLabel->setAlignment(Qt::AlignCenter);
    m_timeLabel->setStyleSheet(QStringLiteral("font-size: 20px;"));
    // The stretch of 1 gives this label the spare width, which holds the button at the right edge.
    row->addWidget(m_timeLabel, 1);
    m_startButton = new QPushButton(back);
    m_startButton->setObjectName(QStringLiteral("startButton"));
    m_startButton->setCheckable(true);
    m_startButton->setFixedSize(22, 22);
    m_startButton->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; border-image: url(:/resources/imgs/icon_start.svg); }"
        "QPushButton:checked { border-image: url(:/resources/imgs/icon_pasue.svg); }"));
    row->addWidget(m_startButton);
    row->addSpacing(16);
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &LmActivityTimeWidget::tick);
    // Connected to toggled rather than clicked, so that setChecked() from setRunning() takes the
    // same path as a click.
    connect(m_startButton, &QPushButton::toggled, this, &LmActivityTimeWidget::on_startButton_toggled);
    // A child gets no event when its parent is resized, so keepCentred() depends on this filter to
    // follow the parent.
    if (parent)
        parent->installEventFilter(this);

}

LmActivityTimeWidget::~LmActivityTimeWidget() = default;

// For a parent 1000 wide without a frame and a bar 200 wide, x is 0 + (1000 - 200) / 2 = 400 and y
// is 10.
void LmActivityTimeWidget::keepCentred()
{
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    // Inside the parent's frame: a board view's scroll bars lie over its
    // page and take no room, and the frame is known at once, also while the
    // view is not shown (its viewport follows only when it is laid out).
    const QRect shown = parent->contentsRect();
    move(shown.left() + (shown.width() - width()) / 2, shown.top() + 10);
}

bool LmActivityTimeWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The parent already has its new geometry when Resize arrives, so contentsRect() is up to
    // date. The event is only observed: the base result is returned and the parent still handles
    // it.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        keepCentred();
    return QWidget::eventFilter(watched, event);
}

bool LmActivityTimeWidget::event(QEvent* event)
{
    // Placed on every show() (also while its parent is not shown yet, when no
    // show event comes), and again on the parent's resize.
    if (event->type() == QEvent::ShowToParent)
        keepCentred();
    return QWidget::event(event);
}

// Sets the count alone, 5 minutes giving 300. The label and the timer are left to the setRunning()
// call that follows.
void LmActivityTimeWidget::setMinutes(int minutes)
{
    m_remaining = minutes * 60;
}

void LmActivityTimeWidget::setRunning(bool run)
{
    // Zero means that no time was set or that it has run out; the button then stays as tick() left
    // it until setMinutes() gives a new time.
    if (m_remaining == 0)
        return;
    m_startButton->setEnabled(true);
    // A changed state already runs on_startButton_toggled(), but an unchanged one emits nothing.
    // The button of a new bar is unchecked, so setRunning(true) toggles nothing there and the
    // timer needs the explicit start below.
    m_startButton->setChecked(!run);
    if (run) {
        // Starting an active timer restarts its interval, so the first second after this call is a
        // full one.
        if (m_remaining > 0)
            m_timer->start();
    } else {
        m_timer->stop();
    }
    showTime();
}

int LmActivityTimeWidget::remaining() const { return m_remaining; }
QTimer* LmActivityTimeWidget::timer() const { return m_timer; }
QPushButton* LmActivityTimeWidget::startButton() const { return m_startButton; }
QString LmActivityTimeWidget::timeText() const { return m_timeLabel->text(); }

void LmActivityTimeWidget::on_startButton_toggled(bool checked)
{
    if (checked)
        m_timer->stop();
    else if (m_remaining > 0)
        m_timer->start();
    showTime();
}

void LmActivityTimeWidget::tick()
{
    --m_remaining;
    showTime();
    // After setMinutes(1) the 60th tick brings the count from 1 to 0 and ends the run. The label
    // has shown "00:00" by then.
    if (m_remaining <= 0) {
        m_timer->stop();
        m_startButton->setEnabled(false);
        {
            // Checking the button would otherwise emit toggled and look like a pause by the user.
            // The blocker lives for this block only, so later clicks are signalled again.
            const QSignalBlocker quiet(m_startButton);
            m_startButton->setChecked(true);
        }
        // Sent last, when timer, button and label have reached their end state: a slot may call
        // setMinutes() and setRunning(true) to start again without having that undone here.
        emit endTime();
    }
}

void LmActivityTimeWidget::showTime()
{
    // A count of 125 gives 125 / 60 = 2 and 125 % 60 = 5, so "02:05". The count must stay below
    // 3600, because QTime takes minutes up to 59 and an invalid time yields an empty text.
    const int left = qMax(0, m_remaining);
    m_timeLabel->setText(QTime(0, left / 60, left % 60).toString(QStringLiteral("mm:ss")));
}

// ---- LmTimeWidget --------------------------------------------------------------------

LmTimeWidget::LmTimeWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LmTimeWidget"));
    setMinimumSize(300, 70);
    auto* row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->addSpacing(20);
    m_checkBox = new QCheckBox(tr("Answer time"), this);
    m_checkBox->setObjectName(QStringLiteral("checkBox"));
    m_checkBox->setStyleSheet(QStringLiteral(
        "QCheckBox { font-size: 17px; color: #333333; }"
        "QCheckBox::indicator { width: 20px; height: 20px; }"
        "QCheckBox::indicator:unchecked { image: url(:/resources/imgs/icon_unchecked.svg); }"
        "QCheckBox::indicator:checked { image: url(:/resources/imgs/icon_checked.svg); }"));
    row->addWidget(m_checkBox);
    m_combox = new LmMinCombox(this);
    m_combox->setObjectName(QStringLiteral("combox"));
    m_combox->setMinimumWidth(154);
    row->addWidget(m_combox);
    row->addStretch(1);
    connect(m_checkBox, &QCheckBox::stateChanged, this, &LmTimeWidget::on_checkBox_stateChanged);
    // The box starts unchecked and emits stateChanged only on a change, so the matching hidden
    // state is set by hand.
    m_combox->hide();
}

LmTimeWidget::~LmTimeWidget() = default;

bool LmTimeWidget::isChecked() const { return m_checkBox->isChecked(); }
void LmTimeWidget::setChecked(bool checked) { m_checkBox->setChecked(checked); }
// An index into the picker's list, not a number of minutes: 0 stands for 1 minute, 4 for 5. It is
// also valid while the picker is hidden.
int LmTimeWidget::currentIndex() const { return m_combox->currentIndex(); }
void LmTimeWidget::setCurrentIndex(int index) { m_combox->setCurrentIndex(index); }
QCheckBox* LmTimeWidget::checkBox() const { return m_checkBox; }
LmMinCombox* LmTimeWidget::picker() const { return m_combox; }

void LmTimeWidget::on_checkBox_stateChanged(int state)
{
    m_combox->setVisible(state == Qt::Checked);
}

// ---- LmActivityDelegate, LmActivityComboBox --------------------------------------------

void LmActivityDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Has to follow the base call, which fills the alignment from the model and would overwrite
    // this one.
    option->displayAlignment = Qt::AlignHCenter | Qt::AlignVCenter;
}

LmActivityComboBox::LmActivityComboBox(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new LmActivityDelegate(this));
    // view() creates the popup if it does not exist yet, so the flag is in place before the list
    // is first opened.
    if (QWidget* popup = view()->window())
        popup->setWindowFlags(popup->windowFlags() | Qt::NoDropShadowWindowHint);
}

void LmActivityComboBox::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Draws the frame and the arrow but no text; the text is drawn separately below.
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (isEditable()) {
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
        return;
    }
    // The style's combo box label is aligned to the left, while a push button's label is centred.
    // The current text is therefore drawn as a button label, confined to the combo box's edit
    // field.
    QStyleOptionButton label;
    label.initFrom(this);
    label.rect = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    label.text = currentText();
    label.icon = itemIcon(currentIndex());
    label.iconSize = iconSize();
    painter.drawControl(QStyle::CE_PushButtonLabel, label);
}

// ---- LmMinCombox ------------------------------------------------------------------------

LmMinCombox::LmMinCombox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LmMinCombox"));
    setWindowTitle(QStringLiteral("Form"));
    m_comboBox = new LmActivityComboBox(this);
    m_comboBox->setObjectName(QStringLiteral("comboBox"));
    m_comboBox->setMaximumSize(154, 40);
    m_comboBox->setMinimumHeight(40);
    m_comboBox->resize(154, 40);
    m_comboBox->setStyleSheet(QStringLiteral(
        "QComboBox { border: 1px solid #999999; border-radius: 4px; font-size: 17px; color: #333333;"
        " background: white; }"
        "QComboBox::drop-down { width: 0px; border: none; }"
        "QComboBox QAbstractItemView { border: 1px solid #999999; border-radius: 4px; background: white;"
        " font-size: 17px; color: #333333; }"));
    m_downButton = new QPushButton(this);
    m_downButton->setObjectName(QStringLiteral("downButton"));
    m_upButton = new QPushButton(this);
    m_upButton->setObjectName(QStringLiteral("upButton"));
    for (QPushButton* b : {m_downButton, m_upButton}) {
        b->setFixedSize(14, 14);
        // Without focus, a click on a button leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
    }
    m_downButton->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; border-image: url(:/resources/imgs/icon_min_down.svg); }"
        "QPushButton:hover, QPushButton:pressed { border-image: url(:/resources/imgs/icon_min_down_pressed.svg); }"
        "QPushButton:disabled { border: none; border-image: none; }"));
    m_upButton->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; border-image: url(:/resources/imgs/icon_min_up.svg); }"
        "QPushButton:hover, QPushButton:pressed { border-image: url(:/resources/imgs/icon_min_up_pressed.svg); }"
        "QPushButton:disabled { border: none; border-image: none; }"));

    m_comboBox->move(0, 0);
    // The view's parent is the popup's container. It is made translucent and frameless so that the
    // rounded border of the view shows without a square window behind it.
    if (QWidget* container = m_comboBox->view()->parentWidget()) {
        container->setAttribute(Qt::WA_NoSystemBackground);
        container->setAttribute(Qt::WA_TranslucentBackground);
        container->setObjectName(QStringLiteral("widgetContainer"));
        container->setWindowFlags(container->windowFlags() | Qt::Popup | Qt::FramelessWindowHint
                                  | Qt::NoDropShadowWindowHint);
        container->setMaximumHeight(130);
    }
    // The buttons lie on top of the combo box as its siblings, so they must be above it to be seen
    // and clicked. With a height of 14 in 40, y = (40 - 14) / 2 = 13 centres them.
    m_downButton->raise();
    m_downButton->move(10, 13);
    m_upButton->raise();
    m_upButton->move(104, 13);
    connect(m_comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &LmMinCombox::on_comboBox_currentIndexChanged);
    connect(m_downButton, &QPushButton::clicked, this, &LmMinCombox::on_downButton_clicked);
    connect(m_upButton, &QPushButton::clicked, this, &LmMinCombox::on_upButton_clicked);
    // Entry i stands for i + 1 minutes, so index 4 selected below is 5 minutes.
    // LmActivityEditorFile stores this index in the activity text; changing the order or the first
    // entry would change the meaning of saved activities.
    for (int minutes = 1; minutes <= 10; ++minutes)
        m_comboBox->addItem(QString::number(minutes) + tr("minute"));
    m_comboBox->setCurrentIndex(4);
    on_comboBox_currentIndexChanged(m_comboBox->currentIndex());
    // There is no layout here, so the size is fixed to that of the combo box.
    setFixedSize(154, 40);
}

LmMinCombox::~LmMinCombox() = default;

int LmMinCombox::currentIndex() const { return m_comboBox->currentIndex(); }
void LmMinCombox::setCurrentIndex(int index) { m_comboBox->setCurrentIndex(index); }
LmActivityComboBox* LmMinCombox::comboBox() const { return m_comboBox; }
QPushButton* LmMinCombox::downButton() const { return m_downButton; }
QPushButton* LmMinCombox::upButton() const { return m_upButton; }

// With ten entries, index 0 disables the down button and index 9 the up button (9 < 9 is false).
// With no selection, index -1, up stays enabled and leads to the first entry.
void LmMinCombox::on_comboBox_currentIndexChanged(int index)
{
    m_downButton->setEnabled(index > 0);
    m_upButton->setEnabled(index < m_comboBox->count() - 1);
}

void LmMinCombox::on_downButton_clicked()
{
    if (m_comboBox->currentIndex() > 0)
        m_comboBox->setCurrentIndex(m_comboBox->currentIndex() - 1);
}

void LmMinCombox::on_upButton_clicked()
{
    if (m_comboBox->currentIndex() < m_comboBox->count() - 1)
        m_comboBox->setCurrentIndex(m_comboBox->currentIndex() + 1);
}
