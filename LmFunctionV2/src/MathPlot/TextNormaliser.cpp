/*
 * Rewrites a typed formula in place into plain operators, abs() calls, decimal points and explicit
 * multiplication signs. Alongside the text, m_map holds for each character the index of the input
 * character it came from, so a position in the result can be traced back to what was typed.
 * normalise sets up both and then runs the steps in a fixed order; the helpers work on this shared
 * pair and must keep the two equally long. Steps that swap one character for one leave the map
 * alone, while the others rebuild or splice it.
 */
#include "TextNormaliser.h"

#include "Builtins.h"
#include "Constants.h"
#include "Parser.h"

#include <QLocale>
#include <algorithm>

namespace {

// Decides whether a '*' goes between two neighbouring pieces of text. Brackets count as KindOther
// and are checked by character instead.
enum NameKind
{
    KindConstant = 0,
    KindNumber = 1,
    KindLetter = 2,
    KindFunction = 3,
    KindOther = 4,
};

struct Name
{
    QString text;
    int kind;
};

// Longer names first; names of equal length in QString order.
bool lengthFirst(const Name& a, const Name& b)
{
    if (a.text.size() != b.text.size())
        return a.text.size() > b.text.size();
    return a.text < b.text;
}

} // namespace

// The decimal symbol is read once, here, so a later change of the default locale has no effect on
// this object. The parser may be null; then only built-in names and pi are known.
TextNormaliser::TextNormaliser(Parser* parser)
    : m_decimalSymbol(QLocale().decimalPoint()), m_parser(parser)
{
}

void TextNormaliser::replaceText(const QString& before, const QString& after)
{
    // An empty search text is found at every position, so the loop below might never end.
    if (before.isEmpty())
        return;
    int i = m_text->indexOf(before);
    while (i >= 0) {
        replaceAt(i, before.size(), after);
        // The search resumes behind the inserted text, so a replacement is not searched again.
        i = m_text->indexOf(before, i + after.size());
    }
}

void TextNormaliser::replaceAt(int position, int length, const QString& after)
{
    // Read before the splice: all inserted characters take the index of the first one replaced.
    // "a>=b" with the map 0,1,2,3 ends as three characters with 0,1,3.
    const int entry = m_map.value(position);
    m_text->replace(position, length, after);
    m_map.remove(position, length);
    m_map.insert(position, after.size(), entry);
}

// Builds a new text and map in one pass instead of shifting the tail for each hit. With '^2' for
// 0xB2, an x followed by that character goes from the map 0,1 to 0,1,1.
void TextNormaliser::replaceChar(QChar c, const QString& after)
{
    if (after.isEmpty()) {
        removeChar(c);
        return;
    }
    if (!m_text->contains(c))
        return;
    QString text;
    QVector<int> map;
    text.reserve(m_text->size());
    map.reserve(m_map.size());
    for (int i = 0; i < m_text->size(); ++i) {
        if (m_text->at(i) == c) {
            text += after;
            map.insert(map.size(), after.size(), m_map[i]);
        } else {
            text += m_text->at(i);
            map << m_map[i];
        }
    }
    *m_text = text;
    m_map = map;
}

void TextNormaliser::removeChar(QChar c)
{
    QString text;
    QVector<int> map;
    for (int i = 0; i < m_text->size(); ++i) {
        if (m_text->at(i) != c) {
            text += m_text->at(i);
            map << m_map[i];
        }
    }
    *m_text = text;
    m_map = map;
}

