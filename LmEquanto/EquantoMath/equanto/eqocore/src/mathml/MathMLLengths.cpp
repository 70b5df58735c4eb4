/*
 * Turns the text of MathML length and alignment attributes into pixel values and integer codes,
 * and formats a pixel value back into text. The length readers share one pattern: skip blanks,
 * read a number, read a following word, then scale by an entry of the caller's LengthUnits. Entry
 * 0 is the em size, 1 the ex size, 3 to 7 the horizontal and 8 to 12 the vertical factors of the
 * absolute units. The attribute readers fetch a text value from a tag and look its words up in
 * small tables, so the caller sets a default beforehand or passes one in.
 */
#include "MathMLLengths.h"

#include "AST_TXML.h"
#include "EqGlobals.h"
#include "EqTextStyles.h"
#include "LDigit.h"

#include <cmath>
#include <cstddef>

namespace {

// Runs parallel to kNamedSpaceFactors: one index picks both the name and its em factor, so the two
// tables must keep the same order and length.
const char *const kNamedSpaces[NAMED_SPACE_COUNT] = {
    "veryverythinmathspace", "verythinmathspace", "thinmathspace", "mediummathspace",
    "thickmathspace", "verythickmathspace", "veryverythickmathspace"};
// The em factors as the library has always used them (decimal values, not
// exact eighteenths).
const double kNamedSpaceFactors[NAMED_SPACE_COUNT] = {0.0555556, 0.111111, 0.166667, 0.222222,
                                                      0.277778, 0.333333, 0.388889};
// The order is part of the lookup: absoluteFactor adds a word's position here to a base index in
// the units.
const char *const kAbsoluteUnits[5] = {"in", "cm", "mm", "pt", "pc"};
// The single-precision 0.001 with which named spaces are recognised.
const double kNamedSpaceTolerance = 0.0010000000474974513;

int skipBlanks(const QString &text, int i)
{
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return i;
}

// Reads a size number at i: true with its value and the position after it.
bool readNumber(const QString &text, int &i, double &number)
{
    LXMLSizeSDigit digits;
    const int accepted = digits.run(text.midRef(i));
    // Nothing usable was read, so i and number keep their values and the caller can give up
    // without undoing anything.
    if (accepted == 0 || digits.consumed == 0)
        return false;
    number = digits.value(accepted);
    // The digit reader started at i, so its count is relative to i and is added rather than
    // assigned.
    i += digits.consumed;
    return true;
}

// Digits and underscores belong to the word, so "em2" is read as one word that matches no unit,
// not as "em" followed by 2. The result is empty when no such character stands at i.
QString readWord(const QString &text, int &i)
{
    const int start = i;
    while (i < text.size() && (text.at(i).isLetterOrNumber() || text.at(i) == QLatin1Char('_')))
        ++i;
    return text.mid(start, i - start);
}

// The pixel factor of an absolute unit (in, cm, mm, pt, pc), or 0.
double absoluteFactor(const QString &word, bool vertical, const LengthUnits &units)
{
    for (int k = 0; k < 5; ++k) {
        // For "mm", k is 2, which gives units[5] horizontally and units[10] vertically.
        if (word == QLatin1String(kAbsoluteUnits[k]))
            return units[(vertical ? 8 : 3) + k];
    }
    return 0;
}

// A leading plus is not accepted here, so callers that use this test refuse "+2px";
// parsePaddedLength tests its first character itself because there a sign has its own meaning.
bool startsNumber(QChar c)
{
    return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-');
}

// Null stands for a null tag, a missing attribute or a value that is not text, which callers can
// tell apart from an empty text. The pointer refers to the attribute's own string, so it must not
// outlive the attribute.
const QString *textAttribute(const AST_TXML_Tag *tag, const QString &name)
{
    AST_TXML_Attribute *a = tag ? tag->getAttribute(name) : nullptr;
    return a && a->valueKind == AST_TXML_Attribute::TextValue ? &a->textValue : nullptr;
}

int parseWordList(const AST_TXML_Tag *tag, const QString &name, QVector<int> &codes,
                  std::initializer_list<std::pair<const char *, int>> words, int defaultCode)
{
    const QString *value = textAttribute(tag, name);
    if (!value)
        return 0;
    // Cleared only once the attribute is known to exist: without it the caller's old list stays,
    // while a blank value leaves an empty list.
    codes.clear();
    const QString trimmed = value->trimmed();
    if (trimmed.isEmpty())
        return 0;
    for (const QString &part : trimmed.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString word = part.trimmed();
        // An unknown word still takes a place in the list, so later entries keep their positions.
        // With left 1, right 2 and default 3, "left foo right" gives 1, 3, 2.
        int code = defaultCode;
        for (const auto &w : words) {
            if (word.compare(QLatin1String(w.first), Qt::CaseInsensitive) == 0) {
                code = w.second;
                break;
            }
        }
        codes.append(code);
    }
    return 0;
}

} // namespace

