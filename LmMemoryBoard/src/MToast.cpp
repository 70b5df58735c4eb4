/*
 * Shows a short text in a frameless translucent popup and hides it after a delay. showToast()
 * sizes label, frame and window to the text, centres the window on the anchor and starts a timer;
 * timerEvent() hides it again. One timer id is shared by both, with 0 meaning that no hide is due.
 */
#include "MToast.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QTimerEvent>

MToast::MToast(QWidget* parent) : QDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MToast"));
    resize(330, 60);
    setWindowTitle(QCoreApplication::translate("MToast", "Dialog"));
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frameToast"));
    m_frame->setGeometry(0, 0, 330, 60);
    m_frame->setStyleSheet(QStringLiteral("QFrame#frameToast{background:#000000;border-radius:8px;}"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    m_label = new QLabel(m_frame);
    m_label->setObjectName(QStringLiteral("tlToast"));
    m_label->setGeometry(15, 19, 300, 22);
    m_label->setStyleSheet(QStringLiteral("color:#FFFFFF;font-size:16px;font-family:\"PingFangSC-Regular, PingFang SC\";"
                                          "font-weight:400;line-height:22px;background:transparent;"));
    m_label->setAlignment(Qt::AlignCenter);
    setWindowOpacity(0.7);
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setContentsMargins(0, 0, 0, 0);
}

MToast::~MToast() = default;

int MToast::labelWidthFor(int textWidth)
{
    // A width of 329 gives 300, while 330 gives 330; showToast() adds 30, for windows of 330 and
    // 360.
    return textWidth < 330 ? 300 : textWidth;
}

int MToast::durationFor(int kind)
{
    return kind == 1 ? 3500 : 2000;
}

void MToast::showToast(const QString& text, int kind, QWidget* anchor)
{
    m_label->setText(text);
    QFont font = QApplication::font();
    // Must match the 16px in the label's style sheet, or the measured width would not fit the
    // drawn text.
    font.setPixelSize(16);
    const int w = labelWidthFor(QFontMetrics(font).boundingRect(text).width());
    m_label->setFixedWidth(w);
    m_frame->setFixedWidth(w + 30);
    setFixedWidth(w + 30);
    QPoint pos(0, 0);
    if (anchor) {
        const QPoint g = anchor->mapToGlobal(QPoint(0, 0));
        // Uses the width fixed just above: an anchor 1000 wide at global x 100 puts a 330 wide
        // toast at 100 + 335 = 435.
        pos = QPoint(g.x() + (anchor->width() - width()) / 2, g.y() + (anchor->height() - height()) / 2);
    }
    move(pos);
    show();
    // Without this, the timer of an earlier toast would cut the new one short.
    if (m_timerId)
        killTimer(m_timerId);
    m_delay = durationFor(kind);
    m_timerId = startTimer(m_delay, Qt::CoarseTimer);
}

void MToast::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timerId) {
        QDialog::timerEvent(event);
        return;
    }
    killTimer(m_timerId);
    m_timerId = 0;
    hide();
}

void MToast::mousePressEvent(QMouseEvent* event)
{
    // Set before the base handler, which closes a popup on a press outside it; the press is then
    // not replayed to the widget underneath.
    setAttribute(Qt::WA_NoMouseReplay);
    QDialog::mousePressEvent(event);
}
