/*
 * Holds one button row, paints its picture and turns a click into a signal. setBtnInfo fills the
 * fields that painting and clicking read, and the enter and leave events keep the hover flag that
 * selects the fill.
 */
#include "EquantoBtn.h"

#include <QPainter>
#include <QSvgRenderer>

EquantoBtn::EquantoBtn(QWidget* parent) : QPushButton(parent)
{
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QPushButton::clicked, this, &EquantoBtn::onClicked);
}

void EquantoBtn::setBtnInfo(const EquantoBtnInfo& info)
{
    m_image = info.image;
    m_name = info.name;
    m_mathml = info.mathml;
    m_key = info.key;
    m_w = info.w;
    m_h = info.h;
    update();
}

EquantoBtnInfo EquantoBtn::btnInfo() const
{
    EquantoBtnInfo info;
    info.image = m_image;
    info.name = m_name;
    info.mathml = m_mathml;
    info.key = m_key;
    info.w = m_w;
    info.h = m_h;
    return info;
}

QRect EquantoBtn::pictureRect() const
{
    // A 20x10 picture in a 40x30 button lands at (10, 10).
    return QRect((width() - m_w) / 2, (height() - m_h) / 2, m_w, m_h);
}

// MathML wins when a row has both; a row with neither, or with a key of 0, sends nothing.
void EquantoBtn::onClicked()
{
    if (!m_mathml.isEmpty())
        emit insertMathMl(m_mathml);
    else if (m_key > 0)
        emit sendKey(m_key);
}

void EquantoBtn::enterEvent(QEvent* event)
{
    m_hovered = true;
    update();
    QPushButton::enterEvent(event);
}

void EquantoBtn::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QPushButton::leaveEvent(event);
}

void EquantoBtn::paintEvent(QPaintEvent*)
{
    // Without a picture not even the hover fill is drawn.
    if (m_image.isEmpty())
        return;
    QSvgRenderer renderer(m_image);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.fillRect(rect(), m_hovered || isDown() ? m_hoverColor : QColor(Qt::transparent));
    renderer.render(&painter, pictureRect());
}
