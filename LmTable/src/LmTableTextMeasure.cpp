#include "LmTableTextMeasure.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Characters laid out as they come: no line break, tab, control or format
// character, no combining mark, no surrogate, and only scripts whose
// letters are not reshaped by their neighbours.
bool isPlainCharacter(QChar ch)
{
    const ushort u = ch.unicode();
    if (u < 0x20 || (u >= 0x7f && u < 0xa0) || ch.isSurrogate() || (u >= 0xfff9 && u <= 0xfffc))
        return false;
    // Conjoining jamo make syllables with their neighbours.
    if ((u >= 0x1100 && u <= 0x11ff) || (u >= 0x3130 && u <= 0x318f) || (u >= 0xa960 && u <= 0xa97f)
        || (u >= 0xd7b0 && u <= 0xd7ff))
        return false;
    switch (ch.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return false;
    default:
        break;
    }
    switch (ch.script()) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Bopomofo:
    case QChar::Script_Hangul:
        return true;
    default:
        return false;
    }
}

// A font whose layout adds nothing between characters.
bool laysOutPlainly(const QFont& font)
{
    const bool neutralLetters = font.letterSpacingType() == QFont::PercentageSpacing
        ? (font.letterSpacing() == 0 || font.letterSpacing() == 100)
        : font.letterSpacing() == 0;
    return neutralLetters && font.wordSpacing() == 0 && font.capitalization() == QFont::MixedCase;
}

} // namespace

LmTableTextMeasure::FontData::FontData(const QFont& f)
    : font(f), metrics(f), metricsF(f), lineSpacing(metrics.lineSpacing()), sums(laysOutPlainly(f)), low(kLow),
      asciiPairs(size_t(kAscii * kAscii), std::numeric_limits<float>::quiet_NaN()),
      asciiLaid(size_t(kAscii), std::numeric_limits<qreal>::quiet_NaN())
{
    // What longer context may change beyond the pairs (a ligature of three,
    // contextual kerning, fallback fonts, rounding): up to 0.08 of the font's
    // height in random texts in the fonts of the system; one and a half
    // times that and a pixel.
    margin = 1.0 + 0.12 * metricsF.height();
}

LmTableTextMeasure::LmTableTextMeasure() = default;

LmTableTextMeasure& LmTableTextMeasure::shared()
{
    static LmTableTextMeasure measure;
    return measure;
}
LmTableTextMeasure::~LmTableTextMeasure() = default;

LmTableTextMeasure::FontData& LmTableTextMeasure::fontFor(const QFont& font)
{
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i]->font == font) {
            if (i > 0)
                std::rotate(m_fonts.begin(), m_fonts.begin() + long(i), m_fonts.begin() + long(i) + 1);
            return *m_fonts.front();
        }
    }
    if (m_fonts.size() >= size_t(kFontsKept))
        m_fonts.pop_back();
    m_fonts.insert(m_fonts.begin(), std::make_unique<FontData>(font));
    return *m_fonts.front();
}

const LmTableTextMeasure::Advance& LmTableTextMeasure::advance(FontData& f, QChar ch)
{
    const ushort u = ch.unicode();
    Advance& a = u < kLow ? f.low[u] : f.high[u];
    if (a.laid < 0) {
        a.whole = f.metrics.horizontalAdvance(ch);
        a.plain = isPlainCharacter(ch);
        a.laid = a.plain ? f.metricsF.horizontalAdvance(QString(ch)) : 0;
        if (a.plain && u < kAscii)
            f.asciiLaid[u] = a.laid;
    }
    return a;
}

qreal LmTableTextMeasure::pairExtra(FontData& f, QChar first, QChar second)
{
    const ushort a = first.unicode();
    const ushort b = second.unicode();
    float* inTable = a < kAscii && b < kAscii ? &f.asciiPairs[size_t(a * kAscii + b)] : nullptr;
    if (inTable && !std::isnan(*inTable))
        return *inTable;
    const quint32 key = (quint32(a) << 16) | b;
    if (!inTable) {
        const auto it = f.pairs.constFind(key);
        if (it != f.pairs.constEnd())
            return *it;
    }
    const QChar both[2] = {first, second};
    const qreal extra = f.metricsF.horizontalAdvance(QString(both, 2)) - advance(f, first).laid - advance(f, second).laid;
    if (inTable) {
        *inTable = float(extra);
        return *inTable;
    }
    if (f.pairs.size() >= kPairsKept)
        f.pairs.clear();
    f.pairs.insert(key, extra);
    return extra;
}

