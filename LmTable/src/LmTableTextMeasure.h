#ifndef LMTABLETEXTMEASURE_H
#define LMTABLETEXTMEASURE_H

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The cell text broken into pieces no wider than maxWidth, as the grid's
// line count reads them: each piece as many characters as fit by their
// advances added up (at least one, so the loop always ends), the rest whole
// once it fits. fitsFrom(start) says whether the text from start fits;
// advanceAt(i) is the advance of character i; piece(start, count) takes
// each piece in turn (the whole text as one when it fits). Piece by piece,
// never recursing: a very long text cannot exhaust the stack.
template <class FitsFrom, class AdvanceAt, class Piece>
void lmForEachCellPiece(const QString& text, int maxWidth, FitsFrom&& fitsFrom, AdvanceAt&& advanceAt, Piece&& piece)
{
    const int n = text.size();
    if (fitsFrom(0)) {
        piece(0, n);
        return;
    }
    int start = 0;
    while (start < n) {
        // The rest is measured whole only when it may fit (a character is
        // at least half a pixel wide), which keeps long texts linear.
        if (start > 0 && n - start <= 2 * maxWidth && fitsFrom(start)) {
            piece(start, n - start);
            break;
        }
        int sum = 0;
        int count = 0;
        bool exceeded = false;
        for (int i = start; i < n; ++i) {
            sum += advanceAt(i);
            if (sum > maxWidth) {
                exceeded = true;
                break;
            }
            ++count;
        }
        if (count == 0 || !exceeded)
            count = 1;
        piece(start, count);
        start += count;
    }
}

// The pieces of lmForEachCellPiece joined by blanks.
template <class FitsFrom, class AdvanceAt>
QString lmBreakCellText(const QString& text, int maxWidth, FitsFrom&& fitsFrom, AdvanceAt&& advanceAt)
{
    QStringList pieces;
    lmForEachCellPiece(text, maxWidth, fitsFrom, advanceAt,
                       [&](int start, int count) { pieces << text.mid(start, count); });
    return pieces.size() == 1 ? pieces.front() : pieces.join(QLatin1Char(' '));
}

// Measures cell texts for row heights exactly as LmTableItemWidget::wrapText
// and the line count of the grid do, without laying out what need not be.
//
// Laying a text out (shaping it) is what measuring costs. The metrics of
// each font asked for are kept, with the advance of every character seen
// (as a one-character layout gives it, and as wrapText adds it up) and
// what each pair of neighbours seen adds to that when laid out together
// (kerning, a ligature). A text of plain characters is estimated from
// these: where the estimate lies farther from the width than a margin for
// what shaping in longer context may change, the text surely fits or surely
// does not, and no layout is needed; only a text near the width is laid
// out. Texts with line breaks, tabs, controls, combining marks, surrogates
// or scripts that are shaped in context, and fonts with letter or word
// spacing or a capitalisation, are laid out as wrapText lays them out.
//
// One measure serves the whole process (the board's thread): each table's
// cells find the advances other tables have seen.
class LmTableTextMeasure
{
public:
    LmTableTextMeasure();
    ~LmTableTextMeasure();
    static LmTableTextMeasure& shared();

    // The height the text needs in font: the line spacing times the pieces
    // of wrapText(text, metrics of font, maxWidth) split at every space.
    int height(const QString& text, const QFont& font, int maxWidth);
    // The least and the most height(text, font, maxWidth) can be, told
    // from the kept advances without laying anything out: the same where
    // no part of the text lies near the width.
    struct Heights
    {
        int least = 0;
        int most = 0;
    };
    Heights heights(const QString& text, const QFont& font, int maxWidth);
    // What wrapText(text, QFontMetrics(font), maxWidth) gives.
    QString wrap(const QString& text, const QFont& font, int maxWidth);
    // Texts (or rests of texts) laid out so far, for tests.
    int layouts() const { return m_layouts; }

private:
    struct Advance
    {
        qreal laid = -1; // one-character layout
        int whole = 0;   // QFontMetrics::horizontalAdvance(QChar)
        bool plain = false;
    };
    struct FontData
    {
        explicit FontData(const QFont& f);
        QFont font;
        QFontMetrics metrics;
        QFontMetricsF metricsF;
        int lineSpacing = 0;
        qreal margin = 0;
        bool sums = false; // the font lays characters out one after the other
        std::vector<Advance> low; // code units below kLow
        QHash<ushort, Advance> high;
        // What laying out the pair (first << 16 | second) adds to the two
        // advances: pairs of ASCII characters in a table (NaN: not yet laid
        // out; a float holds an extra far finer than the margin), the
        // others in a hash.
        std::vector<float> asciiPairs;
        // The laid advance of each plain ASCII character seen (NaN: not
        // seen, or not plain), beside low for the estimate's loop.
        std::vector<qreal> asciiLaid;
        QHash<quint32, qreal> pairs;
    };
    static constexpr int kLow = 0x250;
    static constexpr int kAscii = 0x80;
    static constexpr int kFontsKept = 8;
    static constexpr int kPairsKept = 65536;
    enum class Fit { Yes, No, Unsure };

    FontData& fontFor(const QFont& font);
    const Advance& advance(FontData& f, QChar ch);
    qreal pairExtra(FontData& f, QChar first, QChar second);
    // Whether text from start fits maxWidth once laid out, from the kept advances.
    Fit estimate(FontData& f, const QString& text, int start, int maxWidth);
    bool fits(FontData& f, const QString& text, int start, int maxWidth);
    QString wrapWith(FontData& f, const QString& text, int maxWidth);
    template <class Piece>
    void piecesWith(FontData& f, const QString& text, int maxWidth, Piece&& piece);

    std::vector<std::unique_ptr<FontData>> m_fonts; // the last used first
    int m_layouts = 0;
};

#endif // LMTABLETEXTMEASURE_H
