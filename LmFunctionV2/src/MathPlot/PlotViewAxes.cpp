// The frame of every picture of the plot view: one draw into the buffer,
// the mapping between model units and pixels, tick spacing, grid, axes and
// tick labels.

#include "MathPlotLog.h"
#include "PlotSettings.h"
#include "PlotView.h"

#include <QAbstractTextDocumentLayout>
#include <QLocale>
#include <QPainter>
#include <QTextDocument>
#include <cmath>

namespace {

// Grid lines, ticks and labels an axis gets at most: a range from a saved
// lesson may be so narrow for its magnitude that adding a step to a
// coordinate no longer moves it.
constexpr int MaxTicks = 4000;

} // namespace

// One picture, painted from back to front: grid, axes and labels first, then each function in
// turn, then the special points, so curves lie over the frame. The range, the pixel mapping and
// the tick spacing that these steps read are members set by initDrawing, so nothing may be painted
// before it has succeeded.
void PlotView::draw(QPaintDevice* device, PlotMedium medium)
{
    // A call that arrives while a draw is running returns without painting.
    if (m_isDrawing)
        return;
    m_isDrawing = true;
    updateCursor();
    // The flag has to come down on this path too; left set, it would make every later draw return
    // at once.
    if (!initDrawing(device, medium)) {
        m_isDrawing = false;
        return;
    }

    QPainter painter(device);
    painter.setClipRect(m_clipRect);
    painter.setRenderHint(QPainter::Antialiasing, true);
    drawGrid(&painter);
    const PlotSettings* settings = PlotSettings::self();
    if (settings->showAxes)
        drawAxes(&painter);
    // Emptied even when labels are switched off, so tickLabels() does not go on reporting those of
    // an earlier picture.
    m_tickLabels.clear();
    if (settings->showLabels)
        drawLabels(&painter);

    // Lowered only now, so a stop asked for before this point does not cancel the curves. The loop
    // looks at it before each function.
    m_stopCalculating = false;
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The ids as they are now: drawing an implicit curve adds and removes
    // a scratch function of its own.
    const QList<int> ids = m_parser->functions().keys();
    for (int id : ids) {
        if (m_stopCalculating)
            break;
        // Looked up afresh by id, since the list is a copy and a function may have left the set
        // after it was taken.
        Function* f = m_parser->functionById(id);
        if (!f)
            continue;
        if (f->type() == Function::Implicit)
            drawImplicit(f, &painter);
        else
            drawFunction(f, &painter);
    }
    m_isDrawing = false;

    // Evaluates the range and rebuilds the mapping once more after the curves, so the special
    // points are placed with the values the texts give now.
    initDrawing(this, medium);
    if (Function* special = m_parser->functionById(m_specialFunctionId)) {
        findSpecialPoints(special, m_showSpecialPoints);
        drawSpecialPoints(&painter, m_showSpecialPoints, m_specialPoints);
    }
    painter.end();
    updateCursor();
}

