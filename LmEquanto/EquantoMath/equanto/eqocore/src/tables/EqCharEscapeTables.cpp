/*
 * Sorts single characters of MathML token text into numbered classes and uses the class as an
 * index into tables of escapes and token elements. Writing goes from character to class to table
 * entry; where the escape entry is empty, a Greek entity or the character itself takes its place.
 * A second set of tables, joined by row number, serves the way back: a hash built on first use
 * leads from an entity reference to its row, which gives the plain text and group. Class numbers,
 * table order and row ranges depend on one another and have to change together.
 */
#include "EqCharEscapeTables.h"

#include <QHash>

// An empty entry means that the class has no escape, and mmlEscapeChar then falls back to the
// Greek entity or the character. Just <, >, & and tab are escaped here. Position alone ties an
// entry to its class, so inserting or dropping one shifts the classes behind it.
const QString mmlCharMinimalEscapes[MML_CHAR_CLASS_COUNT] = {
    /*  1 ? */ QString(),
    /*  2 . */ QString(),
    /*  3 , */ QString(),
    /*  4 < */ QStringLiteral("&lt;"),
    /*  5 > */ QStringLiteral("&gt;"),
    /*  6 / */ QString(),
    /*  7 " */ QString(),
    /*  8 : */ QString(),
    /*  9 ; */ QString(),
    /* 10 [ */ QString(),
    /* 11 ] */ QString(),
    /* 12 { */ QString(),
    /* 13 } */ QString(),
    /* 14 ~ */ QString(),
    /* 15 ` */ QString(),
    /* 16 ! */ QString(),
    /* 17 @ */ QString(),
    /* 18 # */ QString(),
    /* 19 $ */ QString(),
    /* 20 % */ QString(),
    /* 21 ^ */ QString(),
    /* 22 & */ QStringLiteral("&amp;"),
    /* 23 * */ QString(),
    /* 24 _ */ QString(),
    /* 25 - */ QString(),
    /* 26 + */ QString(),
    /* 27 = */ QString(),
    /* 28 | */ QString(),
    /* 29 \ */ QString(),
    /* 30 ( */ QString(),
    /* 31 ) */ QString(),
    /* 32 tab */ QStringLiteral("&Tab;"),
    /* 33 space */ QString(),
    /* 34 letter */ QString(),
    /* 35 digit */ QString(),
    /* 36 other */ QString()};

// The entries for | and space equal the character itself, but as they are not empty mmlEscapeChar
// returns them directly. A class that covers two characters has one escape for both: ~ and U+223C
// both come out as &sim;.
const QString mmlCharFullEscapes[MML_CHAR_CLASS_COUNT] = {
    /*  1 ? */ QString(),
    /*  2 . */ QString(),
    /*  3 , */ QString(),
    /*  4 < */ QStringLiteral("&lt;"),
    /*  5 > */ QStringLiteral("&gt;"),
    /*  6 / */ QStringLiteral("&sol;"),
    /*  7 " */ QStringLiteral("&quot;"),
    /*  8 : */ QString(),
    /*  9 ; */ QString(),
    /* 10 [ */ QString(),
    /* 11 ] */ QString(),
    /* 12 { */ QStringLiteral("&lcub;"),
    /* 13 } */ QStringLiteral("&rcub;"),
    /* 14 ~ */ QStringLiteral("&sim;"),
    /* 15 ` */ QStringLiteral("&grave;"),
    /* 16 ! */ QString(),
    /* 17 @ */ QStringLiteral("&commat;"),
    /* 18 # */ QStringLiteral("&num;"),
    /* 19 $ */ QString(),
    /* 20 % */ QString(),
    /* 21 ^ */ QStringLiteral("&circ;"),
    /* 22 & */ QStringLiteral("&amp;"),
    /* 23 * */ QStringLiteral("&lowast;"),
    /* 24 _ */ QString(),
    /* 25 - */ QStringLiteral("&minus;"),
    /* 26 + */ QString(),
    /* 27 = */ QString(),
    /* 28 | */ QStringLiteral("|"),
    /* 29 \ */ QStringLiteral("&bsol;"),
    /* 30 ( */ QString(),
    /* 31 ) */ QString(),
    /* 32 tab */ QStringLiteral("&Tab;"),
    /* 33 space */ QStringLiteral(" "),
    /* 34 letter */ QString(),
    /* 35 digit */ QString(),
    /* 36 other */ QString()};

