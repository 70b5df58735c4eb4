#include "LmChemicaButton.h"

#include "LmEquantoLog.h"

#include <QPainter>
#include <QSvgRenderer>

LmChemicaButton::LmChemicaButton(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &LmChemicaButton::clickedLater, Qt::QueuedConnection);
    connect(this, &LmChemicaButton::clickedLater, this, &LmChemicaButton::deliver);
}

void LmChemicaButton::setButtonData(const QJsonObject& description)
{
    m_icon = description.value(QStringLiteral("image")).toString();
    m_name = description.value(QStringLiteral("name")).toString();
    m_mathMl = description.value(QStringLiteral("mathml")).toString();
    m_key = description.value(QStringLiteral("key")).toInt();
    m_w = description.value(QStringLiteral("w")).toInt();
    m_h = description.value(QStringLiteral("h")).toInt();
    setToolTip(m_name);
    update();
}

void LmChemicaButton::deliver()
{
    if (!m_mathMl.isEmpty()) {
        emit insertMathMl(m_mathMl);
    } else if (m_key > 0) {
        qCDebug(lmEquantoLog) << "send key" << m_key;
        emit sendKey(m_key);
    }
}

void LmChemicaButton::paintEvent(QPaintEvent*)
{
    if (m_icon.isEmpty())
        return;
    QPainter painter(this);
    if (isDown()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(m_pressed, Qt::SolidPattern));
        painter.drawRect(rect());
    }
    QSvgRenderer icon(m_icon);
    icon.render(&painter, QRectF((width() - m_w) / 2, (height() - m_h) / 2, m_w, m_h));
}

// ---- LmChemicaColorButton

LmChemicaColorButton::LmChemicaColorButton(QWidget* parent) : QPushButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
}

void LmChemicaColorButton::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void LmChemicaColorButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (isChecked()) {
        painter.setPen(QPen(QBrush(m_color), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRect(1, 1, width() - 2, height() - 2));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(m_color, Qt::SolidPattern));
    const double radius = width() / 2.0 - 3;
    painter.drawEllipse(QPointF(width() / 2.0, height() / 2.0), radius, radius);
}
