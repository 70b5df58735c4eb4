/*
 * Turns SVG path text into QPainterPath segments in a single pass from left to right. parse()
 * takes a command letter, gathers the numbers behind it and then uses them up in groups, so a
 * repeated command may leave out its letter. From group to group it carries the current point, the
 * subpath start, the last control point and the last command, which relative, smooth and closing
 * commands depend on. Arcs are handed to appendArcToPath(), which approximates them with cubic
 * curves. Both public functions run this same pass, one with a text listing and one without.
 */
#include "LmStrokePathParser.h"

#include <QLocale>
#include <QVarLengthArray>

#include <cmath>
#include <limits>

namespace {

// Each character accepted here is one that readPathNumber() can move past, which is what ends the
// number loop in parse(). A comma is not among them, so in "1,,2" the second comma is taken as a
// command letter and the parse fails.
bool isNumberStart(QChar c)
{
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') || u == '-' || u == '+' || u == '.';
}

bool isDigit(ushort u) { return u >= '0' && u <= '9'; }

// Reads one number at `pos` (which is below `end`) and moves past it. A
// lone sign or point reads as 0 but still advances.
double readPathNumber(const QChar* text, int& pos, int end)
{
    // A number longer than the buffer is cut at 255 characters, and the digits left over are then
    // read as the next number. Each take() must follow a room() check, which guards both the
    // buffer and the end of the text.
    constexpr int maxChars = 255;
    char buf[maxChars + 1];
    int len = 0;
    bool exponent = false;
    auto take = [&](char c) {
        buf[len++] = c;
        ++pos;
    };
    auto room = [&] { return pos < end && len < maxChars; };

    if (room() && text[pos] == QLatin1Char('-')) {
        take('-');
    } else if (room() && text[pos] == QLatin1Char('+')) {
        ++pos; // dropped
    }
    while (room() && isDigit(text[pos].unicode()))
        take(char(text[pos].unicode()));
    // Only one point belongs to a number, so "0.5.5" gives 0.5 and then .5. In the same way a sign
    // ends the number before it: "1-2" gives 1 and -2.
    if (room() && text[pos] == QLatin1Char('.')) {
        take('.');
        while (room() && isDigit(text[pos].unicode()))
            take(char(text[pos].unicode()));
    }
    if (room() && (text[pos] == QLatin1Char('e') || text[pos] == QLatin1Char('E'))) {
        exponent = true;
        take('e');
        if (room() && (text[pos] == QLatin1Char('-') || text[pos] == QLatin1Char('+')))
            take(char(text[pos].unicode()));
        while (room() && isDigit(text[pos].unicode()))
            take(char(text[pos].unicode()));
    }
    buf[len] = 0;

    // Short plain numbers are converted by hand, without the locale parser. For "-12.5" value
    // becomes 125 and fraction 1, so 125 / 10 = 12.5 is returned negated.
    if (!exponent && len < 10) {
        // At most nine digits: they fit a 32-bit integer.
        qint32 value = 0;
        int fraction = 0;
        bool negative = false;
        bool inFraction = false;
        for (int i = 0; i < len; ++i) {
            const char c = buf[i];
            if (c == '-') {
                negative = true;
            } else if (c == '.') {
                inFraction = true;
            } else {
                value = value * 10 + (c - '0');
                if (inFraction)
                    ++fraction;
            }
        }
        double result = value;
        if (fraction > 0) {
            double scale = 1;
            for (int i = 0; i < fraction; ++i)
                scale *= 10;
            result /= scale;
        }
        return negative ? -result : result;
    }
    // Reached by numbers with an exponent or with ten or more characters in the buffer. Text that
    // does not convert, such as "1e" with no digits behind it, counts as 0 and does not stop the
    // parse.
    bool ok = false;
    const double result = QLocale::c().toDouble(QLatin1String(buf, len), &ok);
    return ok ? result : 0.0;
}

void skipSpace(const QChar* text, int& pos, int end)
{
    while (pos < end && text[pos].isSpace())
        ++pos;
}

// Six significant digits, so the listing is rounded while the path keeps the full doubles.
QString num(double v) { return QString::number(v, 'g', 6); }

QString pointText(const QPointF& p)
{
    return QStringLiteral("QPointF(%1,%2)").arg(num(p.x()), num(p.y()));
}

// The flags of an arc arrive as numbers; truncated toward zero and kept
// inside the integer range (a huge or invalid number must not overflow).
long long flagValue(double v)
{
    // NaN compares false with both limits below and would reach the cast, whose result is then
    // undefined.
    if (std::isnan(v))
        return 0;
    // The limit lies a little under 2^63, about 9.22e18, so that whatever passes both checks fits
    // a long long. A flag of 0.9 becomes 0, and 1.7 becomes 1.
    if (v >= 9.0e18)
        return std::numeric_limits<long long>::max();
    if (v <= -9.0e18)
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(v);
}

// Finds the centre of an arc given by its end points, then adds the arc as cubic curves. The work
// is done in a space where the ellipse is a circle of radius 1, and the results are mapped back.
// The path must already stand at (curX, curY), because cubicTo() starts from the path's own
// position.
void appendArcToPath(QPainterPath& path, double rx, double ry, double rotation, long long largeArc,
                     long long sweep, double endX, double endY, double curX, double curY)
{
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    const double phi = rotation * M_PI / 180.0;
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);