// The extra entry for state 1 puts class c at index c, not at c-1 as in the two escape tables.
// Among the visible ASCII punctuation only $ starts an mtext token; the rest start an mo.
const QString mmlCharTokenElements[MML_CHAR_STATE_COUNT] = {
    /* state 1: nothing read */ QString(),
    /*  1 ? */ QStringLiteral("mo"),
    /*  2 . */ QStringLiteral("mo"),
    /*  3 , */ QStringLiteral("mo"),
    /*  4 < */ QStringLiteral("mo"),
    /*  5 > */ QStringLiteral("mo"),
    /*  6 / */ QStringLiteral("mo"),
    /*  7 " */ QStringLiteral("mo"),
    /*  8 : */ QStringLiteral("mo"),
    /*  9 ; */ QStringLiteral("mo"),
    /* 10 [ */ QStringLiteral("mo"),
    /* 11 ] */ QStringLiteral("mo"),
    /* 12 { */ QStringLiteral("mo"),
    /* 13 } */ QStringLiteral("mo"),
    /* 14 ~ */ QStringLiteral("mo"),
    /* 15 ` */ QStringLiteral("mo"),
    /* 16 ! */ QStringLiteral("mo"),
    /* 17 @ */ QStringLiteral("mo"),
    /* 18 # */ QStringLiteral("mo"),
    /* 19 $ */ QStringLiteral("mtext"),
    /* 20 % */ QStringLiteral("mo"),
    /* 21 ^ */ QStringLiteral("mo"),
    /* 22 & */ QStringLiteral("mo"),
    /* 23 * */ QStringLiteral("mo"),
    /* 24 _ */ QStringLiteral("mo"),
    /* 25 - */ QStringLiteral("mo"),
    /* 26 + */ QStringLiteral("mo"),
    /* 27 = */ QStringLiteral("mo"),
    /* 28 | */ QStringLiteral("mo"),
    /* 29 \ */ QStringLiteral("mo"),
    /* 30 ( */ QStringLiteral("mo"),
    /* 31 ) */ QStringLiteral("mo"),
    /* 32 tab */ QStringLiteral("mtext"),
    /* 33 space */ QStringLiteral("mtext"),
    /* 34 letter */ QStringLiteral("mi"),
    /* 35 digit */ QStringLiteral("mn"),
    /* 36 other */ QStringLiteral("mtext")};

// Rows 0..51 have to follow the Latin alphabet, because greekEntityFor computes the row from the
// letter. The row number also joins this table to symbolEntityChars and symbolEntityGroups, so a
// new row goes to the same place in all three. &minus; stands twice, in rows 64 and 70.
const QString symbolEntityNames[SYMBOL_ENTITY_COUNT] = {
    // "A".."Z"
    QStringLiteral("&Agr;"), QStringLiteral("&Bgr;"), QStringLiteral("&KHgr;"),
    QStringLiteral("&Delta;"), QStringLiteral("&Egr;"), QStringLiteral("&Phi;"),
    QStringLiteral("&Gamma;"), QStringLiteral("&EEgr;"), QStringLiteral("&Igr;"),
    QStringLiteral("&thetav;"), QStringLiteral("&Kgr;"), QStringLiteral("&Lambda;"),
    QStringLiteral("&Mgr;"), QStringLiteral("&Ngr;"), QStringLiteral("&Ogr;"),
    QStringLiteral("&Pi;"), QStringLiteral("&Theta;"), QStringLiteral("&Rgr;"),
    QStringLiteral("&Sigma;"), QStringLiteral("&Tgr;"), QStringLiteral("&Upsi;"),
    QStringLiteral("&sigmav;"), QStringLiteral("&Omega;"), QStringLiteral("&Xi;"),
    QStringLiteral("&Psi;"), QStringLiteral("&Zgr;"),
    // "a".."z"
    QStringLiteral("&alpha;"), QStringLiteral("&beta;"), QStringLiteral("&chi;"),
    QStringLiteral("&delta;"), QStringLiteral("&epsiv;"), QStringLiteral("&phi;"),
    QStringLiteral("&gamma;"), QStringLiteral("&eta;"), QStringLiteral("&iota;"),
    QStringLiteral("&phiv;"), QStringLiteral("&kappa;"), QStringLiteral("&lambda;"),
    QStringLiteral("&mu;"), QStringLiteral("&nu;"), QStringLiteral("&ogr;"),
    QStringLiteral("&pi;"), QStringLiteral("&theta;"), QStringLiteral("&rho;"),
    QStringLiteral("&sigma;"), QStringLiteral("&tau;"), QStringLiteral("&upsilon;"),
    QStringLiteral("&piv;"), QStringLiteral("&omega;"), QStringLiteral("&xi;"),
    QStringLiteral("&psi;"), QStringLiteral("&zeta;"),
    // 52..66: escaped punctuation
    QStringLiteral("&lt;"), QStringLiteral("&gt;"), QStringLiteral("&sol;"),
    QStringLiteral("&quot;"), QStringLiteral("&lcub;"), QStringLiteral("&rcub;"),
    QStringLiteral("&grave;"), QStringLiteral("&commat;"), QStringLiteral("&num;"),
    QStringLiteral("&circ;"), QStringLiteral("&amp;"), QStringLiteral("&lowbar;"),
    QStringLiteral("&minus;"), QStringLiteral("&verbar;"), QStringLiteral("&bsol;"),
    // 67, 68: white space
    QStringLiteral("&Tab;"), QStringLiteral("&nbsp;"),
    // 69..86: operators
    QStringLiteral("&times;"), QStringLiteral("&minus;"), QStringLiteral("&le;"),
    QStringLiteral("&ge;"), QStringLiteral("&ne;"), QStringLiteral("&not;"),
    QStringLiteral("&and;"), QStringLiteral("&or;"), QStringLiteral("&isinv;"),
    QStringLiteral("&notin;"), QStringLiteral("&cup;"), QStringLiteral("&cap;"),
    QStringLiteral("&sub;"), QStringLiteral("&sup;"), QStringLiteral("&subE;"),
    QStringLiteral("&supE;"), QStringLiteral("&vnsub;"), QStringLiteral("&emptyv;")};

