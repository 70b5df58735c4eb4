// The magnifier's lens dragged across a 3840 × 2160 screen picture at level
// 3: each move recomputes the lens picture and paints the lens, side by side
// with a bare widget that draws the same source rectangles, scaled into the
// same targets, with QPainter::drawPixmap, in one run.
//
//   bench_magnifierlens [moves] [runs]
//
// magnifier : a mouse move of a lens drag (the lens picture is recomputed:
//             reduce, enlarge, cut), then the lens area painted into a frame.
// bare      : the source rectangle under the lens centre, of the lens size
//             divided by the zoom, drawn smoothly into the lens rectangle of
//             the same frame.
// Reported, best and median of the runs after a warm-up: milliseconds per
// run of each side and their ratio (goal: at most 2).

#include "LmBenchHeadless.h"
#include "LmMagnifierLens.h"
#include "LmMagnifyingGlassWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kW = 3840, kH = 2160, kLevel = 3;

QPixmap screenPicture()
{
    QImage img(kW, kH, QImage::Format_RGB32);
    for (int y = 0; y < kH; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < kW; ++x)
            line[x] = qRgb((x * 7) & 0xff, (y * 5) & 0xff, ((x ^ y) * 3) & 0xff);
    }
    return QPixmap::fromImage(img);
}

// The lens top-left corner at move i of n: left to right, up and down.
QPoint lensAt(int i, int n)
{
    const double t = double(i) / std::max(1, n - 1);
    return QPoint(int(t * (kW - 378)), int((kH - 378) / 2 * (1 + std::sin(t * 6.2831853))));
}

class BareWidget : public QWidget
{
public:
    QPixmap picture;
    QRect target, source;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        p.drawPixmap(target, picture, source);
    }
};

void mouse(QWidget* w, QEvent::Type t, const QPoint& p, Qt::MouseButtons held)
{
    QMouseEvent e(t, p, w->mapToGlobal(p), t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

double runMagnifier(LmMagnifyingGlassWidget* m, QImage& frame, int moves)
{
    QElapsedTimer t;
    t.start();
    QPoint at = m->lensRect().center();
    mouse(m, QEvent::MouseMove, at, Qt::NoButton);
    mouse(m, QEvent::MouseButtonPress, at, Qt::LeftButton);
    const QPoint grip = at - m->lensRect().topLeft();
    for (int i = 0; i < moves; ++i) {
        at = lensAt(i, moves) + grip;
        mouse(m, QEvent::MouseMove, at, Qt::LeftButton);
        m->render(&frame, m->lensRect().topLeft(), QRegion(m->lensRect()), QWidget::DrawWindowBackground);
    }
    mouse(m, QEvent::MouseButtonRelease, at, Qt::NoButton);
    return t.nsecsElapsed() / 1e6;
}

double runBare(BareWidget* b, QImage& frame, int moves)
{
    const double z = LmMagnifierLens::zoom(kLevel);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < moves; ++i) {
        b->target = QRect(lensAt(i, moves), QSize(378, 378));
        const QSize shown(int(378 / z), int(378 / z));
        b->source = QRect(b->target.center() - QPoint(shown.width() / 2, shown.height() / 2), shown);
        b->render(&frame, b->target.topLeft(), QRegion(b->target), QWidget::DrawWindowBackground);
    }
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    lmBenchHeadless();
    QApplication app(argc, argv);
    const int moves = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;

    const QPixmap picture = screenPicture();
    QWidget host;
    host.resize(kW, kH);
    LmMagnifyingGlassWidget* m = LmMagnifyingGlassWidget::instance();
    m->setParent(&host);
    m->initMagnifier();
    m->setScreenPixmap(picture, kW, kH);
    m->setGeometry(0, 0, kW, kH);
    emit m->signalInitReset();
    m->setLevel(kLevel);

    BareWidget bare;
    bare.picture = picture;
    bare.resize(kW, kH);

    QImage frame(kW, kH, QImage::Format_ARGB32_Premultiplied);
    runMagnifier(m, frame, 20); // warm-up
    runBare(&bare, frame, 20);
    QVector<double> mag, ref, ratio;
    for (int r = 0; r < runs; ++r) {
        emit m->signalInitReset();
        m->setLevel(kLevel);
        mag << runMagnifier(m, frame, moves);
        ref << runBare(&bare, frame, moves);
        ratio << mag.last() / ref.last();
    }
    auto median = [](QVector<double> v) {
        std::sort(v.begin(), v.end());
        return v.at(v.size() / 2);
    };
    QTextStream out(stdout);
    out << "lens drag over " << kW << "x" << kH << ", level " << kLevel << ", " << moves << " moves, " << runs
        << " runs\n";
    out << QString::asprintf("magnifier: best %.1f ms, median %.1f ms\n", *std::min_element(mag.begin(), mag.end()),
                             median(mag));
    out << QString::asprintf("bare     : best %.1f ms, median %.1f ms\n", *std::min_element(ref.begin(), ref.end()),
                             median(ref));
    out << QString::asprintf("ratio    : best %.2f, median %.2f (goal <= 2)\n",
                             *std::min_element(ratio.begin(), ratio.end()), median(ratio));
    return 0;
}
