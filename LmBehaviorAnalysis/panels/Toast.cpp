#include "Toast.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>

Toast::Toast(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Toast"));
    resize(330, 60);
    setWindowTitle(tr("Dialog"));
    setWindowOpacity(0.7);
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frameToast"));
    m_frame->setGeometry(0, 0, 330, 60);
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    m_frame->setStyleSheet(QStringLiteral("QFrame#frameToast{background:#000000;border-radius:8px;}"));
    m_label = new QLabel(m_frame);
    m_label->setObjectName(QStringLiteral("tlToast"));
    m_label->setGeometry(15, 19, 300, 22);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(QStringLiteral("QLabel{color:#FFFFFF;font-size:16px;font-family:\"Microsoft Yahei\";font-weight:400;line-height:22px;background:transparent;}"));
}

QString Toast::text() const
{
    return m_label->text();
}

void Toast::showMessage(const QString& text, int type, QWidget* anchor)
{
    m_label->setText(text);
    QFont font(QStringLiteral("PingFang SC"));
    font.setPixelSize(16);
    const int textWidth = QFontMetrics(font).boundingRect(text).width();
    const int labelWidth = qMax(textWidth, 300);
    m_label->setFixedWidth(labelWidth);
    m_frame->setFixedWidth(labelWidth + 30);
    setFixedWidth(labelWidth + 30);
    if (anchor) {
        const QPoint origin = anchor->mapToGlobal(QPoint(0, 0));
        move(origin.x() + (anchor->width() - width()) / 2, origin.y() + (anchor->height() - height()) / 2);
    } else {
        move(0, 0);
    }
    show();
    if (m_timerId != 0)
        killTimer(m_timerId);
    m_delay = type == 1 ? 3500 : 2000;
    m_timerId = startTimer(m_delay, Qt::CoarseTimer);
}

void Toast::timerEvent(QTimerEvent* event)
{
    Q_UNUSED(event)
    if (m_timerId != 0)
        killTimer(m_timerId);
    m_timerId = 0;
    hide();
}

void Toast::mousePressEvent(QMouseEvent* event)
{
    setAttribute(Qt::WA_NoMouseReplay);
    QDialog::mousePressEvent(event);
}