// Prepares the state that toPixel, toReal and the frame methods work from. Neither argument is
// used: the size comes from the widget, not from the device.
bool PlotView::initDrawing(QPaintDevice*, PlotMedium)
{
    m_clipRect = QRect(0, 0, width(), height());
    if (m_clipRect.width() < 1 || m_clipRect.height() < 1) {
        qCWarning(lcMathPlot) << "Invalid clip rect: m_clipRect=" << m_clipRect;
        return false;
    }

    // The range of record is the four texts; a text that does not give a
    // finite, non-empty interval leaves the default for that axis.
    auto evaluate = [this](const QString& lowText, const QString& highText, double* low, double* high) {
        *low = m_parser->evaluateExpression(lowText);
        *high = m_parser->evaluateExpression(highText);
        // Written as !(low < high) so that NaN fails as well. The difference needs its own test:
        // -1e308 and 1e308 are both finite, but their distance overflows to infinity and would
        // give a scale of 0.
        if (!(*low < *high) || !std::isfinite(*low) || !std::isfinite(*high) || !std::isfinite(*high - *low)) {
            *low = PlotSettings::DefaultMin;
            *high = PlotSettings::DefaultMax;
        }
    };
    // The axes are judged separately, so a bad x text resets both ends of x and leaves y alone.
    evaluate(m_xMinText, m_xMaxText, &m_xmin, &m_xmax);
    evaluate(m_yMinText, m_yMaxText, &m_ymin, &m_ymax);

    m_realToPixel.reset();
    // The y factor is negative because pixels count downwards. With 800 by 400 pixels, x from -10
    // to 10 and y from -5 to 5, the factors are 40 and -40. The translation acts on a point before
    // the scaling, so (-10, 5) lands on pixel (0, 0).
    m_realToPixel.scale(m_clipRect.width() / (m_xmax - m_xmin), m_clipRect.height() / (m_ymin - m_ymax));
    m_realToPixel.translate(-m_xmin, -m_ymax);
    m_pixelToReal = m_realToPixel.inverted();

    // The axis lengths in pixels, already cut to the last pixel: 799 for a width of 800. Only one
    // coordinate of each result is read, so the 0 in the other does not matter.
    const double p = toPixel(QPointF(m_xmax, 0), ClipAll).x();
    const double q = toPixel(QPointF(0, m_ymin), ClipAll).y();
    m_ticSepX.setValue(niceTicSpacing(PlotSettings::pixelsToMm(p), m_xmax - m_xmin));
    m_ticSepY.setValue(niceTicSpacing(PlotSettings::pixelsToMm(q), m_ymax - m_ymin));
    // The first multiple of the spacing that is not below the minimum: for -7.3 and a spacing of
    // 2, ceil(-3.65) is -3, so ticks start at -6.
    m_ticStartX = std::ceil(m_xmin / m_ticSepX.value()) * m_ticSepX.value();
    m_ticStartY = std::ceil(m_ymin / m_ticSepY.value()) * m_ticSepY.value();

    const QColor background = PlotSettings::self()->backgroundColor;
    m_backgroundColor = background.isValid() ? background : QColor(Qt::white);
    // The angle mode belongs to the parser class, not to one view, so it is set at each draw
    // before any curve is evaluated.
    Parser::setAngleMode(PlotSettings::self()->angleMode);
    return true;
}

// Maps a model point to pixels and records in m_xClipped and m_yClipped whether a coordinate was
// NaN or, under ClipAll, outside the view. The next call overwrites both flags, so a caller such
// as drawCurve must read them straight away.
QPointF PlotView::toPixel(const QPointF& real, ClipBehaviour clip, const QPointF& pixelIfNaN)
{
    m_xClipped = m_yClipped = false;
    // Each coordinate on its own: a transform would mix an infinite y
    // into x (0 times infinity).
    double x = (real.x() - m_xmin) * m_realToPixel.m11();
    double y = (real.y() - m_ymax) * m_realToPixel.m22();
    const double right = m_clipRect.right();
    const double bottom = m_clipRect.bottom();

    // NaN needs its own branch, as it would pass every comparison below as false and reach the
    // painter.
    if (std::isnan(x)) {
        m_xClipped = true;
        x = pixelIfNaN.x();
    } else if (clip == ClipAll) {
        if (x < 0) {
            x = 0;
            m_xClipped = true;
        } else if (x > right) {
            x = right;
            m_xClipped = true;
        }
    } else if (std::isinf(x)) {
        // Under ClipInfinite an infinity moves to the edge without raising the flag, while finite
        // points outside keep their place so that lines leave the view at the right slope.
        x = x < 0 ? 0 : right;
    }

    if (std::isnan(y)) {
        m_yClipped = true;
        y = pixelIfNaN.y();
    } else if (clip == ClipAll) {
        if (y < 0) {
            y = 0;
            m_yClipped = true;
        } else if (y > bottom) {
            y = bottom;
            m_yClipped = true;
        }
    } else if (std::isinf(y)) {
        y = y < 0 ? 0 : bottom;
    }

    const double w = m_clipRect.width();
    const double h = m_clipRect.height();
    // Keeps distant finite points within a size the painter can handle: at a width of 800, x stays
    // within 800000 either way.
    return QPointF(qBound(-1000 * w, x, 1000 * w), qBound(-1000 * h, y, 1000 * h));
}