void TextNormaliser::normalise(QString* text)
{
    // The caller's string is edited through this pointer, so it must outlive the helper calls.
    m_text = text;
    m_map.resize(text->size());
    for (int i = 0; i < text->size(); ++i)
        m_map[i] = i;

    // These come before the count of '=' below, which would otherwise include the one in ">=".
    replaceText(QStringLiteral(">="), QString(QChar(0x2265)));
    replaceText(QStringLiteral("<="), QString(QChar(0x2264)));

    // An implicit equation: "lhs=rhs" becomes "lhs-(rhs)".
    if (m_text->count(QLatin1Char('=')) > 1) {
        // Only the last '=' is rewritten, and a single '=' is left alone: "f=x^2=4" becomes
        // "f=x^2-(4)". The added ')' takes the index of the last character, here 6.
        replaceAt(m_text->lastIndexOf(QLatin1Char('=')), 1, QStringLiteral("-("));
        const int last = m_map.isEmpty() ? 0 : m_map.last();
        m_text->append(QLatin1Char(')'));
        m_map << last;
    }

    QString kept;
    QVector<int> keptMap;
    for (int i = 0; i < m_text->size(); ++i) {
        if (!m_text->at(i).isSpace()) {
            kept += m_text->at(i);
            keptMap << m_map[i];
        }
    }
    *m_text = kept;
    m_map = keptMap;

    replaceSingleChars();

    static const ushort superscripts[][2] = {{0xB2, '2'},   {0xB3, '3'},   {0x2070, '0'}, {0x2074, '4'},
                                             {0x2075, '5'}, {0x2076, '6'}, {0x2077, '7'}, {0x2078, '8'},
                                             {0x2079, '9'}};
    for (const auto& s : superscripts)
        replaceChar(QChar(s[0]), QStringLiteral("^") + QChar(s[1]));

    static const struct
    {
        ushort c;
        const char* text;
    } fractions[] = {{0xBC, "(1/4)"},   {0xBD, "(1/2)"},   {0xBE, "(3/4)"},   {0x2153, "(1/3)"}, {0x2154, "(2/3)"},
                     {0x2155, "(1/5)"}, {0x2156, "(2/5)"}, {0x2157, "(3/5)"}, {0x2158, "(4/5)"}, {0x2159, "(1/6)"},
                     {0x215A, "(5/6)"}, {0x215B, "(1/8)"}, {0x215C, "(3/8)"}, {0x215D, "(5/8)"}, {0x215E, "(7/8)"}};
    // The brackets keep the fraction together: after "x^" a plain "1/2" would be read as a power
    // divided by 2.
    for (const auto& f : fractions)
        replaceChar(QChar(f.c), QLatin1String(f.text));

    m_text->replace(QChar(0x2223), QLatin1Char('|'));
    // Must run before insertMultiplications: "2|x|" first becomes "2abs(x)", and the letter after
    // the 2 then gets its '*'.
    replaceBars();
    replaceDecimalCommas();
    insertMultiplications();
}

void TextNormaliser::replaceSingleChars()
{
    for (QChar& c : *m_text) {
        switch (c.unicode()) {
        case 0x2012:
        case 0x2013:
        case 0x2014:
        case 0x2015:
        case 0x2053:
        case 0x2212:
            c = QLatin1Char('-');
            break;
        case 0xF7:
        case 0x2215:
            c = QLatin1Char('/');
            break;
        case 0xD7:
        case 0x2219:
            c = QLatin1Char('*');
            break;
        case 0x2213:
            c = QChar(0xB1);
            break;
        default:
            break;
        }
    }
}

// A bar opens "abs(" at a bracket depth where none is open, and closes it
// at the depth where one is.
void TextNormaliser::replaceBars()
{
    if (!m_text->contains(QLatin1Char('|')))
        return;
    // The depth cannot exceed the number of '(' in the text, so this size keeps open[depth] in
    // range.
    QVector<bool> open(m_text->count(QLatin1Char('(')) + 1, false);
    int depth = 0;
    QString text;
    QVector<int> map;
    for (int i = 0; i < m_text->size(); ++i) {
        const QChar c = m_text->at(i);
        if (c == QLatin1Char('|')) {
            // "|x+(|y|)|" becomes "abs(x+(abs(y)))", because the inner bars stand one bracket
            // deeper. Bars nested without a bracket between them are taken as pairs from left to
            // right.
            const QString with = open[depth] ? QStringLiteral(")") : QStringLiteral("abs(");
            open[depth] = !open[depth];
            text += with;
            map.insert(map.size(), with.size(), m_map[i]);
            continue;
        }
        // Only brackets of the input are counted, not those written for the bars. A ')' too many
        // leaves the depth at 0 rather than making the index negative.
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && depth > 0)
            --depth;
        text += c;
        map << m_map[i];
    }
    *m_text = text;
    m_map = map;
}

// Whether the bracket at this index opens the argument list of a function
// that takes several arguments: a comma there separates arguments.
bool TextNormaliser::opensArgumentList(int bracket) const
{
    // Compares the end of the text before the bracket, so a factor in front, as in "2max(", does
    // not matter.
    const QStringRef head = m_text->leftRef(bracket);
    for (int i = 0; i < Builtins::vectorCount(); ++i)
        if (head.endsWith(Builtins::vectorFunctions()[i].name))
            return true;
    if (!m_parser)
        return false;
    for (const Function* f : m_parser->functions()) {
        for (const Equation* eq : f->equations()) {
            const QString name = eq->name(true);
            if (!name.isEmpty() && eq->variables().size() > 1 && head.endsWith(name))
                return true;
        }
    }
    return false;
}

