/*
 * Turns drawing parameters into SVG markup held in plain strings. Each shape function returns
 * finished elements ending in a newline, so a caller builds a picture by appending results, and
 * later pieces paint over earlier ones. Compound helpers such as arrow, label, sheet and table are
 * concatenations of the basic shapes. The finished body goes through svg(), which adds the root
 * element and maps the body's own coordinate system to the output size. No state is kept between
 * calls.
 */
#include "SvgKit.h"

#include <cmath>

namespace svgkit {

namespace {

QString num(double v)
{
    // Seven significant digits hide rounding noise, and whole values stay short: 400.0 becomes
    // "400". QString::number ignores the locale, so a decimal comma can't collide with the comma
    // that points() puts between x and y.
    return QString::number(v, 'g', 7);
}

QString points(const QVector<QPointF>& pts)
{
    QStringList l;
    for (const QPointF& p : pts)
        l << num(p.x()) + QLatin1Char(',') + num(p.y());
    return l.join(QLatin1Char(' '));
}

const QString kFamilies = QStringLiteral("Noto Sans CJK SC, DejaVu Sans, sans-serif");

} // namespace

QString svg(int width, int height, int viewWidth, int viewHeight, const QString& body)
{
    // The body is substituted last, so a percent sign followed by a digit inside it is not taken
    // for a placeholder.
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                          "viewBox=\"0 0 %3 %4\">\n%5</svg>\n")
        .arg(width)
        .arg(height)
        .arg(viewWidth)
        .arg(viewHeight)
        .arg(body);
}

QString line(double x1, double y1, double x2, double y2, const QString& stroke, double width, bool dashed)
{
    return QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" stroke-width=\"%6\"%7/>\n")
        .arg(num(x1), num(y1), num(x2), num(y2), stroke, num(width),
             dashed ? QStringLiteral(" stroke-dasharray=\"12 8\"") : QString());
}

QString rect(double x, double y, double w, double h, const QString& stroke, double width, const QString& fill,
             double radius)
{
    // Values are matched by placeholder number, not by position in the markup: the radius is %8
    // although rx stands before fill. The argument list also puts fill before stroke, the reverse
    // of the parameters.
    return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%8\" fill=\"%5\" stroke=\"%6\" "
                          "stroke-width=\"%7\"/>\n")
        .arg(num(x), num(y), num(w), num(h), fill, stroke, num(width), num(radius));
}

QString circle(double cx, double cy, double r, const QString& stroke, double width, const QString& fill)
{
    return QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\" stroke=\"%5\" stroke-width=\"%6\"/>\n")
        .arg(num(cx), num(cy), num(r), fill, stroke, num(width));
}

QString ellipse(double cx, double cy, double rx, double ry, const QString& stroke, double width, const QString& fill)
{
    return QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"%5\" stroke=\"%6\" "
                          "stroke-width=\"%7\"/>\n")
        .arg(num(cx), num(cy), num(rx), num(ry), fill, stroke, num(width));
}

QString path(const QString& d, const QString& stroke, double width, const QString& fill)
{
    return QStringLiteral("<path d=\"%1\" fill=\"%2\" stroke=\"%3\" stroke-width=\"%4\" stroke-linejoin=\"round\" "
                          "stroke-linecap=\"round\"/>\n")
        .arg(d, fill, stroke, num(width));
}

QString polyline(const QVector<QPointF>& pts, const QString& stroke, double width)
{
    return QStringLiteral("<polyline points=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"%3\" "
                          "stroke-linejoin=\"round\"/>\n")
        .arg(points(pts), stroke, num(width));
}

QString polygon(const QVector<QPointF>& pts, const QString& stroke, double width, const QString& fill)
{
    return QStringLiteral("<polygon points=\"%1\" fill=\"%2\" stroke=\"%3\" stroke-width=\"%4\" "
                          "stroke-linejoin=\"round\"/>\n")
        .arg(points(pts), fill, stroke, num(width));
}