// Picks a step of at most about 16 mm, so the number of ticks follows the physical size of the
// widget.
double PlotView::niceTicSpacing(double length_mm, double range)
{
    // A widget one pixel wide has an axis length of 0, which would otherwise be a divisor below.
    if (length_mm <= 0) {
        qCWarning(lcMathPlot) << "Non-positive length: length_mm=" << length_mm;
        length_mm = 120;
    }
    // A range of four pi, within a relative error of 1e-12, gets steps of pi/2 whatever the
    // length, which piLabel can then name.
    const double fourPi = 4 * M_PI;
    if (std::fabs(range - fourPi) * 1e12 <= std::min(std::fabs(range), fourPi))
        return M_PI / 2;
    // The range per 16 mm, rounded to 1, 2 or 5 times a power of ten.
    const double x = range * 16 / length_mm;
    // Underflow or overflow in x would break the logarithm. The fallback is positive, because
    // callers divide by the result.
    if (!(x > 0) || !std::isfinite(x))
        return std::isfinite(range) && range > 0 ? range : 1;
    // m scales x to a leading digit g, and the step is rounded down. For a range of 20 on 120 mm,
    // x is 2.67, m is 1 and g is 2, giving 2; for x = 0.34, m is 10 and g is 3, giving 0.2.
    const double m = std::pow(10.0, -std::floor(std::log10(x)));
    const int g = int(m * x);
    if (g == 1)
        return 1 / m;
    if (g >= 2 && g <= 4)
        return 2 / m;
    return 5 / m;
}

// delta, the distance between neighbouring values, decides the precision. Format 0 gives plain
// digits at any size; format 1 gives coloured HTML for magnitudes up to 0.01 or from 10000. A
// value neither branch accepts, such as an infinity in format 1, yields an empty string.
QString PlotView::formatCoordinate(double value, double delta, int format, const QColor& colour)
{
    delta = std::fabs(delta);
    if (delta == 0 || !std::isfinite(delta))
        delta = 1;
    const int t = int(std::log10(delta));
    const double magnitude = std::fabs(value);
    QString s;
    if ((magnitude > 0.01 && magnitude < 10000) || format == 0) {
        // A delta of 0.05 gives t = -1 and two decimals. With a delta of 200, d is -1: 1234 is
        // scaled to 123 and a zero is appended, making "1230".
        const int d = 1 - t;
        if (d >= 0)
            s = QString::number(value, 'f', d);
        else
            s = QString::number(value * std::pow(10.0, d), 'f', 0) + QString(-d, QLatin1Char('0'));
    } else if (format == 1 && std::isfinite(value)) {
        // Enough significant digits to tell neighbours apart: 20000 with a delta of 5000 gives 4 -
        // 3 + 2 = 3.
        const int digits = magnitude > 0 ? int(std::log10(magnitude)) : 0;
        const int p = std::max(digits - t + 2, 2);
        s = QString::number(value, 'g', p);
        if (s.contains(QLatin1Char('e'))) {
            // Turns "2e+04" into 2×10 with a superscript 4. The padding zero of the exponent goes
            // together with its sign, so "e-05" ends as minus 5; the hyphen of a two-digit
            // exponent is replaced at the end.
            s.remove(QLatin1String("+0"));
            s.remove(QLatin1Char('+'));
            s.replace(QLatin1String("-0"), QString(QChar(0x2212)));
            s.replace(QLatin1String("e"), QString(QChar(0xD7)) + QLatin1String("10<sup>"));
            s += QLatin1String("</sup>");
        }
        if (value > 0)
            s.prepend(QLatin1Char('+'));
        s = QStringLiteral("<html><body><span style=\"color:%1;\">").arg(colour.name()) + s
            + QLatin1String("</span></body></html>");
    }
    s.replace(QLatin1Char('-'), QChar(0x2212));
    return s;
}

