// Writes the letter table of the pinyin card's writing grid: for each
// letter its strokes as outlines (SVG path data) and centre lines, in the
// glyph units the character drawing maps into its box (y up).
//
// The centre lines are written by hand in font units of DejaVu Sans (the
// card's font). Each is placed where the card's text line shows the letter
// (centred on the card, baseline under the line's margin), smoothed through
// its points and stroked with a round pen in the grid's pixels, so strokes
// stay round on the wider than high grid; outline and centre line are then
// taken into glyph units.
//   gen_pinyin_letters <medians.json> <font.ttf> <grid width> <grid height> <output.json>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRawFont>
#include <QTransform>

#include <cmath>
#include <cstdio>

namespace {
// The card: 172 wide, its text line at y 8 with a margin of 20 around the
// text, the grid at (29, 24); the text in 74 px.
constexpr double kCardCentre = 86;
constexpr double kTextTop = 8 + 20;
constexpr double kGridX = 29;
constexpr double kGridY = 24;
constexpr double kPixelSize = 74;

QString number(double v)
{
    return QString::number(qRound(v));
}

// A smooth curve through the points (Catmull-Rom as cubic pieces).
QPainterPath smoothThrough(const QVector<QPointF>& p)
{
    QPainterPath path(p.first());
    if (p.size() == 2) {
        path.lineTo(p.at(1));
        return path;
    }
    for (int i = 0; i + 1 < p.size(); ++i) {
        const QPointF p0 = p.at(qMax(0, i - 1));
        const QPointF p1 = p.at(i);
        const QPointF p2 = p.at(i + 1);
        const QPointF p3 = p.at(qMin(p.size() - 1, i + 2));
        path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
    return path;
}

QString svgPath(const QPainterPath& path)
{
    QStringList out;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            if (i > 0)
                out << QStringLiteral("Z");
            out << QStringLiteral("M %1 %2").arg(number(e.x), number(e.y));
        } else if (e.isLineTo()) {
            out << QStringLiteral("L %1 %2").arg(number(e.x), number(e.y));
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            out << QStringLiteral("C %1 %2 %3 %4 %5 %6")
                       .arg(number(e.x), number(e.y), number(c2.x), number(c2.y), number(end.x), number(end.y));
            i += 2;
        }
    }
    out << QStringLiteral("Z");
    return out.join(QLatin1Char(' '));
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 6) {
        std::fprintf(stderr, "usage: gen_pinyin_letters <medians.json> <font.ttf> <grid width> <grid height> <out.json>\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QJsonObject source = QJsonDocument::fromJson(in.readAll()).object();
    const QJsonObject letters = source.value(QStringLiteral("letters")).toObject();
    QRawFont font(QString::fromLocal8Bit(argv[2]), kPixelSize);
    if (!font.isValid() || letters.isEmpty()) {
        std::fprintf(stderr, "no font or no letters\n");
        return 1;
    }
    const double w = QByteArray(argv[3]).toDouble();
    const double h = QByteArray(argv[4]).toDouble();
    const double unit = kPixelSize / font.unitsPerEm(); // pixels per font unit
    const double pen = source.value(QStringLiteral("pen")).toDouble() * unit;

    // Grid pixels to glyph units: the inverse of the drawing's mapping
    // x' = 0.8 w / 1000 (x + 100), y' = -0.8 h / 1000 (y - 5.7 h).
    QTransform toGlyph;
    toGlyph.scale(0.8 * w / 1000.0, -0.8 * h / 1000.0);
    toGlyph.translate(100, -5.7 * h);
    toGlyph = toGlyph.inverted();

    QJsonObject table;
    for (auto it = letters.begin(); it != letters.end(); ++it) {
        const QVector<quint32> glyphs = font.glyphIndexesForString(it.key());
        if (glyphs.size() != 1) {
            std::fprintf(stderr, "no glyph for %s\n", qPrintable(it.key()));
            return 1;
        }
        const double advance = font.advancesForGlyphIndexes(glyphs).value(0).x();
        const QPointF origin(kCardCentre - advance / 2 - kGridX, kTextTop + font.ascent() - kGridY);
        QJsonArray strokes;
        QJsonArray medians;
        for (const QJsonValue& strokeValue : it.value().toArray()) {
            QVector<QPointF> points;
            QJsonArray median;
            for (const QJsonValue& pv : strokeValue.toArray()) {
                const QJsonArray xy = pv.toArray();
                const QPointF px = origin + QPointF(xy.at(0).toDouble() * unit, -xy.at(1).toDouble() * unit);
                points << px;
                const QPointF g = toGlyph.map(px);
                median.append(QJsonArray{qRound(g.x()), qRound(g.y())});
            }
            if (points.size() < 2) {
                std::fprintf(stderr, "a stroke of %s has fewer than two points\n", qPrintable(it.key()));
                return 1;
            }
            QPainterPathStroker stroker;
            stroker.setWidth(pen);
            stroker.setCapStyle(Qt::RoundCap);
            stroker.setJoinStyle(Qt::RoundJoin);
            const QPainterPath outline = stroker.createStroke(smoothThrough(points)).simplified();
            strokes.append(svgPath(toGlyph.map(outline)));
            medians.append(median);
        }
        table.insert(it.key(), QJsonObject{{QStringLiteral("strokes"), strokes}, {QStringLiteral("medians"), medians}});
    }
    QFile out(QString::fromLocal8Bit(argv[5]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || out.write(QJsonDocument(table).toJson(QJsonDocument::Compact)) < 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[5]);
        return 1;
    }
    return 0;
}