// Row 68 is the no-break space "&nbsp;" stands for. Rows 69..86 hold the
// character that the entity stands for in the library's entity name table
// (the same text as entityNameText gives for that name).
const QString symbolEntityChars[SYMBOL_ENTITY_COUNT] = {
    QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
    QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("H"),
    QStringLiteral("I"), QStringLiteral("J"), QStringLiteral("K"), QStringLiteral("L"),
    QStringLiteral("M"), QStringLiteral("N"), QStringLiteral("O"), QStringLiteral("P"),
    QStringLiteral("Q"), QStringLiteral("R"), QStringLiteral("S"), QStringLiteral("T"),
    QStringLiteral("U"), QStringLiteral("V"), QStringLiteral("W"), QStringLiteral("X"),
    QStringLiteral("Y"), QStringLiteral("Z"),
    QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
    QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g"), QStringLiteral("h"),
    QStringLiteral("i"), QStringLiteral("j"), QStringLiteral("k"), QStringLiteral("l"),
    QStringLiteral("m"), QStringLiteral("n"), QStringLiteral("o"), QStringLiteral("p"),
    QStringLiteral("q"), QStringLiteral("r"), QStringLiteral("s"), QStringLiteral("t"),
    QStringLiteral("u"), QStringLiteral("v"), QStringLiteral("w"), QStringLiteral("x"),
    QStringLiteral("y"), QStringLiteral("z"),
    QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("/"), QStringLiteral("\""),
    QStringLiteral("{"), QStringLiteral("}"), QStringLiteral("`"), QStringLiteral("@"),
    QStringLiteral("#"), QStringLiteral("^"), QStringLiteral("&"), QStringLiteral("_"),
    QStringLiteral("-"), QStringLiteral("|"), QStringLiteral("\\"),
    QStringLiteral("\t"), QStringLiteral("\u00A0"),
    QStringLiteral("\u00D7"), QStringLiteral("\u2212"), QStringLiteral("\u2264"),
    QStringLiteral("\u2265"), QStringLiteral("\u2260"), QStringLiteral("\u00AC"),
    QStringLiteral("\u2227"), QStringLiteral("\u2228"), QStringLiteral("\u2208"),
    QStringLiteral("\u2209"), QStringLiteral("\u222A"), QStringLiteral("\u2229"),
    QStringLiteral("\u2282"), QStringLiteral("\u2283"), QStringLiteral("\u2AC5"),
    QStringLiteral("\u2AC6"), QStringLiteral("\u2282\u20D2"), QStringLiteral("\u2205")};