QString arrow(double x1, double y1, double x2, double y2, const QString& stroke, double width, double head)
{
    // The shaft stops at the base of the head, so a thick line doesn't show beside the tip. From
    // (250,300) to (630,300) with head 22 the angle is 0, the shaft ends at x 608, and the base
    // corners lie 9.9 above and below it. Equal end points also give angle 0, a head pointing
    // right.
    const double a = std::atan2(y2 - y1, x2 - x1);
    const double bx = x2 - head * std::cos(a);
    const double by = y2 - head * std::sin(a);
    const double h = head * 0.45;
    return line(x1, y1, bx, by, stroke, width)
        + polygon({QPointF(x2, y2), QPointF(bx - h * std::sin(a), by + h * std::cos(a)),
                   QPointF(bx + h * std::sin(a), by - h * std::cos(a))},
                  stroke, 1, stroke);
}

QString text(double x, double y, double size, const QString& content, const QString& anchor)
{
    return text(x, y, size, content, anchor, QStringLiteral("#222222"));
}

QString text(double x, double y, double size, const QString& content, const QString& anchor, const QString& fill,
             bool bold)
{
    // The content is inserted as it is, so it must already be valid XML text. y is the baseline,
    // not the top of the letters.
    return QStringLiteral("<text x=\"%1\" y=\"%2\" font-family=\"%7\" font-size=\"%3\" fill=\"%4\" "
                          "text-anchor=\"%5\"%8>%6</text>\n")
        .arg(num(x), num(y), num(size), fill, anchor, content, kFamilies,
             bold ? QStringLiteral(" font-weight=\"bold\"") : QString());
}

QString label(double px, double py, double tx, double ty, const QString& content, double size)
{
    // Text left of the point is anchored at its end, so it grows away from the drawing. The leader
    // stops 6 units short of the text and, as ty is the baseline, is raised by 0.35 of the size to
    // meet the letters near mid-height.
    const bool left = tx < px;
    return line(px, py, tx + (left ? 6 : -6), ty - size * 0.35, QStringLiteral("#555555"), 1.5)
        + circle(px, py, 3, QStringLiteral("none"), 0, QStringLiteral("#555555"))
        + text(tx, ty, size, content, left ? QStringLiteral("end") : QStringLiteral("start"));
}

// Has to come first in a body, because its opaque background would cover anything drawn before it.
// The title's baseline is at titleSize + 16, so 50 for the default size.
QString sheet(int width, int height, const QString& title, double titleSize)
{
    return rect(0, 0, width, height, QStringLiteral("none"), 0, QStringLiteral("#FFFFFF"))
        + text(width / 2.0, titleSize + 16, titleSize, title, QStringLiteral("middle"), QStringLiteral("#222222"), true);
}

QString table(double left, double top, const QList<double>& widths, double rowHeight, const QList<QStringList>& rows,
              double size, const QString& headFill)
{
    QString b;
    double y = top;
    for (int r = 0; r < rows.size(); ++r) {
        double x = left;
        // The shorter of widths and row decides: surplus cells are dropped, and missing ones leave
        // no box. Text is neither wrapped nor clipped, so a column must be wide enough for its
        // longest cell.
        for (int c = 0; c < widths.size() && c < rows.at(r).size(); ++c) {
            b += rect(x, y, widths.at(c), rowHeight, QStringLiteral("#9E9E9E"), 1.5,
                      r == 0 ? headFill : QStringLiteral("#FFFFFF"));
            b += text(x + 12, y + rowHeight * 0.68, size, rows.at(r).at(c), QStringLiteral("start"),
                      QStringLiteral("#222222"), r == 0);
            x += widths.at(c);
        }
        y += rowHeight;
    }
    return b;
}

std::vector<Picture> tabArrows()
{
    // Written out here because polyline() sets no round line caps. With y growing downwards, the
    // apex at y 10 makes "up" point upwards.
    const auto chevron = [](const QString& points) {
        return QStringLiteral("<polyline points=\"%1\" fill=\"none\" stroke=\"#8A8F99\" stroke-width=\"4\" "
                              "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n")
            .arg(points);
    };
    return {{QStringLiteral("up"), 28, 28, chevron(QStringLiteral("6,18 14,10 22,18"))},
            {QStringLiteral("down"), 28, 28, chevron(QStringLiteral("6,10 14,18 22,10"))}};
}

} // namespace svgkit