LmTableTextMeasure::Fit LmTableTextMeasure::estimate(FontData& f, const QString& text, int start, int maxWidth)
{
    if (!f.sums)
        return Fit::Unsure;
    qreal sum = 0;
    const QChar* p = text.constData();
    const int n = text.size();
    const qreal* asciiLaid = f.asciiLaid.data();
    const float* asciiPairs = f.asciiPairs.data();
    for (int i = start; i < n; ++i) {
        // ASCII characters and pairs seen before straight from the tables.
        const ushort u = p[i].unicode();
        qreal laid = u < kAscii ? asciiLaid[u] : std::numeric_limits<qreal>::quiet_NaN();
        if (std::isnan(laid)) {
            const Advance& a = advance(f, p[i]);
            if (!a.plain)
                return Fit::Unsure;
            laid = a.laid;
        }
        sum += laid;
        if (i == start)
            continue;
        const ushort before = p[i - 1].unicode();
        const float kept = u < kAscii && before < kAscii ? asciiPairs[before * kAscii + u]
                                                         : std::numeric_limits<float>::quiet_NaN();
        sum += std::isnan(kept) ? pairExtra(f, p[i - 1], p[i]) : qreal(kept);
    }
    if (sum + f.margin <= maxWidth)
        return Fit::Yes;
    return sum - f.margin > maxWidth ? Fit::No : Fit::Unsure;
}

bool LmTableTextMeasure::fits(FontData& f, const QString& text, int start, int maxWidth)
{
    const Fit known = estimate(f, text, start, maxWidth);
    if (known != Fit::Unsure)
        return known == Fit::Yes;
    ++m_layouts;
    return f.metrics.horizontalAdvance(start == 0 ? text : text.mid(start)) <= maxWidth;
}

// wrapText's breaking, with the characters' advances kept and the rest of
// the text laid out only where it may not fit.
template <class Piece>
void LmTableTextMeasure::piecesWith(FontData& f, const QString& text, int maxWidth, Piece&& piece)
{
    lmForEachCellPiece(
        text, maxWidth, [&](int start) { return fits(f, text, start, maxWidth); },
        [&](int i) { return advance(f, text.at(i)).whole; }, piece);
}

QString LmTableTextMeasure::wrapWith(FontData& f, const QString& text, int maxWidth)
{
    return lmBreakCellText(
        text, maxWidth, [&](int start) { return fits(f, text, start, maxWidth); },
        [&](int i) { return advance(f, text.at(i)).whole; });
}

QString LmTableTextMeasure::wrap(const QString& text, const QFont& font, int maxWidth)
{
    return wrapWith(fontFor(font), text, maxWidth);
}

int LmTableTextMeasure::height(const QString& text, const QFont& font, int maxWidth)
{
    FontData& f = fontFor(font);
    // The blanks of the joined pieces, counted without joining them: the
    // text's own and one between each two pieces.
    int pieces = 0;
    piecesWith(f, text, maxWidth, [&pieces](int, int) { ++pieces; });
    return f.lineSpacing * (int(text.count(QLatin1Char(' '))) + qMax(1, pieces));
}

LmTableTextMeasure::Heights LmTableTextMeasure::heights(const QString& text, const QFont& font, int maxWidth)
{
    FontData& f = fontFor(font);
    const int blanks = int(text.count(QLatin1Char(' ')));
    bool unsure = false;
    // Taking every part the estimate is unsure of as fitting ends the
    // breaking there, with the fewest pieces; taking each as not fitting
    // breaks it further, into the most.
    auto lines = [&](bool unsureFits) {
        int pieces = 0;
        lmForEachCellPiece(
            text, maxWidth,
            [&](int start) {
                const Fit fit = estimate(f, text, start, maxWidth);
                if (fit != Fit::Unsure)
                    return fit == Fit::Yes;
                unsure = true;
                return unsureFits;
            },
            [&](int i) { return advance(f, text.at(i)).whole; }, [&pieces](int, int) { ++pieces; });
        return f.lineSpacing * (blanks + qMax(1, pieces));
    };
    Heights h;
    h.least = lines(true);
    h.most = unsure ? lines(false) : h.least;
    return h;
}