    const double dx = (curX - endX) / 2.0;
    const double dy = (curY - endY) / 2.0;
    const double x1 = cosPhi * dx + sinPhi * dy;
    const double y1 = -sinPhi * dx + cosPhi * dy;
    // A value above 1 means the radii are too small to span both points, so both grow by the same
    // factor until they just reach. From (0,0) to (4,0) with radii 1, lambda is 4 and the radii
    // become 2.
    const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    if (lambda > 1) {
        const double f = std::sqrt(lambda);
        rx *= f;
        ry *= f;
    }

    // This matrix turns by -phi and divides by the radii, which maps the ellipse onto the unit
    // circle.
    const double a00 = cosPhi / rx, a01 = sinPhi / rx;
    const double a10 = -sinPhi / ry, a11 = cosPhi / ry;
    const double xi0 = a00 * curX + a01 * curY;
    const double eta0 = a10 * curX + a11 * curY;
    const double xi1 = a00 * endX + a01 * endY;
    const double eta1 = a10 * endX + a11 * endY;

    // d is the squared chord length on the unit circle. The centre lies on the chord's
    // perpendicular bisector, s chord lengths from its middle. When the radii only just reach, 1/d
    // - 0.25 can round to slightly below zero, and max() keeps the root valid.
    const double d = (xi1 - xi0) * (xi1 - xi0) + (eta1 - eta0) * (eta1 - eta0);
    double s = std::sqrt(std::max(0.0, 1.0 / d - 0.25));
    // Two circles pass through both points, and the sign of s picks one. From (1,0) to (0,1) with
    // radii 1, sweep 1 and largeArc 0, s is 0.5 and the centre is (0,0). With both flags 1 it is
    // -0.5 and the centre is (1,1).
    if (sweep == largeArc)
        s = -s;
    const double xic = 0.5 * (xi0 + xi1) - s * (eta1 - eta0);
    const double etac = 0.5 * (eta0 + eta1) + s * (xi1 - xi0);

    const double th0 = std::atan2(eta0 - etac, xi0 - xic);
    const double th1 = std::atan2(eta1 - etac, xi1 - xic);
    // atan2() gives angles from -pi to pi, so the difference may run the wrong way round. A full
    // turn is added or taken off until its sign agrees with sweep.
    double delta = th1 - th0;
    if (delta < 0 && sweep != 0)
        delta += 2 * M_PI;
    else if (delta > 0 && sweep == 0)
        delta -= 2 * M_PI;

    // One curve covers at most about a quarter turn. The extra 0.001 keeps an exact quarter from
    // being rounded up to two curves, and three quarters give three.
    const double segments = std::ceil(std::fabs(delta / (M_PI * 0.5 + 0.001)));
    if (!(segments >= 1) || segments > 8) // not a number (equal points, zero radius)
        return;
    const int n = int(segments);

