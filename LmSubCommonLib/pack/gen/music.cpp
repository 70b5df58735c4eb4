// Music: staves, clefs, notes, rests and signs set in Noto Music (Debian
// fonts-noto-core; its outlines are written into the pictures, so they need
// no font on the board), the keyboard and the circle of fifths.
#include "SvgKit.h"

#include <QPainterPath>
#include <QRawFont>

#include <cmath>

namespace svgkit {

namespace {

// The file is read at run time, on the first call of musicFont(). If it can't be loaded, music()
// returns no pictures.
const QString kFont = QStringLiteral("/usr/share/fonts/truetype/noto/NotoMusic-Regular.ttf");

QRawFont& musicFont()
{
    // A static local loads the font once, on the first call, and later glyphs reuse it. The size
    // of 100 pixels only sets the scale of the outlines read from it; glyph() rescales them to the
    // height asked for.
    static QRawFont font(kFont, 100);
    return font;
}

// The outline of one character of the font, fitted to the height h with its
// box centred horizontally on cx and its top at top.
QString glyph(uint codepoint, double cx, double top, double h, const QString& fill = kInk)
{
    // Only the height is the caller's choice; the width follows from the proportions of the
    // outline. A character the font lacks, or one without an outline, yields an empty string, so
    // the caller's concatenation goes on without it.
    QRawFont& font = musicFont();
    // The characters above U+FFFF, such as 0x1D11E, take two UTF-16 units in s, so the code point
    // must be converted as a whole and can't pass through a single QChar.
    const QString s = QString::fromUcs4(&codepoint, 1);
    const QVector<quint32> indexes = font.glyphIndexesForString(s);
    // Index 0 is the font's placeholder for a missing character; it is dropped here so that no
    // empty box gets into the picture.
    if (indexes.isEmpty() || indexes.first() == 0)
        return QString();
    const QPainterPath outline = font.pathForGlyph(indexes.first());
    const QRectF box = outline.boundingRect();
    // A box without width or height, as a blank character has, must stop here, because the scale
    // below divides by its height.
    if (box.isEmpty())
        return QString();
    const double k = h / box.height();
    QString d;
    // Qt stores a cubic curve as one CurveTo element followed by two data elements. The first
    // writes C and its point, the other two add their points after a blank, and the three together
    // form one SVG command, C x y x y x y.
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element e = outline.elementAt(i);
        const double x = cx + (e.x - box.center().x()) * k;
        // The y values are not flipped, as Qt's glyph outlines already run down the page.
        // Measuring from the top of the box puts the highest point of the glyph exactly at top,
        // whatever its place on the font's baseline.
        const double y = top + (e.y - box.top()) * k;
        const QString xy = QString::number(x, 'f', 2) + QLatin1Char(' ') + QString::number(y, 'f', 2);
        switch (e.type) {
        case QPainterPath::MoveToElement: d += QLatin1Char('M') + xy; break;
        case QPainterPath::LineToElement: d += QLatin1Char('L') + xy; break;
        case QPainterPath::CurveToElement: d += QLatin1Char('C') + xy; break;
        case QPainterPath::CurveToDataElement: d += QLatin1Char(' ') + xy; break;
        }
    }
    // The subpaths are not closed with Z: the shape is only filled, and filling closes them by
    // itself. With the nonzero rule, overlapping contours stay filled, while holes drawn in the
    // opposite direction stay open.
    return QStringLiteral("<path d=\"%1\" fill=\"%2\" fill-rule=\"nonzero\"/>\n").arg(d, fill);
}

// A staff of five lines from x0 to x1; line 1 (the lowest) at bottom, space s.
struct Staff
{
    // Callers fill these by position, as in Staff{60, 820, 280, 30}, so the order of the fields
    // matters and the struct must stay an aggregate. With those values the lines lie at y 280,
    // 250, 220, 190 and 160.
    double x0, x1, bottom, s;
    double lineY(int n) const { return bottom - (n - 1) * s; } // n = 1..5
    // Position of a step on the staff: 0 the lowest line, 1 the space above, ...
    double stepY(double step) const { return bottom - step * s / 2; }
    QString draw() const
    {
        QString b;
        for (int n = 1; n <= 5; ++n)
            b += line(x0, lineY(n), x1, lineY(n), kInk, 2);
        return b;
    }
    // The clef sizes are multiples of the line space and so follow the staff. The treble clef
    // starts 1.6 spaces above the top line and ends 1.5 below the lowest; the bass clef hangs from
    // just above the top line and ends 0.7 above the lowest.
    QString treble(double x) const { return glyph(0x1D11E, x, lineY(5) - 1.6 * s, 7.1 * s); }
    QString bass(double x) const { return glyph(0x1D122, x, lineY(5) - 0.1 * s, 3.4 * s); }
    // A whole note at a step, with ledger lines where it lies outside the staff.
    QString note(double x, int step, uint codepoint = 0x1D15D) const
    {
        // Lines have even steps, so ledger lines go at -2, -4, ... and at 10, 12, ... as far as
        // the note. Steps -1 and 9 touch the staff and get none, and step -3 gets only the line at
        // -2. The glyph is fitted to one space and centred on its step, which suits note heads
        // without a stem.
        QString b;
        for (int l = -2; l >= step; l -= 2)
            b += line(x - s * 0.95, stepY(l), x + s * 0.95, stepY(l), kInk, 2);
        for (int l = 10; l <= step; l += 2)
            b += line(x - s * 0.95, stepY(l), x + s * 0.95, stepY(l), kInk, 2);
        return b + glyph(codepoint, x, stepY(step) - s * 0.5, s);
    }
};

const QStringList kSolfege{QStringLiteral("do"), QStringLiteral("re"), QStringLiteral("mi"), QStringLiteral("fa"),
                           QStringLiteral("sol"), QStringLiteral("la"), QStringLiteral("si")};

} // namespace