// Names a value as a multiple of pi with a denominator up to 6, or returns an empty string, which
// tells drawLabels to use formatCoordinate.
QString PlotView::piLabel(double value, double spacing)
{
    if (spacing > 10)
        return QString();
    const double q = std::fabs(value / M_PI);
    // Zero would match at once with n = 0 and be labelled as a multiple of pi.
    if (q < 0.01)
        return QString();
    const double tolerance = spacing * 0.001;
    // The smallest denominator that fits wins, so fractions come out reduced: for 3 pi/2, q is
    // 1.5, i = 1 misses and i = 2 gives 3, hence "+3π/2".
    for (int i = 1; i <= 6; ++i) {
        const double f = i * q;
        // Near a whole number from either side: sums of steps of pi/2
        // land a little below as often as above.
        if (std::fabs(f - std::round(f)) > tolerance)
            continue;
        const long long n = std::llround(f);
        QString text = value > 0 ? QStringLiteral("+") : QString(QChar(0x2212));
        if (n != 1)
            text += QString::number(n);
        text += QChar(0x3C0);
        if (i != 1)
            text += QLatin1Char('/') + QString::number(i);
        return text;
    }
    return QString();
}

void PlotView::drawGrid(QPainter* painter)
{
    if (m_gridStyle != 1)
        return;
    const PlotSettings* settings = PlotSettings::self();
    QPen pen(settings->gridColor, PlotSettings::mmToPixels(settings->gridLineWidth), Qt::SolidLine, Qt::SquareCap,
             Qt::BevelJoin);
    painter->setPen(pen);
    // Twice as fine as the ticks.
    const double stepX = m_ticSepX.value() / 2;
    for (int k = 0; k < MaxTicks; ++k) {
        // Multiplied out from k rather than summed, so rounding errors do not build up along the
        // axis.
        const double x = m_ticStartX + k * stepX;
        if (x > m_xmax)
            break;
        const double px = toPixel(QPointF(x, 0), ClipAll).x();
        painter->drawLine(QPointF(px, m_clipRect.bottom()), QPointF(px, 0));
    }
    const double stepY = m_ticSepY.value() / 2;
    for (int k = 0; k < MaxTicks; ++k) {
        const double y = m_ticStartY + k * stepY;
        if (y > m_ymax)
            break;
        const double py = toPixel(QPointF(0, y), ClipAll).y();
        painter->drawLine(QPointF(0, py), QPointF(m_clipRect.right(), py));
    }
}