    // The inverse of the matrix above: scale by the radii, then turn by phi.
    const double b00 = cosPhi * rx, b01 = -sinPhi * ry;
    const double b10 = sinPhi * rx, b11 = cosPhi * ry;
    auto back = [&](double xi, double eta) {
        return QPointF(b00 * xi + b01 * eta, b10 * xi + b11 * eta);
    };
    for (int i = 0; i < n; ++i) {
        const double a = th0 + i * delta / n;
        const double b = th0 + (i + 1) * delta / n;
        const double h = 0.5 * (b - a);
        const double sh = std::sin(h * 0.5);
        // Length of the control arms for a unit circle, equal to 4/3 * tan(h / 2), where h is half
        // the angle of this piece. For a quarter turn h is pi/4 and t is about 0.5523.
        const double t = (8.0 / 3.0) * sh * sh / std::sin(h);
        const double p1x = xic + std::cos(a) - t * std::sin(a);
        const double p1y = etac + std::sin(a) + t * std::cos(a);
        const double p3x = xic + std::cos(b);
        const double p3y = etac + std::sin(b);
        const double p2x = p3x + t * std::sin(b);
        const double p2y = p3y - t * std::cos(b);
        path.cubicTo(back(p1x, p1y), back(p2x, p2y), back(p3x, p3y));
    }
}

} // namespace