// Without the font the whole set is left out, even the keyboard and the circle of fifths, which
// draw no glyph. The result is therefore either complete or empty.
std::vector<Picture> music()
{
    if (!musicFont().isValid())
        return {};
    std::vector<Picture> p;
    {   // The treble staff.
        QString b = sheet(880, 400, QStringLiteral("高音谱表"));
        const Staff st{60, 820, 280, 30};
        b += st.draw() + st.treble(110);
        b += text(440, 375, 22, QStringLiteral("高音谱号（G 谱号）的中心绕在第二线上，第二线为 g¹"));
        p.push_back({QStringLiteral("treblestaff"), 880, 400, b});
    }
    {   // The bass staff.
        QString b = sheet(880, 400, QStringLiteral("低音谱表"));
        const Staff st{60, 820, 280, 30};
        b += st.draw() + st.bass(110);
        b += text(440, 375, 22, QStringLiteral("低音谱号（F 谱号）的两点夹着第四线，第四线为 f"));
        p.push_back({QStringLiteral("bassstaff"), 880, 400, b});
    }
    {   // The grand staff: treble and bass joined by a brace.
        QString b = sheet(880, 588, QStringLiteral("大谱表"));
        // The upper staff spans y 148 to 260 and the lower one 368 to 480. The joining lines and
        // the brace run from up.lineY(5) to low.bottom, so they follow when a staff is moved.
        const Staff up{90, 820, 260, 28}, low{90, 820, 480, 28};
        b += up.draw() + low.draw() + up.treble(140) + low.bass(140);
        b += line(90, up.lineY(5), 90, low.bottom, kInk, 3) + line(820, up.lineY(5), 820, low.bottom, kInk, 2);
        b += glyph(0x1D114, 62, up.lineY(5), low.bottom - up.lineY(5));
        // Middle C is drawn twice at the same x: one ledger line below the treble staff (step -2,
        // y 288) and one above the bass staff (step 10, y 340). Both are the same pitch.
        b += up.note(480, -2) + text(540, up.stepY(-2) + 8, 20, QStringLiteral("中央 C（c¹）"), QStringLiteral("start"));
        b += low.note(480, 10);
        p.push_back({QStringLiteral("grandstaff"), 880, 588, b});
    }
    {   // The C major scale with letter names, numbered notation and solfège.
        QString b = sheet(980, 500, QStringLiteral("C 大调音阶"));
        const Staff st{40, 940, 240, 26};
        b += st.draw() + st.treble(80);
        const QString letters = QStringLiteral("CDEFGABC");
        // Step -2 is c¹ in the treble clef, so the eight notes climb from one ledger line below
        // the staff to step 5, the third space. The index modulo 7 brings the eighth note back to
        // do.
        for (int i = 0; i < 8; ++i) {
            const double x = 190 + i * 100;
            b += st.note(x, -2 + i);
            b += text(x, 330, 26, letters.at(i), QStringLiteral("middle"), kInk, true);
            b += text(x, 380, 30, i == 7 ? QStringLiteral("i") : QString::number(i + 1));
            if (i == 7)
                b += circle(x, 350, 3, QStringLiteral("none"), 0, kInk);
            b += text(x, 430, 24, kSolfege.at(i % 7));
        }
        b += text(40, 330, 20, QStringLiteral("音名"), QStringLiteral("start"));
        b += text(40, 380, 20, QStringLiteral("简谱"), QStringLiteral("start"));
        b += text(40, 430, 20, QStringLiteral("唱名"), QStringLiteral("start"));
        p.push_back({QStringLiteral("cmajor"), 980, 500, b});
    }
    {   // Note values and rests with their length in beats of a quarter note.
        const QList<uint> notes{0x1D15D, 0x1D15E, 0x1D15F, 0x1D160, 0x1D161};
        const QList<uint> rests{0x1D13B, 0x1D13C, 0x1D13D, 0x1D13E, 0x1D13F};
        const QStringList names{QStringLiteral("全音符"), QStringLiteral("二分音符"), QStringLiteral("四分音符"),
                                QStringLiteral("八分音符"), QStringLiteral("十六分音符")};
        const QStringList restNames{QStringLiteral("全休止符"), QStringLiteral("二分休止符"), QStringLiteral("四分休止符"),
                                    QStringLiteral("八分休止符"), QStringLiteral("十六分休止符")};
        const QStringList beats{QStringLiteral("4 拍"), QStringLiteral("2 拍"), QStringLiteral("1 拍"), QStringLiteral("1/2 拍"),
                                QStringLiteral("1/4 拍")};
        QString b = sheet(880, 588, QStringLiteral("音符"));
        QString r = sheet(880, 588, QStringLiteral("休止符"));
        for (int i = 0; i < 5; ++i) {
            const double y = 100 + i * 94;
            // glyph() fits by height, so the whole note, which has no stem, needs its own: 22
            // instead of 80, moved down by 30 to stay in the middle of the row. At 80 it would be
            // a giant head.
            b += glyph(notes.at(i), 150, y + (i == 0 ? 30 : 0), i == 0 ? 22 : 80);
            b += text(260, y + 52, 30, names.at(i), QStringLiteral("start"));
            b += text(640, y + 52, 30, beats.at(i), QStringLiteral("start"));
            // The whole and half rests are flat bars and get a height of 12, the others 60.
            // Subtracting rh / 2 centres them all on y + 40.
            const double rh = i == 0 || i == 1 ? 12 : 60;
            r += glyph(rests.at(i), 150, y + 40 - rh / 2, rh);
            r += text(260, y + 52, 30, restNames.at(i), QStringLiteral("start"));
            r += text(640, y + 52, 30, beats.at(i), QStringLiteral("start"));
        }
        b += text(440, 575, 18, QStringLiteral("以四分音符为一拍"));
        r += text(440, 575, 18, QStringLiteral("以四分音符为一拍"));
        p.push_back({QStringLiteral("notevalues"), 880, 588, b});
        p.push_back({QStringLiteral("rests"), 880, 588, r});
    }
    {   // Accidentals.
        QString b = sheet(880, 400, QStringLiteral("变音记号"));
        const QList<QPair<uint, QString>> signs{{0x266F, QStringLiteral("升号")},
                                                {0x266D, QStringLiteral("降号")},
                                                {0x266E, QStringLiteral("还原号")},
                                                {0x1D12A, QStringLiteral("重升号")},
                                                {0x1D12B, QStringLiteral("重降号")}};
        for (int i = 0; i < signs.size(); ++i) {
            const double x = 110 + i * 165;
            // The double sharp is a small cross; fitted to 130 like the others it would grow as
            // wide as it is high. It gets 50 and a lower top, so its centre, 195, stays near that
            // of the others, 185.
            const bool small = signs.at(i).first == 0x1D12A;
            b += glyph(signs.at(i).first, x, small ? 170 : 120, small ? 50 : 130);
            b += text(x, 320, 28, signs.at(i).second);
        }
        p.push_back({QStringLiteral("accidentals"), 880, 400, b});
    }
    {   // Time signatures.
        QString b = sheet(980, 420, QStringLiteral("拍号"));
        const QList<QStringList> sigs{{QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("每小节两拍")},
                                      {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("每小节三拍")},
                                      {QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("每小节四拍")},
                                      {QStringLiteral("3"), QStringLiteral("8"), QStringLiteral("八分音符为一拍，三拍")},
                                      {QStringLiteral("6"), QStringLiteral("8"), QStringLiteral("八分音符为一拍，六拍")}};
        for (int i = 0; i < sigs.size(); ++i) {
            const double x = 40 + i * 186;
            const Staff st{x, x + 160, 240, 22};
            b += st.draw();
            // The upper digit stands just above the middle line and the lower one just above the
            // lowest, so each fills two spaces of the staff.
            b += text(x + 60, st.lineY(3) - 4, 48, sigs.at(i).at(0), QStringLiteral("middle"), kInk, true);
            b += text(x + 60, st.lineY(1) - 4, 48, sigs.at(i).at(1), QStringLiteral("middle"), kInk, true);
            // The wording is broken at the full-width comma, as the longer ones are too wide for
            // one column. A text without the comma stays one line at y 310; a second line goes to
            // 336.
            const QStringList words = sigs.at(i).at(2).split(QStringLiteral("，"));
            for (int k = 0; k < words.size(); ++k)
                b += text(x + 80, 310 + k * 26, 17, words.at(k));
            b += text(x + 80, 380, 20, sigs.at(i).at(0) + QStringLiteral("/") + sigs.at(i).at(1) + QStringLiteral(" 拍"));
        }
        p.push_back({QStringLiteral("timesignatures"), 980, 420, b});
    }
    {   // Dynamics, built from the dynamic letters p, m and f.
        QString b = sheet(880, 588, QStringLiteral("力度记号"));
        const QList<QPair<QList<uint>, QString>> marks{{{0x1D18F, 0x1D18F}, QStringLiteral("很弱")},
                                                       {{0x1D18F}, QStringLiteral("弱")},
                                                       {{0x1D190, 0x1D18F}, QStringLiteral("中弱")},
                                                       {{0x1D190, 0x1D191}, QStringLiteral("中强")},
                                                       {{0x1D191}, QStringLiteral("强")},
                                                       {{0x1D191, 0x1D191}, QStringLiteral("很强")}};
        for (int i = 0; i < marks.size(); ++i) {
            // Two columns, filled row by row: the integer division i / 2 gives the row and the
            // remainder the column, so i = 3 lands at (520, 260).
            const double x = i % 2 ? 520 : 120;
            const double y = 110 + (i / 2) * 150;
            for (int k = 0; k < marks.at(i).first.size(); ++k)
                b += glyph(marks.at(i).first.at(k), x + k * 58, y, 70);
            b += text(x + 160, y + 52, 32, marks.at(i).second, QStringLiteral("start"));
        }
        p.push_back({QStringLiteral("dynamics"), 880, 588, b});
    }
    {   // The names of the lines and spaces.
        QString b = sheet(880, 500, QStringLiteral("五线谱的线与间"));
        const Staff st{120, 520, 330, 44};
        b += st.draw();
        for (int n = 1; n <= 5; ++n)
            b += text(540, st.lineY(n) + 8, 22, QStringLiteral("第%1线").arg(QStringLiteral("一二三四五").at(n - 1)), QStringLiteral("start"));
        // Space n lies between line n and line n + 1, half a space above line n. The 22 is half of
        // the 44 given to the staff and has to change with it.
        for (int n = 1; n <= 4; ++n)
            b += text(100, st.lineY(n) - 22 + 8, 22, QStringLiteral("第%1间").arg(QStringLiteral("一二三四").at(n - 1)), QStringLiteral("end"));
        b += line(300, st.stepY(10), 360, st.stepY(10), kInk, 2) + text(380, st.stepY(10) + 8, 20, QStringLiteral("上加一线"), QStringLiteral("start"));
        b += line(300, st.stepY(-2), 360, st.stepY(-2), kInk, 2) + text(380, st.stepY(-2) + 8, 20, QStringLiteral("下加一线"), QStringLiteral("start"));
        b += text(440, 470, 20, QStringLiteral("线与间都自下而上数"));
        p.push_back({QStringLiteral("staffnames"), 880, 500, b});
    }
    {   // Two octaves of a piano keyboard, white keys named.
        QString b = sheet(980, 440, QStringLiteral("钢琴键盘"));
        const double w = 60, left = 70, top = 90;
        const QString letters = QStringLiteral("CDEFGAB");
        for (int i = 0; i < 14; ++i) {
            b += rect(left + i * w, top, w, 260, kInk, 2, i == 0 ? QStringLiteral("#FFF3E0") : QStringLiteral("#FFFFFF"), 4);
            b += text(left + i * w + w / 2, top + 240, 22, letters.at(i % 7), QStringLiteral("middle"), kInk, true);
            b += text(left + i * w + w / 2, top + 300, 22, QString::number(i % 7 + 1));
            b += text(left + i * w + w / 2, top + 330, 18, kSolfege.at(i % 7));
        }
        // The black keys need a loop of their own after the white ones: each covers the border of
        // two white keys, and a white key drawn later would hide its right half.
        for (int i = 0; i < 14; ++i) {
            const int k = i % 7;
            // E (k = 2) and B (k = 6) have no black key on their right, and the last key has no
            // right neighbour at all. That leaves five black keys per octave.
            if (k == 2 || k == 6 || i == 13)
                continue;
            b += rect(left + (i + 1) * w - 18, top, 36, 160, kInk, 2, kInk, 3);
        }
        b += text(left + w / 2, top - 8, 16, QStringLiteral("中央 C"));
        p.push_back({QStringLiteral("keyboard"), 980, 440, b});
    }
    {   // The circle of fifths with the relative minor keys.
        QString b = sheet(700, 700, QStringLiteral("五度圈"));
        const QStringList major{QStringLiteral("C"), QStringLiteral("G"), QStringLiteral("D"), QStringLiteral("A"),
                                QStringLiteral("E"), QStringLiteral("B"), QStringLiteral("F♯/G♭"), QStringLiteral("D♭"),
                                QStringLiteral("A♭"), QStringLiteral("E♭"), QStringLiteral("B♭"), QStringLiteral("F")};
        const QStringList minor{QStringLiteral("a"), QStringLiteral("e"), QStringLiteral("b"), QStringLiteral("f♯"),
                                QStringLiteral("c♯"), QStringLiteral("g♯"), QStringLiteral("d♯/e♭"), QStringLiteral("b♭"),
                                QStringLiteral("f"), QStringLiteral("c"), QStringLiteral("g"), QStringLiteral("d")};
        b += circle(350, 380, 270, QStringLiteral("#7E57C2"), 3, QStringLiteral("#EDE7F6"));
        b += circle(350, 380, 170, QStringLiteral("#7E57C2"), 2, QStringLiteral("#FFFFFF"));
        // Name i sits at i * 30° clockwise from the top and the dividing line half a sector
        // further, at 15° more. Both lists go up in fifths, with the relative minor at the same
        // index: i = 3 puts A at (572, 390) and f♯ at (485, 388).
        for (int i = 0; i < 12; ++i) {
            const double a = i * 30 * kPi / 180;
            b += line(350 + 170 * std::sin(a + kPi / 12), 380 - 170 * std::cos(a + kPi / 12), 350 + 270 * std::sin(a + kPi / 12),
                      380 - 270 * std::cos(a + kPi / 12), QStringLiteral("#7E57C2"), 1.5);
            b += text(350 + 222 * std::sin(a), 390 - 222 * std::cos(a), 30, major.at(i), QStringLiteral("middle"), kInk, true);
            b += text(350 + 135 * std::sin(a), 388 - 135 * std::cos(a), 22, minor.at(i));
        }
        b += text(350, 388, 20, QStringLiteral("外圈大调 内圈小调"));
        p.push_back({QStringLiteral("fifths"), 700, 700, b});
    }
    return p;
}

} // namespace svgkit