// The lines match the row ranges of the names: 26 + 26 letters, 15 punctuation, 2 white space and
// 18 operators make 87. C++ fills missing trailing values with 0, so a list that is too short
// would still compile and put the last rows into group 0.
const int symbolEntityGroups[SYMBOL_ENTITY_COUNT] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    2, 2,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Listed characters are decided by the switch, and what is left is split by Unicode category. The
// argument is one UTF-16 unit, so a character above U+FFFF arrives as two surrogates, and each of
// them gets class 36.
int mmlCharClass(QChar c)
{
    switch (c.unicode()) {
    // Class 0 has no table entry; mmlEscapeChar and mmlTokenElementFor answer it with an empty
    // string.
    case 0x0000: return 0;
    case '?': return 1;
    case '.': return 2;
    case ',': return 3;
    case '<': return 4;
    case '>': return 5;
    case '/': return 6;
    case '"': return 7;
    case ':': return 8;
    case ';': return 9;
    case '[': return 10;
    case ']': return 11;
    case '{': return 12;
    case '}': return 13;
    case '~': case 0x223C: return 14;
    case '`': return 15;
    case '!': return 16;
    case '@': return 17;
    case '#': return 18;
    case '$': return 19;
    case '%': return 20;
    case '^': return 21;
    case '&': return 22;
    case '*': case 0x2217: return 23;
    case '_': return 24;
    // The hyphen and the minus sign U+2212 share a class. Full escapes write both as &minus;,
    // while the minimal table has no entry here and leaves each as it is.
    case '-': case 0x2212: return 25;
    case '+': return 26;
    case '=': return 27;
    case '|': return 28;
    case '\\': return 29;
    case '(': return 30;
    case ')': return 31;
    case '\t': return 32;
    case ' ': return 33;
    default:
        break;
    }
    // These tests follow Unicode, not ASCII: a typed alpha or an accented e is a letter, and an
    // Arabic-Indic digit is a digit.
    if (c.isLetter())
        return 34;
    if (c.isDigit())
        return 35;
    // A line feed and the no-break space U+00A0 end here too, since only the tab and the plain
    // space have white space classes.
    return 36;
}

// The offset from the start of the alphabet is the row: B is 1 above A, so row 1 gives &Bgr;. Only
// the 52 ASCII letters are mapped; a digit or a letter that is already Greek comes back as a
// one-character string.
QString greekEntityFor(QChar c)
{
    const ushort u = c.unicode();
    if (u >= 'A' && u <= 'Z')
        return symbolEntityNames[u - 'A'];
    // Small letters start at row 26, behind the capitals: c gives 26 + 2 = 28, which is &chi;.
    if (u >= 'a' && u <= 'z')
        return symbolEntityNames[26 + (u - 'a')];
    return QString(c);
}

// A table entry takes precedence over the Greek form. With greek set, a has class 34 and an empty
// entry, so it becomes &alpha;, while < gives &lt; whatever the two options are.
QString mmlEscapeChar(QChar c, bool minimal, bool greek)
{
    const int cls = mmlCharClass(c);
    // NUL has class 0, and cls - 1 would then index the tables at -1, so this test has to come
    // before the lookup.
    if (cls < 1 || cls > MML_CHAR_CLASS_COUNT)
        return QString();
    const QString &escape = minimal ? mmlCharMinimalEscapes[cls - 1] : mmlCharFullEscapes[cls - 1];
    // Letters have empty entries in both tables, which is what lets them reach the Greek step
    // below. Filling the entry for class 34 would turn every letter into that text.
    if (!escape.isEmpty())
        return escape;
    return greek ? greekEntityFor(c) : QString(c);
}

QString mmlTokenElementFor(QChar c)
{
    const int cls = mmlCharClass(c);
    if (cls < 1 || cls > MML_CHAR_CLASS_COUNT)
        return QString();
    // There is no -1 here because entry 0 belongs to state 1. For 7 the class is 35, and entry 35
    // is mn.
    return mmlCharTokenElements[cls];
}

// The key is the whole reference with its & and semicolon, and case counts: &Delta; is row 3 and
// gives 4, &delta; is row 29 and gives 30. Test the result for 0, then subtract 1 before indexing
// the symbol tables.
int symbolEntityLookup(const QString &reference)
{
    // The lambda runs once, on the first call, and later calls share the finished hash.
    static const QHash<QString, int> map = [] {
        QHash<QString, int> m;
        // The upward walk decides which duplicate wins. &minus; is stored as 64 and then replaced
        // by 70, so the lookup returns 71. That row stands for U+2212 in group 0, whereas row 64
        // holds the ASCII hyphen in group 1.
        for (int row = 0; row < SYMBOL_ENTITY_COUNT; ++row)
            m.insert(symbolEntityNames[row], row); // a later row replaces an earlier one
        return m;
    }();
    const auto it = map.constFind(reference);
    // Adding 1 keeps row 0, &Agr;, apart from the 0 that means not found.
    return it == map.constEnd() ? 0 : it.value() + 1;
}