namespace {

// `listing` may be null, and then no text is built. An unknown letter with no numbers behind it is
// skipped, because the loop over its numbers never runs.
bool parse(const QString& data, QPainterPath& path, QString* listing)
{
    // Set before the check for empty text, so empty input still gives the first line and returns
    // true.
    if (listing)
        *listing = QStringLiteral("QPainterPath path;\n");
    const int end = data.size();
    if (end == 0)
        return true;
    const QChar* text = data.constData();

    double x = 0, y = 0;     // current point
    double x0 = 0, y0 = 0;   // subpath start
    QPointF control;         // last control point
    char lastCommand = 0;
    QVarLengthArray<double, 8> nums;

    int pos = 0;
    while (pos < end) {
        // Stops one short of the end so that text[pos] below is always valid. If the last
        // character is itself a space, it becomes a letter without numbers and does nothing.
        while (pos < end - 1 && text[pos].isSpace())
            ++pos;
        const QChar letter = text[pos];
        ++pos;

        nums.clear();
        skipSpace(text, pos, end);
        while (pos < end && isNumberStart(text[pos])) {
            nums.append(readPathNumber(text, pos, end));
            skipSpace(text, pos, end);
            if (pos < end && text[pos] == QLatin1Char(','))
                ++pos;
            skipSpace(text, pos, end);
        }

        const ushort u = letter.unicode();
        // Without the range check a character such as U+014D would be cut down to its low byte,
        // 0x4D, and pass for 'M'.
        char cmd = u < 128 ? char(u) : '?';
        // Closing takes no numbers, so a dummy one is added to make the loop below run.
        if (cmd == 'z' || cmd == 'Z')
            nums.append(0);

        int i = 0;
        const int count = nums.size();
        while (i < count) {
            const int left = count - i;
            const double* n = nums.constData() + i;
            const bool rel = cmd >= 'a' && cmd <= 'z';
            // Worked out anew for each group, so relative groups build on one another: "l 1 0 1 0"
            // from the origin goes to (1,0) and then to (2,0).
            const double ox = rel ? x : 0;
            const double oy = rel ? y : 0;
            switch (cmd) {
            case 'M': case 'm': case 'L': case 'l': {
                if (left < 2) {
                    ++i;
                    break;
                }
                const QPointF p(n[0] + ox, n[1] + oy);
                i += 2;
                if (cmd == 'M' || cmd == 'm') {
                    path.moveTo(p);
                    x0 = p.x();
                    y0 = p.y();
                    if (listing)
                        *listing += QStringLiteral("path.moveTo(%1, %2);\n").arg(num(p.x()), num(p.y()));
                    lastCommand = cmd;
                    // Further pairs after a move are lines. "m 1 1 2 0" moves to (1,1) and then
                    // draws a line to (3,1).
                    cmd = cmd == 'M' ? 'L' : 'l';
                } else {
                    path.lineTo(p);
                    if (listing)
                        *listing += QStringLiteral("path.lineTo(%1, %2);\n").arg(num(p.x()), num(p.y()));
                }
                x = p.x();
                y = p.y();
                break;
            }
            case 'H': case 'h':
            case 'V': case 'v': {
                if (cmd == 'H' || cmd == 'h')
                    x = n[0] + ox;
                else
                    y = n[0] + oy;
                i += 1;
                path.lineTo(x, y);
                if (listing)
                    *listing += QStringLiteral("path.lineTo(%1, %2);\n").arg(num(x), num(y));
                break;
            }
            case 'C': case 'c': case 'S': case 's': {
                const bool smooth = cmd == 'S' || cmd == 's';
                const int need = smooth ? 4 : 6;
                if (left < need) {
                    // An incomplete last group is dropped without failing the parse.
                    i = count;
                    break;
                }
                QPointF c1;
                const double* r = n;
                if (smooth) {
                    // A smooth curve mirrors the last control point about the current point: at
                    // (10,0) with control (8,3) it starts towards (12,-3). This holds only after
                    // another cubic, since `control` is shared with the quadratic commands.
                    if (lastCommand == 'C' || lastCommand == 'c' || lastCommand == 'S' || lastCommand == 's')
                        c1 = QPointF(2 * x - control.x(), 2 * y - control.y());
                    else
                        c1 = QPointF(x, y);
                } else {
                    c1 = QPointF(n[0] + ox, n[1] + oy);
                    r = n + 2;
                }
                // In relative form, all points of a curve are offset from the point where the
                // curve starts, not from one another.
                const QPointF c2(r[0] + ox, r[1] + oy);
                const QPointF e(r[2] + ox, r[3] + oy);
                i += need;
                path.cubicTo(c1, c2, e);
                if (listing)
                    *listing += QStringLiteral("path.cubicTo(%1, %2, %3);\n")
                               .arg(pointText(c1), pointText(c2), pointText(e));
                control = c2;
                x = e.x();
                y = e.y();
                break;
            }
            case 'Q': case 'q': case 'T': case 't': {
                const bool smooth = cmd == 'T' || cmd == 't';
                const int need = smooth ? 2 : 4;
                if (left < need) {
                    i = count;
                    break;
                }
                QPointF c;
                const double* r = n;
                if (smooth) {
                    if (lastCommand == 'Q' || lastCommand == 'q' || lastCommand == 'T' || lastCommand == 't')
                        c = QPointF(2 * x - control.x(), 2 * y - control.y());
                    else
                        c = QPointF(x, y);
                } else {
                    c = QPointF(n[0] + ox, n[1] + oy);
                    r = n + 2;
                }
                const QPointF e(r[0] + ox, r[1] + oy);
                i += need;
                path.quadTo(c, e);
                if (listing)
                    *listing += QStringLiteral("path.quadTo(%1, %2);\n").arg(pointText(c), pointText(e));
                // After T this is the mirrored point, so a run of T commands keeps reflecting its
                // own last control.
                control = c;
                x = e.x();
                y = e.y();
                break;
            }
            case 'A': case 'a': {
                if (left < 7) {
                    i = count;
                    break;
                }
                // The end point is worked out first, and x and y change only after the call, which
                // still needs them as the arc's start.
                const double ex = n[5] + ox;
                const double ey = n[6] + oy;
                appendArcToPath(path, n[0], n[1], n[2], flagValue(n[3]), flagValue(n[4]), ex, ey, x, y);
                i += 7;
                x = ex;
                y = ey;
                break;
            }
            case 'Z': case 'z':
                path.closeSubpath();
                if (listing)
                    *listing += QStringLiteral("path.closeSubpath();\n");
                // After a close the current point is the start of the subpath, so a relative
                // command that follows counts from there.
                x = x0;
                y = y0;
                i += 1;
                break;
            default:
                return false;
            }
            // Set after each group and not once per letter, so that the second group of a repeated
            // S or T sees the first as its predecessor.
            lastCommand = cmd;
        }
    }
    return true;
}

} // namespace

bool parseStrokePath(const QString& data, QPainterPath& path, QString& listing)
{
    return parse(data, path, &listing);
}

bool parseStrokePath(const QString& data, QPainterPath& path)
{
    return parse(data, path, nullptr);
}