// An index outside the table gives a null string.
QString namedSpaceName(int index)
{
    return index >= 0 && index < NAMED_SPACE_COUNT ? QLatin1String(kNamedSpaces[index]) : QString();
}

double namedSpaceFactor(int index)
{
    return index >= 0 && index < NAMED_SPACE_COUNT ? kNamedSpaceFactors[index] : 0.0;
}

// The value is both input and output: it is the base that a bare number or a percentage scales.
// With value 8, "2" gives 16, "50%" gives 4 and "3px" gives 3.
int parseMathMLLength(bool vertical, double &value, const QString &text, const LengthUnits &units)
{
    int i = skipBlanks(text, 0);
    if (i >= text.size() || !startsNumber(text.at(i)))
        return -1;
    double number = 0;
    if (!readNumber(text, i, number))
        return -1;
    i = skipBlanks(text, i);
    // Starting from the old value is what lets an unknown word keep it and still return 0. Working
    // on a copy also leaves value untouched if the check for trailing text fails.
    double result = value;
    if (i >= text.size() || !(text.at(i).isLetter() || text.at(i) == QLatin1Char('_'))) {
        if (i < text.size() && text.at(i) == QLatin1Char('%')) {
            ++i;
            result = number * value / 100.0;
        } else {
            result = number * value;
        }
    } else {
        const QString word = readWord(text, i);
        // Unit names must match in exact case, unlike the alignment words further down.
        if (word == QLatin1String("em"))
            result = number * units[0];
        else if (word == QLatin1String("ex"))
            result = number * units[1];
        else if (word == QLatin1String("px"))
            result = number;
        else if (const double f = absoluteFactor(word, vertical, units))
            result = number * f;
    }
    // Only blanks may follow, so "2px 3" is refused even though its first part was read.
    if (skipBlanks(text, i) != text.size())
        return -1;
    value = result;
    return 0;
}

int parseNamedSpace(bool vertical, const QString &text, double &value, const LengthUnits &units)
{
    for (int k = 0; k < NAMED_SPACE_COUNT; ++k) {
        // The text is compared untrimmed. A name with blanks around it falls through to
        // parseMathMLLength, which returns -1 because the text does not start like a number.
        if (text == QLatin1String(kNamedSpaces[k])) {
            value = units[0] * kNamedSpaceFactors[k];
            return 0;
        }
    }
    return parseMathMLLength(vertical, value, text, units);
}

int formatNamedSpace(QString &text, double value, const LengthUnits &units)
{
    for (int k = 0; k < NAMED_SPACE_COUNT; ++k) {
        // A tolerance is needed because the factors are rounded decimals: with an em of 18,
        // thinmathspace is 3.000006, which still matches a value of 3. The first match in table
        // order wins.
        if (std::fabs(units[0] * kNamedSpaceFactors[k] - value) < kNamedSpaceTolerance) {
            text = QLatin1String(kNamedSpaces[k]);
            return 0;
        }
    }
    // The shortest text that reads back as the same number: "12.5px".
    text = QStringLiteral("%1px").arg(QString::number(value, 'g', QLocale::FloatingPointShortest));
    // Here -1 means only that no named space matched; text has been filled and can be used.
    return -1;
}