void TextNormaliser::replaceDecimalCommas()
{
    // With a decimal point as the symbol commas are left alone; a symbol that is neither is simply
    // replaced by a point.
    if (m_decimalSymbol != QLatin1String(",")) {
        if (m_decimalSymbol != QLatin1String("."))
            replaceText(m_decimalSymbol, QStringLiteral("."));
        return;
    }
    // A comma between two digits is a decimal comma, unless it stands
    // directly inside the argument list of a function of several
    // arguments ("max(1,2)" keeps two arguments; "sin(0,5)" is sin 0.5).
    QVector<bool> lists;
    int consumed = -1; // right digit of the last decimal comma
    for (int i = 0; i < m_text->size(); ++i) {
        const QChar c = m_text->at(i);
        if (c == QLatin1Char('(')) {
            // One flag per open bracket, the innermost last. In "max(sin(0,5),2)" the bracket of
            // sin hides that of max, so the first comma becomes a point, and the second stays
            // since no digit precedes it.
            lists << opensArgumentList(i);
        } else if (c == QLatin1Char(')')) {
            if (!lists.isEmpty())
                lists.removeLast();
        } else if (c == QLatin1Char(',') && i > 0 && i + 1 < m_text->size() && m_text->at(i - 1).isDigit()
                   && m_text->at(i + 1).isDigit() && consumed != i - 1 && !(lists.isEmpty() ? false : lists.last())) {
            (*m_text)[i] = QLatin1Char('.');
            // A digit can serve only one comma: "1,2,3" becomes "1.2,3", as the 2 is already used.
            consumed = i + 1;
        }
    }
}

void TextNormaliser::insertMultiplications()
{
    if (m_text->isEmpty())
        return;

    QVector<Name> names;
    auto addName = [&names](const QString& text, int kind) {
        // An empty name would match everywhere with a step of 0 and stall the loop below.
        if (text.isEmpty())
            return;
        for (Name& n : names) {
            if (n.text == text) {
                // The last entry wins, so a constant overrides a function of the same name, and pi
                // is added last to stay a constant.
                n.kind = kind;
                return;
            }
        }
        names.append({text, kind});
    };
    for (const QString& n : Parser::builtinFunctionNames(true))
        addName(n, KindFunction);
    if (m_parser) {
        for (const Function* f : m_parser->functions())
            for (const Equation* eq : f->equations())
                addName(eq->name(true), KindFunction);
        const QMap<QString, UserConstant> constants = m_parser->constants()->list(-1);
        for (auto it = constants.cbegin(); it != constants.cend(); ++it)
            addName(it.key(), KindConstant);
    }
    addName(QStringLiteral("pi"), KindConstant);
    // The loop below takes the first name that fits, so "ab" has to be tried before "a".
    std::sort(names.begin(), names.end(), lengthFirst);

    const QString& in = *m_text;
    QString text;
    QVector<int> map;
    text.reserve(in.size() * 2);
    map.reserve(in.size() * 2);
    text += in[0];
    map << m_map[0];
    // The first character is copied unclassified and counts as KindOther, so "f(x)=2x" keeps its
    // "f(" and becomes "f(x)=2*x".
    int previousKind = KindOther;
    int i = 1;
    while (i < in.size()) {
        int kind = -1;
        int step = 1;
        const QStringRef rest = in.midRef(i);
        for (const Name& n : names) {
            if (rest.startsWith(n.text)) {
                kind = n.kind;
                step = n.text.size();
                break;
            }
        }
        const QChar c = in[i];
        if (kind < 0) {
            if (c.isNumber() || c == QLatin1Char('.'))
                kind = KindNumber;
            else if (c.isLetter())
                kind = KindLetter;
            else
                kind = KindOther;
        }
        // Numbers are absent here, so the digits of "12" and the text "x2" stay together.
        const bool mayFollowFactor = kind == KindFunction || kind == KindConstant || kind == KindLetter
                                     || c == QLatin1Char('(');
        // KindFunction is absent here, which keeps a function name and its bracket together. The
        // ')' is looked up in the input, so ")(" becomes ")*(".
        const bool previousEndsFactor = previousKind == KindConstant || previousKind == KindNumber
                                        || previousKind == KindLetter || in[i - 1] == QLatin1Char(')');
        if (mayFollowFactor && previousEndsFactor) {
            text += QLatin1Char('*');
            // The added '*' takes the index of the factor after it: "2x" with the map 0,1 becomes
            // "2*x" with 0,1,1.
            map << m_map[i];
        }
        text += in.midRef(i, step);
        for (int j = 0; j < step; ++j)
            map << m_map[i + j];
        previousKind = kind;
        i += step;
    }
    *m_text = text;
    m_map = map;
}
