// Draws the stage curtain's pictures: the curtain itself (deep red velvet
// falling in vertical folds under a gathered pelmet with a gold edge) and
// the two choice pictures of the pop-up (a small screen covered wholly or in
// its lower half). Run at build time: gen_curtain <output folder>

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Light falling on the folds at x (0..1): a few overlaid waves, so that the
// folds are not all alike; 0 deep in a fold, 1 on its ridge.
double foldLight(double x)
{
    const double a = std::cos(2 * kPi * x * 17.0);
    const double b = std::cos(2 * kPi * x * 7.0 + 1.3);
    const double c = std::cos(2 * kPi * x * 31.0 + 0.4);
    const double v = 0.55 * a + 0.3 * b + 0.15 * c;
    return 0.5 + 0.5 * v;
}

QImage drawCurtain(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    const QColor deep(70, 6, 12), bright(196, 28, 40);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        const double fy = double(y) / h;
        // The folds spread a little towards the floor.
        const double spread = 1.0 - 0.06 * fy;
        // Darker at the very top (under the pelmet) and at the floor.
        const double shade = 0.78 + 0.22 * std::sin(kPi * (0.15 + 0.8 * fy));
        for (int x = 0; x < w; ++x) {
            const double fx = 0.5 + (double(x) / w - 0.5) * spread;
            const double l = std::pow(foldLight(fx), 1.4) * shade;
            const int r = int(deep.red() + (bright.red() - deep.red()) * l);
            const int g = int(deep.green() + (bright.green() - deep.green()) * l);
            const int b = int(deep.blue() + (bright.blue() - deep.blue()) * l);
            line[x] = qRgb(r, g, b);
        }
    }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The pelmet: a band of swags across the top with a gold edge.
    const double band = h * 0.12;
    const int swags = 6;
    QPainterPath pelmet;
    pelmet.moveTo(0, 0);
    pelmet.lineTo(w, 0);
    pelmet.lineTo(w, band);
    for (int i = swags - 1; i >= 0; --i) {
        const double x0 = double(w) * (i + 1) / swags, x1 = double(w) * i / swags;
        pelmet.cubicTo(x0 - (x0 - x1) * 0.25, band + h * 0.07, x1 + (x0 - x1) * 0.25, band + h * 0.07, x1, band);
    }
    pelmet.closeSubpath();
    QLinearGradient velvet(0, 0, 0, band + h * 0.07);
    velvet.setColorAt(0.0, QColor(90, 8, 16));
    velvet.setColorAt(0.7, QColor(170, 22, 34));
    velvet.setColorAt(1.0, QColor(120, 12, 22));
    p.fillPath(pelmet, velvet);
    QPen gold(QColor(226, 181, 72), std::max(2.0, h * 0.008));
    p.setPen(gold);
    p.setBrush(Qt::NoBrush);
    QPainterPath edge;
    edge.moveTo(w, band);
    for (int i = swags - 1; i >= 0; --i) {
        const double x0 = double(w) * (i + 1) / swags, x1 = double(w) * i / swags;
        edge.cubicTo(x0 - (x0 - x1) * 0.25, band + h * 0.07, x1 + (x0 - x1) * 0.25, band + h * 0.07, x1, band);
    }
    p.drawPath(edge);
    // Tassels where the swags meet.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(226, 181, 72));
    for (int i = 1; i < swags; ++i) {
        const double x = double(w) * i / swags;
        p.drawEllipse(QPointF(x, band + h * 0.012), h * 0.012, h * 0.012);
        p.drawRect(QRectF(x - h * 0.006, band + h * 0.02, h * 0.012, h * 0.035));
    }
    return img;
}

// A small screen (frame, page with some lines) with the curtain over all of
// it or its lower half.
QImage drawChoice(const QImage& curtain, bool half)
{
    const int w = 108, h = 70;
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF frame(10, 4, 88, 56);
    p.setPen(QPen(QColor(220, 223, 228), 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(frame, 4, 4);
    p.setPen(QPen(QColor(160, 168, 180), 2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(20, 14 + i * 11), QPointF(i % 2 ? 70 : 86, 14 + i * 11));
    const QRectF inner = frame.adjusted(2, 2, -2, -2);
    QRectF covered = inner;
    if (half)
        covered.setTop(inner.center().y());
    p.drawImage(covered, curtain);
    // The stand under the screen.
    p.setPen(QPen(QColor(220, 223, 228), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(54, 61), QPointF(54, 66));
    p.drawLine(QPointF(40, 67), QPointF(68, 67));
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_curtain <output folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "gen_curtain: cannot make %s\n", argv[1]);
        return 1;
    }
    const QImage curtain = drawCurtain(1280, 720);
    const QImage small = curtain.scaled(176, 100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const bool ok = curtain.save(out + QStringLiteral("/stagecurtain_background.png"))
                    && drawChoice(small, false).save(out + QStringLiteral("/stagecurtain_icon_fullscreen.png"))
                    && drawChoice(small, true).save(out + QStringLiteral("/stagecurtain_icon_halfscreen.png"));
    if (!ok) {
        std::fprintf(stderr, "gen_curtain: cannot write the pictures into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
