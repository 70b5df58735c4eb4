// 20,000 mixed drawing calls (text runs in a few fonts, lines, arcs, filled
// paths) through the formula library's drawing engine into a 1920 x 1080
// image, side by side with the same calls on a bare QPainter, in one run.
// Prints the median of several rounds of each and their ratio (goal: at most 1.3).

#include "LmBenchHeadless.h"
#include "CEqoDrawEngine.h"
#include "CEqoDrawEngineQt.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kCalls = 20000;
constexpr int kRounds = 5;

// One drawing step that both sides replay; variant runs from 0 to 2 and picks the font and text,
// the line width or the arc's sweep, depending on kind.
struct Call
{
    int kind; // 0 text, 1 line, 2 arc, 3 filled path
    double x, y;
    int variant;
};

// The fixed seed makes the list identical in every run, so results of separate runs compare the
// same work.
std::vector<Call> calls()
{
    std::vector<Call> out;
    out.reserve(kCalls);
    quint32 seed = 12345;
    auto next = [&seed]() {
        // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. The low eight bits
        // are dropped because they repeat with short periods, which would show in the small
        // remainders taken below. The first step yields 56342, and 56342 % 4 = 2 makes the first
        // call an arc.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xFFFF;
    };
    // Braces evaluate their items left to right, so the order of the draws is fixed. Start points
    // stay below 1800 and 1000, so the largest offsets, 60 across and 50 down, still end inside
    // the 1920 x 1080 image.
    for (int i = 0; i < kCalls; ++i)
        out.push_back(Call{int(next() % 4), double(next() % 1800), double(next() % 1000), int(next() % 3)});
    return out;
}

const char *const kFamilies[3] = {"DejaVu Sans", "Liberation Serif", "DejaVu Sans Mono"};
const QString kTexts[3] = {QStringLiteral("sin x"), QStringLiteral("a + b = c"), QStringLiteral("2\u03C0r")};

// Sizes are 14, 18 and 22 for variants 0 to 2, and only variant 0 is italic; the fonts in
// runPainter must follow the same formula.
FontRecord fontRecord(int v)
{
    FontRecord f;
    f.family = QLatin1String(kFamilies[v]);
    f.size = 14 + 4 * v;
    f.italic = v == 0;
    return f;
}

QVector<QPointF> pathPoints(double x, double y)
{
    return {QPointF(x, y), QPointF(x + 40, y), QPointF(x + 40, y + 30), QPointF(x, y + 30)};
}

// Clearing the image stays outside the timing, while creating and releasing the engine and ending
// the painter count.
double runEngine(const std::vector<Call> &work, QImage &image)
{
    image.fill(Qt::white);
    QElapsedTimer t;
    t.start();
    QPainter painter(&image);
    CEqoDrawEngine *engine = createDrawEngine(&painter, 0);
    PenRecord pen;
    BrushRecord brush;
    brush.color = QColor(255, 200, 0);
    // One kind for each point of pathPoints, in the same order; the last also carries the close
    // flag, so the fourth side needs no fifth point.
    const QVector<qint8> kinds{PathMoveTo, PathLineTo, PathLineTo, qint8(PathLineTo | PathClose)};
    for (const Call &c : work) {
        switch (c.kind) {
        case 0: engine->drawText(c.x, c.y, kTexts[c.variant], fontRecord(c.variant)); break;
        case 1: pen.width = 1 + c.variant; engine->drawLine(c.x, c.y, c.x + 60, c.y + 20, pen); break;
        case 2: engine->drawArc(QRectF(c.x, c.y, 50, 50), 180, 90 + 30 * c.variant, pen); break;
        default: engine->fillAndDrawPath(pathPoints(c.x, c.y), kinds, pen, brush); break;
        }
    }
    // The engine was given this painter, so it is released while the painter is still active.
    releaseDrawEngine(engine);
    painter.end();
    return t.nsecsElapsed() / 1e6;
}

double runPainter(const std::vector<Call> &work, QImage &image)
{
    image.fill(Qt::white);
    QElapsedTimer t;
    t.start();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Built once per run within the timing, whereas the engine is handed a new FontRecord with
    // each text call.
    QFont fonts[3];
    for (int v = 0; v < 3; ++v) {
        fonts[v] = QFont(QLatin1String(kFamilies[v]));
        fonts[v].setPixelSize(14 + 4 * v);
        fonts[v].setItalic(v == 0);
    }
    const QBrush fill(QColor(255, 200, 0));
    for (const Call &c : work) {
        switch (c.kind) {
        case 0:
            painter.setPen(Qt::black);
            painter.setFont(fonts[c.variant]);
            // The empty rectangle only supplies a position; the flags are the engine class's own
            // constant.
            painter.drawText(QRectF(QPointF(c.x, c.y), QSizeF(0, 0)), CEqoDrawEngineQt::TextFlags,
                             kTexts[c.variant]);
            break;
        case 1:
            painter.setPen(QPen(Qt::black, 1 + c.variant));
            painter.drawLine(QPointF(c.x, c.y), QPointF(c.x + 60, c.y + 20));
            break;
        case 2:
            painter.setPen(QPen(Qt::black, 1));
            // QPainter counts sixteenths of a degree, counterclockwise when positive, hence the
            // factor -16: variant 2 sweeps 150 degrees, passed as -2400.
            painter.drawArc(QRectF(c.x, c.y, 50, 50), -16 * 180, -16 * (90 + 30 * c.variant));
            break;
        default: {
            QPainterPath path;
            path.addPolygon(QPolygonF(pathPoints(c.x, c.y)));
            // addPolygon leaves the outline open, so this adds the fourth side.
            path.closeSubpath();
            painter.fillPath(path, fill);
            painter.setPen(QPen(Qt::black, 1));
            painter.drawPath(path);
            break;
        }
        }
    }
    painter.end();
    return t.nsecsElapsed() / 1e6;
}

// Sorts its own copy, leaving the caller's rounds in order. The vector must not be empty; with
// five rounds the result is the third smallest.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    lmBenchHeadless();
    QGuiApplication app(argc, argv);
    const std::vector<Call> work = calls();
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> engine, painter;
    runEngine(work, image); // warm the font database and glyph caches for both
    runPainter(work, image);
    // The sides alternate within each round, so a slow spell of the machine tends to touch both.
    for (int round = 0; round < kRounds; ++round) {
        engine.push_back(runEngine(work, image));
        painter.push_back(runPainter(work, image));
        std::printf("round %d: engine %.0f ms, QPainter %.0f ms\n", round + 1, engine.back(), painter.back());
    }
    const double a = median(engine), b = median(painter);
    std::printf("%d calls; median: engine %.0f ms, QPainter %.0f ms, ratio %.2f (goal <= 1.30: %s)\n", kCalls, a, b,
                a / b, a / b <= 1.3 ? "met" : "missed");
    return 0;
}