int parsePaddedLength(int dimension, const QString &text, double values[4], const double current[4],
                      const LengthUnits &units)
{
    if (dimension < 0 || dimension > 3)
        return -1;
    // Indexed by dimension, with the two vertical ones last, which is why dimension >= 2 selects
    // the vertical factors.
    static const char *const pseudoUnits[4] = {"width", "lspace", "height", "depth"};
    const bool vertical = dimension >= 2;
    int i = skipBlanks(text, 0);
    if (i >= text.size())
        return -1;
    const QChar first = text.at(i);
    // The mode decides how the length is applied at the end: 0 replaces the current value, 1 adds
    // to it and -1 subtracts from it.
    int mode = 0;
    if (first == QLatin1Char('-'))
        mode = -1;
    else if (first == QLatin1Char('+'))
        mode = 1;
    else if (!(first.isDigit() || first == QLatin1Char('.')))
        return -1;
    double number = 0;
    if (!readNumber(text, i, number))
        return -1;
    number = std::fabs(number); // the mode carries the sign
    double percent = 1.0;
    i = skipBlanks(text, i);
    if (i < text.size() && text.at(i) == QLatin1Char('%')) {
        ++i;
        percent = 0.01;
        i = skipBlanks(text, i);
    }
    if (i >= text.size())
        return -1;
    QString word;
    if (text.at(i).isLetter() || text.at(i) == QLatin1Char('_'))
        word = readWord(text, i);
    else
        word = QLatin1String(pseudoUnits[dimension]);

    double v = 0;
    // A separate flag is needed because v may rightly be 0, as for "0em".
    bool found = false;
    if (word == QLatin1String("em")) {
        v = number * units[0];
        found = true;
    } else if (word == QLatin1String("ex")) {
        v = number * units[1];
        found = true;
    } else if (word == QLatin1String("px")) {
        v = number * units[2];
        found = true;
    } else if (const double f = absoluteFactor(word, vertical, units)) {
        v = number * f;
        found = true;
    } else {
        for (int k = 0; k < NAMED_SPACE_COUNT && !found; ++k) {
            if (word == QLatin1String(kNamedSpaces[k])) {
                v = number * units[0] * kNamedSpaceFactors[k];
                found = true;
            }
        }
        for (int d = 0; d < 4 && !found; ++d) {
            if (word == QLatin1String(pseudoUnits[d])) {
                // A pseudo-unit may name another dimension than the one being set. With a current
                // height of 20, "50%height" gives 0.01 * 20 * 50 = 10.
                v = percent * current[d] * number;
                found = true;
            }
        }
    }
    if (!found)
        return -1;
    double result = mode == 0 ? v : mode < 0 ? current[dimension] - v : current[dimension] + v;
    // Subtracting more than the current value stops at zero: current 20 less 32 would be -12 and
    // is stored as 0.
    if (result < 0)
        result = 0;
    if (skipBlanks(text, i) != text.size())
        return -1;
    // The only write to values, made after the last check and after current has been read, so both
    // parameters may point to the same array.
    values[dimension] = result;
    return 0;
}

int parseLengthUnit(QString &unit, double &factor, int &absolute, const QString &text, bool vertical,
                    const LengthUnits &units)
{
    // Defaults are set before any check, so each early return leaves "px", 1.0 and 0 in the
    // outputs; f and abs hold the real results until the word is recognised.
    unit = QStringLiteral("px");
    factor = 1.0;
    absolute = 0;
    int i = skipBlanks(text, 0);
    if (i >= text.size() || !startsNumber(text.at(i)))
        return -1;
    double number = 0;
    // The number's value is not used; reading it moves i to where the unit begins.
    if (!readNumber(text, i, number))
        return -1;
    i = skipBlanks(text, i);
    if (i >= text.size() || !text.at(i).isLetter())
        return -1;
    const QString word = readWord(text, i);
    double f = 0;
    int abs = 0;
    if (word == QLatin1String("em")) {
        f = units[0];
    } else if (word == QLatin1String("ex")) {
        f = units[1];
    } else if (word == QLatin1String("px")) {
        f = 1.0;
        abs = 1;
    } else if ((f = absoluteFactor(word, vertical, units)) != 0) {
        abs = word == QLatin1String("pt") || word == QLatin1String("pc") ? 1 : 0;
    } else {
        return -1;
    }
    unit = word;
    factor = f;
    absolute = abs;
    return 0;
}

