// Draws the updater's background picture (677 x 346) at build time.
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    QGuiApplication app(argc, argv);
    QImage img(677, 346, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient bg(0, 0, 0, img.height());
    bg.setColorAt(0, QColor(28, 74, 150));
    bg.setColorAt(1, QColor(16, 36, 78));
    QPainterPath card;
    card.addRoundedRect(QRectF(0.5, 0.5, img.width() - 1, img.height() - 1), 12, 12);
    p.fillPath(card, bg);

    // A band of soft circles and an upward arrow: the "new version" motif.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        p.setBrush(QColor(255, 255, 255, 14 + 4 * i));
        p.drawEllipse(QPointF(560 - i * 40, 40 + i * 6), 90 - i * 10, 90 - i * 10);
    }
    QPainterPath arrow;
    arrow.moveTo(338, 8);
    arrow.lineTo(370, 38);
    arrow.lineTo(351, 38);
    arrow.lineTo(351, 66);
    arrow.lineTo(325, 66);
    arrow.lineTo(325, 38);
    arrow.lineTo(306, 38);
    arrow.closeSubpath();
    p.setBrush(QColor(43, 126, 250));
    p.drawPath(arrow);

    QFont f = p.font();
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 68, img.width(), 26), Qt::AlignCenter, QStringLiteral("UPDATE"));
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.drawLine(40, 98, img.width() - 40, 98);
    p.end();
    return img.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 2;
}