void PlotView::drawAxes(QPainter* painter)
{
    const PlotSettings* settings = PlotSettings::self();
    const double a = PlotSettings::mmToPixels(settings->axesLineWidth);
    const double t = PlotSettings::mmToPixels(settings->ticWidth);
    const double L = PlotSettings::mmToPixels(settings->ticLength);
    const double A = 1.4 * L; // arrow half width
    const double B = 2.8 * A; // arrow length
    const double right = m_clipRect.right();
    const double bottom = m_clipRect.bottom();

    painter->setPen(QPen(settings->axesColor, a, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(settings->axesColor);
    const QPointF origin = toPixel(QPointF(0, 0), ClipAll);
    const double ox = origin.x();
    const double oy = origin.y();

    // With zero outside the range, the clipped origin sits on an edge and the axis is held L
    // inside it. For a bottom of 399, L = 8 and y from 2 to 10, oy is 399 and the axis runs at
    // 391.
    const double axisY = L > oy ? L : std::min(bottom - L, oy);
    painter->drawLine(QPointF(L, axisY), QPointF(right - L, axisY));
    if (settings->showArrows) {
        const QPointF arrow[3] = {{right, axisY}, {right - B, axisY + A}, {right - B, axisY - A}};
        painter->drawPolygon(arrow, 3);
    }
    const double axisX = L > ox ? L : std::min(right - L, ox);
    painter->drawLine(QPointF(axisX, bottom - L), QPointF(axisX, L));
    if (settings->showArrows) {
        const QPointF arrow[3] = {{axisX, 0}, {axisX - A, B}, {axisX + A, B}};
        painter->drawPolygon(arrow, 3);
    }
    // The fill was for the arrowheads only; later shapes drawn with this painter should not
    // inherit it.
    painter->setBrush(Qt::NoBrush);

    painter->setPen(QPen(settings->axesColor, t, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    double top = oy - L;
    double low = oy + L;
    // Near an edge the tick is shifted, not shortened: it keeps its length of 2 L and stays
    // centred on the shifted axis line.
    if (top < 0) {
        top = 0;
        low = 2 * L;
    }
    if (low > bottom) {
        top = bottom - 2 * L;
        low = bottom;
    }
    for (int k = 0; k < MaxTicks; ++k) {
        const double x = m_ticStartX + k * m_ticSepX.value();
        // Stops half a step before the maximum, leaving the end with the arrow free: with a
        // maximum of 10 and a step of 2, the last tick is at 8.
        if (!(x < m_xmax - m_ticSepX.value() / 2))
            break;
        const double px = toPixel(QPointF(x, 0), ClipAll).x();
        if (px > L)
            painter->drawLine(QPointF(px, top), QPointF(px, low));
    }
    double left = ox - L;
    double rightEnd = ox + L;
    if (left < 0) {
        left = 0;
        rightEnd = 2 * L;
    }
    if (rightEnd > right) {
        left = right - 2 * L;
        rightEnd = right;
    }
    for (int k = 0; k < MaxTicks; ++k) {
        const double y = m_ticStartY + k * m_ticSepY.value();
        if (!(y < m_ymax - m_ticSepY.value() / 2))
            break;
        const double py = toPixel(QPointF(0, y), ClipAll).y();
        if (py < bottom - L)
            painter->drawLine(QPointF(left, py), QPointF(rightEnd, py));
    }
}

// A label of the x axis is centred below the tick at (x, axis y), or above
// it where the bottom edge would cut it; one of the y axis has its top-left
// corner at the given point.
void PlotView::drawTickLabel(QPainter* painter, const QString& html, const QPointF& at, Qt::Orientation axis)
{
    // The one text document is reused for each label, so its size is valid only until the next
    // setHtml.
    m_textDocument->setHtml(html);
    const double w = m_textDocument->idealWidth();
    const double hgt = m_textDocument->size().height();
    QPointF topLeft = at;
    if (axis == Qt::Horizontal) {
        topLeft = QPointF(at.x() - w / 2, at.y() + 2);
        if (at.y() + 2 + hgt > m_clipRect.bottom())
            topLeft.setY(at.y() - 2 - hgt);
    }
    // The layout draws from its own origin, so the painter is moved there and back again for the
    // next label.
    painter->translate(topLeft);
    m_textDocument->documentLayout()->draw(painter, QAbstractTextDocumentLayout::PaintContext());
    painter->translate(-topLeft);
    m_tickLabels.append({html, QRectF(topLeft, QSizeF(w, hgt)), axis});
}

void PlotView::drawLabels(QPainter* painter)
{
    const PlotSettings* settings = PlotSettings::self();
    painter->setFont(settings->axesFont);
    painter->setPen(settings->axesColor);
    // Set before any label is measured, since the sizes that place the labels depend on the font.
    m_textDocument->setDefaultFont(settings->axesFont);
    const QPointF origin = toPixel(QPointF(0, 0), ClipAll);
    const double ox = origin.x();
    const double oy = origin.y();
    const double sepX = m_ticSepX.value();
    const double sepY = m_ticSepY.value();
    const QString decimal = QLocale().decimalPoint();

    // Axis names.
    const bool shortAxes = m_ymax < sepY && m_xmax < sepX;
    const double rightX = toPixel(QPointF(m_xmax, 0), ClipAll).x();
    const double topY = toPixel(QPointF(0, m_ymax), ClipAll).y();
    const int flags = Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip;
    // The rectangle has no size: with right alignment and no clipping, the text ends at its x and
    // is centred on its y.
    painter->drawText(QRectF(rightX - (shortAxes ? 30 : 10), oy - 15, 0, 0), flags, settings->labelX);
    QPointF yName;
    if (shortAxes)
        yName = QPointF(ox + 15, topY + 30);
    else if (m_xmin > -sepX)
        yName = QPointF(ox + 20, topY + 15);
    else
        yName = QPointF(ox + 15, topY + 15);
    painter->drawText(QRectF(yName, QSizeF(0, 0)), flags, settings->labelY);

    // The decimal point is swapped for that of the locale only in the numeric form.
    auto text = [&](double v, double sep) {
        QString s = piLabel(v, sep);
        if (s.isEmpty())
            s = formatCoordinate(v, sep, 1, settings->axesColor).replace(QLatin1Char('.'), decimal);
        return s;
    };

    // x labels: the positive side from the first tick above 0, then the
    // negative side down from the last tick below 0. None at 0.
    int count = 0;
    double v = std::max(m_ticStartX, sepX);
    for (; v <= m_xmax && count < MaxTicks; v += sepX, ++count)
        drawTickLabel(painter, text(v, sepX), QPointF(toPixel(QPointF(v, 0), ClipAll).x(), oy), Qt::Horizontal);
    // From -10 to 10 with a step of 2 this starts at min(10, -2) = -2; from -21 to -3.5 it starts
    // at -20 + 8 * 2 = -4.
    v = std::min(m_ticStartX + std::floor((m_xmax - m_xmin) / sepX) * sepX, -sepX);
    // count runs on from the first loop, so the limit covers both sides together.
    for (; v >= m_xmin && count < 2 * MaxTicks; v -= sepX, ++count)
        drawTickLabel(painter, text(v, sepX), QPointF(toPixel(QPointF(v, 0), ClipAll).x(), oy), Qt::Horizontal);

    // y labels, "0" at the origin moved down out of the way of the x axis.
    const double zeroY = toPixel(QPointF(0, 0), ClipAll).y();
    // The whole-number index of the tick, stepped along with k. It identifies the origin exactly
    // where y itself may be off zero by a rounding error.
    int i = int(std::ceil(m_ymin / sepY));
    for (int k = 0; k < MaxTicks; ++k, ++i) {
        const double y = m_ticStartY + k * sepY;
        if (!(y < m_ymax))
            break;
        const QString s = i == 0 ? QStringLiteral("0") : text(y, sepY);
        // Measured ahead of drawing, because the label's left edge depends on its width and its
        // top on its height.
        m_textDocument->setHtml(s);
        const double w = m_textDocument->idealWidth();
        const double hgt = m_textDocument->size().height();
        const double py = toPixel(QPointF(0, y), ClipAll).y();
        // With little or no room left of the y axis, labels go to its right; otherwise they end 2
        // pixels before it, but never start outside the widget.
        const double left = m_xmin > -sepX ? ox + 2 : std::max(0.0, ox - 2 - w);
        const double top = i == 0 ? zeroY - hgt / 2 + 14 : py - hgt / 2;
        drawTickLabel(painter, s, QPointF(left, top), Qt::Vertical);
    }
}