namespace {

// One row of a lookup table for readAlignWord, pairing a lower-case word with the code it stands
// for.
struct AlignWord
{
    const char *word;
    int code;
};

// The code of the attribute's word (ignoring case and surrounding blanks);
// code unchanged for another word or without the attribute.
template <std::size_t N>
void readAlignWord(const AST_TXML_Tag *tag, const QString &name, const AlignWord (&words)[N], int &code)
{
    const QString *value = textAttribute(tag, name);
    if (!value)
        return;
    // The whole trimmed value is compared as a single word, so a list such as "left right" matches
    // nothing and code stays.
    const QString word = value->trimmed();
    for (const AlignWord &w : words) {
        if (word.compare(QLatin1String(w.word), Qt::CaseInsensitive) == 0) {
            code = w.code;
            return;
        }
    }
}

} // namespace

int parseHorizontalAlign(const AST_TXML_Tag *tag, const QString &name, int &code)
{
    static const AlignWord words[] = {{"left", ALIGN_LEFT}, {"right", ALIGN_RIGHT}, {"center", ALIGN_CENTER}};
    readAlignWord(tag, name, words, code);
    return 0;
}

// Baseline has code 0, so a result of 0 does not show that the attribute was missing; code should
// hold the wanted default before the call.
int parseVerticalAlign(const AST_TXML_Tag *tag, const QString &name, int &code)
{
    static const AlignWord words[] = {
        {"top", ALIGN_TOP}, {"bottom", ALIGN_BOTTOM}, {"center", ALIGN_VCENTER}, {"baseline", ALIGN_BASELINE}};
    readAlignWord(tag, name, words, code);
    return 0;
}

int parseColumnAlignList(const AST_TXML_Tag *tag, const QString &name, QVector<int> &codes, int defaultCode)
{
    return parseWordList(tag, name, codes, {{"left", ALIGN_LEFT}, {"right", ALIGN_RIGHT}, {"center", ALIGN_CENTER}},
                         defaultCode);
}

int parseRowAlignList(const AST_TXML_Tag *tag, const QString &name, QVector<int> &codes, int defaultCode)
{
    return parseWordList(tag, name, codes,
                         {{"top", ALIGN_TOP}, {"bottom", ALIGN_BOTTOM}, {"baseline", ALIGN_BASELINE},
                          {"center", ALIGN_VCENTER}},
                         defaultCode);
}

int parseLineStyleList(const AST_TXML_Tag *tag, const QString &name, QVector<int> &codes)
{
    // With -1 as the default, "solid none dashed" gives 1, -1, 2.
    return parseWordList(tag, name, codes, {{"solid", 1}, {"dashed", 2}}, -1);
}

int parseLineThickness(const AST_TXML_Tag *tag, const QString &name, double &thickness)
{
    const QString *value = textAttribute(tag, name);
    if (!value)
        return 0;
    const QString word = value->trimmed();
    if (word.compare(QLatin1String("medium"), Qt::CaseInsensitive) == 0
        || word.compare(QLatin1String("thin"), Qt::CaseInsensitive) == 0) {
        thickness = 1.0;
    } else if (word.compare(QLatin1String("thick"), Qt::CaseInsensitive) == 0) {
        thickness = 2.0;
    } else {
        // The result is ignored on purpose of the fallback: a text that cannot be read leaves
        // thickness as it was. A bare number scales it, so "2" turns 1.5 into 3.0, and absolute
        // units use the horizontal factors.
        parseMathMLLength(false, thickness, *value, currentLengthUnits());
    }
    return 0;
}
