#include "LmAiPixmapWgt.h"

#include <QtGui/QPainter>

LmAiPixmapWgt::LmAiPixmapWgt(QWidget* parent)
    : QWidget(parent)
{
}

void LmAiPixmapWgt::setImage(const QImage& image)
{
    m_image = image;
    update();
}

void LmAiPixmapWgt::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (m_image.isNull() || m_image.width() <= 0 || m_image.height() <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const int w = width();
    const int h = height();
    const int iw = m_image.width();
    const int ih = m_image.height();
    QRect target;
    if (qint64(w) * ih < qint64(h) * iw) {
        const int th = int(qint64(w) * ih / iw);
        target = QRect(0, (h - th) / 2, w, th);
    } else {
        const int tw = int(qint64(h) * iw / ih);
        target = QRect((w - tw) / 2, 0, tw, h);
    }
    painter.drawImage(target, m_image);
}
